#pragma once
// The random path generator, written once over the engine type.

#include "board/board.h"

namespace tarn {

template <typename Engine>
bool Board::DrawPaths(Engine& engine) {
  (void)engine;
  return sources.empty();  // placeholder until the generator lands
}

}  // namespace tarn
