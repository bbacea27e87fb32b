// Level set-up in slices between frames: for every row and many seeds, the
// board and the engine state it ends with are set-up's in place, however the
// work is cut; through App, the old board stays until the new one is done;
// and through the frames, the set-up time is lost by no clock.
#include "game/level/sliced_setup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "game/frame/engine.h"
#include "game/frame/sliced_frames.h"
#include "game/level/app.h"
#include "game/level/level_config.h"
#include "game/level/level_setup.h"
#include "tests/game/play_fixture.h"

namespace tarn {
namespace {

// The sanitizer build runs the generator many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t kSeedDivisor = 10;
#else
constexpr std::uint32_t kSeedDivisor = 1;
#endif

void ExpectSameBoard(const Board& actual, const Board& expected) {
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  ASSERT_EQ(actual.sources.size(), expected.sources.size());
  for (std::size_t j = 0; j < expected.sources.size(); ++j) {
    EXPECT_EQ(actual.sources[j].row, expected.sources[j].row);
    EXPECT_EQ(actual.sources[j].id, expected.sources[j].id);
    EXPECT_EQ(actual.sinks[j].row, expected.sinks[j].row);
    EXPECT_EQ(actual.sinks[j].id, expected.sinks[j].id);
  }
  EXPECT_EQ(actual.cells, expected.cells);
}

// How a test cuts the work: a fixed number of units per slice, or a time
// budget per slice (zero: one unit each).
struct Cut {
  const char* name;
  std::uint64_t units;  // 0: by time
  std::chrono::steady_clock::duration budget;
};

constexpr Cut kCuts[] = {
    {"one unit per slice", 1, {}},
    {"seven units per slice", 7, {}},
    {"no time per slice", 0, std::chrono::steady_clock::duration::zero()},
    {"an hour per slice", 0, std::chrono::hours(1)},
};

// Rows 0 to 4 set up in well under a millisecond, row 5 in about a tenth of
// a second, so it gets fewer seeds.
TEST(SlicedSetUpTest, EveryCutGivesTheBoardAndEngineStateOfSetUpInPlace) {
  for (std::size_t row = 0; row < kLevelConfig.size(); ++row) {
    const std::uint32_t seeds = (row == 5 ? 10 : 200) / kSeedDivisor;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
      std::mt19937 start(seed);
      start.discard(seed % 17);  // start states that are not fresh seeds
      std::mt19937 in_place = start;
      const Board expected = SetUpBoard(kLevelConfig[row], in_place);
      for (const Cut& cut : kCuts) {
        SCOPED_TRACE("row " + std::to_string(row) + " seed " + std::to_string(seed) + ", " + cut.name);
        SlicedSetUp sliced(row, start);
        std::uint64_t slices = 1;
        while (!(cut.units > 0 ? sliced.StepUnits(cut.units) : sliced.Step(cut.budget))) ++slices;
        ExpectSameBoard(sliced.board, expected);
        EXPECT_TRUE(sliced.rng == in_place) << "the engine must stop where set-up in place stops";
        // Every attempt and the finishing work are a slice each.
        if (cut.units == 1) {
          EXPECT_GE(slices, 2u);
        }
        if (cut.budget == std::chrono::hours(1)) {
          EXPECT_EQ(slices, 1u);
        }
        if (HasFailure()) return;
      }
    }
  }
}

TEST(SlicedSetUpTest, DoneIsDoneAndMoreSlicesChangeNothing) {
  SlicedSetUp sliced(3, std::mt19937(4));
  while (!sliced.StepUnits(1)) {
  }
  const Board board = sliced.board;
  const std::mt19937 rng = sliced.rng;
  EXPECT_TRUE(sliced.StepUnits(5));
  EXPECT_TRUE(sliced.Step(std::chrono::milliseconds(1)));
  ExpectSameBoard(sliced.board, board);
  EXPECT_TRUE(sliced.rng == rng);
}

// An App with no worker and level 0 set up in place, as the page builds it;
// `sliced`: later set-ups run in slices, as in the page.
std::unique_ptr<App> MakeAppWithoutWorker(std::uint32_t seed, bool sliced) {
  auto app = std::unique_ptr<App>(new App{.seed = seed});
  app->prefetch.enabled = false;
  app->renderer.Regenerate(app->rng);
  app->LoadLevel(0);
  app->set_up_in_slices = sliced;
  return app;
}

TEST(SlicedLoadLevelTest, KeepsTheOldBoardThenInstallsWhatLoadLevelInPlaceWould) {
  for (std::uint64_t index = 0; index < kLevelConfig.size(); ++index) {
    SCOPED_TRACE("row " + std::to_string(index));
    auto sliced = MakeAppWithoutWorker(static_cast<std::uint32_t>(40 + index), true);
    auto in_place = MakeAppWithoutWorker(static_cast<std::uint32_t>(40 + index), false);
    sliced->time_left = 3.5;
    const Board old_board = sliced->board;

    sliced->LoadLevel(index);
    in_place->LoadLevel(index);
    ASSERT_TRUE(sliced->setting_up.has_value());
    int slices = 0;
    while (!sliced->ContinueSetUp(std::chrono::steady_clock::duration::zero())) {
      ++slices;
      ExpectSameBoard(sliced->board, old_board);
      ASSERT_EQ(sliced->time_left, 3.5) << "the old level's clock stands until the board is in";
    }
    EXPECT_GE(slices, 1);
    EXPECT_FALSE(sliced->setting_up.has_value());
    ExpectSameBoard(sliced->board, in_place->board);
    EXPECT_TRUE(sliced->rng == in_place->rng) << "set-up and the tiles drew the same";
    EXPECT_EQ(sliced->renderer.tiles.size(), in_place->renderer.tiles.size());
    EXPECT_EQ(sliced->time_left, in_place->time_left);
    EXPECT_TRUE(sliced->ContinueSetUp(std::chrono::steady_clock::duration::zero()));
  }
}

// A level change while another set-up is in slices starts from the same
// engine state, which the overtaken set-up never touched.
TEST(SlicedLoadLevelTest, ALaterChangeOvertakesASetUpUnderWay) {
  auto sliced = MakeAppWithoutWorker(77, true);
  auto in_place = MakeAppWithoutWorker(77, false);
  sliced->LoadLevel(5);
  sliced->ContinueSetUp(std::chrono::steady_clock::duration::zero());
  sliced->LoadLevel(2);
  in_place->LoadLevel(2);
  while (!sliced->ContinueSetUp(std::chrono::steady_clock::duration::zero())) {
  }
  ExpectSameBoard(sliced->board, in_place->board);
  EXPECT_TRUE(sliced->rng == in_place->rng);
}

// Through the frames the page runs: "Try Again" leaves the old board on
// screen while slices run, whatever time they take, and the new level's
// clock starts with the new board's first frame.
TEST(SlicedFramesTest, ARetryShowsTheNewBoardAfterSomeFramesWithItsWholeClock) {
  Engine engine{"tarn", 1280, 720};
  testing::PrepareEngine(engine);
  auto app = MakeAppWithoutWorker(9, true);
  SlicedFrames frames;
  app->time_left = 0.01;
  for (int i = 0; i < 3; ++i) {
    testing::fake_ticks += 16;
    frames.Run(engine, *app);
  }
  ASSERT_TRUE(testing::WindowShown("Failure"));
  std::mt19937 rng = app->rng;
  const Board expected = SetUpBoard(kLevelConfig[0], rng);
  const Board old_board = app->board;
  ASSERT_TRUE(testing::PressWindowButton(engine, *app, "Failure"));
  ASSERT_TRUE(app->setting_up.has_value());

  frames.normal_frame = std::chrono::steady_clock::duration::zero();  // one unit per slice
  int frames_run = 0;
  while (app->setting_up) {
    ASSERT_LT(frames_run, 10000);
    testing::fake_ticks += 1000;  // slow slices: a second each
    frames.Run(engine, *app);
    ++frames_run;
    if (app->setting_up) ExpectSameBoard(app->board, old_board);
  }
  EXPECT_GE(frames_run, 2);
  ExpectSameBoard(app->board, expected);
  const double play_time = app->play_time;
  testing::fake_ticks += 16;
  frames.Run(engine, *app);
  EXPECT_EQ(app->time_left, static_cast<double>(kLevelConfig[0].seconds) - 0.016);
  EXPECT_EQ(app->play_time, play_time + 0.016);
  EXPECT_FALSE(testing::WindowShown("Failure"));
}

}  // namespace
}  // namespace tarn
