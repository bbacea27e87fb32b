// Tiles pinned for the seeds and rows whose boards are pinned: the same
// engine goes on from set-up into the tile choice, as in level set-up, so a
// change to a single draw of the variants or the crossings shows up here. The
// engine's next output pins how many outputs the tiles consumed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "game/level/level_config.h"
#include "game/level/level_setup.h"
#include "presentation/board_renderer.h"

namespace tarn {
namespace {

struct GoldenTiles {
  std::uint32_t seed;
  std::size_t row;
  const char* tiles;  // per cell, row-major: sheet cell (0-9, a-o), then quarter turns (0-3)
  std::uint32_t next_output;
};

// Two characters per tile; '?' for a rotation that is not exactly one of the
// four quarter values.
std::string Tiles(const BoardRenderer& renderer) {
  const float quarters[] = {0.0f, 1.5707964f, 3.1415927f, 4.712389f};
  std::string text;
  for (const BoardRenderer::Tile& tile : renderer.tiles) {
    text += "0123456789abcdefghijklmno"[tile.sprite % 25];
    char turn = '?';
    for (int k = 0; k < 4; ++k)
      if (tile.angle == quarters[k] && tile.target_angle == quarters[k]) turn = static_cast<char>('0' + k);
    text += turn;
  }
  return text;
}

const GoldenTiles kGolden[] = {
#include "tests/game/tile_golden_data.inc"
};

TEST(TileGoldenTest, FixedSeedsGiveFixedTiles) {
  for (const GoldenTiles& golden : kGolden) {
    std::mt19937 rng(golden.seed);
    Board board = SetUpBoard(kLevelConfig[golden.row], rng);
    BoardRenderer renderer{board, {"pcb.png", 5, 32, 32}, {}};
    renderer.Regenerate(rng);
    const auto next = static_cast<std::uint32_t>(rng());
    EXPECT_EQ(Tiles(renderer), golden.tiles) << "seed " << golden.seed << " row " << golden.row;
    EXPECT_EQ(next, golden.next_output) << "seed " << golden.seed << " row " << golden.row;
    if (::testing::Test::HasFailure()) {
      std::printf("    {%uu, %zu, \"%s\", %uu},\n", golden.seed, golden.row, Tiles(renderer).c_str(),
                  next);
    }
  }
}

}  // namespace
}  // namespace tarn
