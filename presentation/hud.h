#pragma once
// The heads-up display along the bottom of the screen: the panel, the
// oscilloscope trace of the signal, the battery percentage and the clock.

#include <array>
#include <cstdint>
#include <string>

#include "library/graphics.h"
#include "library/sprite_map.h"
#include "library/text.h"

namespace tarn {

inline constexpr std::size_t kSignalSamples = 1024;

// A HUD text and the colour word it is tinted with.
struct HudText {
  std::string text;
  unsigned colour = 0;
};

// The battery percentage: " 5%", "50%", " -1%", coloured by charge.
HudText BatteryText(float battery);
// The play-time clock, minutes and seconds; the colon blinks each second.
HudText ClockText(double play_time);

// What the HUD shows; it only reads.
struct HudView {
  const qor::SpriteMap& panel;
  const qor::Text& font;
  float battery;
  double play_time;
  const std::array<double, kSignalSamples>& signal;
  std::uint64_t signal_index;
};

// Draws the whole strip in logical pixels (render scale 1).
void DrawHud(qor::Graphics& graphics, const HudView& view);

}  // namespace tarn
