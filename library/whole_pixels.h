#pragma once
// Scaled drawing on the software renderer in whole pixels. That renderer
// rounds a scaled copy's corner and its size each on its own, so two copies
// side by side can leave a column of background between them, and an
// outline can end a pixel short of the copy it frames. Here every edge is put
// at the first pixel of the unit it lies on (where the pointer finds it), so
// that neighbours share it, and drawn at the renderer's scale of 1.

#include <SDL.h>

#include <optional>

#include "library/graphics.h"

namespace qor {

// Draws at the renderer's scale of 1 for as long as it lives, then puts
// `scale` (the scale it found, unless given) back. The picture's offset in
// the window is kept in window pixels, so it stays where it is.
struct AtScaleOne {
  SDL_Renderer* renderer;
  SDL_FPoint scale;
  AtScaleOne(SDL_Renderer* r, SDL_FPoint s) : renderer(r), scale(s) {
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
  }
  explicit AtScaleOne(SDL_Renderer* r) : renderer(r), scale{1.0f, 1.0f} {
    SDL_RenderGetScale(renderer, &scale.x, &scale.y);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
  }
  ~AtScaleOne() { SDL_RenderSetScale(renderer, scale.x, scale.y); }
  AtScaleOne(const AtScaleOne&) = delete;
  AtScaleOne& operator=(const AtScaleOne&) = delete;
};

// The renderer's scale when drawing on `graphics` now goes through whole
// pixels: a software renderer at a scale other than 1; nothing otherwise.
std::optional<SDL_FPoint> WholePixelScale(const Graphics& graphics);

// Copies `source` of the texture onto `dst` (in units of `scale` pixels),
// turned by `angle` degrees about `centre` (relative to dst's corner) and
// mirrored by `flip`. A copy at rest on a quarter turn covers exactly the
// pixels of the units it covers.
void CopyOnWholePixels(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
                       Graphics::Rect dst, double angle, Graphics::Point centre,
                       SDL_RendererFlip flip, SDL_FPoint scale);

// Fills the rectangle (in units of `scale` pixels), or outlines it with
// lines one unit wide, in the current draw colour.
void RectOnWholePixels(SDL_Renderer* renderer, Graphics::Rect rect, bool filled, SDL_FPoint scale);

}  // namespace qor
