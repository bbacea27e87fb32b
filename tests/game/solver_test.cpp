// The bot's solver is only as good as the boards it has been tried on: wired
// boards of every level size, filled with decoys and scrambled, as set-up
// makes them.
#include "tests/game/solver_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "game/level/level_config.h"

namespace {

// A wired, decoy-filled and scrambled board for a row of the level table.
tarn::Board ScrambledBoard(const tarn::LevelConfig& row, std::mt19937& rng) {
  // The board takes the row's width and height with no cells, sources or sinks yet. The do loop
  // below refills all three from scratch until DrawPaths succeeds.
  tarn::Board board{row.width, row.height, {}, {}, {}};
  const std::int32_t n = row.pairs;
  const std::int32_t spacing = row.height / n;
  // The n rows used are spaced evenly and centred. For example, height 9 with 3 pairs gives
  // spacing 3 and first (9 − 6 − 1) / 2 = 1, so the rows are 1, 4 and 7.
  const std::int32_t first = (row.height - (n - 1) * spacing - 1) / 2;
  do {
    board.cells.assign(static_cast<std::size_t>(row.width * row.height), 0);
    std::vector<std::int32_t> a(static_cast<std::size_t>(n));
    std::iota(a.begin(), a.end(), 0);
    std::vector<std::int32_t> b = a;
    // Both lists are reshuffled until no index j holds the same value in a and b. With one pair
    // that can never happen, so the loop is skipped.
    if (n > 1) {
      do {
        std::shuffle(a.begin(), a.end(), rng);
        std::shuffle(b.begin(), b.end(), rng);
      } while (!std::ranges::equal(a, b, std::not_equal_to<>{}));
    }
    board.sources.clear();
    board.sinks.clear();
    for (std::int32_t j = 0; j < n; ++j) {
      board.sources.push_back({first + j * spacing, a[static_cast<std::size_t>(j)]});
      board.sinks.push_back({first + j * spacing, b[static_cast<std::size_t>(j)]});
    }
  } while (!board.DrawPaths(rng));
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  for (std::uint8_t& cell : board.cells) {
    if (cell == 0) {
      const double u = uniform(rng);
      // Empty cells get decoys: 3 for about half of them, 5 for 30% and 15 for the remaining 20%.
      // After that, cells already 5 or 10 become 15 three times in ten.
      cell = u < 0.5 ? 3 : u < 0.8 ? 5 : 15;
    } else if ((cell == 5 || cell == 10) && uniform(rng) < 0.3) {
      cell = 15;
    }
  }
  while (board.Solved()) {
    for (std::uint8_t& cell : board.cells) {
      // The top two bits of the output give t from 0 to 3, and the low four bits rotate right by
      // t. For example, 3 with t = 1 gives (24 | 1) & 15 = 9. The whole board is turned again
      // while it still counts as solved.
      const auto t = static_cast<int>(rng() >> 30);
      cell = static_cast<std::uint8_t>(((cell << (4 - t)) | (cell >> t)) & 15);
    }
  }
  return board;
}

TEST(Solver, SolvesScrambledBoardsOfEveryLevel) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    // One engine serves every row of a seed, so each board also depends on the draws made for the
    // rows before it.
    std::mt19937 rng(seed);
    for (const tarn::LevelConfig& row : tarn::kLevelConfig) {
      const tarn::Board board = ScrambledBoard(row, rng);
      ASSERT_FALSE(board.Solved());
      const auto solution = tarn::testing::SolveByRotation(board);
      ASSERT_TRUE(solution.has_value()) << "seed " << seed << ", " << row.width << "x" << row.height;
      tarn::Board solved = board;
      solved.cells = *solution;
      EXPECT_TRUE(solved.Solved());
      for (std::size_t i = 0; i < board.cells.size(); ++i) {
        // Every solved cell must be reachable from its scrambled cell by clockwise turns, with -1
        // as the refused result.
        ASSERT_NE(tarn::testing::ClockwiseTurns(board.cells[i], solved.cells[i]), -1);
      }
    }
  }
}

}  // namespace
