#pragma once
// Shared helpers for the play tests: an App with a board of known cells, SDL
// events pushed the way the system would deliver them, and a frame clock the
// test controls.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/frame/engine.h"
#include "game/level/app.h"

namespace tarn::testing {

// Makes the source tree the working directory while it lives, so the real
// artwork is loaded and drawn (the tests' own folder has no content).
struct ScopedSourceDir {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path root =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  ScopedSourceDir() { std::filesystem::current_path(root); }
  ~ScopedSourceDir() { std::filesystem::current_path(previous); }
  ScopedSourceDir(const ScopedSourceDir&) = delete;
  ScopedSourceDir& operator=(const ScopedSourceDir&) = delete;
};

// Readies a test's engine: an empty event queue, the fake clock at 0, and no
// GUI settings file read or written.
void PrepareEngine(Engine& engine);

// A fresh App with level 0 set up, as main builds it.
std::unique_ptr<App> MakeLevel0App(std::uint32_t seed);

// Replaces the board by a width × height grid of the given cells with one
// source and one sink on `row`, and rebuilds the tiles. Corners (3) on the
// source's row keep the board unsolved whatever the rest holds.
void SetBoard(App& app, std::int32_t width, std::int32_t height, std::vector<std::uint8_t> cells,
              std::int32_t row);

// A width × height board of horizontal straights with its pair on the middle
// row: solved. If `broken` is on the grid, that cell is a vertical straight
// instead, which one turn either way mends.
void SetStraightBoard(App& app, std::int32_t width, std::int32_t height, Pos broken = {-1, -1});

// A w × h board whose every cell differs from its neighbours, unsolved.
void SetPatternBoard(App& app, std::int32_t width, std::int32_t height);

// Pointer events carry the id of the window they happened in; with none
// (0) SDL leaves their positions as they are, in the picture's units.
void PushKey(SDL_Keycode key, bool repeat = false);  // repeat: a held key's repeat
void PushMotion(int x, int y, Uint32 window_id = 0);
void PushButton(std::uint8_t button, int x, int y, Uint32 window_id = 0);

// The tick counter the engine reads in tests; starts at 0.
extern std::uint64_t fake_ticks;
std::uint64_t FakeTicks();

// True when the GUI window of this name was shown in the last frame.
bool WindowShown(const char* name);

// Presses and releases the button below the text of the outcome window `name`
// the way a player does: the pointer is moved over it, where it is drawn,
// through SDL's own mouse state (which the GUI's back end polls every frame),
// then a button-down event is delivered. Steps the frames that takes; false if the window was not
// there or its button never came under the pointer.
bool PressWindowButton(Engine& engine, App& app, const char* name);

// Steps one frame after advancing the fake clock by ms milliseconds.
template <typename Game>
void StepFrame(Engine& engine, Game& game, std::uint64_t ms) {
  fake_ticks += ms;
  engine.Step(game);
}

}  // namespace tarn::testing
