#pragma once
// What a frame drew, drawing by drawing, so that the next frame can tell
// where the picture changed and redraw only there. Used where drawing costs
// much and the last picture stays on the screen (a browser's software WebGL
// with a kept drawing buffer): there a frame at rest changes a few hundred
// pixels, and redrawing them alone spares redrawing them all.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

// A stretch of the picture in its own pixels: left and top inside, right and
// bottom just outside. Empty when it has no width or no height.
struct PictureSpan {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
};

// The smallest span holding both; an empty span adds nothing.
PictureSpan Union(PictureSpan a, PictureSpan b);
PictureSpan Intersection(PictureSpan a, PictureSpan b);

// The span a drawing of `x`, `y`, `w`, `h` units can touch at `units` picture
// pixels per unit, turned by `angle` degrees about the point `centre_x`,
// `centre_y` from its corner: rounded outward and a margin wider, so that
// no renderer's rounding of an edge reaches past it.
PictureSpan SpanOfDrawing(double x, double y, double w, double h, double units, double angle,
                          double centre_x, double centre_y);

// One drawing of a frame as the next frame compares it: what was drawn,
// and how, in one string (two drawings with equal keys put the same pixels in
// the same places), and where it can have touched the picture.
struct DrawnItem {
  std::string key;
  PictureSpan bounds;
  // Samples a texture at another size, or turned or mirrored: the software
  // renderer then puts other pixels where a clip cuts the drawing.
  bool resampled = false;
};

// Builds a drawing's key from its kind and its parameters, field by field.
struct ItemKey {
  std::string bytes;

  explicit ItemKey(std::string_view kind) : bytes(kind) {}
  ItemKey& Add(std::string_view text);
  ItemKey& Add(std::int64_t value);
  ItemKey& Add(std::uint64_t value) { return Add(static_cast<std::int64_t>(value)); }
  ItemKey& Add(double value);
};

// Where a picture drawn as `now` can differ from one drawn as `before`: the
// spans of every drawing from the first that differs to the last that
// differs, in both frames. A pixel outside them is covered by the same
// drawings, in the same order, in both. Empty when the frames are the same.
PictureSpan ChangedSpan(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now);

// `area` grown until no resampled drawing of `now` is cut by it: each that
// reaches into it is taken in whole, for renderers whose clip changes how such
// a drawing is sampled.
PictureSpan GrownOverResampled(PictureSpan area, const std::vector<DrawnItem>& now);

}  // namespace qor
