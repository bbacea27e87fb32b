#include "game/level/sliced_setup.h"

#include <algorithm>

#include "game/level/level_config.h"
#include "game/level/level_setup.h"

namespace tarn {

SlicedSetUp::SlicedSetUp(std::uint64_t row_index, const std::mt19937& start)
    : index(row_index),
      rng(start),
      board(level_setup::EmptyBoard(kLevelConfig[static_cast<std::size_t>(row_index)])),
      a(board.sources.size()),
      b(board.sources.size()) {}

void SlicedSetUp::Work() {
  if (done) return;
  if (paths_drawn) {
    level_setup::Finish(board, rng);
    done = true;
    return;
  }
  // What level_setup::Attempt does, with the generator run a unit's steps
  // at a time.
  std::uint64_t steps = unit_steps;
  while (steps > 0) {
    if (paths.outcome != PathDrawing::Outcome::Running) {
      level_setup::Deal(board, rng, a, b);
      paths.Start(board);
      // Clearing and reading the cells costs about as much as a walk step
      // for every four cells.
      steps -= std::min(steps, static_cast<std::uint64_t>(board.cells.size() / 4 + 1));
    }
    if (paths.Run(board, rng, steps) == PathDrawing::Outcome::Wired) {
      paths_drawn = true;
      return;
    }
  }
}

bool SlicedSetUp::Step(std::chrono::steady_clock::duration budget) {
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + budget;
  auto now = start;
  bool finish_next = false;
  do {
    const auto before = now;
    const bool drawing = !paths_drawn;
    Work();
    now = std::chrono::steady_clock::now();
    longest_unit = std::max(longest_unit, now - before);
    unit_guess = std::max(now - before, unit_guess / 2);
    // The decoys and scramble begin a slice of their own: the caller then
    // installs the board and draws its tiles in the same slice, work that
    // no unit guess sees.
    finish_next = drawing && paths_drawn;
  } while (!done && !finish_next && now + unit_guess <= end);
  return done;
}

bool SlicedSetUp::StepUnits(std::uint64_t units) {
  for (std::uint64_t i = 0; i < units && !done; ++i) Work();
  return done;
}

}  // namespace tarn
