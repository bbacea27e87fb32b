/*
 * Draws one path per source, in source order, as a random walk from just left of column 0 to just
 * right of the last column on its sink's row, then wires it in with Connect, so later walks see
 * earlier pieces. Each step scores the usable neighbours, sorts them stably and takes the first,
 * or from a draw of 0.7 another at random. A stuck walk is retried up to 100 times.
 */
#pragma once
// The path generator written as plainly as it can be: a vector of scored
// candidates sorted stably, a linear search of the path for self-avoidance.
// The fast generator must agree with it on every board and every draw.

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "board/board.h"

namespace tarn::testing {

template <typename Engine>
bool ReferenceDrawPaths(Board& board, Engine& engine) {
  for (const Board::SourceSink source : board.sources) {
    const auto sink = std::find_if(board.sinks.begin(), board.sinks.end(),
                                   [&](const Board::SourceSink& s) { return s.id == source.id; });
    if (sink == board.sinks.end()) return false;
    const std::int32_t s = sink->row;
    for (int attempts_left = 100;;) {
      std::vector<Pos> path{{-1, source.row}, {0, source.row}};
      bool failed = !board.Inside(path[1]);
      if (!failed) {
        const std::uint8_t first = board.CellAt(path[1]);
        // The first cell may only be empty or a straight (5 or 10), so any other piece fails each
        // attempt before any draw.
        failed = first != 0 && first != 5 && first != 10;
      }
      bool complete = false;
      while (!failed && !complete) {
        const Pos c = path.back();
        std::vector<Board::ScoredNeighbor> candidates{
            {{c.x - 1, c.y}, -1}, {{c.x + 1, c.y}, -1}, {{c.x, c.y - 1}, -1}, {{c.x, c.y + 1}, -1}};
        for (Board::ScoredNeighbor& n : candidates) {
          if (!board.Inside(n.pos) || std::find(path.begin(), path.end(), n.pos) != path.end()) continue;
          const std::uint8_t v = board.CellAt(n.pos);
          const bool vertical = n.pos.x == c.x;
          // A straight is usable only when crossed at right angles. Score is columns left plus row
          // distance: width 3, sink row 1, (1,2) scores 2+1=3.
          if (v == 0 || (v == 10 && vertical) || (v == 5 && !vertical))
            n.score = (board.width - n.pos.x) + std::abs(s - n.pos.y);
        }
        std::erase_if(candidates, [](const Board::ScoredNeighbor& n) { return n.score < 0; });
        if (candidates.empty()) {
          failed = true;
          break;
        }
        std::stable_sort(candidates.begin(), candidates.end());
        const int n = static_cast<int>(candidates.size());
        Pos chosen = candidates[0].pos;
        // One candidate uses no output. Otherwise a real is always drawn, and an integer only when
        // it is at least 0.7.
        if (n > 1) {
          const double u = std::uniform_real_distribution<double>(0, 1)(engine);
          if (u >= 0.7) chosen = candidates[static_cast<std::size_t>(std::uniform_int_distribution<int>(1, n - 1)(engine))].pos;
        }
        path.push_back(chosen);
        if (chosen == Pos{board.width - 1, s}) {
          path.push_back({board.width, s});
          complete = true;
        }
      }
      if (complete) {
        // The count includes both off-board ends. A short path fails the whole call without a
        // retry or any wiring.
        if (path.size() < static_cast<std::size_t>(std::min(2 * board.width, board.width + 10))) return false;
        for (std::size_t i = 1; i < path.size(); ++i) board.Connect(path[i - 1], path[i]);
        break;
      }
      if (--attempts_left == 0) return false;
    }
  }
  return true;
}

}  // namespace tarn::testing
