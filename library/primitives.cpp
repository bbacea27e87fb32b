// Pixels, lines, circles and triangles, rasterised by the library itself so
// that every renderer plots the same pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "library/graphics.h"

namespace qor {
namespace {

// Half away from zero, as std::round.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// The change of one coordinate per step of the other; a zero step (a span of
// one row) has none, which spares the division by zero.
double Slope(std::int64_t along, std::int64_t step) {
  return step == 0 ? 0.0 : static_cast<double>(along) / static_cast<double>(step);
}

// The renderer's draw colour as a colour word, for the primitives that draw
// in it.
unsigned DrawColour(SDL_Renderer* renderer) {
  Uint8 red = 0;
  Uint8 green = 0;
  Uint8 blue = 0;
  Uint8 alpha = 0;
  SDL_GetRenderDrawColor(renderer, &red, &green, &blue, &alpha);
  return (unsigned{red} << 24) | (unsigned{green} << 16) | (unsigned{blue} << 8) | alpha;
}

// Keeps a primitive for the frame's end: its kind, points, reach beyond them
// (a circle's radius) and colour make its key, and the box of its points
// that reach wider its span. `draw` draws it in `colour`.
bool KeptPrimitive(Graphics& g, std::string_view kind,
                   std::initializer_list<Graphics::Point> points, std::int32_t reach,
                   unsigned colour, std::function<void()> draw) {
  ItemKey key(kind);
  key.Add(std::int64_t{reach}).Add(std::int64_t{colour});
  std::int64_t left = points.begin()->x;
  std::int64_t top = points.begin()->y;
  std::int64_t right = left;
  std::int64_t bottom = top;
  for (const Graphics::Point p : points) {
    key.Add(std::int64_t{p.x}).Add(std::int64_t{p.y});
    left = std::min<std::int64_t>(left, p.x);
    top = std::min<std::int64_t>(top, p.y);
    right = std::max<std::int64_t>(right, p.x);
    bottom = std::max<std::int64_t>(bottom, p.y);
  }
  const auto wide = static_cast<double>(std::max(reach, 0));
  const PictureSpan span = SpanOfDrawing(
      static_cast<double>(left) - wide, static_cast<double>(top) - wide,
      static_cast<double>(right - left + 1) + 2.0 * wide,
      static_cast<double>(bottom - top + 1) + 2.0 * wide, g.unit_scale, 0.0, 0.0, 0.0);
  return g.KeptForFrame(std::move(key), span, [&g, colour, draw = std::move(draw)] {
    g.SetColor(colour);
    draw();
  });
}

}  // namespace

void Graphics::DrawPixel(Point p, unsigned colour) {
  if (CollectingFrame() &&
      KeptPrimitive(*this, "pixel", {p}, 0, colour, [this, p, colour] { DrawPixel(p, colour); })) {
    return;
  }
  SetColor(colour);
  SDL_RenderDrawPoint(renderer, p.x, p.y);
}

void Graphics::DrawLinePrim(Point p1, Point p2) {
  if (CollectingFrame() && KeptPrimitive(*this, "line", {p1, p2}, 0, DrawColour(renderer),
                                         [this, p1, p2] { DrawLinePrim(p1, p2); })) {
    return;
  }
  // Differences in 64 bits: far-apart ends must not overflow.
  const std::int64_t dx = std::int64_t{p1.x} - p2.x;
  const std::int64_t dy = std::int64_t{p1.y} - p2.y;
  if (std::llabs(dx) > std::llabs(dy)) {
    const Point start = p1.x < p2.x ? p1 : p2;
    const Point finish = p1.x < p2.x ? p2 : p1;
    const double slope = Slope(std::int64_t{finish.y} - start.y, std::int64_t{finish.x} - start.x);
    for (std::int64_t i = 0, x = start.x; x <= finish.x; ++i, ++x) {
      SDL_RenderDrawPoint(renderer, static_cast<int>(x),
                          Round(start.y + static_cast<double>(i) * slope));
    }
  } else {
    // Also the diagonals and the single point; with equal y, p1 starts.
    const Point start = p2.y < p1.y ? p2 : p1;
    const Point finish = p2.y < p1.y ? p1 : p2;
    const double slope = Slope(std::int64_t{finish.x} - start.x, std::int64_t{finish.y} - start.y);
    for (std::int64_t i = 0, y = start.y; y <= finish.y; ++i, ++y) {
      SDL_RenderDrawPoint(renderer, Round(start.x + static_cast<double>(i) * slope),
                          static_cast<int>(y));
    }
  }
}

void Graphics::DrawLine(Point p1, Point p2, unsigned colour) {
  if (CollectingFrame() &&
      KeptPrimitive(*this, "line", {p1, p2}, 0, colour, [this, p1, p2] { DrawLinePrim(p1, p2); })) {
    return;
  }
  SetColor(colour);
  DrawLinePrim(p1, p2);
}

void Graphics::DrawCircle(Point centre, int radius, unsigned colour, bool filled) {
  if (CollectingFrame() && KeptPrimitive(*this, filled ? "disc" : "circle", {centre}, radius,
                                         colour, [this, centre, radius, colour, filled] {
                                           DrawCircle(centre, radius, colour, filled);
                                         })) {
    return;
  }
  SetColor(colour);
  if (radius < 0) return;
  const int cx = centre.x;
  const int cy = centre.y;
  int x = radius;
  int y = 0;
  int err = 0;
  while (true) {
    if (filled) {
      SDL_RenderDrawLine(renderer, cx - x, cy + y, cx + x, cy + y);
      SDL_RenderDrawLine(renderer, cx - y, cy + x, cx + y, cy + x);
      SDL_RenderDrawLine(renderer, cx - x, cy - y, cx + x, cy - y);
      SDL_RenderDrawLine(renderer, cx - y, cy - x, cx + y, cy - x);
    } else {
      const SDL_Point points[8] = {{cx + x, cy + y}, {cx + y, cy + x}, {cx - y, cy + x},
                                   {cx - x, cy + y}, {cx - x, cy - y}, {cx - y, cy - x},
                                   {cx + y, cy - x}, {cx + x, cy - y}};
      SDL_RenderDrawPoints(renderer, points, 8);
    }
    ++y;
    err += 2 * y + 1;
    // The error is weighed against x, not 0: this picks the circle's
    // particular shape, so leave it as it is.
    if (err < x) {
      if (x < y) return;
    } else {
      --x;
      if (y > x) return;
      err += 1 - 2 * x;
    }
  }
}

void Graphics::DrawTriangleTop(Point p1, Point p2, Point p3) {
  if (CollectingFrame() && KeptPrimitive(*this, "top", {p1, p2, p3}, 0, DrawColour(renderer),
                                         [this, p1, p2, p3] { DrawTriangleTop(p1, p2, p3); })) {
    return;
  }
  if (p1.y > p2.y) return;
  const double slope_a = Slope(std::int64_t{p2.x} - p1.x, std::int64_t{p2.y} - p1.y);
  const double slope_b = Slope(std::int64_t{p3.x} - p1.x, std::int64_t{p3.y} - p1.y);
  double xa = p1.x;
  double xb = p1.x;
  for (std::int64_t y = p1.y; y <= p2.y; ++y) {
    DrawLinePrim({Round(xa), static_cast<std::int32_t>(y)}, {Round(xb), static_cast<std::int32_t>(y)});
    xa += slope_a;
    xb += slope_b;
  }
}

void Graphics::DrawTriangleBottom(Point p1, Point p2, Point p3) {
  if (CollectingFrame() && KeptPrimitive(*this, "bottom", {p1, p2, p3}, 0, DrawColour(renderer),
                                         [this, p1, p2, p3] { DrawTriangleBottom(p1, p2, p3); })) {
    return;
  }
  if (p2.y >= p3.y) return;
  const double slope_a = Slope(std::int64_t{p3.x} - p2.x, std::int64_t{p3.y} - p2.y);
  const double slope_b = Slope(std::int64_t{p3.x} - p1.x, std::int64_t{p3.y} - p1.y);
  double xa = p3.x;
  double xb = p3.x;
  // Up to, not including, the row of p1 and p2.
  for (std::int64_t y = p3.y; y > p2.y; --y) {
    DrawLinePrim({Round(xa), static_cast<std::int32_t>(y)}, {Round(xb), static_cast<std::int32_t>(y)});
    xa -= slope_a;
    xb -= slope_b;
  }
}

void Graphics::DrawTriangle(Point p1, Point p2, Point p3, unsigned colour, bool filled) {
  if (CollectingFrame() && KeptPrimitive(*this, filled ? "triangle" : "outline", {p1, p2, p3}, 0,
                                         colour, [this, p1, p2, p3, colour, filled] {
                                           DrawTriangle(p1, p2, p3, colour, filled);
                                         })) {
    return;
  }
  SetColor(colour);
  if (!filled) {
    DrawLinePrim(p1, p2);
    DrawLinePrim(p2, p3);
    DrawLinePrim(p3, p1);
    return;
  }
  // Order by y; corners on one row keep their argument order.
  Point top = p1;
  Point middle = p2;
  Point bottom = p3;
  if (middle.y < top.y) std::swap(top, middle);
  if (bottom.y < middle.y) std::swap(middle, bottom);
  if (middle.y < top.y) std::swap(top, middle);

  if (middle.y == bottom.y) {
    DrawTriangleTop(top, middle, bottom);
  } else if (top.y == middle.y) {
    DrawTriangleBottom(top, middle, bottom);
  } else {
    // Where the long edge crosses the middle row (product first, truncated).
    const std::int64_t x4 = top.x + (std::int64_t{bottom.x} - top.x) *
                                        (std::int64_t{middle.y} - top.y) /
                                        (std::int64_t{bottom.y} - top.y);
    const Point split{static_cast<std::int32_t>(x4), middle.y};
    DrawTriangleTop(top, middle, split);
    DrawTriangleBottom(middle, split, bottom);
  }
}

}  // namespace qor
