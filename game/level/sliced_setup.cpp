/*
 * Sets up one level row in units of work: the constructor makes an empty board for the row, each
 * Work call runs one generator attempt until an attempt draws the paths, and one last unit
 * finishes the board. Step runs units within a time budget, and StepUnits runs a fixed count of
 * them.
 */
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
  if (!paths_drawn) {
    // A failed attempt leaves paths_drawn false, so the next call makes another attempt.
    paths_drawn = level_setup::Attempt(board, rng, a, b);
    return;
  }
  level_setup::Finish(board, rng);
  done = true;
}

bool SlicedSetUp::Step(std::chrono::steady_clock::duration budget) {
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + budget;
  auto now = start;
  do {
    const auto before = now;
    Work();
    now = std::chrono::steady_clock::now();
    // The longest unit so far stands in for the next one: the loop stops when a unit that long
    // could end past `end`, but it always runs at least one unit.
    longest_unit = std::max(longest_unit, now - before);
  } while (!done && now + longest_unit <= end);
  return done;
}

bool SlicedSetUp::StepUnits(std::uint64_t units) {
  for (std::uint64_t i = 0; i < units && !done; ++i) Work();
  return done;
}

}  // namespace tarn
