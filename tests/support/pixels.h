#pragma once
// Reading back what a renderer drew, for pixel tests under the software
// renderer.

#include <SDL.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "library/graphics.h"

namespace qor::test {

// A rectangle of pixels read back from a render target, as 0xRRGGBBAA words.
struct Pixels {
  Graphics::Rect area{};
  std::vector<std::uint32_t> rgba;  // row-major, area.w × area.h

  // The colour at (x, y) in render-target coordinates (inside `area`).
  std::uint32_t At(int x, int y) const;
};

// Reads `area` of the renderer's current render target (the screen or a
// target texture) as RGBA8888.
Pixels ReadPixels(SDL_Renderer* renderer, Graphics::Rect area);

// The points of `area` whose colour differs from `background`, in
// render-target coordinates.
std::set<std::pair<int, int>> LitPoints(SDL_Renderer* renderer, Graphics::Rect area,
                                        std::uint32_t background = 0x000000FF);

// A static texture of width × height pixels given row-major as 0xRRGGBBAA
// words; the caller destroys it.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height,
                         const std::vector<std::uint32_t>& rgba);

}  // namespace qor::test
