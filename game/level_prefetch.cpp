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

LevelPrefetch::~LevelPrefetch() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    cancel_.store(true, std::memory_order_relaxed);
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void LevelPrefetch::WaitUntilIdle(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !busy_ && !request_; });
}

void LevelPrefetch::Schedule(std::uint64_t index, const std::mt19937& start) {
  scheduled_.reset();
  {
    // Work still under way is stale; once the worker has dropped it, nobody
    // else touches the list.
    cancel_.store(true, std::memory_order_relaxed);
    std::unique_lock<std::mutex> lock(mutex_);
    request_.reset();
    WaitUntilIdle(lock);
    ready_.clear();
  }
  if (enabled) scheduled_ = Request{index, start};
}

void LevelPrefetch::StartScheduled() {
  if (!scheduled_) return;
  if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    request_ = scheduled_;
    cancel_.store(false, std::memory_order_relaxed);
  }
  scheduled_.reset();
  changed_.notify_all();
}

void LevelPrefetch::Wait() {
  StartScheduled();
  std::unique_lock<std::mutex> lock(mutex_);
  WaitUntilIdle(lock);
}

void LevelPrefetch::Run() {
  RunAtLowestPriority();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || request_.has_value(); });
    if (quit_) return;
    const Request request = *request_;
    request_.reset();
    busy_ = true;
    lock.unlock();
    // The next level first: a win can come within seconds, a retry only
    // once the clock has run out.
    for (std::uint64_t next : {request.index + 1, request.index}) {
      if (next >= kLevelConfig.size()) continue;
      std::mt19937 rng = request.start;
      std::optional<Board> board = SetUpBoard(kLevelConfig[next], rng, cancel_);
      if (!board) break;
      const std::lock_guard<std::mutex> ready_lock(mutex_);
      ready_.push_back(Prepared{next, request.start, std::move(*board), rng});
    }
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

std::optional<LevelPrefetch::Prepared> LevelPrefetch::Take(std::uint64_t index, const std::mt19937& start) {
  scheduled_.reset();  // a request not yet handed over is stale now too
  cancel_.store(true, std::memory_order_relaxed);
  const std::lock_guard<std::mutex> lock(mutex_);
  request_.reset();
  for (Prepared& prepared : ready_) {
    if (prepared.index == index && prepared.start == start) {
      ++used;
      return std::move(prepared);
    }
  }
  return std::nullopt;
}

}  // namespace tarn
