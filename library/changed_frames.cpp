// Frames that redraw only where the picture changed: a frame's drawings are
// collected, compared with the last frame's, and drawn clipped to the part
// that differs, over the last picture, which the screen kept.
#include <cmath>
#include <string>

#include "library/graphics.h"
#include "library/whole_pixels.h"

namespace qor {
namespace {

Graphics::PictureSetup CurrentSetup(SDL_Renderer* renderer) {
  Graphics::PictureSetup setup;
  SDL_GetRendererOutputSize(renderer, &setup.output.width, &setup.output.height);
  SDL_RenderGetViewport(renderer, &setup.viewport);
  SDL_RenderGetScale(renderer, &setup.scale_x, &setup.scale_y);
  SDL_RenderGetLogicalSize(renderer, &setup.logical.width, &setup.logical.height);
  return setup;
}

}  // namespace

void Graphics::ClipInPixels(const SDL_Rect& pixels) {
  // SDL takes a clip at the renderer's scale; at 1 it takes it as it stands.
  const AtScaleOne at_scale_one(renderer);
  SDL_RenderSetClipRect(renderer, &pixels);
}

bool Graphics::PictureSetup::operator==(const PictureSetup& other) const {
  return output.width == other.output.width && output.height == other.output.height &&
         viewport.x == other.viewport.x && viewport.y == other.viewport.y &&
         viewport.w == other.viewport.w && viewport.h == other.viewport.h &&
         scale_x == other.scale_x && scale_y == other.scale_y &&
         logical.width == other.logical.width && logical.height == other.logical.height;
}

PictureSpan Graphics::WholePicture() const {
  return PictureSpan{0, 0, config.width, config.height};
}

PictureSpan Graphics::SpanOf(Rect r, const DrawParams& params) const {
  return SpanOfDrawing(r.x, r.y, r.w, r.h, unit_scale, params.angle, params.center.x,
                       params.center.y);
}

bool Graphics::Resamples(Rect src, Rect dst, const DrawParams& params) const {
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  SDL_RenderGetScale(renderer, &scale_x, &scale_y);
  return src.w != dst.w || src.h != dst.h || unit_scale * scale_x != 1.0f ||
         unit_scale * scale_y != 1.0f || params.angle != 0.0 || params.flip_horizontal ||
         params.flip_vertical;
}

bool Graphics::KeptForFrame(ItemKey key, PictureSpan bounds, std::function<void()> draw,
                            bool resampled) {
  // A drawing in another scale or clip puts other pixels.
  key.Add(static_cast<double>(unit_scale));
  if (clip_wanted) {
    key.Add(std::int64_t{clip_wanted->x}).Add(std::int64_t{clip_wanted->y});
    key.Add(std::int64_t{clip_wanted->w}).Add(std::int64_t{clip_wanted->h});
  } else {
    key.Add("unclipped");
  }
  drawn_now.push_back(DrawnItem{std::move(key.bytes), bounds, resampled});
  draws_now.push_back(std::move(draw));
  return true;
}

void Graphics::BeginFrame() {
  drawn_now.clear();
  draws_now.clear();
  collecting = config.redraw_changes_only;
}

void Graphics::EndFrame(const Overlay& overlay) {
  if (!collecting) return;
  collecting = false;
  const PictureSetup setup = CurrentSetup(renderer);
  // An overlay is drawn in the window's units from the window's corner, and
  // clipped in whole units: it can be redrawn in part only where those are
  // the picture's own, on whole pixels.
  const bool whole_units = setup.scale_x == setup.scale_y && setup.scale_x >= 1.0f &&
                           std::floor(setup.scale_x) == setup.scale_x;
  const bool overlay_in_part = whole_units && setup.viewport.x == 0 && setup.viewport.y == 0;
  const bool overlaid = !overlay.key.empty() || !overlay_before.key.empty();
  const bool whole = !picture_kept || !(setup == setup_before) || (overlaid && !overlay_in_part);
  PictureSpan changed = whole ? WholePicture() : ChangedSpan(drawn_before, drawn_now);
  if (!whole && overlay.key != overlay_before.key) {
    changed = Union(changed, Union(overlay.bounds, overlay_before.bounds));
  }
  // The software renderer samples a scaled, turned or mirrored copy that a
  // clip cuts otherwise than the whole copy; the GPU renderers' clip only
  // leaves pixels out.
  if (rounding_across == EdgeRounding::kTruncate) changed = GrownOverResampled(changed, drawn_now);
  changed = Intersection(changed, WholePicture());
  replaying = true;
  if (whole) {
    for (const std::function<void()>& draw : draws_now) draw();
  } else if (!changed.Empty()) {
    // The changed part in window pixels: on whole units where the picture
    // is enlarged by a whole factor (so that an overlay's clip in units is
    // the same part), else a pixel wider on every side for a picture shown
    // below its own size; and inside the picture.
    const double wider = whole_units ? 0.0 : 1.0;
    const auto pixel = [wider](std::int32_t units, float scale, bool up) {
      const double at = static_cast<double>(units) * static_cast<double>(scale);
      return static_cast<int>(up ? std::ceil(at) + wider : std::floor(at) - wider);
    };
    const int left = std::max(pixel(changed.left, setup.scale_x, false), 0);
    const int top = std::max(pixel(changed.top, setup.scale_y, false), 0);
    const auto edge = [](std::int32_t units, float scale) {
      return static_cast<int>(std::ceil(static_cast<double>(units) * static_cast<double>(scale)));
    };
    const int right =
        std::min(pixel(changed.right, setup.scale_x, true), edge(config.width, setup.scale_x));
    const int bottom =
        std::min(pixel(changed.bottom, setup.scale_y, true), edge(config.height, setup.scale_y));
    redraw_area = SDL_Rect{left, top, right - left, bottom - top};
    ClipInPixels(*redraw_area);
    // A drawing that does not reach the changed part would be clipped away
    // whole: it is left out. Those with no span of their own (a scale, a
    // clip) set the state of the drawings after them and always run.
    for (std::size_t i = 0; i < draws_now.size(); ++i) {
      const PictureSpan bounds = drawn_now[i].bounds;
      if (bounds.Empty() || !Intersection(bounds, changed).Empty()) draws_now[i]();
    }
    redraw_area.reset();
    // The clip the frame ended with stays, as it does for a frame drawn at
    // once.
    if (clip_wanted) {
      EnableClipping(*clip_wanted);
    } else {
      SDL_RenderSetClipRect(renderer, nullptr);
    }
  }
  replaying = false;
  last_redrawn = changed;
  last_redrawn_whole = whole;
  drawn_before = std::move(drawn_now);
  drawn_now.clear();
  // The drawings go, and with them the textures handed over to them; so do
  // kept textures that this frame did not draw.
  draws_now.clear();
  for (auto kept = kept_textures.begin(); kept != kept_textures.end();) {
    if (kept->second.drawn) {
      kept->second.drawn = false;
      ++kept;
    } else {
      SDL_DestroyTexture(kept->second.texture);
      kept = kept_textures.erase(kept);
    }
  }
  picture_kept = true;
  overlay_before = overlay;
  setup_before = setup;
}

void Graphics::ForgetPicture() { picture_kept = false; }

SDL_Texture* Graphics::KeptTexture(const std::string& content) {
  const auto kept = kept_textures.find(content);
  if (kept == kept_textures.end()) return nullptr;
  kept->second.drawn = true;
  return kept->second.texture;
}

void Graphics::KeepTexture(const std::string& content, SDL_Texture* texture) {
  KeptTextureEntry& entry = kept_textures[content];
  if (entry.texture != nullptr && entry.texture != texture) SDL_DestroyTexture(entry.texture);
  entry = KeptTextureEntry{texture, true};
}

void Graphics::DropKeptTextures() {
  for (auto& [content, entry] : kept_textures) SDL_DestroyTexture(entry.texture);
  kept_textures.clear();
}

}  // namespace qor
