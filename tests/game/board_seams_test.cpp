// The board drawn as the frame draws it, on the software renderer, in
// windows of 1, 2 and 0.76 times the picture: tiles at rest cover the board
// with no pixel of the background between them, whatever their quarter turn,
// and the cursor's outline lies on its tile's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/input/board_fit.h"
#include "game/level/level_config.h"
#include "presentation/angles.h"
#include "presentation/board_renderer.h"
#include "tests/support/content_dir.h"
#include "tests/support/pixels.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr std::uint32_t kBackground = 0x000000FF;
constexpr std::uint32_t kOutline = 0xFFFFFFFF;

// Every cell of the sheet one opaque colour of its own: cell i is
// kCellColour + i in the green byte.
constexpr std::uint32_t kCellColour = 0x30405000 | 0xFF;
std::uint32_t CellColour(int cell) { return kCellColour + (static_cast<std::uint32_t>(cell) << 16); }

// A window of the picture's shape at whole or fractional multiples.
struct Window {
  int width;
  int height;
};
const Window kWindows[] = {{kWidth, kHeight}, {2 * kWidth, 2 * kHeight}, {973, 547}};

// The pixels of one colour and the smallest box holding them.
struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;  // last column, included
  int bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
};

Box BoxOf(const qor::test::Pixels& pixels, std::uint32_t colour) {
  Box box;
  for (int y = 0; y < pixels.area.h; ++y)
    for (int x = 0; x < pixels.area.w; ++x)
      if (pixels.At(x, y) == colour) box.Add(x, y);
  return box;
}

struct BoardSeams : testing::Test {
  qor::test::ScopedContentDir content;  // outlives the context's textures

  void SetUp() override {
    std::vector<std::uint32_t> sheet(static_cast<std::size_t>(160 * 160));
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x)
        sheet[static_cast<std::size_t>(y * 160 + x)] = CellColour((y / 32) * 5 + x / 32);
    qor::test::WritePng(content.Content("pcb.png"), 160, 160, sheet);
  }

  // A context whose window is `window`, showing the 1280 × 720 picture
  // scaled to it as the game does.
  static std::unique_ptr<qor::Graphics> MakeGraphics(const Window& window) {
    auto graphics = std::make_unique<qor::Graphics>(
        qor::Graphics::Config{.title = "seams",
                              .width = kWidth,
                              .height = kHeight,
                              .integer_scale = window.width >= kWidth});
    SDL_SetWindowSize(graphics->window, window.width, window.height);
    return graphics;
  }
};

// Draws the board as the frame does: every tile sheet cell 0, turned a
// quarter more per cell, the cursor's tile sheet cell 1 and, when asked,
// its outline.
qor::test::Pixels DrawBoard(qor::Graphics& graphics, tarn::Board& board, tarn::Pos cursor,
                            bool outline) {
  tarn::BoardRenderer renderer{board, {"pcb.png", 5, 32, 32}, {}};
  const float turns[] = {0.0f, tarn::kHalfPi, tarn::kPi, tarn::kThreeHalfPi};
  for (int y = 0; y < board.height; ++y)
    for (int x = 0; x < board.width; ++x) {
      const float angle = turns[(x + 3 * y) % 4];
      const int sprite = x == cursor.x && y == cursor.y ? 1 : 0;
      renderer.tiles.push_back({32 * (x + 1), 32 * y, sprite, angle, angle, true});
    }
  const tarn::BoardFit fit = tarn::FitBoard(kWidth, kHeight, board.width, board.height);
  graphics.Clear(kBackground);
  graphics.BeginScaledDrawing(fit.scale, kBackground);
  renderer.Render(graphics, fit.ox, fit.oy);
  if (outline) {
    graphics.DrawRect(qor::Graphics::Rect{fit.ox + 32 * cursor.x + 32, fit.oy + 32 * cursor.y, 32, 32},
                      kOutline, false);
  }
  graphics.EndScaledDrawing();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(graphics.renderer, &width, &height);
  return qor::test::ReadPixels(graphics.renderer, {0, 0, width, height});
}

TEST_F(BoardSeams, TilesAtRestLeaveNoBackgroundBetweenThem) {
  for (const Window& window : kWindows) {
    const std::unique_ptr<qor::Graphics> graphics = MakeGraphics(window);
    for (const tarn::LevelConfig& level : tarn::kLevelConfig) {
      SCOPED_TRACE(testing::Message() << "window " << window.width << " x " << window.height
                                      << ", board " << level.width << " x " << level.height);
      // No terminals: the edge columns are the sheet's cell 24, mirrored on
      // the sink side.
      tarn::Board board{level.width, level.height, {}, {},
                        std::vector<std::uint8_t>(static_cast<std::size_t>(level.width * level.height), 3)};
      const qor::test::Pixels pixels = DrawBoard(*graphics, board, {-1, -1}, false);
      Box drawn;
      for (int y = 0; y < pixels.area.h; ++y)
        for (int x = 0; x < pixels.area.w; ++x)
          if (pixels.At(x, y) != kBackground) drawn.Add(x, y);
      ASSERT_GE(drawn.right, drawn.left);
      int seams = 0;
      for (int y = drawn.top; y <= drawn.bottom; ++y)
        for (int x = drawn.left; x <= drawn.right; ++x)
          if (pixels.At(x, y) == kBackground && seams++ < 3) {
            ADD_FAILURE() << "background at (" << x << ", " << y << ")";
          }
      EXPECT_EQ(seams, 0);
    }
  }
}

TEST_F(BoardSeams, TheOutlineLiesOnItsTilesEdge) {
  for (const Window& window : kWindows) {
    const std::unique_ptr<qor::Graphics> graphics = MakeGraphics(window);
    tarn::Board board{5, 5, {}, {}, std::vector<std::uint8_t>(25, 3)};
    for (const tarn::Pos cursor : {tarn::Pos{0, 0}, tarn::Pos{1, 1}, tarn::Pos{2, 1},
                                   tarn::Pos{3, 4}, tarn::Pos{4, 2}}) {
      SCOPED_TRACE(testing::Message() << "window " << window.width << " x " << window.height
                                      << ", cursor " << cursor.x << ", " << cursor.y);
      const Box tile = BoxOf(DrawBoard(*graphics, board, cursor, false), CellColour(1));
      const qor::test::Pixels outlined = DrawBoard(*graphics, board, cursor, true);
      const Box outline = BoxOf(outlined, kOutline);
      EXPECT_EQ(outline.left, tile.left);
      EXPECT_EQ(outline.top, tile.top);
      EXPECT_EQ(outline.right, tile.right);
      EXPECT_EQ(outline.bottom, tile.bottom);
      // The whole edge, all round.
      int gaps = 0;
      for (int x = tile.left; x <= tile.right; ++x) {
        gaps += outlined.At(x, tile.top) != kOutline;
        gaps += outlined.At(x, tile.bottom) != kOutline;
      }
      for (int y = tile.top; y <= tile.bottom; ++y) {
        gaps += outlined.At(tile.left, y) != kOutline;
        gaps += outlined.At(tile.right, y) != kOutline;
      }
      EXPECT_EQ(gaps, 0);
    }
  }
}

}  // namespace
