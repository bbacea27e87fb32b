#include "tools/panel_art.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/font_art.h"
#include "tools/pixel_font.h"

namespace tarn::art {
namespace {

const Rgba kFace = Hex(0x1a1f1c);
const Rgba kLabel = Hex(0xaeb8aa);
const Rgba kPhosphor = Hex(0x8ab060);  // the trace's own colour
const Rgba kLcd = Hex(0x07110a);

bool In(Pt p, const Window& w) {
  return InRect(p, static_cast<float>(w.x0), static_cast<float>(w.y0), static_cast<float>(w.x1),
                static_cast<float>(w.y1));
}

// Text in the 5 × 9 dot font, `scale` pixels per dot, top-left at (x, y).
bool InLabel(Pt p, std::string_view text, float x, float y, float scale) {
  const int col = static_cast<int>(std::floor((p.x - x) / scale));
  const int row = static_cast<int>(std::floor((p.y - y) / scale));
  if (col < 0 || row < 0) return false;
  const std::size_t index = static_cast<std::size_t>(col / 6);
  if (index >= text.size()) return false;
  return FontDot(text[index], col % 6, row);
}

// The same, centred on x.
bool InCentredLabel(Pt p, std::string_view text, float cx, float y, float scale) {
  const float width = (6.0f * static_cast<float>(text.size()) - 1.0f) * scale;
  return InLabel(p, text, std::round(cx - width / 2), y, scale);
}

// Brushed metal: fine streaks along x.
Rgba Face(Pt p) {
  const float streak = TileNoise(p.x / 37.0f, p.y * 1.3f, 4096, 3) - 0.5f;
  const float broad = TileNoise(p.x / 211.0f, p.y / 23.0f, 4096, 5) - 0.5f;
  return Shade(kFace, 1.0f + 0.10f * streak + 0.12f * broad);
}

// ---- back layer -----------------------------------------------------------

Rgba ScopeScreen(Pt p) {
  const Window& w = kScopeWindow;
  const float cx = static_cast<float>(w.x0 + w.x1) / 2.0f;
  const float cy = 72.0f;
  // Phosphor screen, a little brighter toward its centre.
  const float dx = (p.x - cx) / 190.0f;
  const float dy = (p.y - cy) / 70.0f;
  const float glow = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
  Rgba c = Mix(Hex(0x040b07), Hex(0x0b2214), glow);
  // Graticule: eight divisions of 40 across, two of 24 above and below the
  // mid line (a sample of ±1 swings one division), with fine ticks.
  const int x = static_cast<int>(std::floor(p.x));
  const int y = static_cast<int>(std::floor(p.y));
  const bool vertical_line = x >= 128 && x <= 448 && (x - 128) % 40 == 0;
  const bool horizontal_line = (y - 72) % 24 == 0 && y >= 24 && y <= 120;
  const Rgba grid = Alpha(kPhosphor, 0.16f);
  if ((vertical_line && y % 3 == 0) || (horizontal_line && x >= 128 && x <= 448 && x % 3 == 0)) c = Over(c, grid);
  const bool centre_ticks = (std::abs(y - 72) <= 2 && x >= 128 && x <= 448 && (x - 128) % 8 == 0) ||
                            (std::abs(x - 288) <= 2 && y >= 24 && y <= 120 && (y - 72) % 6 == 0);
  if (centre_ticks) c = Over(c, Alpha(kPhosphor, 0.22f));
  if (y == 72 && x >= 128 && x <= 448) c = Over(c, Alpha(kPhosphor, 0.12f));
  return c;
}

// An LCD window with the unlit segments of every glyph place showing faintly.
Rgba Lcd(Pt p, const Window& w, int text_x, std::string_view ghosts) {
  const float t = (p.y - static_cast<float>(w.y0)) / static_cast<float>(w.y1 - w.y0);
  Rgba c = Shade(kLcd, 1.25f - 0.4f * t);
  const int gx = static_cast<int>(std::floor(p.x)) - text_x;
  const int gy = static_cast<int>(std::floor(p.y)) - 48;
  if (gx >= 0 && gy >= 0) {
    const std::size_t place = static_cast<std::size_t>(gx / kGlyphWidth);
    if (place < ghosts.size() && GlyphPixel(ghosts[place], gx % kGlyphWidth, gy)) {
      c = Over(c, Alpha(kPhosphor, 0.07f));
    }
  }
  return c;
}

// ---- front layer ----------------------------------------------------------

// A raised frame of `width` pixels around a window, lit from above.
Rgba Bezel(Pt p, const Window& w, float width) {
  const float x0 = static_cast<float>(w.x0);
  const float y0 = static_cast<float>(w.y0);
  const float x1 = static_cast<float>(w.x1);
  const float y1 = static_cast<float>(w.y1);
  if (!InRoundRect(p, x0 - width, y0 - width, x1 + width, y1 + width, width + 2.0f)) {
    // A soft shadow below and right of the frame.
    if (InRoundRect(p, x0 - width + 2.0f, y0 - width + 2.0f, x1 + width + 2.0f, y1 + width + 2.0f, width + 3.0f)) {
      return Alpha(Hex(0x000000), 0.35f);
    }
    return {};
  }
  if (InRect(p, x0, y0, x1, y1)) return {};
  // Distances to the outer and inner edges decide the bevel's light.
  const float to_inner = std::max({x0 - p.x, p.x - x1, y0 - p.y, p.y - y1});
  const bool upper_left = (p.y < y0) || (p.x < x0 && p.y < y1);
  Rgba c = Hex(0x2a302c);
  if (to_inner > width - 1.5f) c = upper_left ? Hex(0x4c554e) : Hex(0x121513);  // outer bevel
  else if (to_inner < 1.5f) c = upper_left ? Hex(0x050706) : Hex(0x3b433d);      // inner lip
  else c = Shade(c, 1.08f - 0.2f * (p.y - (y0 - width)) / (y1 - y0 + 2.0f * width));
  return c;
}

// A pan-head screw.
Rgba Screw(Pt p, float cx, float cy) {
  const float d = Distance(p, {cx, cy});
  if (d >= 5.0f) return d < 6.0f ? Alpha(Hex(0x000000), 0.4f) : Rgba{};
  const float lit = 1.0f - 0.35f * ((p.x - cx) + (p.y - cy)) / 7.0f;
  if (std::fabs((p.x - cx) - (p.y - cy)) < 1.0f && d < 3.8f) return Hex(0x101211);  // the slot
  return Shade(Hex(0x6b736c), lit);
}

// A rotary knob with a pointer and a ring of ticks.
Rgba Knob(Pt p, float cx, float cy, float pointer) {
  const float dx = p.x - cx;
  const float dy = p.y - cy;
  const float d = std::hypot(dx, dy);
  const float r = 17.0f;
  if (d >= r) {
    if (d < 25.0f && d > 21.0f) {
      // Eleven ticks over 270 degrees, the gap at the bottom.
      const float a = std::atan2(dx, -dy);  // 0 straight up, clockwise
      if (std::fabs(a) <= 2.36f) {
        const float step = 2.356f / 5.0f;
        const float k = std::round(a / step);
        if (std::fabs(a - k * step) * d < 0.7f) return Alpha(kLabel, 0.8f);
      }
    }
    if (d < r + 2.5f && dy > 0) return Alpha(Hex(0x000000), 0.45f * (1.0f - (d - r) / 2.5f));
    return {};
  }
  // Knurled skirt, then the cap, lit from the top left.
  const float lit = 1.0f - 0.3f * (dx + dy) / (2.0f * r);
  if (d > r - 3.0f) {
    const float a = std::atan2(dy, dx);
    const float knurl = std::fmod(a * 24.0f / 3.1415927f + 48.0f, 2.0f) < 1.0f ? 0.85f : 1.0f;
    return Shade(Hex(0x2c322e), lit * knurl);
  }
  Rgba c = Shade(Hex(0x3a423c), lit + 0.15f * (1.0f - d / r));
  const Pt tip{cx + std::sin(pointer) * (r - 4.0f), cy - std::cos(pointer) * (r - 4.0f)};
  if (SegmentDistance(p, {cx, cy}, tip) < 1.2f && d > 4.0f) c = Hex(0xd8ddd4);
  return c;
}

// A small glowing indicator lamp.
Rgba Lamp(Pt p, float cx, float cy, Rgba hue) {
  const float d = Distance(p, {cx, cy});
  if (d < 3.0f) return Mix(hue, Hex(0xffffff), 0.5f * (1.0f - d / 3.0f));
  if (d < 4.2f) return Hex(0x0b0d0c);
  if (d < 10.0f) {
    const float g = 1.0f - (d - 4.2f) / 5.8f;
    return Alpha(hue, 0.35f * g * g);
  }
  return {};
}

// Faint glass glare: a diagonal band across a window.
Rgba Glare(Pt p, const Window& w, float strength) {
  if (!In(p, w)) return {};
  const float u = (p.x - static_cast<float>(w.x0)) + 1.6f * (p.y - static_cast<float>(w.y0));
  const float band = std::fmod(u, 420.0f);
  float a = 0;
  if (band > 40.0f && band < 110.0f) a = strength * std::sin((band - 40.0f) / 70.0f * 3.1415927f);
  if (p.y < static_cast<float>(w.y0) + 2.0f) a = std::max(a, strength * 1.5f);
  return Alpha(Hex(0xffffff), a);
}

}  // namespace

Rgba PanelBack(Pt p) {
  if (In(p, kScopeWindow)) return ScopeScreen(p);
  if (In(p, kBatteryWindow)) return Lcd(p, kBatteryWindow, 800, "888");
  if (In(p, kClockWindow)) return Lcd(p, kClockWindow, 1024, "88:88");
  Rgba c = Face(p);
  // The panel's top edge: a lit lip, then a shadowed groove.
  if (p.y < 2.0f) c = Hex(0x46504a);
  else if (p.y < 4.0f) c = Hex(0x0b0d0c);
  else if (p.y < 6.0f) c = Shade(c, 1.25f);
  // A recessed line along the bottom.
  if (p.y >= 126.0f) c = Shade(c, 0.6f);
  return c;
}

Rgba PanelFront(Pt p) {
  Rgba c = Over(Over(Over(Rgba{}, Bezel(p, kScopeWindow, 8.0f)), Bezel(p, kBatteryWindow, 7.0f)),
                Bezel(p, kClockWindow, 7.0f));
  c = Over(c, Glare(p, kScopeWindow, 0.05f));
  c = Over(c, Glare(p, kBatteryWindow, 0.03f));
  c = Over(c, Glare(p, kClockWindow, 0.03f));
  const Rgba label = Alpha(kLabel, 0.9f);
  const auto text = [&](std::string_view s, float cx, float y, float scale) {
    if (InCentredLabel(p, s, cx, y, scale)) c = Over(c, label);
  };
  // The channel strip on the left.
  text("CH1", 60.0f, 24.0f, 2.0f);
  text("SIGNAL", 60.0f, 46.0f, 1.0f);
  c = Over(c, Lamp(p, 60.0f, 74.0f, Hex(0x8ab060)));
  text("LOCK", 60.0f, 88.0f, 1.0f);
  // Controls and the maker's mark between the scope and the meters.
  c = Over(c, Knob(p, 530.0f, 76.0f, -1.2f));
  text("VOLTS/DIV", 530.0f, 30.0f, 1.0f);
  c = Over(c, Knob(p, 614.0f, 76.0f, 0.7f));
  text("TIME/DIV", 614.0f, 30.0f, 1.0f);
  text("TARN", 720.0f, 44.0f, 3.0f);
  text("SIGNAL PROBE", 720.0f, 76.0f, 1.0f);
  text("MODEL 6", 720.0f, 90.0f, 1.0f);
  // Meter labels above their windows.
  text("BATTERY", static_cast<float>(kBatteryWindow.x0 + kBatteryWindow.x1) / 2.0f, 18.0f, 2.0f);
  text("PLAY TIME", static_cast<float>(kClockWindow.x0 + kClockWindow.x1) / 2.0f, 18.0f, 2.0f);
  for (const Pt s : {Pt{16, 22}, Pt{16, 108}, Pt{1262, 22}, Pt{1262, 108}}) c = Over(c, Screw(p, s.x, s.y));
  return c;
}

Canvas DrawPanelSheet() {
  Canvas sheet(kPanelWidth, 2 * kPanelHeight);
  constexpr int kSamples = 3;
  Render(sheet, 0, 0, kPanelWidth, kPanelHeight, 1.0f, kSamples, PanelBack);
  Render(sheet, 0, kPanelHeight, kPanelWidth, kPanelHeight, 1.0f, kSamples, PanelFront);
  return sheet;
}

}  // namespace tarn::art
