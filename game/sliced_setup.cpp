/*
 * Spreads one level's setup over many calls. Each unit of Work either tries to draw paths or, once
 * an attempt succeeds, finishes the board and marks it done. Step runs units until a time budget
 * passes, StepUnits a fixed count; both return done.
 */
#include "game/sliced_setup.h"

#include "game/level_config.h"
#include "game/level_setup.h"

namespace tarn {

SlicedSetUp::SlicedSetUp(std::uint64_t row_index, const std::mt19937& start)
    : index(row_index),
      rng(start),
      board(level_setup::EmptyBoard(kLevelConfig[static_cast<std::size_t>(row_index)])),
      a(board.sources.size()),
      b(board.sources.size()) {}

void SlicedSetUp::Work() {
  if (done) return;
  if (!paths_drawn) {
    paths_drawn = level_setup::Attempt(board, rng, a, b);
    return;
  }
  level_setup::Finish(board, rng);
  done = true;
}

bool SlicedSetUp::Step(std::chrono::steady_clock::duration budget) {
  const auto end = std::chrono::steady_clock::now() + budget;
  // A do-while, so at least one unit runs even with a zero budget.
  do {
    Work();
  } while (!done && std::chrono::steady_clock::now() < end);
  return done;
}

bool SlicedSetUp::StepUnits(std::uint64_t units) {
  for (std::uint64_t i = 0; i < units && !done; ++i) Work();
  return done;
}

}  // namespace tarn
