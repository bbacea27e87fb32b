#pragma once
// The level clock, the fraction of the level's time used, and the two
// outcome windows that move the game from level to level.

#include "game/app.h"

namespace tarn {

// Runs the clock down by dt while the board is unsolved.
void RunLevelClock(App& app, double dt);
// Recomputes signal_loss, the fraction of the level's time used.
void UpdateSignalLoss(App& app);
// Raises and handles the "Success" and "Failure" windows. Their button has
// the keyboard focus, drawn round it; `press_button` presses the open one's
// button as a click would (Return, keypad Enter or space, or a controller).
void ShowOutcomeWindows(App& app, bool press_button);

}  // namespace tarn
