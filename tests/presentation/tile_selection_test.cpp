#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "presentation/board_renderer.h"

namespace tarn {
// Field-wise equality, so tiles can be compared in one expectation.
static bool operator==(const BoardRenderer::Tile& a, const BoardRenderer::Tile& b) {
  return a.pixel_x == b.pixel_x && a.pixel_y == b.pixel_y && a.sprite == b.sprite &&
         a.angle == b.angle && a.target_angle == b.target_angle && a.clockwise == b.clockwise;
}
}  // namespace tarn

#include "tests/presentation/quarter_turns.h"

namespace {

using tarn::test::kQuarter;
using tarn::test::kHalf;
using tarn::test::kThreeQuarters;

using tarn::Board;
using tarn::BoardRenderer;
using tarn::Pos;


// The masks a set-up level holds.
constexpr std::array<std::uint8_t, 7> kLevelMasks{3, 5, 6, 9, 10, 12, 15};

Board BoardOf(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> cells) {
  return Board{width, height, {}, {}, std::move(cells)};
}

BoardRenderer RendererOf(Board& board) { return BoardRenderer{board, {"pcb.png", 5, 32, 32}, {}}; }

// 0 crossing, 1 straight, 2 corner: the row of five variants in the sheet.
int ShapeClass(const BoardRenderer::Tile& tile) { return tile.sprite / 5; }
int Variant(const BoardRenderer::Tile& tile) { return tile.sprite % 5; }

// The variant as the weighted pick defines it, computed from two raw engine
// outputs without the standard distribution.
int ExpectedVariant(std::uint32_t first, std::uint32_t second) {
  double u = (static_cast<double>(first) + static_cast<double>(second) * 4294967296.0) *
             std::ldexp(1.0, -64);
  if (u >= 1.0) u = std::nextafter(1.0, 0.0);
  const std::array<double, 5> cumulative{13.0 / 35, 23.0 / 35, 30.0 / 35, 34.0 / 35, 1.0};
  int below = 0;
  for (double c : cumulative) below += c < u ? 1 : 0;
  return below;
}

struct MaskRow {
  std::uint8_t mask;
  int shape_class;
  float rotation;  // for the crossing: one of the two allowed values, checked apart
};

// Every mask of the table, plus values no level holds.
const MaskRow kMaskTable[] = {
    {10, 1, 0.0f}, {5, 1, kQuarter},       {3, 2, 0.0f},  {6, 2, kQuarter},
    {12, 2, kHalf}, {9, 2, kThreeQuarters}, {0, 2, 0.0f},  {1, 2, 0.0f},
    {7, 2, 0.0f},   {14, 2, 0.0f},          {15, 0, 0.0f},
};

TEST(TileSelection, EveryMaskGetsItsSpriteRotationAndVariantFromTheDraws) {
  for (const MaskRow& row : kMaskTable) {
    SCOPED_TRACE(static_cast<int>(row.mask));
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
      Board board = BoardOf(1, 1, {row.mask});
      const BoardRenderer renderer = RendererOf(board);
      std::mt19937 rng(seed);
      std::mt19937 raw(seed);
      const BoardRenderer::Tile tile = renderer.PickTileFor(Pos{0, 0}, rng);

      const auto first = static_cast<std::uint32_t>(raw());
      const auto second = static_cast<std::uint32_t>(raw());
      EXPECT_EQ(Variant(tile), ExpectedVariant(first, second));
      EXPECT_EQ(ShapeClass(tile), row.shape_class);
      if (row.mask == 15) {
        // The crossing takes exactly one more output for its quarter turn.
        raw.discard(1);
        EXPECT_TRUE(tile.angle == 0.0f || tile.angle == kQuarter) << tile.angle;
      } else {
        EXPECT_EQ(tile.angle, row.rotation);
      }
      EXPECT_EQ(rng, raw) << "engine outputs consumed";
      EXPECT_EQ(tile.target_angle, tile.angle);
      EXPECT_TRUE(tile.clockwise);
      EXPECT_EQ(tile.pixel_x, 32);
      EXPECT_EQ(tile.pixel_y, 0);
    }
  }
}

