#include "presentation/hud.h"

namespace tarn {

// Placeholders until the heads-up display lands.
HudText BatteryText(float) { return {}; }
HudText ClockText(double) { return {}; }
void DrawHud(qor::Graphics&, const HudView&) {}

}  // namespace tarn
