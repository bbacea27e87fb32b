#include "library/sprite_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <vector>

#include "tests/support/content_dir.h"
#include "tests/support/pixels.h"

namespace qor {
namespace {

struct Cell {
  SpriteMap map;
  int index;
  Graphics::Rect src;
};

TEST(SpriteMap, CellsArePackedRowByRowFromTheTopLeft) {
  const SpriteMap pcb{"pcb.png", 5, 32, 32};
  const SpriteMap ui{"ui.png", 1, 1280, 128};
  const SpriteMap odd{"odd.png", 3, 7, 5};
  const Cell cells[] = {
      {pcb, 0, {0, 0, 32, 32}},   {pcb, 4, {128, 0, 32, 32}},  {pcb, 5, {0, 32, 32, 32}},
      {pcb, 7, {64, 32, 32, 32}}, {ui, 0, {0, 0, 1280, 128}},  {ui, 1, {0, 128, 1280, 128}},
      {odd, 8, {14, 10, 7, 5}},
  };
  const test::ScopedContentDir empty_content;
  Graphics g(Graphics::Config{.title = "t", .width = 8, .height = 8});
  ::testing::internal::CaptureStderr();
  for (const Cell& c : cells) {
    SCOPED_TRACE(::testing::Message() << c.map.image << " cell " << c.index);
    const std::size_t loaded = g.textures.size();
    const Graphics::DrawCommand command = c.map.Draw(g, c.index, 100, 200);
    EXPECT_EQ(std::get<std::string>(command.image), c.map.image);
    EXPECT_EQ(command.src.x, c.src.x);
    EXPECT_EQ(command.src.y, c.src.y);
    EXPECT_EQ(command.src.w, c.src.w);
    EXPECT_EQ(command.src.h, c.src.h);
    EXPECT_EQ(command.dst.x, 100);
    EXPECT_EQ(command.dst.y, 200);
    EXPECT_EQ(command.dst.w, c.map.cell_width);
    EXPECT_EQ(command.dst.h, c.map.cell_height);
    // Nothing is loaded while the command is being built.
    EXPECT_EQ(g.textures.size(), loaded);
  }
  // None of these sheets exists: each is reported once, however many cells
  // were drawn from it.
  const std::string out = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.find("Unable to load pcb.png: "), out.rfind("Unable to load pcb.png: "));
  EXPECT_NE(out.find("Unable to load pcb.png: "), std::string::npos);
  EXPECT_EQ(g.textures.size(), 3u);
}

class SpriteMapDrawing : public ::testing::Test {
 protected:
  SpriteMapDrawing() {
    // A 2 × 2 sheet of 2 × 1 cells, each cell's left pixel in its own
    // colour and its right pixel white.
    test::WritePng(dir.Content("sheet.png"), 4, 2,
                   {0xFF0000FF, 0xFFFFFFFF, 0x00FF00FF, 0xFFFFFFFF,  //
                    0x0000FFFF, 0xFFFFFFFF, 0xFFFF00FF, 0xFFFFFFFF});
    g.Clear(0x000000FF);
  }

  test::ScopedContentDir dir;
  Graphics g{Graphics::Config{.title = "t", .width = 16, .height = 16}};
  const SpriteMap sheet{"sheet.png", 2, 2, 1};
};

TEST_F(SpriteMapDrawing, DrawsTheCellAtItsOwnSizeAtThePosition) {
  const std::uint32_t left_pixel[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF};
  for (int index = 0; index < 4; ++index) {
    sheet.Draw(g, index, 3, 2 * index);
  }
  const auto lit = test::LitPoints(g.renderer, {0, 0, 16, 16});
  EXPECT_EQ(lit.size(), 8u);
  const test::Pixels p = test::ReadPixels(g.renderer, {0, 0, 16, 16});
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(p.At(3, 2 * index), left_pixel[index]);
    EXPECT_EQ(p.At(4, 2 * index), 0xFFFFFFFFu);
  }
}

TEST_F(SpriteMapDrawing, ARotatedCellKeepsItsSourceAndDestination) {
  // A quarter turn about the cell's top-left corner at (5, 5): the cell's
  // two pixels now stand one above the other, left of that corner.
  sheet.Draw(g, 3, 5, 5).Rotate(std::numbers::pi / 2);
  const test::Pixels p = test::ReadPixels(g.renderer, {0, 0, 16, 16});
  EXPECT_EQ(test::LitPoints(g.renderer, {0, 0, 16, 16}),
            (std::set<std::pair<int, int>>{{4, 5}, {4, 6}}));
  EXPECT_EQ(p.At(4, 5), 0xFFFF00FFu);
  EXPECT_EQ(p.At(4, 6), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace qor
