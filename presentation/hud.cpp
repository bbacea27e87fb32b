// The bottom strip: panel back layer, signal trace, readouts, front layer.
#include "presentation/hud.h"

namespace tarn {
namespace {

constexpr unsigned kTraceColour = 0x8ab060ff;
constexpr int kPanelHeight = 128;
constexpr int kTraceDots = 320;
constexpr int kTraceRight = 448;  // the slot written next; the newest sample is at 447
constexpr int kTraceMid = 664;    // y of a zero sample
constexpr double kTraceGain = 24.0;

// Dot i of the trace shows slot signal_index + i of the ring, i pixels left
// of the right end, 24 pixels per unit below the mid line (y grows downward).
qor::Graphics::Rect TraceDot(const std::array<double, kSignalSamples>& signal,
                             std::uint64_t signal_index, int i) {
  const double sample = signal[(signal_index + static_cast<std::uint64_t>(i)) % kSignalSamples];
  return qor::Graphics::Rect{kTraceRight - i, kTraceMid + static_cast<int>(kTraceGain * sample), 1,
                             2};
}

}  // namespace

void DrawHud(qor::Graphics& graphics, const HudView& view) {
  const int top = graphics.config.height - kPanelHeight;
  view.panel.Draw(graphics, 0, 0, top);
  for (int i = 0; i < kTraceDots; ++i)
    graphics.DrawRect(TraceDot(view.signal, view.signal_index, i), kTraceColour, true);
  const HudText battery = BatteryText(view.battery);
  view.font.Draw(graphics, battery.text, 800, 640, qor::Text::Alignment::Left)
      .SetColor(battery.colour);
  const HudText clock = ClockText(view.play_time);
  view.font.Draw(graphics, clock.text, 1024, 640, qor::Text::Alignment::Left).SetColor(clock.colour);
  // The front layer frames the instruments: they show only where it is clear.
  view.panel.Draw(graphics, 1, 0, top);
}

}  // namespace tarn
