#pragma once
// A level set-up cut into slices that run between frames, for a game that has
// no thread to prepare boards on (the page). It makes the very attempts
// SetUpBoard makes, in the same order, on its own copy of the engine: the
// board and the engine state it ends with are SetUpBoard's, draw for draw.
// Only where the work is cut differs: inside generator attempts, every
// thousand or so walk steps, as one attempt on a large board can outlast a
// frame.

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "board/board.h"

namespace tarn {

struct SlicedSetUp {
  // Walk steps in a unit of work: some tens of microseconds (a step takes
  // some tens of nanoseconds), short next to a frame, long next to reading
  // the clock once per unit.
  static constexpr std::uint64_t kUnitSteps = 1024;

  std::uint64_t index = 0;         // row of the level table being set up
  std::mt19937 rng;                // the engine, advanced as set-up in place would
  Board board;                     // the board being set up; whole once done
  std::vector<std::int32_t> a, b;  // the terminals' scratch, one entry per pair
  PathDrawing paths;               // the generator attempt under way, with its own grid
  bool paths_drawn = false;        // an attempt has succeeded; decoys and scramble are left
  bool done = false;               // the board is set up
  std::uint64_t unit_steps = kUnitSteps;  // walk steps in a unit of work
  // The longest unit of work lately: Step starts no unit that would then
  // run past its budget. Units are all about as long, so it forgets half
  // of itself a unit: a unit the system held up (a slice of the processor
  // given to another program takes milliseconds) would otherwise shrink
  // many later slices to one unit each.
  std::chrono::steady_clock::duration unit_guess{};
  // The longest unit of work run so far.
  std::chrono::steady_clock::duration longest_unit{};

  // The set-up of row `index` (within the level table) from the engine state `start`.
  SlicedSetUp(std::uint64_t index, const std::mt19937& start);

  // Runs units of work (`unit_steps` walk steps of the generator attempts,
  // or the decoys and scramble after the last) while the board is not done
  // and the next unit, if it is as long as `unit_guess`, ends within
  // `budget` from the call's start; one unit at least. The decoys and
  // scramble always begin a call. True once the board is done.
  bool Step(std::chrono::steady_clock::duration budget);
  // Runs at most `units` units of work; true once the board is done. Slices
  // of a fixed amount of work, for tests.
  bool StepUnits(std::uint64_t units);

 private:
  // One unit of work.
  void Work();
};

}  // namespace tarn
