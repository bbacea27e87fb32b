#pragma once
// Game controllers through SDL's game-controller layer, whose mapping
// database gives every controller SDL knows one layout: the D-pad and the
// left stick move the board cursor, the face and shoulder buttons turn the
// cursor's tile, and on an outcome window the south button or Start presses
// its button. Controllers come and go at any time, several at once.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "game/level/app.h"

namespace tarn {

// A held direction moves the cursor once, then again after this delay, then
// at the interval: a desktop's key repeat (GNOME waits 500 ms and repeats
// every 30 ms, X's own default 660 ms and 40 ms), so that a held direction
// walks the board as fast as a held arrow key.
inline constexpr std::uint64_t kRepeatDelayMs = 500;
inline constexpr std::uint64_t kRepeatIntervalMs = 40;
// The left stick points in a direction once its larger axis passes half of
// its travel: well clear of the rest drift of a worn stick (XInput's dead
// zone for analogue use is a quarter), since a cell step is a deliberate act.
inline constexpr int kStickDeadZone = 16384;
// Once the stick points one way, it turns to the other axis only when that
// axis leads the current one by a quarter (about 51 degrees from the current
// axis rather than 45): a thumb resting near a diagonal trembles by a few
// hundred units on each axis, which would otherwise swap the larger axis
// back and forth and walk the cursor down a staircase.
inline constexpr int kStickTurnPercent = 125;

// One open controller and where its left stick points.
struct OpenController {
  SDL_JoystickID id = -1;
  SDL_GameController* handle = nullptr;
  int stick_x = 0;  // the stick's axes as SDL last reported them
  int stick_y = 0;
  Pos stick_step{0, 0};  // (0, 0) inside the dead zone
};

// The one direction that repeats: the last one pressed, as with keys.
struct HeldDirection {
  bool held = false;
  SDL_JoystickID controller = -1;
  bool from_stick = false;
  std::uint8_t button = 0;  // the D-pad button, when not from the stick
  Pos step{0, 0};
  std::uint64_t next_move_ms = 0;  // tick count of the next repeated step
};

// The open controllers. Starts SDL's game-controller layer (which needs
// video started first) and shuts it down again; without it, or with no
// controller plugged in, nothing here runs but in the event pump.
struct Controllers {
  bool started = false;
  std::vector<OpenController> open;
  HeldDirection held;
  bool stick_moved = false;  // a stick axis changed since the last update

  // True when UpdateControllers has work this frame.
  bool Busy() const { return held.held || stick_moved; }

  Controllers();
  ~Controllers();
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;
};

// Handles one controller event (plugged in, pulled out, button, axis) at the
// tick count `now_ms`; a stick's axes are only noted, for UpdateControllers.
// While an outcome window is open nothing reaches the board; the return
// value is true when the event presses the window's button.
bool OnControllerEvent(App& app, Controllers& controllers, const SDL_Event& event, bool window_open,
                       std::uint64_t now_ms);
// After the frame's events, only while Busy(): follows the sticks that moved
// (a stick past its dead zone steps like a D-pad press) and steps the cursor
// again when a held direction's repeat is due. An outcome window ends the
// hold.
void UpdateControllers(App& app, Controllers& controllers, bool window_open, std::uint64_t now_ms);

}  // namespace tarn
