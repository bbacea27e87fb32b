// Drawing at a scale of the picture's own, and where the software renderer
// needs it, through a layer that puts its copies where they belong.
#include <SDL.h>

#include "library/graphics.h"

namespace qor {
namespace {

// SDL's software renderer adds the picture's offset in the window to a
// rotated or mirrored copy's place before scaling it, so with bars above or
// beside the picture such copies land far from where they belong (at a
// scale of 3.7, 43 pixels of bar move them 116 pixels). Other copies, and
// every copy on a picture at the window's corner, are placed right.
bool MisplacesTurnedCopies(const Graphics& graphics, const Graphics::PictureArea& picture) {
  return graphics.rounding_across == EdgeRounding::kTruncate &&
         (picture.origin.x != 0 || picture.origin.y != 0) && picture.width > 0 &&
         picture.height > 0;
}

// A render target of the picture's size in window pixels, made anew when
// that size changes.
SDL_Texture* LayerOfSize(SDL_Renderer* renderer, SDL_Texture* layer, int width, int height) {
  if (layer != nullptr) {
    int layer_width = 0;
    int layer_height = 0;
    SDL_QueryTexture(layer, nullptr, nullptr, &layer_width, &layer_height);
    if (layer_width == width && layer_height == height) return layer;
    SDL_DestroyTexture(layer);
  }
  SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
  if (made != nullptr) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
  return made;
}

}  // namespace

void Graphics::BeginScaledDrawing(float scale, unsigned background) {
  unit_scale = scale;
  // Every drawing that follows carries the scale in its key; a changed
  // background would show wherever the layer has nothing.
  if (CollectingFrame() &&
      KeptForFrame(ItemKey("scaled").Add(std::int64_t{background}), WholePicture(),
                   [this, scale, background] { BeginScaledDrawing(scale, background); })) {
    return;
  }
  SDL_RenderGetScale(renderer, &picture_scale_x, &picture_scale_y);
  const PictureArea picture = PictureFor(SDL_GetWindowID(window));
  if (MisplacesTurnedCopies(*this, picture)) {
    scaled_layer = LayerOfSize(renderer, scaled_layer, picture.width, picture.height);
    // On a target the renderer draws from its corner, at scale 1, with no
    // picture offset to misplace anything.
    drawing_on_layer = scaled_layer != nullptr && SDL_SetRenderTarget(renderer, scaled_layer) == 0;
    if (drawing_on_layer) Clear(background);
  }
  SDL_RenderSetScale(renderer, picture_scale_x * scale, picture_scale_y * scale);
}

void Graphics::EndScaledDrawing() {
  unit_scale = 1.0f;
  if (CollectingFrame() &&
      KeptForFrame(ItemKey("unscaled"), PictureSpan{}, [this] { EndScaledDrawing(); })) {
    return;
  }
  if (drawing_on_layer) {
    drawing_on_layer = false;
    // Back on the window, whose picture offset and scale return with it;
    // the layer goes onto the picture pixel for pixel, replacing the
    // background it was cleared to.
    SDL_SetRenderTarget(renderer, nullptr);
    int width = 0;
    int height = 0;
    SDL_QueryTexture(scaled_layer, nullptr, nullptr, &width, &height);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderCopy(renderer, scaled_layer, &whole, &whole);
  }
  SDL_RenderSetScale(renderer, picture_scale_x, picture_scale_y);
}

}  // namespace qor
