#pragma once
// The panel sheet "ui.png" (1280 × 256): cell 0, the back layer (panel face,
// oscilloscope screen, the two LCD windows), and cell 1, the front layer
// drawn over the trace and the texts (bezels, labels, knobs, screws, glare).
// Window positions follow the HUD, in panel coordinates (screen y − 592).

#include "tools/raster.h"

namespace tarn::art {

inline constexpr int kPanelWidth = 1280;
inline constexpr int kPanelHeight = 128;

// A window of the panel, [x0, x1) × [y0, y1) in panel pixels.
struct Window {
  int x0, y0, x1, y1;
};

// The oscilloscope screen; the trace covers x 129-448, y 48-97.
inline constexpr Window kScopeWindow = {116, 20, 462, 124};
// The battery LCD; its text starts at x 800, y 48, up to 5 glyphs of 32 × 64.
inline constexpr Window kBatteryWindow = {790, 42, 970, 106};
// The play-time LCD; its text starts at x 1024, y 48, up to 6 glyphs.
inline constexpr Window kClockWindow = {1014, 42, 1226, 106};

Rgba PanelBack(Pt p);
Rgba PanelFront(Pt p);

// Both layers, back above front.
Canvas DrawPanelSheet();

}  // namespace tarn::art
