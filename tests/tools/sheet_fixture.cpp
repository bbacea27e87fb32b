/*
 * Loads repository images into Sheets of straight RGBA pixels and tells warm copper-coloured
 * pixels apart from the rest. A file that is missing or cannot be converted yields an empty 0 × 0
 * sheet rather than an error, so callers check the width.
 */
#include "tests/tools/sheet_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace tarn::test {

Sheet LoadRepoImage(const std::string& path) {
  // This file lives in tests/tools/ of the repository.
  const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  const std::string full = (root / path).string();
  Sheet sheet;
  SDL_Surface* loaded = IMG_Load(full.c_str());
  if (loaded == nullptr) return sheet;
  // RGBA32 keeps red, green, blue, alpha in that byte order on any host, so p[0] to p[3] below are
  // r, g, b, a.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return sheet;
  sheet.width = rgba->w;
  sheet.height = rgba->h;
  sheet.pixels.reserve(static_cast<std::size_t>(rgba->w * rgba->h));
  for (int y = 0; y < rgba->h; ++y) {
    // Rows start at pitch offsets, which can include padding.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const std::uint8_t* p = row + 4 * x;
      sheet.pixels.push_back({p[0], p[1], p[2], p[3]});
    }
  }
  SDL_FreeSurface(rgba);
  return sheet;
}

// For example (120, 60, 40, 255) counts: 120 ≥ 90, 120 > 60 and 120 > 40 + 50.
bool IsCopper(const Px& p) { return p.a == 255 && p.r >= 90 && p.r > p.g && p.r > p.b + 50; }

}  // namespace tarn::test
