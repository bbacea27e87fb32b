#include "board/board.h"

#include <algorithm>
#include <cstdint>

namespace tarn {
namespace {

bool IsSingleDirection(Direction direction) {
  switch (direction) {
    case Direction::Up:
    case Direction::Right:
    case Direction::Down:
    case Direction::Left: return true;
  }
  return false;
}

Pos Step(Pos pos, Direction direction) {
  switch (direction) {
    case Direction::Up: return {pos.x, pos.y - 1};
    case Direction::Right: return {pos.x + 1, pos.y};
    case Direction::Down: return {pos.x, pos.y + 1};
    case Direction::Left: return {pos.x - 1, pos.y};
  }
  return pos;
}

bool Has(std::uint8_t cell, Direction side) {
  return (cell & static_cast<std::uint8_t>(side)) != 0;
}

// Follows a signal as Trace does; `looped` tells whether the cycle guard
// ended it rather than the board.
std::vector<Pos> FollowSignal(const Board& board, Pos start, Direction dir, bool& looped) {
  std::vector<Pos> path{start};
  // Every piece of a set-up board maps its entry sides one-to-one onto its
  // exit sides, so a trace enters each cell at most once from each side: at
  // most four entries per cell. Three-way pieces or a start inside a ring of
  // corners could circle forever; the bound ends those traces and never
  // shortens one on a sound board.
  const std::int64_t max_entries = 4 * static_cast<std::int64_t>(std::max(board.width, 0)) *
                                   static_cast<std::int64_t>(std::max(board.height, 0));
  looped = false;
  Pos pos = start;
  Direction direction = dir;
  for (std::int64_t entries = 0;; ++entries) {
    pos = Step(pos, direction);
    if (!board.Inside(pos) || !IsSingleDirection(direction)) break;
    const Direction entry = Opposite(direction);
    const std::uint8_t cell = board.CellAt(pos);
    if (!Has(cell, entry)) break;
    if (cell != 5 && cell != 10 && cell != 15) {
      // Up, Down, Left, Right: the order decides only for three-way pieces.
      bool turned = false;
      for (Direction side : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
        if (side != entry && Has(cell, side)) {
          direction = side;
          turned = true;
          break;
        }
      }
      if (!turned) break;  // a dead end: the signal never gets into it
    }
    if (entries == max_entries) {
      looped = true;
      break;
    }
    path.push_back(pos);
  }
  return path;
}

}  // namespace

Direction Opposite(Direction direction) {
  switch (direction) {
    case Direction::Up: return Direction::Down;
    case Direction::Right: return Direction::Left;
    case Direction::Down: return Direction::Up;
    case Direction::Left: return Direction::Right;
  }
  return direction;
}

bool Board::Inside(Pos pos) const {
  return pos.x >= 0 && pos.x < width && pos.y >= 0 && pos.y < height;
}

std::uint8_t& Board::CellAt(Pos pos) {
  return cells[static_cast<std::size_t>(pos.y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(pos.x)];
}

std::uint8_t Board::CellAt(Pos pos) const {
  return cells[static_cast<std::size_t>(pos.y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(pos.x)];
}

void Board::Connect(Pos a, Pos b) {
  Direction from_a;
  if (b.y == a.y && b.x == a.x + 1) {
    from_a = Direction::Right;
  } else if (b.y == a.y && b.x == a.x - 1) {
    from_a = Direction::Left;
  } else if (b.x == a.x && b.y == a.y + 1) {
    from_a = Direction::Down;
  } else if (b.x == a.x && b.y == a.y - 1) {
    from_a = Direction::Up;
  } else {
    return;
  }
  if (Inside(a)) CellAt(a) |= static_cast<std::uint8_t>(from_a);
  if (Inside(b)) CellAt(b) |= static_cast<std::uint8_t>(Opposite(from_a));
}

std::vector<Pos> Board::Trace(Pos start, Direction dir) const {
  bool looped = false;
  return FollowSignal(*this, start, dir, looped);
}

Board::TraceResult Board::TraceFrom(SourceSink source) const {
  bool looped = false;
  TraceResult result{FollowSignal(*this, Pos{-1, source.row}, Direction::Right, looped), false};
  // A signal caught in a loop reaches no sink, wherever the guard stopped it.
  if (looped) return result;
  const Pos last = result.path.back();
  // The last position can only lie outside the grid when the trace never
  // entered it; on a board without columns that would otherwise pass the
  // rightmost-column test and read a cell that does not exist.
  if (last.x < width - 1 || !Inside(last)) return result;
  const auto sink = std::find_if(sinks.begin(), sinks.end(),
                                 [&](const SourceSink& s) { return s.id == source.id; });
  result.connected = sink != sinks.end() && sink->row == last.y && Has(CellAt(last), Direction::Right);
  return result;
}

bool Board::Solved() const {
  return std::all_of(sources.begin(), sources.end(),
                     [&](const SourceSink& source) { return TraceFrom(source).connected; });
}

}  // namespace tarn
