/*
 * Implements the rasteriser declared in raster.h. Shaders combine the geometry tests, hash and
 * noise here with the premultiplied colour arithmetic (Over, Mix, Alpha, Shade) to give a colour
 * per point. Render samples a shader on a regular sub-pixel grid into a block of a Canvas, and
 * SavePng writes the finished canvas once every block is filled. Nothing here is random or
 * time-dependent, so output repeats exactly.
 */
#include "tools/raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarn::art {

// Each byte is shifted out and divided by 255, e.g. 0x336699 gives r 0.2, g 0.4, b 0.6; alpha 1
// makes premultiplied and straight forms equal.
Rgba Hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// Scaling alpha along with the channels keeps the colour premultiplied.
Rgba Alpha(Rgba c, float a) { return {c.r * a, c.g * a, c.b * a, c.a * a}; }

// Premultiplied source-over: a top alpha of 0.25 keeps 75% of the bottom.
Rgba Over(Rgba bottom, Rgba top) {
  const float k = 1.0f - top.a;
  return {top.r + bottom.r * k, top.g + bottom.g * k, top.b + bottom.b * k, top.a + bottom.a * k};
}

Rgba Mix(Rgba a, Rgba b, float t) {
  const float s = 1.0f - t;
  return {a.r * s + b.r * t, a.g * s + b.g * t, a.b * s + b.b * t, a.a * s + b.a * t};
}

// Channels are capped at alpha so a premultiplied colour stays valid; k 1.5 on r 0.8, a 1 gives r
// 1.0.
Rgba Shade(Rgba c, float k) {
  return {std::min(c.r * k, c.a), std::min(c.g * k, c.a), std::min(c.b * k, c.a), c.a};
}

// Pixels start as the default Rgba, all zero, which is fully transparent.
Canvas::Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {}

void Render(Canvas& canvas, int left, int top, int w, int h, float unit, int samples,
            const Shader& shader) {
  const float n = static_cast<float>(samples);
  const float weight = 1.0f / (n * n);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Rgba sum;
      for (int j = 0; j < samples; ++j) {
        for (int i = 0; i < samples; ++i) {
          // Samples sit at cell centres, so with samples 2 the offsets are 0.25 and 0.75; dividing
          // by unit converts pixels to shader units.
          const Pt p{(static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / n) / unit,
                     (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / n) / unit};
          const Rgba c = shader(p);
          sum.r += c.r;
          sum.g += c.g;
          sum.b += c.b;
          sum.a += c.a;
        }
      }
      // At does no bounds check, so the block must lie inside the canvas.
      canvas.At(left + x, top + y) = {sum.r * weight, sum.g * weight, sum.b * weight, sum.a * weight};
    }
  }
}

namespace {

// Clamps before rounding, so out-of-range sums still map into 0-255; 0.5 becomes 128.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool SavePng(const Canvas& canvas, const std::string& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, canvas.width, canvas.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    std::fprintf(stderr, "Unable to create a surface: %s\n", SDL_GetError());
    return false;
  }
  for (int y = 0; y < canvas.height; ++y) {
    // Rows are addressed by pitch, which may exceed 4 × width.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < canvas.width; ++x) {
      const Rgba c = canvas.At(x, y);
      const std::uint8_t a = Byte(c.a);
      std::uint8_t* px = row + 4 * x;
      // PNG stores straight alpha, so colours are divided by alpha; zero-alpha pixels skip the
      // division and are written as zeros.
      if (a == 0) {
        px[0] = px[1] = px[2] = px[3] = 0;
        continue;
      }
      px[0] = Byte(c.r / c.a);
      px[1] = Byte(c.g / c.a);
      px[2] = Byte(c.b / c.a);
      px[3] = a;
    }
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "Unable to write %s: %s\n", path.c_str(), IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

bool InRect(Pt p, float x0, float y0, float x1, float y1) {
  return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

bool InRoundRect(Pt p, float x0, float y0, float x1, float y1, float radius) {
  if (!InRect(p, x0, y0, x1, y1)) return false;
  // Clamping finds the nearest point of the rectangle shrunk by radius; only corner regions can
  // lie farther than radius from it.
  const float cx = std::clamp(p.x, x0 + radius, x1 - radius);
  const float cy = std::clamp(p.y, y0 + radius, y1 - radius);
  return Distance(p, {cx, cy}) <= radius;
}

bool InCircle(Pt p, float cx, float cy, float r) { return Distance(p, {cx, cy}) < r; }

bool InRing(Pt p, float cx, float cy, float r_in, float r_out) {
  const float d = Distance(p, {cx, cy});
  return d >= r_in && d < r_out;
}

bool InPolygon(Pt p, const std::vector<Pt>& poly) {
  bool inside = false;
  // j trails i so every edge, including the closing one, is tested once against a ray to the
  // right; an empty polygon gives false.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt a = poly[i];
    const Pt b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

float Distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

float SegmentDistance(Pt p, Pt a, Pt b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  // The projection is clamped to the segment; a zero-length segment measures to a.
  const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return Distance(p, {a.x + t * dx, a.y + t * dy});
}

float Hash(int x, int y, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    static_cast<std::uint32_t>(salt) * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // The top 24 bits over 2^24 give a value in [0, 1).
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float TileNoise(float x, float y, int period, int salt) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  // Non-negative modulo, e.g. -1 with period 8 gives 7, so the lattice repeats.
  const auto wrap = [period](int v) { return ((v % period) + period) % period; };
  const auto at = [&](int dx, int dy) { return Hash(wrap(ix + dx), wrap(iy + dy), salt); };
  float tx = x - fx;
  float ty = y - fy;
  // The smoothstep fade gives zero slope at lattice points before the bilinear blend of four
  // corner hashes.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float top = at(0, 0) * (1 - tx) + at(1, 0) * tx;
  const float bottom = at(0, 1) * (1 - tx) + at(1, 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

}  // namespace tarn::art
