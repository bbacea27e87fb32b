#pragma once
// Player input: the pointer and the cursor keys move the board cursor; the
// mouse buttons and space turn the cell under it.

#include <SDL.h>

#include "game/input/board_fit.h"
#include "game/level/app.h"
#include "library/graphics.h"

namespace tarn {

// Puts the cursor on the cell drawn under the pointer (it may land off the
// grid), the motion's position being placed by `picture`; a pointer outside
// the logical picture leaves no cursor.
void OnPointerMotion(App& app, const BoardFit& fit, const qor::Graphics::PictureArea& picture,
                     const SDL_MouseMotionEvent& motion);
// After the window changed size or place: delivers a motion at the
// pointer's place when it is over the window, so that the cursor moves to
// the cell now under it.
void RepeatPointerMotion(const qor::Graphics& graphics);
// Left turns the cursor's cell clockwise, right counter-clockwise.
void OnMouseButton(App& app, const SDL_MouseButtonEvent& button);
// Cursor keys move the cursor; space turns its cell counter-clockwise.
void OnKeyDown(App& app, const SDL_KeyboardEvent& key);
// True for the keys that press an open outcome window's button: Return,
// keypad Enter and space, pressed afresh (not a held key's repeat).
bool PressesWindowButton(const SDL_KeyboardEvent& key);
// One cursor step, shared by the keys and the controller: from no cursor to
// the top-left cell whatever the step, otherwise by the step, never clamped.
void MoveCursor(App& app, Pos step);
// Turns the cursor's cell a quarter turn when the cursor is on the grid.
void TurnCursorTile(App& app, bool clockwise);

}  // namespace tarn
