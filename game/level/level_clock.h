#pragma once
// The level clock, the fraction of the level's time used, and the two
// outcome windows that move the game from level to level.

#include <imgui.h>

#include "game/level/app.h"

namespace tarn {

// Runs the clock down by dt while the board is unsolved.
void RunLevelClock(App& app, double dt);
// Recomputes signal_loss, the fraction of the level's time used.
void UpdateSignalLoss(App& app);
// Raises and handles the "Success" and "Failure" windows, each whole on the
// picture of `picture_size` (the logical size) whatever the settings file
// says. Their button has the keyboard focus, framed when `show_focus` (the
// player is on the keys or a controller); `press_button` presses the open
// one's button as a click would (Return, keypad Enter or space, or a
// controller).
void ShowOutcomeWindows(App& app, bool press_button, bool show_focus, ImVec2 picture_size);
// True when an outcome window is in the GUI's picture of this frame (not in
// the first frame of a window that has yet to find its size, which the GUI
// keeps hidden); asked after the GUI's render.
bool OutcomeWindowDrawn();

}  // namespace tarn
