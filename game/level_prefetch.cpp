#include "game/level_prefetch.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <utility>

#include "game/level_config.h"
#include "game/level_setup.h"

namespace tarn {
namespace {

// Puts the calling thread below every normal thread: it runs only on a core
// that nothing else wants. Where SCHED_IDLE is refused, the lowest nice
// value of the thread does nearly as well.
void RunAtLowestPriority() {
  const sched_param lowest{};
  if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest) == 0) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

}  // namespace

LevelPrefetch::~LevelPrefetch() { Stop(); }

void LevelPrefetch::Stop() {
  cancel_.store(true, std::memory_order_relaxed);
  if (worker_.joinable()) worker_.join();
}

void LevelPrefetch::Wait() {
  StartScheduled();
  if (worker_.joinable()) worker_.join();
}

void LevelPrefetch::Schedule(std::uint64_t index, const std::mt19937& start) {
  Stop();
  ready_.clear();  // the worker is joined: nobody else holds the list
  scheduled_.reset();
  if (enabled) scheduled_ = Request{index, start};
}

void LevelPrefetch::StartScheduled() {
  if (!scheduled_) return;
  const std::uint64_t index = scheduled_->index;
  const std::mt19937 start = scheduled_->start;
  scheduled_.reset();
  cancel_.store(false, std::memory_order_relaxed);
  worker_ = std::thread([this, index, start] {
    RunAtLowestPriority();
    // The next level first: a win can come within seconds, a retry only
    // once the clock has run out.
    for (std::uint64_t next : {index + 1, index}) {
      if (next >= kLevelConfig.size()) continue;
      std::mt19937 rng = start;
      std::optional<Board> board = SetUpBoard(kLevelConfig[next], rng, cancel_);
      if (!board) return;
      const std::lock_guard<std::mutex> lock(mutex_);
      ready_.push_back(Prepared{next, start, std::move(*board), rng});
    }
  });
}

std::optional<LevelPrefetch::Prepared> LevelPrefetch::Take(std::uint64_t index, const std::mt19937& start) {
  scheduled_.reset();  // a request not yet started is stale now too
  cancel_.store(true, std::memory_order_relaxed);
  const std::lock_guard<std::mutex> lock(mutex_);
  for (Prepared& prepared : ready_) {
    if (prepared.index == index && prepared.start == start) {
      ++used;
      return std::move(prepared);
    }
  }
  return std::nullopt;
}

}  // namespace tarn
