#include "presentation/board_renderer.h"

namespace tarn {

// Placeholders until the board presentation lands.
void BoardRenderer::Regenerate(std::mt19937& rng) {
  tiles.clear();
  for (std::int32_t y = 0; y < board.height; ++y)
    for (std::int32_t x = 0; x < board.width; ++x) tiles.push_back(PickTileFor(Pos{x, y}, rng));
}
BoardRenderer::Tile BoardRenderer::PickTileFor(Pos pos, std::mt19937&) const {
  return Tile{(pos.x + 1) * 32, pos.y * 32, 10, 0.0f, 0.0f, true};
}
void BoardRenderer::Render(qor::Graphics&, int, int) const {}
void BoardRenderer::Update(double) {}
void BoardRenderer::RotateLeft(Pos pos) {
  auto& m = board.cells[static_cast<std::size_t>(pos.y * board.width + pos.x)];
  m = static_cast<std::uint8_t>(((m << 3) | (m >> 1)) & 15);
}
void BoardRenderer::RotateRight(Pos pos) {
  auto& m = board.cells[static_cast<std::size_t>(pos.y * board.width + pos.x)];
  m = static_cast<std::uint8_t>(((m << 1) | (m >> 3)) & 15);
}

}  // namespace tarn
