// When the boards of the levels that can follow are built: not before the
// new board's first frame is on screen, and then on a thread that yields to
// every other.
#include "game/level_prefetch.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "game/app.h"
#include "game/level_config.h"

namespace tarn {
namespace {

std::unique_ptr<App> MakeApp(std::uint32_t seed) { return std::unique_ptr<App>(new App{.seed = seed}); }

TEST(LevelPrefetch, NothingIsBuiltBeforeTheFirstFrameIsPresented) {
  auto app = MakeApp(4);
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
  bool seen = false;
  for (int poll = 0; poll < 1000 && !seen; ++poll) {
    seen = IdleThreads() == 1;
    if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER) << "the game's own thread keeps its priority";
}

}  // namespace
}  // namespace tarn
