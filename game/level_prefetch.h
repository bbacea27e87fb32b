#pragma once
// Boards for the levels that can follow, built ahead on a worker thread so
// that "Next level" and "Try Again" do not freeze the window while the path
// generator runs.
//
// After a set-up only two indices can come next, the same one (a retry) or
// the one after it, and both start from the engine state that set-up left.
// The worker builds both boards on copies of that state. A board is used only
// when its index and starting state match the request, and then it is the
// very board, with the very engine state after it, that set-up in place would
// give; anything else falls back to set-up in place.
//
// The worker must not slow the frames the player sees: it starts only once
// the new board's first frame is on screen, and runs at the lowest scheduling
// priority, so it gets the time the frames leave over.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "board/board.h"

namespace tarn {

struct LevelPrefetch {
  // A board built ahead, with the engine states before and after its set-up.
  struct Prepared {
    std::uint64_t index = 0;
    std::mt19937 start;
    Board board;
    std::mt19937 after;
  };

  bool enabled = true;    // off: every set-up runs in place
  std::uint64_t used = 0; // prepared boards that Take has handed out

  LevelPrefetch() = default;
  LevelPrefetch(const LevelPrefetch&) = delete;
  LevelPrefetch& operator=(const LevelPrefetch&) = delete;
  // Cancels the worker's work and ends its thread.
  ~LevelPrefetch();

  // Drops whatever was prepared and asks for the boards of `index` and
  // `index + 1` (within the level table) from the engine state `start`; the
  // worker builds them once StartScheduled is called.
  void Schedule(std::uint64_t index, const std::mt19937& start);
  // Hands the worker what Schedule asked for, if it has not had it yet. The
  // worker's thread is made on the first call and then waits for work, so a
  // level transition costs no thread creation.
  void StartScheduled();
  // The board of `index` prepared from the engine state `start`, if the
  // worker has finished it. Cancels the worker's work: the rest is stale now.
  std::optional<Prepared> Take(std::uint64_t index, const std::mt19937& start);
  // Hands over whatever is scheduled and waits until the worker has built it.
  void Wait();

 private:
  // What Schedule asked for.
  struct Request {
    std::uint64_t index = 0;
    std::mt19937 start;
  };

  // The worker thread: builds the boards of each request it is given.
  void Run();
  // Waits, holding `lock`, until the worker has nothing left to do.
  void WaitUntilIdle(std::unique_lock<std::mutex>& lock);

  std::optional<Request> scheduled_;  // the game's thread only, until handed over
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Request> request_;  // guarded by mutex_: handed over, not yet taken up
  bool busy_ = false;               // guarded by mutex_: a request is being built
  bool quit_ = false;               // guarded by mutex_
  std::vector<Prepared> ready_;     // guarded by mutex_
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

}  // namespace tarn
