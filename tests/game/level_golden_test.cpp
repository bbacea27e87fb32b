// Boards pinned for a few seeds: any change to a single draw of set-up or the
// path generator changes these, so an optimisation that leaves them alone
// leaves every board alone. The engine's next output pins how many outputs
// set-up consumed. The boards were checked by the set-up property tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "game/level/level_config.h"
#include "game/level/level_setup.h"

namespace tarn {
namespace {

struct Golden {
  std::uint32_t seed;
  std::size_t row;
  const char* cells;      // one hex digit per cell, row-major
  const char* terminals;  // "row:source id/sink id" per pair, top first
  std::uint32_t next_output;
};

std::string Cells(const Board& board) {
  std::string text;
  for (std::uint8_t cell : board.cells) text += "0123456789abcdef"[cell & 15];
  return text;
}

std::string Terminals(const Board& board) {
  std::string text;
  for (std::size_t j = 0; j < board.sources.size(); ++j) {
    if (j > 0) text += " ";
    text += std::to_string(board.sources[j].row) + ":" + std::to_string(board.sources[j].id) + "/" +
            std::to_string(board.sinks[j].id);
    if (board.sinks[j].row != board.sources[j].row) text += "!";
  }
  return text;
}

const Golden kGolden[] = {
#include "tests/game/level_golden_data.inc"
};

TEST(LevelGoldenTest, FixedSeedsGiveFixedBoards) {
  for (const Golden& golden : kGolden) {
    std::mt19937 rng(golden.seed);
    const Board board = SetUpBoard(kLevelConfig[golden.row], rng);
    const std::uint32_t next = static_cast<std::uint32_t>(rng());
    EXPECT_EQ(Cells(board), golden.cells) << "seed " << golden.seed << " row " << golden.row;
    EXPECT_EQ(Terminals(board), golden.terminals) << "seed " << golden.seed << " row " << golden.row;
    EXPECT_EQ(next, golden.next_output) << "seed " << golden.seed << " row " << golden.row;
    if (::testing::Test::HasFailure()) {
      std::printf("    {%uu, %zu, \"%s\", \"%s\", %uu},\n", golden.seed, golden.row, Cells(board).c_str(),
                  Terminals(board).c_str(), next);
    }
  }
}

}  // namespace
}  // namespace tarn
