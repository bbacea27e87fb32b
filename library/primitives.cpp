// Pixels, lines, circles and triangles, rasterised by the library itself so
// that every renderer plots the same pixels.
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

}  // namespace

void Graphics::DrawPixel(Point p, unsigned colour) {
  SetColor(colour);
  SDL_RenderDrawPoint(renderer, p.x, p.y);
}

void Graphics::DrawLinePrim(Point p1, Point p2) {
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
  SetColor(colour);
  DrawLinePrim(p1, p2);
}

void Graphics::DrawCircle(Point centre, int radius, unsigned colour, bool filled) {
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
