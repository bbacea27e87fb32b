#include "board/board.h"

namespace tarn {

// Placeholders until the board model lands.
Direction Opposite(Direction direction) { return direction; }
void Board::Connect(Pos, Pos) {}
std::vector<Pos> Board::Trace(Pos start, Direction) const { return {start}; }
Board::TraceResult Board::TraceFrom(SourceSink source) const { return {{Pos{-1, source.row}}, false}; }
bool Board::Solved() const { return sources.empty(); }

}  // namespace tarn
