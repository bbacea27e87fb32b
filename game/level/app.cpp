/*
 * Draws the HUD from the App's sprites, font, battery, play time and signal ring.
 */
#include "game/level/app.h"

namespace tarn {

void App::DrawUI(qor::Graphics& graphics) const {
  DrawHud(graphics, HudView{ui_sprites, hud_font, battery, play_time, signal, signal_index});
}

}  // namespace tarn
