// Level set-up: a fresh random board for one row of the level table.
#include "game/level/level_setup.h"

#include <utility>

#include "game/level/app.h"
#include "game/level/level_prefetch.h"

namespace tarn {

Board SetUpBoard(const LevelConfig& row, std::mt19937& rng) {
  const std::atomic<bool> never{false};
  return *SetUpBoardWith(row, rng, never);
}

std::optional<Board> SetUpBoard(const LevelConfig& row, std::mt19937& rng,
                                const std::atomic<bool>& cancel) {
  return SetUpBoardWith(row, rng, cancel);
}

namespace {

// Makes `board` row `index`'s board, with the engine state its set-up left.
void Install(App& app, std::uint64_t index, Board&& board, const std::mt19937& after) {
  const LevelConfig& row = kLevelConfig[static_cast<std::size_t>(index)];
  app.board = std::move(board);
  app.rng = after;
  app.renderer.Regenerate(app.rng);
  app.time_left = static_cast<double>(row.seconds);
  // Only set-up and Regenerate draw from rng, so the next set-up starts
  // from this state, for this level again or for the next one.
  app.prefetch.Schedule(index, app.rng);
}

}  // namespace

void App::LoadLevel(std::uint64_t index) {
  if (index >= kLevelConfig.size()) return;
  // A set-up still in slices is overtaken: this one starts from the same
  // engine state, which it has not touched.
  setting_up.reset();
  // A board prepared ahead from this very engine state is the board that
  // set-up would build here, and the engine state after it is kept with it.
  if (std::optional<LevelPrefetch::Prepared> prepared = prefetch.Take(index, rng)) {
    Install(*this, index, std::move(prepared->board), prepared->after);
  } else if (set_up_in_slices) {
    setting_up.emplace(index, rng);
  } else {
    const LevelConfig& row = kLevelConfig[static_cast<std::size_t>(index)];
    Board fresh = SetUpBoard(row, rng);
    Install(*this, index, std::move(fresh), rng);
  }
}

bool App::ContinueSetUp(std::chrono::steady_clock::duration budget) {
  if (!setting_up) return true;
  if (!setting_up->Step(budget)) return false;
  Install(*this, setting_up->index, std::move(setting_up->board), setting_up->rng);
  setting_up.reset();
  return true;
}

void App::FramePresented() { prefetch.StartScheduled(); }

}  // namespace tarn
