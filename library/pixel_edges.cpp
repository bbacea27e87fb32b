#include "library/pixel_edges.h"

#include <cmath>
#include <cstdint>

namespace qor {

int FirstPixel(int unit, float scale, EdgeRounding rounding) {
  // In single precision, as SDL multiplies a destination by the render scale.
  const float edge = static_cast<float>(unit) * scale;
  if (rounding == EdgeRounding::kTruncate) return static_cast<int>(edge);
  // The edge in 1/256 pixel (halves to even), then the first pixel n whose
  // centre, n + 1/2,
  // lies past it (n * 256 + 128 > fixed), or on it too when a centre on the
  // edge belongs to the copy after it.
  std::int64_t fixed = std::llrint(static_cast<double>(edge) * 256.0);
  if (rounding == EdgeRounding::kCentreOnEdgeBefore) fixed += 1;
  const std::int64_t beyond = fixed - 128;
  const std::int64_t first = beyond >= 0 ? (beyond + 255) / 256 : -((-beyond) / 256);
  return static_cast<int>(first);
}

PixelSpan SpanOf(int unit, int length, float scale, EdgeRounding rounding) {
  return PixelSpan{FirstPixel(unit, scale, rounding), FirstPixel(unit + length, scale, rounding)};
}

int UnitAt(int pixel, float scale, EdgeRounding rounding) {
  // A first guess within a unit or two of the answer, then the exact rule:
  // the edges only ever move right as the unit grows.
  auto unit = static_cast<int>(std::floor(static_cast<float>(pixel) / scale));
  while (FirstPixel(unit + 1, scale, rounding) <= pixel) ++unit;
  while (FirstPixel(unit, scale, rounding) > pixel) --unit;
  return unit;
}

}  // namespace qor
