#pragma once
// Where a renderer puts the edges of a copy it scales onto whole pixels: the
// rules alone, free of SDL, so that a position on the screen can be traced
// back to the copy drawn there.

namespace qor {

// How a renderer rounds a scaled edge that falls between two pixels, along
// one axis.
enum class EdgeRounding {
  // SDL's software renderer: a copy whose edge lies at x (in pixels) starts
  // at pixel trunc(x).
  kTruncate,
  // The GPU renderers: a pixel belongs to a copy when its centre lies
  // between the copy's edges, the edges first snapped to 1/256 of a pixel,
  // as rasterisers do. A centre exactly on an edge belongs to the copy after
  // the edge (to its right)...
  kCentreOnEdgeAfter,
  // ... or to the copy before it: down the window under OpenGL, which counts
  // rows from the bottom and gives such a centre to the copy above it.
  kCentreOnEdgeBefore,
};

// The first pixel, counted from the picture's origin, covered by a copy
// whose left (or top) edge lies `unit` units from that origin, drawn at
// `scale` pixels per unit.
int FirstPixel(int unit, float scale, EdgeRounding rounding);

// The whole pixels [first, end) that `length` units from `unit` cover: the
// end is the first pixel of the unit just past them, so that copies side by
// side share the edge between them.
struct PixelSpan {
  int first = 0;
  int end = 0;
};
PixelSpan SpanOf(int unit, int length, float scale, EdgeRounding rounding);

// The unit whose drawn pixels take in `pixel`: the last unit whose first
// pixel lies at or before it.
int UnitAt(int pixel, float scale, EdgeRounding rounding);

}  // namespace qor
