// The pointer lands on the tile drawn under it, at every size of the window:
// each tile's pixels are read back from the picture (the frame drawn with
// the tile and without it), and every one of them, the corners and one pixel
// inside each corner given as pointer motions through the frame step, leads
// to that tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/frame/engine.h"
#include "game/input/input.h"
#include "game/level/level_config.h"
#include "tests/game/play_fixture.h"
#include "tests/support/pixels.h"

namespace {

using tarn::Pos;
using tarn::testing::StepFrame;

// The window pixels a tile shows in, and their bounding box.
struct Footprint {
  std::vector<std::pair<int, int>> pixels;
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
};

// Where tile `index` shows: the pixels of the board area that change when
// it alone is left out of the frame (where a tile drawn later covers it, it
// does not show).
Footprint FootprintOf(tarn::Engine& engine, tarn::App& app, std::size_t index,
                      const qor::Graphics::Rect& board_area) {
  StepFrame(engine, app, 16);
  const qor::test::Pixels with = qor::test::ReadPixels(engine.graphics.renderer, board_area);
  const tarn::BoardRenderer::Tile tile = app.renderer.tiles[index];
  app.renderer.tiles.erase(app.renderer.tiles.begin() + static_cast<std::ptrdiff_t>(index));
  StepFrame(engine, app, 16);
  const qor::test::Pixels without = qor::test::ReadPixels(engine.graphics.renderer, board_area);
  app.renderer.tiles.insert(app.renderer.tiles.begin() + static_cast<std::ptrdiff_t>(index), tile);
  Footprint footprint{{}, board_area.x + board_area.w, board_area.y + board_area.h, -1, -1};
  for (int y = board_area.y; y < board_area.y + board_area.h; ++y) {
    for (int x = board_area.x; x < board_area.x + board_area.w; ++x) {
      if (with.At(x, y) == without.At(x, y)) continue;
      footprint.pixels.emplace_back(x, y);
      footprint.left = std::min(footprint.left, x);
      footprint.top = std::min(footprint.top, y);
      footprint.right = std::max(footprint.right, x);
      footprint.bottom = std::max(footprint.bottom, y);
    }
  }
  return footprint;
}

TEST(PointerCells, EveryPixelOfATileLeadsToThatTile) {
  const tarn::testing::ScopedSourceDir source_dir;
  const struct {
    int width, height;  // the window
    std::size_t level;
    const char* what;
  } kCases[] = {
      {1280, 720, 0, "1x"},
      {2560, 1440, 0, "2x"},
      {3840, 2160, 0, "3x"},
      {1024, 576, 0, "0.8x"},
      {720, 1280, 0, "portrait, 0.5625x between bars above and below"},
      {3000, 1700, 0, "2x between bars"},
      {1366, 768, 5, "level 5, 1x between bars"},
      {2560, 1440, 2, "level 2, 2x"},
  };
  for (const auto& row : kCases) {
    tarn::Engine engine{"tarn", 1280, 720};
    tarn::testing::PrepareEngine(engine);
    auto app = tarn::testing::MakeLevel0App(11);
    app->level = row.level;
    app->LoadLevel(row.level);
    SDL_SetWindowSize(engine.graphics.window, row.width, row.height);
    StepFrame(engine, *app, 16);
    const Uint32 window_id = SDL_GetWindowID(engine.graphics.window);
    const qor::Graphics::PictureArea picture = engine.graphics.PictureFor(window_id);
    // The board area: the picture above the HUD strip.
    const qor::Graphics::Rect board_area{
        picture.origin.x, picture.origin.y, picture.width,
        static_cast<int>(static_cast<float>(720 - tarn::kHudHeight) * picture.scale)};
    const tarn::BoardFit fit = tarn::FitBoard(1280, 720, app->board.width, app->board.height);
    const int width = app->board.width;
    const std::size_t count = app->renderer.tiles.size();
    const std::size_t kTiles[] = {0, static_cast<std::size_t>(width - 1), count / 2 + 1, count - 1};
    for (const std::size_t index : kTiles) {
      const Pos cell{static_cast<int>(index) % width, static_cast<int>(index) / width};
      const std::string where =
          std::string(row.what) + ", cell " + std::to_string(cell.x) + "," + std::to_string(cell.y);
      const Footprint footprint = FootprintOf(engine, *app, index, board_area);
      // The tile is whole and tile-sized: a quarter turn at rest covers the
      // same square.
      const float side = 32.0f * fit.scale * picture.scale;
      ASSERT_NEAR(footprint.right - footprint.left + 1, side, 1.5f) << where;
      ASSERT_NEAR(footprint.bottom - footprint.top + 1, side, 1.5f) << where;
      for (const auto& [x, y] : footprint.pixels) {
        SDL_MouseMotionEvent motion{};
        motion.x = x;
        motion.y = y;
        tarn::OnPointerMotion(*app, fit, picture, motion);
        ASSERT_EQ(app->cursor, cell) << where << ", pixel " << x << "," << y;
      }
      // The same through SDL's queue and the frame step, as the player's
      // pointer comes: the corners and a pixel inside each.
      for (const auto& [x, y] : {std::pair{footprint.left, footprint.top},
                                 {footprint.right, footprint.top},
                                 {footprint.left, footprint.bottom},
                                 {footprint.right, footprint.bottom},
                                 {footprint.left + 1, footprint.top + 1},
                                 {footprint.right - 1, footprint.top + 1},
                                 {footprint.left + 1, footprint.bottom - 1},
                                 {footprint.right - 1, footprint.bottom - 1}}) {
        app->cursor = Pos{-1, -1};
        tarn::testing::PushMotion(x, y, window_id);
        StepFrame(engine, *app, 16);
        EXPECT_EQ(app->cursor, cell) << where << ", pointer at " << x << "," << y;
      }
      app->cursor = Pos{-1, -1};
    }
  }
}

}  // namespace
