#include "library/sprite_map.h"

namespace qor {

Graphics::DrawCommand SpriteMap::Draw(Graphics& g, int index, int x, int y) const {
  const Graphics::Rect src{cell_width * (index % columns), cell_height * (index / columns),
                           cell_width, cell_height};
  const Graphics::Rect dst{x, y, cell_width, cell_height};
  // Only the name travels with the command; the texture is looked up in the
  // cache when it draws.
  return Graphics::DrawCommand(g, image, src, dst, Graphics::DrawParams{});
}

}  // namespace qor
