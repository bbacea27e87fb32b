#include "game/level_prefetch.h"

#include <utility>

#include "game/level_config.h"
#include "game/level_setup.h"

namespace tarn {

LevelPrefetch::~LevelPrefetch() { Stop(); }

void LevelPrefetch::Stop() {
  cancel_.store(true, std::memory_order_relaxed);
  if (worker_.joinable()) worker_.join();
}

void LevelPrefetch::Wait() {
  if (worker_.joinable()) worker_.join();
}

void LevelPrefetch::Start(std::uint64_t index, const std::mt19937& start) {
  Stop();
  ready_.clear();  // the worker is joined: nobody else holds the list
  if (!enabled) return;
  cancel_.store(false, std::memory_order_relaxed);
  worker_ = std::thread([this, index, start] {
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
