#include "game/level_clock.h"

namespace tarn {

// Placeholders until the level clock lands.
void RunLevelClock(App& app, double dt) {
  if (!app.board.Solved()) app.time_left -= dt;
}
void UpdateSignalLoss(App&) {}
void ShowOutcomeWindows(App&) {}

}  // namespace tarn
