#pragma once
// Shared helpers for the play tests: an App with a board of known cells, SDL
// events pushed the way the system would deliver them, and a frame clock the
// test controls.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/app.h"
#include "game/engine.h"

namespace tarn::testing {

// A fresh App with level 0 set up, as main builds it.
std::unique_ptr<App> MakeLevel0App(std::uint32_t seed);

// Replaces the board by a width × height grid of the given cells with one
// source and one sink on `row`, and rebuilds the tiles. Corners (3) on the
// source's row keep the board unsolved whatever the rest holds.
void SetBoard(App& app, std::int32_t width, std::int32_t height, std::vector<std::uint8_t> cells,
              std::int32_t row);

// A w × h board whose every cell differs from its neighbours, unsolved.
void SetPatternBoard(App& app, std::int32_t width, std::int32_t height);

void PushKey(SDL_Keycode key);
void PushMotion(int x, int y);
void PushButton(std::uint8_t button, int x, int y);

// The tick counter the engine reads in tests; starts at 0.
extern std::uint64_t fake_ticks;
std::uint64_t FakeTicks();

// Steps one frame after advancing the fake clock by ms milliseconds.
template <typename Game>
void StepFrame(Engine& engine, Game& game, std::uint64_t ms) {
  fake_ticks += ms;
  engine.Step(game);
}

}  // namespace tarn::testing
