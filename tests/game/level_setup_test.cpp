// Level set-up: the boards of every row over many seeds, what LoadLevel
// changes and leaves alone, and the boards pinned for a few seeds.
#include "game/level/level_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/level/app.h"
#include "game/level/level_config.h"

namespace tarn {
namespace {

// The sanitizer build runs the generator many times slower; it checks memory
// and undefined behaviour, which a small share of the seeds exercises as
// well.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t kSeedDivisor = 25;
#else
constexpr std::uint32_t kSeedDivisor = 1;
#endif

// The worker keeps the test's own priority: tests that wait for it must not
// wait on a busy machine's leftover time.
std::unique_ptr<App> MakeApp(std::uint32_t seed) {
  auto app = std::unique_ptr<App>(new App{.seed = seed});
  app->prefetch.lowest_priority = false;
  return app;
}

// The rows of the pairs, top first, for each row of the level table.
const std::vector<std::int32_t> kPairRows[] = {
    {2}, {1, 3}, {1, 3, 5}, {2, 4, 6, 8}, {2, 4, 6, 8, 10}, {1, 3, 5, 7, 9, 11, 13}};

// Everything a set-up board must be, whatever the seed.
void ExpectSetUp(const Board& board, std::size_t index, std::uint32_t seed) {
  const LevelConfig& row = kLevelConfig[index];
  SCOPED_TRACE("row " + std::to_string(index) + " seed " + std::to_string(seed));
  ASSERT_EQ(board.width, row.width);
  ASSERT_EQ(board.height, row.height);
  ASSERT_EQ(board.cells.size(), static_cast<std::size_t>(row.width * row.height));
  ASSERT_EQ(board.sources.size(), static_cast<std::size_t>(row.pairs));
  ASSERT_EQ(board.sinks.size(), static_cast<std::size_t>(row.pairs));
  std::vector<std::int32_t> source_ids, sink_ids;
  for (std::size_t j = 0; j < board.sources.size(); ++j) {
    ASSERT_EQ(board.sources[j].row, kPairRows[index][j]);
    ASSERT_EQ(board.sinks[j].row, kPairRows[index][j]);
    if (row.pairs > 1) {
      ASSERT_NE(board.sources[j].id, board.sinks[j].id);
    }
    source_ids.push_back(board.sources[j].id);
    sink_ids.push_back(board.sinks[j].id);
  }
  std::sort(source_ids.begin(), source_ids.end());
  std::sort(sink_ids.begin(), sink_ids.end());
  for (std::int32_t id = 0; id < row.pairs; ++id) {
    ASSERT_EQ(source_ids[static_cast<std::size_t>(id)], id);
    ASSERT_EQ(sink_ids[static_cast<std::size_t>(id)], id);
  }
  for (std::uint8_t cell : board.cells) {
    ASSERT_TRUE(cell == 3 || cell == 5 || cell == 6 || cell == 9 || cell == 10 || cell == 12 || cell == 15)
        << int{cell};
  }
  ASSERT_FALSE(board.Solved());
}

// Seeds [first, first + count) of one row; the wide rows are split so that
// ctest can run their shards side by side.
struct SeedRange {
  std::size_t row;
  std::uint32_t first;
  std::uint32_t count;
};

// How gtest, and so ctest's test list, shows a range (otherwise as its bytes).
void PrintTo(const SeedRange& range, std::ostream* os) {
  *os << "row " << range.row << ", seeds " << range.first << " to " << range.first + range.count - 1;
}

class SetUpBoardTest : public ::testing::TestWithParam<SeedRange> {};

TEST_P(SetUpBoardTest, EverySeedGivesAnUnsolvedBoardOfTheRow) {
  const SeedRange range = GetParam();
  const std::uint32_t end = range.first + range.count / kSeedDivisor;
  for (std::uint32_t seed = range.first; seed < end; ++seed) {
    std::mt19937 rng(seed);
    ExpectSetUp(SetUpBoard(kLevelConfig[range.row], rng), range.row, seed);
    if (HasFatalFailure()) return;
  }
}

// 10,000 seeds for rows 0 to 4 and 1,000 for row 5.
INSTANTIATE_TEST_SUITE_P(Rows, SetUpBoardTest,
                         ::testing::Values(SeedRange{0, 0, 10000}, SeedRange{1, 0, 10000}, SeedRange{2, 0, 10000},
                                           SeedRange{3, 0, 5000}, SeedRange{3, 5000, 5000},
                                           SeedRange{4, 0, 2500}, SeedRange{4, 2500, 2500},
                                           SeedRange{4, 5000, 2500}, SeedRange{4, 7500, 2500},
                                           SeedRange{5, 0, 125}, SeedRange{5, 125, 125}, SeedRange{5, 250, 125},
                                           SeedRange{5, 375, 125}, SeedRange{5, 500, 125}, SeedRange{5, 625, 125},
                                           SeedRange{5, 750, 125}, SeedRange{5, 875, 125}),
                         [](const ::testing::TestParamInfo<SeedRange>& param_info) {
                           return "row" + std::to_string(param_info.param.row) + "_seeds" +
                                  std::to_string(param_info.param.first);
                         });

TEST(SetUpBoardTest, ACancelledSetUpGivesNothing) {
  std::mt19937 rng(3);
  const std::atomic<bool> cancel{true};
  EXPECT_FALSE(SetUpBoard(kLevelConfig[5], rng, cancel).has_value());
}

TEST(LoadLevelTest, InstallsTheSetUpBoardAndChangesNothingElse) {
  for (std::uint64_t index = 0; index < kLevelConfig.size(); ++index) {
    auto app = MakeApp(static_cast<std::uint32_t>(100 + index));
    app->prefetch.enabled = false;
    app->level = 3;
    app->cursor = {2, 1};
    app->play_time = 12.5;
    app->signal[7] = 0.25;
    app->signal_index = 8;
    const Board* board_address = &app->board;

    std::mt19937 expected_rng = app->rng;
    const Board expected = SetUpBoard(kLevelConfig[index], expected_rng);
    app->LoadLevel(index);

    EXPECT_EQ(&app->board, board_address) << "the board is replaced in place";
    EXPECT_EQ(&app->renderer.board, &app->board);
    EXPECT_EQ(app->board.cells, expected.cells) << index;
    EXPECT_EQ(app->board.width, expected.width);
    EXPECT_EQ(app->renderer.tiles.size(), expected.cells.size()) << "tiles rebuilt";
    EXPECT_EQ(app->time_left, static_cast<double>(kLevelConfig[index].seconds));
    EXPECT_EQ(app->level, 3u);
    EXPECT_EQ(app->cursor, (Pos{2, 1}));
    EXPECT_EQ(app->play_time, 12.5);
    EXPECT_EQ(app->signal[7], 0.25);
    EXPECT_EQ(app->signal_index, 8u);
  }
}

TEST(LoadLevelTest, AnIndexPastTheTableChangesNothing) {
  auto app = MakeApp(5);
  app->LoadLevel(2);
  app->prefetch.Wait();
  const std::vector<std::uint8_t> cells = app->board.cells;
  const std::size_t tiles = app->renderer.tiles.size();
  const std::mt19937 rng = app->rng;
  app->time_left = 17.0;
  for (std::uint64_t index : {std::uint64_t{6}, std::uint64_t{7}, ~std::uint64_t{0}}) {
    app->LoadLevel(index);
    EXPECT_EQ(app->board.cells, cells);
    EXPECT_EQ(app->renderer.tiles.size(), tiles);
    EXPECT_TRUE(app->rng == rng);
    EXPECT_EQ(app->time_left, 17.0);
  }
  // The boards prepared for level 2 are still there for the retry.
  app->LoadLevel(2);
  EXPECT_EQ(app->prefetch.used, 1u);
}

TEST(LoadLevelTest, ARetryDrawsANewBoardOfTheSameShape) {
  auto app = MakeApp(11);
  app->LoadLevel(3);
  const Board first = app->board;
  app->LoadLevel(3);
  EXPECT_NE(app->board.cells, first.cells);
  EXPECT_EQ(app->board.width, first.width);
  for (std::size_t j = 0; j < first.sources.size(); ++j)
    EXPECT_EQ(app->board.sources[j].row, first.sources[j].row);
}

// Plays a sequence of retries and next levels on two Apps of one seed, one
// setting every level up in place, the other from prepared boards whenever
// it can, and demands the same boards and engine states throughout.
TEST(LevelPrefetchTest, PreparedBoardsAreTheBoardsSetUpInPlace) {
  std::uint64_t prepared_used = 0;
  for (std::uint32_t seed = 0; seed < 30 / kSeedDivisor + 2; ++seed) {
    auto in_place = MakeApp(seed);
    in_place->prefetch.enabled = false;
    auto ahead = MakeApp(seed);
    std::mt19937 script(seed + 1000);
    std::uint64_t level = 0;
    in_place->LoadLevel(level);
    ahead->LoadLevel(level);
    for (int press = 0; press < 8; ++press) {
      // A retry or the next level; past the last level nothing happens.
      if (script() % 2 == 0) ++level;
      // Mostly the player takes long enough for the worker to finish; now and
      // then the press comes while it is still busy.
      if (script() % 4 != 0) ahead->prefetch.Wait();
      in_place->LoadLevel(level);
      ahead->LoadLevel(level);
      ASSERT_EQ(ahead->board.cells, in_place->board.cells) << seed << " press " << press;
      ASSERT_EQ(ahead->board.sources.size(), in_place->board.sources.size());
      for (std::size_t j = 0; j < in_place->board.sources.size(); ++j) {
        ASSERT_EQ(ahead->board.sources[j].id, in_place->board.sources[j].id);
        ASSERT_EQ(ahead->board.sinks[j].id, in_place->board.sinks[j].id);
      }
      ASSERT_TRUE(ahead->rng == in_place->rng) << seed << " press " << press;
      ASSERT_EQ(ahead->time_left, in_place->time_left);
      ASSERT_EQ(ahead->renderer.tiles.size(), in_place->renderer.tiles.size());
      if (level > 5) break;
    }
    prepared_used += ahead->prefetch.used;
  }
  EXPECT_GT(prepared_used, 60u / kSeedDivisor) << "the prepared path must actually be taken";
}

TEST(LevelPrefetchTest, AnEngineMovedBySomethingElseIsNotMatched) {
  auto app = MakeApp(21);
  app->LoadLevel(1);
  app->prefetch.Wait();
  app->rng();
  std::mt19937 expected_rng = app->rng;
  const Board expected = SetUpBoard(kLevelConfig[1], expected_rng);
  app->LoadLevel(1);
  EXPECT_EQ(app->prefetch.used, 0u);
  EXPECT_EQ(app->board.cells, expected.cells);
}

TEST(LevelPrefetchTest, AnAppLeftWithItsWorkerBusyShutsDownCleanly) {
  for (std::uint32_t seed = 0; seed < 5; ++seed) {
    auto app = MakeApp(seed);
    app->LoadLevel(4);  // the worker now builds levels 5 and 4
  }
}

}  // namespace
}  // namespace tarn
