#pragma once
// Text in a fixed-width bitmap font: a sheet of 16 glyph columns holding the
// printable ASCII characters from the space (code 32) on.

#include <string_view>
#include <utility>

#include "library/graphics.h"
#include "library/sprite_map.h"

namespace qor {

struct Text {
  // Where a line stands relative to its anchor x.
  enum class Alignment { Left = 0, Center = 1, Right = 2 };

  SpriteMap glyphs;

  Text(std::string_view image, int glyph_width, int glyph_height);

  // The left and right edges of a line drawn at x.
  std::pair<std::int32_t, std::int32_t> LineExtent(std::string_view line, int x, Alignment a) const;
  // The box a (possibly multi-line) text occupies when drawn at (x, y).
  Graphics::Rect BoundingBox(std::string_view text, int x, int y, Alignment a) const;
  // Draws one line glyph by glyph onto the current render target.
  void DrawLine(Graphics& g, std::string_view line, int x, int y, Alignment a) const;
  // Renders the text off-screen and returns the command that puts it on
  // screen as one image (so tint and opacity apply to the whole text).
  Graphics::DrawCommand Draw(Graphics& g, std::string_view text, int x, int y, Alignment a) const;
};

}  // namespace qor
