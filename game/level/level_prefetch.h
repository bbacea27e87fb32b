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
// priority, so it gets the time the frames leave over. On a busy machine that
// can be no time at all for a long while, so the game's thread never waits
// for it: stale work is cancelled and dropped, not awaited, and the worker
// shares what it touches with the game, so the game can leave it behind.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "board/board.h"
#include "game/level/level_config.h"

namespace tarn {

struct LevelPrefetch {
  // A board built ahead, with the engine states before and after its set-up.
  struct Prepared {
    std::uint64_t index = 0;
    std::mt19937 start;
    Board board;
    std::mt19937 after;
  };

  // What the worker builds a board with: SetUpBoard, unless a test puts a
  // stand-in here before the worker starts.
  using Build = std::function<std::optional<Board>(const LevelConfig&, std::mt19937&,
                                                   const std::atomic<bool>& cancel)>;

  bool enabled = true;          // off: every set-up runs in place
  bool lowest_priority = true;  // off: the worker keeps the game's priority
  Build build;                  // empty: SetUpBoard
  std::uint64_t used = 0;       // prepared boards that Take has handed out

  LevelPrefetch() = default;
  LevelPrefetch(const LevelPrefetch&) = delete;
  LevelPrefetch& operator=(const LevelPrefetch&) = delete;
  // Cancels the worker's work and tells its thread to end, without waiting
  // for it: the thread keeps what it shares alive until it has ended.
  ~LevelPrefetch();

  // Drops whatever was prepared and asks for the boards of `index` and
  // `index + 1` (within the level table) from the engine state `start`; the
  // worker builds them once StartScheduled is called.
  void Schedule(std::uint64_t index, const std::mt19937& start);
  // Hands the worker what Schedule asked for, if it has not had it yet (and,
  // if the worker holds the lock just then, at a later call). The worker's
  // thread is made on the first hand-over and then waits for work, so a
  // level transition costs no thread creation.
  void StartScheduled();
  // The board of `index` prepared from the engine state `start`, if the
  // worker has finished it. Cancels the worker's work: the rest is stale now.
  std::optional<Prepared> Take(std::uint64_t index, const std::mt19937& start);
  // Hands over whatever is scheduled and waits until the worker has built it.
  // For tests: the game itself never waits for the worker.
  void Wait();

 private:
  // What Schedule asked for. Each request has a cancel flag of its own, so
  // that cancelling a request the worker is still on does not touch the next.
  struct Request {
    std::uint64_t index = 0;
    std::mt19937 start;
    std::shared_ptr<std::atomic<bool>> cancel;
  };

  // What the game and the worker share, guarded by `mutex`, which the
  // game's thread only ever tries: held by the worker, which may be stopped
  // for long with it on a busy machine, it is simply not taken. A request's
  // cancel flag is read under it by the worker before a board is added to
  // `ready`, so a request cancelled in time adds nothing.
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Request> request;               // handed over, not yet taken up
    std::shared_ptr<std::atomic<bool>> building;  // the request being built, if any
    std::vector<Prepared> ready;
    std::atomic<bool> quit{false};  // set without the lock
  };

  // The worker thread: builds the boards of each request it is given.
  static void Run(const std::shared_ptr<Shared>& shared, const Build& build, bool lowest_priority);
  // Gives the worker what Schedule asked for, holding `lock`, and lets go.
  void HandOver(std::unique_lock<std::mutex>& lock);
  // Cancels the request last handed over, waiting or under way.
  void Cancel();

  std::optional<Request> scheduled_;  // the game's thread only, until handed over
  std::shared_ptr<std::atomic<bool>> handed_;  // the cancel flag of the last handed over
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::thread worker_;
};

}  // namespace tarn