TEST(TileSelection, CrossingTakesBothRotations) {
  int turned = 0;
  constexpr int kSeeds = 400;
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    Board board = BoardOf(1, 1, {15});
    std::mt19937 rng(seed);
    turned += RendererOf(board).PickTileFor(Pos{0, 0}, rng).angle == kQuarter ? 1 : 0;
  }
  // A fair coin over 400 throws: ±5σ is ±50.
  EXPECT_GT(turned, kSeeds / 2 - 50);
  EXPECT_LT(turned, kSeeds / 2 + 50);
}

TEST(TileSelection, RegenerateGivesOneTilePerCellInRowOrder) {
  constexpr std::int32_t kWidth = 5;
  constexpr std::int32_t kHeight = 3;
  std::vector<std::uint8_t> cells;
  for (std::int32_t i = 0; i < kWidth * kHeight; ++i)
    cells.push_back(kLevelMasks[static_cast<std::size_t>(i) % kLevelMasks.size()]);
  Board board = BoardOf(kWidth, kHeight, cells);
  BoardRenderer renderer = RendererOf(board);
  std::mt19937 rng(12345);
  renderer.tiles.resize(40);  // leftovers of a larger board must go
  renderer.Regenerate(rng);

  ASSERT_EQ(renderer.tiles.size(), static_cast<std::size_t>(kWidth * kHeight));
  // The engine runs through the cells row by row: two outputs each, one more
  // per crossing.
  std::mt19937 replay(12345);
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      const auto& tile = renderer.tiles[static_cast<std::size_t>(y * kWidth + x)];
      EXPECT_EQ(tile.pixel_x, 32 * (x + 1));
      EXPECT_EQ(tile.pixel_y, 32 * y);
      EXPECT_EQ(tile, renderer.PickTileFor(Pos{x, y}, replay)) << x << "," << y;
    }
  }
  EXPECT_EQ(rng, replay);
}

TEST(TileSelection, VariantsFollowTheWeights) {
  // 35 000 cells in five boards of mixed shapes; a chi-square statistic with
  // four degrees of freedom stays below 18.47 with probability 0.999.
  constexpr std::array<double, 5> kWeights{13, 10, 7, 4, 1};
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 shapes(seed + 100);
    std::vector<std::uint8_t> cells(70 * 100);
    for (auto& cell : cells) cell = kLevelMasks[shapes() % kLevelMasks.size()];
    Board board = BoardOf(70, 100, cells);
    BoardRenderer renderer = RendererOf(board);
    std::mt19937 rng(seed);
    renderer.Regenerate(rng);

    std::array<double, 5> counts{};
    for (const auto& tile : renderer.tiles) counts[static_cast<std::size_t>(Variant(tile))] += 1;
    double chi_square = 0;
    for (std::size_t v = 0; v < 5; ++v) {
      const double expected = static_cast<double>(cells.size()) * kWeights[v] / 35.0;
      chi_square += (counts[v] - expected) * (counts[v] - expected) / expected;
    }
    EXPECT_LT(chi_square, 18.47) << "seed " << seed;
  }
}

TEST(TileSelection, RegenerateWithAnotherSeedKeepsPositionsAndShapes) {
  std::mt19937 shapes(9);
  std::vector<std::uint8_t> cells(8 * 7);
  for (auto& cell : cells) cell = kLevelMasks[shapes() % kLevelMasks.size()];
  Board board = BoardOf(8, 7, cells);
  BoardRenderer renderer = RendererOf(board);
  std::mt19937 first_rng(1);
  renderer.Regenerate(first_rng);
  const std::vector<BoardRenderer::Tile> first = renderer.tiles;
  std::mt19937 second_rng(2);
  renderer.Regenerate(second_rng);

  ASSERT_EQ(renderer.tiles.size(), first.size());
  int variants_changed = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const auto& a = first[i];
    const auto& b = renderer.tiles[i];
    EXPECT_EQ(a.pixel_x, b.pixel_x);
    EXPECT_EQ(a.pixel_y, b.pixel_y);
    EXPECT_EQ(ShapeClass(a), ShapeClass(b));
    if (cells[i] != 15) {
      EXPECT_EQ(a.angle, b.angle);
    }
    variants_changed += Variant(a) != Variant(b) ? 1 : 0;
  }
  EXPECT_GT(variants_changed, 0);
  EXPECT_EQ(board.cells, cells);  // the board is only read
}

}  // namespace
