#pragma once
// The board's picture: one tile per cell with its sprite, variant and
// rotation, the turning animation, and the drawing of tiles, edge columns and
// terminal markers.

#include <cstdint>
#include <random>
#include <vector>

#include "board/board.h"
#include "library/graphics.h"
#include "library/sprite_map.h"

namespace tarn {

struct BoardRenderer {
  // The picture of one cell.
  struct Tile {
    std::int32_t pixel_x = 0;  // left edge in the unscaled board picture: (x + 1) × 32
    std::int32_t pixel_y = 0;  // top edge: y × 32
    std::int32_t sprite = 0;   // cell index in "pcb.png"
    float angle = 0.0f;        // rotation shown now, radians clockwise, in [0, 2π)
    float target_angle = 0.0f; // rotation the animation moves toward, in [0, 2π)
    bool clockwise = true;     // direction in which angle travels toward the target
  };

  Board& board;               // the App's board; never outlived
  qor::SpriteMap sprites;     // the tile sheet
  std::vector<Tile> tiles;    // one per cell, row-major like board.cells

  // Rebuilds every tile from the board's current cells.
  void Regenerate(std::mt19937& rng);
  // The tile for the cell at pos: variant, sprite and rotation.
  Tile PickTileFor(Pos pos, std::mt19937& rng) const;
  // Draws tiles, edge columns and terminals with picture column 0 at the origin.
  void Render(qor::Graphics& graphics, int origin_x, int origin_y) const;
  // Moves every turning tile toward its target at 2π radians per second.
  void Update(double dt);
  // Turns the cell at pos (on the grid) a quarter turn counter-clockwise.
  void RotateLeft(Pos pos);
  // Turns the cell at pos (on the grid) a quarter turn clockwise.
  void RotateRight(Pos pos);
};

}  // namespace tarn
