// Copying textures to the render target with opacity, rotation, mirroring
// and tint.
#include <cmath>
#include <memory>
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

// A blit's key: what it draws (named before it), from where, to where and how.
ItemKey& AddBlit(ItemKey& key, Graphics::Rect src, Graphics::Rect dst,
                 const Graphics::DrawParams& params) {
  for (const Graphics::Rect r : {src, dst}) {
    key.Add(std::int64_t{r.x}).Add(std::int64_t{r.y}).Add(std::int64_t{r.w}).Add(std::int64_t{r.h});
  }
  key.Add(params.alpha).Add(params.angle).Add(params.red).Add(params.green).Add(params.blue);
  key.Add(std::int64_t{params.center.x}).Add(std::int64_t{params.center.y});
  return key.Add(std::int64_t{params.flip_horizontal}).Add(std::int64_t{params.flip_vertical});
}

}  // namespace

void Graphics::Blit(const std::string& name) {
  if (CollectingFrame() &&
      KeptForFrame(
          ItemKey("image").Add(name), WholePicture(), [this, name] { Blit(name); }, true)) {
    return;
  }
  SDL_Texture* texture = LoadImage(name);
  if (texture == nullptr) return;
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}

void Graphics::Blit(const std::string& name, Rect src, Rect dst, const DrawParams& params) {
  if (CollectingFrame() &&
      KeptForFrame(
          std::move(AddBlit(ItemKey("sprite").Add(name), src, dst, params)), SpanOf(dst, params),
          [this, name, src, dst, params] { Blit(name, src, dst, params); },
          Resamples(src, dst, params))) {
    return;
  }
  Blit(LoadImage(name), src, dst, params);
}

void Graphics::BlitShowing(SDL_Texture* texture, const std::string& content, bool owned, Rect src,
                           Rect dst, const DrawParams& params) {
  if (texture == nullptr) return;
  if (!CollectingFrame()) {
    Blit(texture, src, dst, params);
    if (owned) SDL_DestroyTexture(texture);
    return;
  }
  // Kept for the frame's end, an owned texture lives as long as its drawing.
  const std::shared_ptr<SDL_Texture> drawn(texture, [owned](SDL_Texture* gone) {
    if (owned) SDL_DestroyTexture(gone);
  });
  ItemKey key("texture");
  if (content.empty()) {
    key.Add(++unknown_textures);
  } else {
    key.Add(content);
  }
  KeptForFrame(
      std::move(AddBlit(key, src, dst, params)), SpanOf(dst, params),
      [this, drawn, src, dst, params] { Blit(drawn.get(), src, dst, params); },
      Resamples(src, dst, params));
}

void Graphics::Blit(SDL_Texture* texture, Rect src, Rect dst, const DrawParams& params) {
  if (texture == nullptr) return;
  // What the texture shows is not known here: it counts as changed.
  if (CollectingFrame()) {
    BlitShowing(texture, std::string(), false, src, dst, params);
    return;
  }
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
