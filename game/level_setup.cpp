// Level set-up: a fresh random board for one row of the level table.
#include "game/level_setup.h"

#include <utility>

#include "game/app.h"
#include "game/level_prefetch.h"

namespace tarn {

Board SetUpBoard(const LevelConfig& row, std::mt19937& rng) {
  const std::atomic<bool> never{false};
  return *SetUpBoardWith(row, rng, never);
}

std::optional<Board> SetUpBoard(const LevelConfig& row, std::mt19937& rng,
                                const std::atomic<bool>& cancel) {
  return SetUpBoardWith(row, rng, cancel);
}

void App::LoadLevel(std::uint64_t index) {
  if (index >= kLevelConfig.size()) return;
  const LevelConfig& row = kLevelConfig[static_cast<std::size_t>(index)];
  // A board prepared ahead from this very engine state is the board that
  // set-up would build here, and the engine state after it is kept with it.
  if (std::optional<LevelPrefetch::Prepared> prepared = prefetch.Take(index, rng)) {
    board = std::move(prepared->board);
    rng = prepared->after;
  } else {
    board = SetUpBoard(row, rng);
  }
  renderer.Regenerate(rng);
  time_left = static_cast<double>(row.seconds);
  // Only set-up and Regenerate draw from rng, so the next set-up starts
  // from this state, for this level again or for the next one.
  prefetch.Schedule(index, rng);
}

void App::FramePresented() { prefetch.StartScheduled(); }

}  // namespace tarn
