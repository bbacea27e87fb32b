#pragma once
// Headless drawing helpers for the presentation tests: a throw-away working
// folder with "content/" sheets the test paints itself, and pixel read-back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "library/graphics.h"
#include "tests/support/content_dir.h"

namespace tarn::test {

using qor::test::ScopedContentDir;

// Writes "content/<name>", width × height pixels, each pixel's 0xRRGGBBAA
// word given by paint(x, y).
void WriteSheet(const std::string& name, int width, int height,
                const std::function<std::uint32_t(int, int)>& paint);

// The 0xRRGGBBAA colour at (x, y) of the current render target.
std::uint32_t PixelAt(qor::Graphics& graphics, int x, int y);

}  // namespace tarn::test
