// The HUD's two readouts as text and colour, apart from any drawing.
#include <cmath>
#include <cstdint>
#include <string>

#include "presentation/hud.h"

namespace tarn {
namespace {

constexpr unsigned kGreen = 0x8ab060ff;
constexpr unsigned kYellow = 0xc2d368ff;
constexpr unsigned kRed = 0xb45252ff;

// Two digits at least: a leading zero below ten.
std::string Padded(std::int64_t value) {
  return (value <= 9 ? "0" : "") + std::to_string(value);
}

}  // namespace

HudText BatteryText(float battery) {
  // The percentage is cut from the float product, so 0.4f, a hair above the
  // double 0.4, still shows 40.
  const float percent = 100.0f * battery;
  const auto shown = static_cast<std::int64_t>(percent);
  // A leading space keeps one- and two-digit values right under each other.
  std::string text = (shown <= 9 ? " " : "") + std::to_string(shown) + "%";
  // The colour follows the charge itself, not the rounded percentage.
  const double charge = static_cast<double>(battery);
  const unsigned colour = charge < 0.1 ? kRed : charge < 0.4 ? kYellow : kGreen;
  return HudText{std::move(text), colour};
}

HudText ClockText(double play_time) {
  const auto minutes = static_cast<std::int64_t>(play_time / 60.0);
  const auto seconds = static_cast<std::int64_t>(play_time) % 60;
  // The colon shows in the first half of every second and blinks off in the
  // second half; the play time itself is the timer.
  const char* separator = std::fmod(play_time, 1.0) < 0.5 ? ":" : " ";
  return HudText{Padded(minutes) + separator + Padded(seconds), kGreen};
}

}  // namespace tarn
