#include "tools/font_art.h"

#include <array>
#include <cmath>
#include <vector>

#include "tools/pixel_font.h"

namespace tarn::art {
namespace {

// The glyph box inside the cell: 5 × 5-pixel dot columns from x 4 and
// 6-pixel dot rows from y 5; capitals and digits fill y 5 to 47.
constexpr int kLeft = 4;
constexpr int kTop = 5;
constexpr int kDotW = 5;
constexpr int kDotH = 6;
constexpr float kRight = kLeft + 5 * kDotW;  // 29
constexpr float kBottom = kTop + 7 * kDotH;  // 47
constexpr float kMiddle = (kTop + kBottom) / 2.0f;
constexpr float kStroke = 5.0f;
constexpr float kGap = 0.9f;  // between the ends of neighbouring segments

// Segments a-g of a seven-segment digit as bits 0-6.
constexpr std::array<int, 10> kDigitSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

std::vector<Pt> HorizontalSegment(float y) {
  const float h = kStroke / 2;
  const float x0 = kLeft + kGap;
  const float x1 = kRight - kGap;
  return {{x0, y}, {x0 + h, y - h}, {x1 - h, y - h}, {x1, y}, {x1 - h, y + h}, {x0 + h, y + h}};
}

std::vector<Pt> VerticalSegment(float x, float y0, float y1) {
  const float h = kStroke / 2;
  y0 += kGap;
  y1 -= kGap;
  return {{x, y0}, {x + h, y0 + h}, {x + h, y1 - h}, {x, y1}, {x - h, y1 - h}, {x - h, y0 + h}};
}

bool InSegment(int segment, Pt p) {
  const float h = kStroke / 2;
  switch (segment) {
    case 0: return InPolygon(p, HorizontalSegment(kTop + h));
    case 1: return InPolygon(p, VerticalSegment(kRight - h, kTop + h, kMiddle));
    case 2: return InPolygon(p, VerticalSegment(kRight - h, kMiddle, kBottom - h));
    case 3: return InPolygon(p, HorizontalSegment(kBottom - h));
    case 4: return InPolygon(p, VerticalSegment(kLeft + h, kMiddle, kBottom - h));
    case 5: return InPolygon(p, VerticalSegment(kLeft + h, kTop + h, kMiddle));
    default: return InPolygon(p, HorizontalSegment(kMiddle));
  }
}

bool SevenSegment(int segments, Pt p) {
  for (int s = 0; s < 7; ++s) {
    if ((segments >> s & 1) != 0 && InSegment(s, p)) return true;
  }
  return false;
}

// The instrument glyphs; false for characters drawn from the dot matrix.
bool InstrumentPixel(char c, Pt p, bool& handled) {
  handled = true;
  if (c >= '0' && c <= '9') return SevenSegment(kDigitSegments[static_cast<std::size_t>(c - '0')], p);
  if (c == '-') return SevenSegment(0x40, p);
  if (c == ':') {
    const float cx = (kLeft + kRight) / 2.0f;
    return InRect(p, cx - 3, kMiddle - 13, cx + 3, kMiddle - 7) || InRect(p, cx - 3, kMiddle + 7, cx + 3, kMiddle + 13);
  }
  if (c == '%') {
    // Two hollow boxes and a bar, at the segments' stroke weight.
    const bool upper = InRect(p, kLeft, kTop, kLeft + 10, kTop + 14) && !InRect(p, kLeft + 3, kTop + 3, kLeft + 7, kTop + 11);
    const bool lower = InRect(p, kRight - 10, kBottom - 14, kRight, kBottom) &&
                       !InRect(p, kRight - 7, kBottom - 11, kRight - 3, kBottom - 3);
    const bool bar = SegmentDistance(p, {kRight - 2.5f, kTop + 2.5f}, {kLeft + 2.5f, kBottom - 2.5f}) < 2.5f;
    return upper || lower || bar;
  }
  handled = false;
  return false;
}

}  // namespace

bool GlyphPixel(char c, int x, int y) {
  if (x < 0 || x >= kGlyphWidth || y < 0 || y >= kGlyphHeight) return false;
  bool handled = false;
  const Pt centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
  const bool lit = InstrumentPixel(c, centre, handled);
  if (handled) return lit;
  if (x < kLeft || y < kTop) return false;
  return FontDot(c, (x - kLeft) / kDotW, (y - kTop) / kDotH);
}

Canvas DrawFontSheet() {
  Canvas sheet(16 * kGlyphWidth, 6 * kGlyphHeight);
  for (int code = 32; code <= 126; ++code) {
    const char c = static_cast<char>(code);
    const int left = (code - 32) % 16 * kGlyphWidth;
    const int top = (code - 32) / 16 * kGlyphHeight;
    for (int y = 0; y < kGlyphHeight; ++y) {
      for (int x = 0; x < kGlyphWidth; ++x) {
        if (!GlyphPixel(c, x, y)) continue;
        // Every lit pixel is fully opaque: the text renderer composites the
        // glyphs into a transparent texture and blends that again, which
        // would darken any partly transparent edge. A bevel (bright top-left
        // edges, dimmer bottom-right ones) gives the strokes depth instead.
        const bool open_up = !GlyphPixel(c, x, y - 1) || !GlyphPixel(c, x - 1, y);
        const bool open_down = !GlyphPixel(c, x, y + 1) || !GlyphPixel(c, x + 1, y);
        const float level = open_down ? 0.74f : open_up ? 1.0f : 0.92f;
        sheet.At(left + x, top + y) = {level, level, level, 1.0f};
      }
    }
  }
  return sheet;
}

}  // namespace tarn::art
