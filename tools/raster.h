#pragma once
// A tiny deterministic rasteriser for the artwork: pictures are described as
// functions from a point to a colour, sampled on a fixed sub-pixel grid and
// averaged, so edges come out anti-aliased and every run gives the same bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarn::art {

// A premultiplied colour, components in [0, 1].
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// An opaque colour from a 0xRRGGBB word.
Rgba Hex(std::uint32_t rgb);
// The same colour at a given opacity (premultiplied).
Rgba Alpha(Rgba c, float a);
// Paints `top` over `bottom`.
Rgba Over(Rgba bottom, Rgba top);
// Linear mix of two colours, t = 0 gives a.
Rgba Mix(Rgba a, Rgba b, float t);
// Scales the colour channels (not alpha) by k: shading of an opaque surface.
Rgba Shade(Rgba c, float k);

// A point in the coordinates of the picture being described.
struct Pt {
  float x = 0, y = 0;
};

// Describes a picture: the colour at a point.
using Shader = std::function<Rgba(Pt)>;

// An image being built: premultiplied colours, row-major.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  Canvas(int w, int h);
  Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Fills the w × h pixel block at (left, top) from `shader`, which sees the
// block's own coordinates in units of `unit` pixels (unit 1: one unit per
// pixel; unit 4: a 32-unit drawing fills 128 pixels). Each pixel is the mean
// of samples × samples points.
void Render(Canvas& canvas, int left, int top, int w, int h, float unit, int samples,
            const Shader& shader);

// Writes the canvas as an RGBA PNG; false (with a message) on failure.
bool SavePng(const Canvas& canvas, const std::string& path);

// ---- geometry helpers used by the shaders -------------------------------

bool InRect(Pt p, float x0, float y0, float x1, float y1);
bool InRoundRect(Pt p, float x0, float y0, float x1, float y1, float radius);
bool InCircle(Pt p, float cx, float cy, float r);
bool InRing(Pt p, float cx, float cy, float r_in, float r_out);
// Inside the convex or concave polygon (even-odd rule).
bool InPolygon(Pt p, const std::vector<Pt>& poly);
// Distance from p to the segment ab.
float SegmentDistance(Pt p, Pt a, Pt b);
float Distance(Pt a, Pt b);

// A deterministic hash of an integer lattice point to [0, 1).
float Hash(int x, int y, int salt);
// Smooth value noise over the plane, period `period` on both axes so that
// textures built from it tile seamlessly.
float TileNoise(float x, float y, int period, int salt);

}  // namespace tarn::art
