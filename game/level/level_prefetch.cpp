#include "game/level/level_prefetch.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <utility>

#include "game/level/level_config.h"
#include "game/level/level_setup.h"

namespace tarn {
namespace {

// Puts the calling thread below every normal thread: it runs only on a core
// that nothing else wants. Where SCHED_IDLE is refused, the lowest nice
// value of the thread does nearly as well.
void RunAtLowestPriority() {
  // A page starts no worker (it has no threads), and its C library has no
  // scheduling classes.
#ifndef __EMSCRIPTEN__
  const sched_param lowest{};
  if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest) == 0) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

}  // namespace

LevelPrefetch::~LevelPrefetch() {
  shared_->quit.store(true);
  Cancel();
  // Taken only when free, like every lock on the game's thread. When the
  // worker holds it, it reads `quit` before it waits again, or at the latest
  // when its wait times out.
  if (shared_->mutex.try_lock()) shared_->mutex.unlock();
  shared_->changed.notify_all();
  // An idle-priority thread may get no time on a busy machine, even to
  // notice that it should end; joining it could hold up the game's exit. It
  // owns a share of what it touches and ends on its own once it runs.
  if (worker_.joinable()) worker_.detach();
}

void LevelPrefetch::Cancel() {
  if (handed_) handed_->store(true, std::memory_order_relaxed);
  handed_.reset();
}

void LevelPrefetch::Schedule(std::uint64_t index, const std::mt19937& start) {
  scheduled_.reset();
  // Whatever the worker has built or is building is stale now. The boards
  // already built are dropped when the lock is free; if the worker holds it
  // they stay until the next try, and are right all the same, since a board
  // is taken only for the very index and engine state it was built from.
  Cancel();
  const std::unique_lock<std::mutex> lock(shared_->mutex, std::try_to_lock);
  if (lock.owns_lock()) {
    shared_->request.reset();
    shared_->ready.clear();
  }
  if (enabled) scheduled_ = Request{index, start, nullptr};
}

void LevelPrefetch::StartScheduled() {
  if (!scheduled_) return;
  // Held by the worker, the lock is tried again at the next frame.
  std::unique_lock<std::mutex> lock(shared_->mutex, std::try_to_lock);
  if (lock.owns_lock()) HandOver(lock);
}

void LevelPrefetch::HandOver(std::unique_lock<std::mutex>& lock) {
  if (!worker_.joinable()) {
    Build builder = build;
    if (!builder) {
      builder = [](const LevelConfig& row, std::mt19937& rng, const std::atomic<bool>& cancel) {
        return SetUpBoard(row, rng, cancel);
      };
    }
    worker_ = std::thread(Run, shared_, std::move(builder), lowest_priority);
  }
  handed_ = std::make_shared<std::atomic<bool>>(false);
  shared_->request = Request{scheduled_->index, scheduled_->start, handed_};
  scheduled_.reset();
  lock.unlock();
  shared_->changed.notify_all();
}

void LevelPrefetch::Wait() {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  if (scheduled_) {
    HandOver(lock);
    lock.lock();
  }
  shared_->changed.wait(lock, [this] { return !shared_->building && !shared_->request; });
}

void LevelPrefetch::Run(const std::shared_ptr<Shared>& shared, const Build& build, bool lowest_priority) {
  if (lowest_priority) RunAtLowestPriority();
  std::unique_lock<std::mutex> lock(shared->mutex);
  for (;;) {
    // A notification of the end can be missed (the game does not wait for
    // the lock to send it), so the wait looks at `quit` now and then too.
    while (!shared->changed.wait_for(lock, std::chrono::seconds(1),
                                     [&] { return shared->quit.load() || shared->request.has_value(); })) {
    }
    if (shared->quit.load()) return;
    const Request request = std::move(*shared->request);
    shared->request.reset();
    shared->building = request.cancel;
    lock.unlock();
    // The next level first: a win can come within seconds, a retry only
    // once the clock has run out.
    for (std::uint64_t next : {request.index + 1, request.index}) {
      if (next >= kLevelConfig.size()) continue;
      std::mt19937 rng = request.start;
      std::optional<Board> board =
          build(kLevelConfig[static_cast<std::size_t>(next)], rng, *request.cancel);
      if (!board) break;
      const std::lock_guard<std::mutex> ready_lock(shared->mutex);
      if (request.cancel->load(std::memory_order_relaxed)) break;
      shared->ready.push_back(Prepared{next, request.start, std::move(*board), rng});
    }
    lock.lock();
    shared->building.reset();
    shared->changed.notify_all();
  }
}

std::optional<LevelPrefetch::Prepared> LevelPrefetch::Take(std::uint64_t index, const std::mt19937& start) {
  scheduled_.reset();  // a request not yet handed over is stale now too
  Cancel();
  // With the lock held by the worker, set-up runs in place: the same board.
  const std::unique_lock<std::mutex> lock(shared_->mutex, std::try_to_lock);
  if (!lock.owns_lock()) return std::nullopt;
  for (Prepared& prepared : shared_->ready) {
    if (prepared.index == index && prepared.start == start) {
      ++used;
      return std::move(prepared);
    }
  }
  return std::nullopt;
}

}  // namespace tarn
