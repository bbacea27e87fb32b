// The board picture: tiles, then the edge columns, then the terminal markers.
#include <cstddef>

#include "presentation/board_renderer.h"

namespace tarn {
namespace {

constexpr int kCell = 32;
constexpr int kEdgeSprite = 24;
constexpr int kTerminalSprites = 15;  // + pairing id

}  // namespace

void BoardRenderer::Render(qor::Graphics& graphics, int origin_x, int origin_y) const {
  for (const Tile& tile : tiles) {
    sprites.Draw(graphics, tile.sprite, origin_x + tile.pixel_x, origin_y + tile.pixel_y)
        .Rotate(static_cast<double>(tile.angle))
        .SetCenter({kCell / 2, kCell / 2});
  }
  // Drawn after the tiles so that they cover the corners of a turning tile of
  // the first or last column that reach out of the grid.
  const int sink_x = origin_x + kCell * (board.width + 1);
  for (int row = 0; row < board.height; ++row) {
    sprites.Draw(graphics, kEdgeSprite, origin_x, origin_y + kCell * row);
    sprites.Draw(graphics, kEdgeSprite, sink_x, origin_y + kCell * row).FlipHorizontal();
  }
  for (std::size_t i = 0; i < board.sinks.size(); ++i) {
    // Level set-up makes the lists equally long; the check only keeps a
    // malformed board from reading past the sources.
    if (i < board.sources.size()) {
      const Board::SourceSink& source = board.sources[i];
      sprites.Draw(graphics, kTerminalSprites + source.id, origin_x, origin_y + kCell * source.row);
    }
    const Board::SourceSink& sink = board.sinks[i];
    sprites.Draw(graphics, kTerminalSprites + sink.id, sink_x, origin_y + kCell * sink.row)
        .FlipHorizontal();
  }
}

}  // namespace tarn
