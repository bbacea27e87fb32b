// When the boards of the levels that can follow are built: not before the
// new board's first frame is on screen, and then on a thread that yields to
// every other and that the game never waits for.
#include "game/level/level_prefetch.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "game/level/app.h"
#include "game/level/level_config.h"

namespace tarn {
namespace {

std::unique_ptr<App> MakeApp(std::uint32_t seed) { return std::unique_ptr<App>(new App{.seed = seed}); }

TEST(LevelPrefetch, NothingIsBuiltBeforeTheFirstFrameIsPresented) {
  auto app = MakeApp(4);
  app->prefetch.lowest_priority = false;  // this test waits for the worker
  app->LoadLevel(0);
  // Far longer than the two small boards take.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  app->LoadLevel(1);
  EXPECT_EQ(app->prefetch.used, 0u);

  app->FramePresented();
  app->prefetch.Wait();
  app->LoadLevel(2);
  EXPECT_EQ(app->prefetch.used, 1u);
}

// Threads of this process running under SCHED_IDLE.
int IdleThreads() {
  int idle = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    const pid_t tid = std::stoi(task.path().filename().string());
    if (sched_getscheduler(tid) == SCHED_IDLE) ++idle;
  }
  return idle;
}

TEST(LevelPrefetch, TheWorkerRunsAtTheLowestPriority) {
  auto app = MakeApp(8);
  app->LoadLevel(4);  // boards of rows 5 and 4: long enough to be seen at work
  ASSERT_EQ(IdleThreads(), 0);
  app->FramePresented();
  // The worker lowers itself as it starts: a minute is ample for that on a
  // machine however busy.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool seen = false;
  while (!seen && std::chrono::steady_clock::now() < limit) {
    seen = IdleThreads() == 1;
    if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER) << "the game's own thread keeps its priority";
}

// A worker that gets no time at all, as an idle-priority thread may on a busy
// machine: its build does not return until the test lets it. The game must
// go on regardless, through every level change and out of the App.
TEST(LevelPrefetch, TheGameNeverWaitsForTheWorker) {
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
  };
  auto gate = std::make_shared<Gate>();
  auto app = MakeApp(6);
  // The build holds only its own share of the gate: the worker may outlive
  // this test.
  app->prefetch.build = [gate](const LevelConfig&, std::mt19937&, const std::atomic<bool>&) {
    std::unique_lock<std::mutex> lock(gate->mutex);
    gate->entered = true;
    gate->changed.notify_all();
    gate->changed.wait(lock, [&] { return gate->open; });
    return std::optional<Board>{};
  };

  // What the same level changes cost with the worker idle, in this run.
  const auto before = std::chrono::steady_clock::now();
  app->LoadLevel(1);
  app->LoadLevel(2);
  const auto baseline = std::chrono::steady_clock::now() - before;

  app->FramePresented();
  {
    std::unique_lock<std::mutex> lock(gate->mutex);
    ASSERT_TRUE(gate->changed.wait_for(lock, std::chrono::minutes(1), [&] { return gate->entered; }));
  }
  // A level change, a retry and the App's end, on a thread of their own so
  // that a wait for the worker shows as a missed limit, not as a hung test.
  std::atomic<bool> done{false};
  std::thread game([&] {
    app->LoadLevel(3);
    app->FramePresented();
    app->LoadLevel(3);
    app.reset();
    done = true;
  });
  const auto limit = std::chrono::steady_clock::now() + 200 * baseline + std::chrono::seconds(2);
  while (!done && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(done) << "the game waited for a worker that got no time";
  {
    const std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = true;
  }
  gate->changed.notify_all();
  game.join();
}

}  // namespace
}  // namespace tarn
