// Copying textures to the render target with opacity, rotation, mirroring
// and tint.
#include <cmath>
#include <optional>

#include "library/graphics.h"
#include "library/whole_pixels.h"

namespace qor {
namespace {

// A 0–1 parameter as an 8-bit modulation value, rounded half away from zero.
Uint8 ModulationByte(double v) {
  if (!(v >= 0.0)) return 0;  // also catches NaN
  if (v > 1.0) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0));
}

}  // namespace

void Graphics::Blit(const std::string& name) {
  SDL_Texture* texture = LoadImage(name);
  if (texture == nullptr) return;
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}

void Graphics::Blit(const std::string& name, Rect src, Rect dst, const DrawParams& params) {
  Blit(LoadImage(name), src, dst, params);
}

void Graphics::Blit(SDL_Texture* texture, Rect src, Rect dst, const DrawParams& params) {
  if (texture == nullptr) return;
  const bool translucent = params.alpha != 1.0;
  const bool tinted = params.red != 1.0 || params.green != 1.0 || params.blue != 1.0;
  if (translucent) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, ModulationByte(params.alpha));
  }
  SDL_SetTextureColorMod(texture, ModulationByte(params.red), ModulationByte(params.green),
                         ModulationByte(params.blue));
  const SDL_Rect source = ToSdl(src);
  const SDL_Rect destination = ToSdl(dst);
  const SDL_Point centre{params.center.x, params.center.y};
  int flip = SDL_FLIP_NONE;
  if (params.flip_horizontal) flip |= SDL_FLIP_HORIZONTAL;
  if (params.flip_vertical) flip |= SDL_FLIP_VERTICAL;
  if (const std::optional<SDL_FPoint> scale = WholePixelScale(*this)) {
    CopyOnWholePixels(renderer, texture, source, dst, params.angle, params.center,
                      static_cast<SDL_RendererFlip>(flip), *scale);
  } else {
    SDL_RenderCopyEx(renderer, texture, &source, &destination, params.angle, &centre,
                     static_cast<SDL_RendererFlip>(flip));
  }
  // A named texture is shared by every sprite of its sheet: hand it back
  // unmodulated for the next blit. The blend mode may stay.
  if (translucent) SDL_SetTextureAlphaMod(texture, 255);
  if (tinted) SDL_SetTextureColorMod(texture, 255, 255, 255);
}

}  // namespace qor
