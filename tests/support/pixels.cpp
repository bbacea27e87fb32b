/*
 * Reads back rectangles of a renderer's current target as RGBA8888 words and builds textures from
 * such words, for pixel tests. ReadPixels fills a Pixels whose At maps render-target coordinates
 * into its row-major vector, and LitPoints scans that vector for colours other than the
 * background. MakeTexture uploads a caller's buffer into a static texture that the caller then
 * owns.
 */
#include "tests/support/pixels.h"

#include <stdexcept>
#include <string>

namespace qor::test {

std::uint32_t Pixels::At(int x, int y) const {
  // For an area at (10, 20) sized 4 × 3, x 14 or y 23 already lies outside.
  if (x < area.x || y < area.y || x >= area.x + area.w || y >= area.y + area.h) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") lies outside the area read back");
  }
  // In that area, (12, 21) maps to index (21 − 20) × 4 + (12 − 10) = 6.
  return rgba[static_cast<std::size_t>((y - area.y) * area.w + (x - area.x))];
}

Pixels ReadPixels(SDL_Renderer* renderer, Graphics::Rect area) {
  Pixels pixels{area, std::vector<std::uint32_t>(static_cast<std::size_t>(area.w * area.h))};
  const SDL_Rect rect = ToSdl(area);
  // A pitch of area.w × 4 bytes matches the vector's packed rows, with no padding between them.
  if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA8888, pixels.rgba.data(),
                           area.w * 4) != 0) {
    throw std::runtime_error(std::string("SDL_RenderReadPixels: ") + SDL_GetError());
  }
  return pixels;
}

std::set<std::pair<int, int>> LitPoints(SDL_Renderer* renderer, Graphics::Rect area,
                                        std::uint32_t background) {
  const Pixels pixels = ReadPixels(renderer, area);
  std::set<std::pair<int, int>> lit;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      // Each point is stored in render-target coordinates, not relative to the area.
      if (pixels.At(x, y) != background) lit.emplace(x, y);
    }
  }
  return lit;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height,
                         const std::vector<std::uint32_t>& rgba) {
  if (rgba.size() != static_cast<std::size_t>(width * height)) {
    throw std::invalid_argument("MakeTexture: pixel count does not match the size");
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) throw std::runtime_error(std::string("SDL_CreateTexture: ") + SDL_GetError());
  // The pitch of width × 4 bytes matches the packed row-major input.
  SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
  return texture;
}

}  // namespace qor::test
