#pragma once
// The HUD font sheet "hugefont.png": 16 × 6 glyphs of 32 × 64 for the
// codes 32-126. Digits, colon, minus and percent are seven-segment shapes
// (the instruments show nothing else); the rest is the 5 × 9 dot matrix.

#include "tools/raster.h"

namespace tarn::art {

inline constexpr int kGlyphWidth = 32;
inline constexpr int kGlyphHeight = 64;

// Whether pixel (x, y) of the 32 × 64 glyph cell of character c is lit.
bool GlyphPixel(char c, int x, int y);

// The whole 512 × 384 sheet: opaque white-to-grey glyphs on transparency.
Canvas DrawFontSheet();

}  // namespace tarn::art
