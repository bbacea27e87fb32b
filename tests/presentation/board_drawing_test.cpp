#include <gtest/gtest.h>

#include <cstdint>

#include "presentation/board_renderer.h"
#include "tests/presentation/sheet_fixture.h"

#include "tests/presentation/quarter_turns.h"

namespace {

using tarn::test::kQuarter;
using tarn::test::kHalf;
using tarn::test::kThreeQuarters;

using tarn::Board;
using tarn::BoardRenderer;
using tarn::test::PixelAt;

constexpr int kOriginX = 10;
constexpr int kOriginY = 5;

// Every cell of the test sheet has its own colour, with an 8 × 8 marker of
// another colour in its top-left corner that shows how it was turned.
std::uint32_t Rgba(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 |
         static_cast<std::uint32_t>(b) << 8 | 0xffu;
}
std::uint32_t Body(int cell) { return Rgba(40 + 8 * cell, 200 - 5 * cell, 100); }
std::uint32_t Marker(int cell) { return Rgba(250, 8 * cell, 30 + 5 * cell); }

// Where the marker's middle lands in a 32 × 32 square.
enum class Corner { TopLeft, TopRight, BottomRight, BottomLeft };

struct BoardDrawing : testing::Test {
  tarn::test::ScopedContentDir content;  // outlives the context's textures
  qor::Graphics graphics{qor::Graphics::Config{.title = "board", .width = 200, .height = 120}};
  // Three by three, pairs 0 and 1 crossing over: source rows 0 and 2 hold
  // ids 1 and 0, sink rows 0 and 2 hold ids 0 and 1.
  Board board{3, 3, {{0, 1}, {2, 0}}, {{0, 0}, {2, 1}}, std::vector<std::uint8_t>(9, 3)};
  BoardRenderer renderer{board, {"pcb.png", 5, 32, 32}, {}};

  void SetUp() override {
    tarn::test::WriteSheet("pcb.png", 5 * 32, 5 * 32, [](int x, int y) {
      const int cell = (y / 32) * 5 + x / 32;
      return x % 32 < 8 && y % 32 < 8 ? Marker(cell) : Body(cell);
    });
    // Tile (x, y) shows sheet cell 3y + x, turned by a quarter more per cell.
    const float angles[] = {0.0f, kQuarter, kHalf, kThreeQuarters};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        const float angle = angles[(3 * y + x) % 4];
        renderer.tiles.push_back({32 * (x + 1), 32 * y, 3 * y + x, angle, angle, true});
      }
  }

  void Render() {
    graphics.Clear(0x000000ff);
    renderer.Render(graphics, kOriginX, kOriginY);
  }

  // Checks the square at picture column `column`, row `row`: cell `cell`'s
  // body in the middle and its marker in `corner`.
  void ExpectSquare(int column, int row, int cell, Corner corner) {
    SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
    const int left = kOriginX + 32 * column;
    const int top = kOriginY + 32 * row;
    EXPECT_EQ(PixelAt(graphics, left + 16, top + 16), Body(cell));
    const int mx = corner == Corner::TopLeft || corner == Corner::BottomLeft ? 4 : 27;
    const int my = corner == Corner::TopLeft || corner == Corner::TopRight ? 4 : 27;
    EXPECT_EQ(PixelAt(graphics, left + mx, top + my), Marker(cell));
    EXPECT_EQ(PixelAt(graphics, left + 31 - mx, top + 31 - my), Body(cell));
  }
};

TEST_F(BoardDrawing, TilesTurnAboutTheirMiddles) {
  Render();
  const Corner turned[] = {Corner::TopLeft, Corner::TopRight, Corner::BottomRight,
                           Corner::BottomLeft};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) ExpectSquare(x + 1, y, 3 * y + x, turned[(3 * y + x) % 4]);
  // Nothing outside the picture.
  EXPECT_EQ(PixelAt(graphics, kOriginX - 1, kOriginY + 40), 0x000000ffu);
  EXPECT_EQ(PixelAt(graphics, kOriginX + 160, kOriginY + 40), 0x000000ffu);
  EXPECT_EQ(PixelAt(graphics, kOriginX + 40, kOriginY + 96), 0x000000ffu);
}

TEST_F(BoardDrawing, EdgeColumnsAndTerminalsWithTheSinkSideMirrored) {
  Render();
  // Row 1 has no terminal: the edge background, mirrored on the sink side.
  ExpectSquare(0, 1, 24, Corner::TopLeft);
  ExpectSquare(4, 1, 24, Corner::TopRight);
  // Markers are drawn over the edge background: 15 + id.
  ExpectSquare(0, 0, 16, Corner::TopLeft);
  ExpectSquare(0, 2, 15, Corner::TopLeft);
  ExpectSquare(4, 0, 15, Corner::TopRight);
  ExpectSquare(4, 2, 16, Corner::TopRight);
}

TEST_F(BoardDrawing, ABoardWithoutTerminalsShowsOnlyTheEdges) {
  board.sources.clear();
  board.sinks.clear();
  Render();
  for (int row = 0; row < 3; ++row) {
    ExpectSquare(0, row, 24, Corner::TopLeft);
    ExpectSquare(4, row, 24, Corner::TopRight);
  }
}

TEST_F(BoardDrawing, EdgeColumnsCoverATurningTileOfTheOuterColumns) {
  // Tiles at (0, 1) and (2, 1) half way through a turn: their corners reach
  // about 6 pixels out of their squares on every side.
  for (std::size_t index : {3u, 5u}) {
    renderer.tiles[index].angle = kQuarter / 2;
    renderer.tiles[index].target_angle = kQuarter;
  }
  Render();
  const int middle_y = kOriginY + 32 + 16;
  // Into the source and sink columns: covered by the edge background.
  EXPECT_EQ(PixelAt(graphics, kOriginX + 29, middle_y), Body(24));
  EXPECT_EQ(PixelAt(graphics, kOriginX + 32 * 4 + 2, middle_y), Body(24));
  // Into the tile above, drawn earlier: the turning tile shows, its marked
  // corner now pointing up.
  EXPECT_EQ(PixelAt(graphics, kOriginX + 32 + 16, kOriginY + 29), Marker(3));
  // Into its right-hand neighbour, drawn later: the neighbour covers it.
  EXPECT_EQ(PixelAt(graphics, kOriginX + 64 + 2, middle_y), Body(4));
}

TEST_F(BoardDrawing, MoreSinksThanSourcesDrawsEverySinkAndReadsNoSourcePastTheEnd) {
  board.sources.resize(1);
  Render();
  ExpectSquare(0, 0, 16, Corner::TopLeft);
  ExpectSquare(0, 2, 24, Corner::TopLeft);
  ExpectSquare(4, 2, 16, Corner::TopRight);
}

}  // namespace
