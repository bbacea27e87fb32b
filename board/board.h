#pragma once
// The game's model: a grid of circuit tiles with signal sources left of it
// and sinks right of it, signal tracing, the solved test and the random path
// generator. Pure C++: nothing here knows about windows or drawing.

#include <cstdint>
#include <vector>

#include "board/pos.h"

namespace tarn {

struct Board {
  // A terminal beside the grid: a source at x = -1 or a sink at x = width.
  struct SourceSink {
    std::int32_t row = 0;
    std::int32_t id = 0;  // a source is wired to the sink with the same id
  };

  // What a signal from one source does.
  struct TraceResult {
    std::vector<Pos> path;  // positions visited, starting at the source
    bool connected = false; // the source's own sink is reached
  };

  // A path generator candidate; compares by score alone.
  struct ScoredNeighbor {
    Pos pos;
    std::int32_t score = -1;  // -1 while unusable, else distance to the sink
    friend constexpr bool operator<(const ScoredNeighbor& a, const ScoredNeighbor& b) {
      return a.score < b.score;
    }
  };

  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<SourceSink> sources;   // one per pair, top row first
  std::vector<SourceSink> sinks;     // one per pair, top row first
  std::vector<std::uint8_t> cells;   // row-major open-side masks

  // Opens the facing sides of two orthogonally adjacent positions; ends
  // outside the grid are skipped.
  void Connect(Pos a, Pos b);
  // Follows a signal from start, first moving in dir.
  std::vector<Pos> Trace(Pos start, Direction dir) const;
  // Traces from a source and judges whether its own sink is reached.
  TraceResult TraceFrom(SourceSink source) const;
  // True when every source reaches its sink.
  bool Solved() const;
  // Wires every source to its sink with a random self-avoiding path; false
  // when this board could not be wired (the caller clears and retries).
  template <typename Engine>
  bool DrawPaths(Engine& engine);

  // True when pos lies on the grid.
  bool Inside(Pos pos) const;
  // The cell at pos, which must lie on the grid.
  std::uint8_t& CellAt(Pos pos);
  std::uint8_t CellAt(Pos pos) const;
};

}  // namespace tarn

#include "board/draw_paths.h"
