#include "library/whole_pixels.h"

#include <cmath>

namespace qor {
namespace {

// How far from a quarter turn an angle may be, in degrees, and still count
// as one: a tile's rest angles are quarter turns in single-precision
// radians, a few millionths of a degree off.
constexpr double kQuarterTurnSlack = 1e-3;

// The pixels that a rectangle of units covers.
SDL_Rect PixelsOf(Graphics::Rect rect, SDL_FPoint scale) {
  const PixelSpan across = SpanOf(rect.x, rect.w, scale.x, EdgeRounding::kTruncate);
  const PixelSpan down = SpanOf(rect.y, rect.h, scale.y, EdgeRounding::kTruncate);
  return SDL_Rect{across.first, down.first, across.end - across.first, down.end - down.first};
}

// The rectangle `rect` turned `quarters` quarter turns clockwise (0 to 3)
// about the point `centre` from its corner, all in whole units.
Graphics::Rect Turned(Graphics::Rect rect, Graphics::Point centre, int quarters) {
  const int about_x = rect.x + centre.x;
  const int about_y = rect.y + centre.y;
  switch (quarters) {
    case 1: return {about_x - (rect.h - centre.y), about_y - centre.x, rect.h, rect.w};
    case 2: return {about_x - (rect.w - centre.x), about_y - (rect.h - centre.y), rect.w, rect.h};
    case 3: return {about_x - centre.y, about_y - (rect.w - centre.x), rect.h, rect.w};
    default: return rect;
  }
}

}  // namespace

std::optional<SDL_FPoint> WholePixelScale(const Graphics& graphics) {
  if (graphics.rounding_across != EdgeRounding::kTruncate) return std::nullopt;
  SDL_FPoint scale{1.0f, 1.0f};
  SDL_RenderGetScale(graphics.renderer, &scale.x, &scale.y);
  if (scale.x == 1.0f && scale.y == 1.0f) return std::nullopt;
  return scale;
}

void CopyOnWholePixels(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
                       Graphics::Rect dst, double angle, Graphics::Point centre,
                       SDL_RendererFlip flip, SDL_FPoint scale) {
  const double quarter_turns = std::round(angle / 90.0);
  const AtScaleOne at_scale_one(renderer, scale);
  if (!(std::abs(angle - quarter_turns * 90.0) <= kQuarterTurnSlack)) {
    // On its way between two quarter turns a copy has no edge to share: its
    // corner and its centre in pixels.
    const SDL_Rect box = PixelsOf(dst, scale);
    const SDL_Point about{static_cast<int>(static_cast<float>(centre.x) * scale.x),
                          static_cast<int>(static_cast<float>(centre.y) * scale.y)};
    SDL_RenderCopyEx(renderer, texture, &source, &box, angle, &about, flip);
    return;
  }
  // Where the turned copy lies in units, then in pixels; the renderer is
  // asked for a copy whose turn, made exact, fills those pixels: turned an
  // odd number of quarters, the copy is as wide as the box is high, turned
  // about a centre chosen so that its corner lands on the box's.
  const int quarters = ((static_cast<int>(std::fmod(quarter_turns, 4.0)) % 4) + 4) % 4;
  const SDL_Rect box = PixelsOf(Turned(dst, centre, quarters), scale);
  const auto width = static_cast<float>(box.w);
  const auto height = static_cast<float>(box.h);
  SDL_FRect copy{static_cast<float>(box.x), static_cast<float>(box.y), width, height};
  SDL_FPoint about{width / 2.0f, height / 2.0f};
  if (quarters == 1) {
    copy = SDL_FRect{copy.x, copy.y, height, width};
    about = SDL_FPoint{width / 2.0f, width / 2.0f};
  } else if (quarters == 3) {
    copy = SDL_FRect{copy.x, copy.y, height, width};
    about = SDL_FPoint{height / 2.0f, height / 2.0f};
  }
  SDL_RenderCopyExF(renderer, texture, &source, &copy, 90.0 * quarters, &about, flip);
}

void RectOnWholePixels(SDL_Renderer* renderer, Graphics::Rect rect, bool filled, SDL_FPoint scale) {
  const AtScaleOne at_scale_one(renderer, scale);
  const SDL_Rect box = PixelsOf(rect, scale);
  if (filled || rect.w <= 2 || rect.h <= 2) {
    SDL_RenderFillRect(renderer, &box);
    return;
  }
  // The outline's lines are its first and last units along each side.
  const SDL_Rect sides[] = {
      PixelsOf({rect.x, rect.y, rect.w, 1}, scale),
      PixelsOf({rect.x, rect.y + rect.h - 1, rect.w, 1}, scale),
      PixelsOf({rect.x, rect.y + 1, 1, rect.h - 2}, scale),
      PixelsOf({rect.x + rect.w - 1, rect.y + 1, 1, rect.h - 2}, scale),
  };
  SDL_RenderFillRects(renderer, sides, 4);
}

}  // namespace qor
