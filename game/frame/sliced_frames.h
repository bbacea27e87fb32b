#pragma once
// The frames of a game whose level set-up runs in slices (the page, which
// has no thread to prepare boards on). While the next board is being set up,
// a frame runs a slice of that set-up in place of the engine's Step. Nothing
// is drawn then, so the last picture (the old board, with the outcome window
// whose button was pressed) stays on the screen, and no clock runs: the set-up
// time counts neither against the new level's clock nor as play time.
//
// A slice is given the time a normal frame takes, learnt from the Steps run,
// so that a frame of the change costs about what a normal frame costs.

#include <chrono>

#include "game/frame/engine.h"
#include "game/level/app.h"

namespace tarn {

struct SlicedFrames {
  // What a normal frame takes: an average over the Steps run, weighting
  // the latest by 1/8. The start value is a guess for the first slices.
  std::chrono::steady_clock::duration normal_frame = std::chrono::milliseconds(2);

  // One frame: the engine's Step, or, while a set-up is under way, a slice
  // of it. Presses made while the board was being set up are dropped once it
  // is done: the player could not see what they would press.
  void Run(Engine& engine, App& app);
};

}  // namespace tarn
