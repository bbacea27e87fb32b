/*
 * Paints test sheets into PNG files under "content/" and reads single pixels back from the
 * graphics renderer.
 */
#include "tests/presentation/sheet_fixture.h"

#include <vector>

#include "tests/support/pixels.h"

namespace tarn::test {

void WriteSheet(const std::string& name, int width, int height,
                const std::function<std::uint32_t(int, int)>& paint) {
  std::vector<std::uint32_t> rgba;
  rgba.reserve(static_cast<std::size_t>(width * height));
  // Filled row by row, so pixel (x, y) lands at index y * width + x.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) rgba.push_back(paint(x, y));
  qor::test::WritePng("content/" + name, width, height, rgba);
}

std::uint32_t PixelAt(qor::Graphics& graphics, int x, int y) {
  // A 1 × 1 rectangle, so the first word is the only pixel read.
  return qor::test::ReadPixels(graphics.renderer, qor::Graphics::Rect{x, y, 1, 1}).rgba[0];
}

}  // namespace tarn::test
