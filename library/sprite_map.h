#pragma once
// A sprite sheet cut into a grid of equal cells, drawn by cell index.

#include <cstdint>
#include <string>

#include "library/graphics.h"

namespace qor {

struct SpriteMap {
  std::string image;          // image name, relative to "content/"
  std::int32_t columns = 1;   // cells per row of the sheet
  std::int32_t cell_width = 0;
  std::int32_t cell_height = 0;

  // The command that draws cell `index` with its top-left corner at (x, y);
  // it draws when destroyed, at the end of the caller's statement.
  Graphics::DrawCommand Draw(Graphics& g, int index, int x, int y) const;
};

}  // namespace qor
