#pragma once
// A level set-up cut into slices that run between frames, for a game that has
// no thread to prepare boards on (the page). It makes the very attempts
// SetUpBoard makes, in the same order, on its own copy of the engine: the
// board and the engine state it ends with are SetUpBoard's, draw for draw.
// Only where the work is cut differs: between generator attempts, each of
// which is short next to a frame.

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "board/board.h"

namespace tarn {

struct SlicedSetUp {
  std::uint64_t index = 0;         // row of the level table being set up
  std::mt19937 rng;                // the engine, advanced as set-up in place would
  Board board;                     // the board being set up; whole once done
  std::vector<std::int32_t> a, b;  // the terminals' scratch, one entry per pair
  bool paths_drawn = false;        // an attempt has succeeded; decoys and scramble are left
  bool done = false;               // the board is set up
  // The longest unit of work run so far: Step starts no unit that would
  // then run past its budget.
  std::chrono::steady_clock::duration longest_unit{};

  // The set-up of row `index` (within the level table) from the engine state `start`.
  SlicedSetUp(std::uint64_t index, const std::mt19937& start);

  // Runs units of work (one generator attempt, or the decoys and scramble
  // after the last) while the board is not done and the next unit, if it is
  // as long as the longest so far, ends within `budget` from the call's
  // start; one unit at least. True once the board is done.
  bool Step(std::chrono::steady_clock::duration budget);
  // Runs at most `units` units of work; true once the board is done. Slices
  // of a fixed amount of work, for tests.
  bool StepUnits(std::uint64_t units);

 private:
  // One unit of work.
  void Work();
};

}  // namespace tarn
