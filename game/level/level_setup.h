#pragma once
// Level set-up without the App: the board of one row of the level table,
// drawn from the generator engine. App::LoadLevel installs it; the prefetch
// worker builds the same boards ahead of time on copies of the engine.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

#include "board/board.h"
#include "board/draws.h"
#include "game/level/level_config.h"

namespace tarn {

// The finished, unsolved board of a row: terminals with freshly dealt ids,
// paths (retried until the generator succeeds), decoys and scramble.
Board SetUpBoard(const LevelConfig& row, std::mt19937& rng);

// The same board, unless `cancel` is set first: it is read between
// generator attempts, and the result is then empty and rng left mid-way.
std::optional<Board> SetUpBoard(const LevelConfig& row, std::mt19937& rng,
                                const std::atomic<bool>& cancel);

namespace level_setup {

// Deals the ids and places the terminals. With two or more pairs no source
// may share its row with its own sink, so the shuffles repeat until every
// position differs.
template <typename Engine>
void PlaceTerminals(Board& board, Engine& rng, std::vector<std::int32_t>& a,
                    std::vector<std::int32_t>& b) {
  const std::int32_t n = static_cast<std::int32_t>(board.sinks.size());
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  if (n > 1) {
    do {
      Shuffle(a.begin(), a.end(), rng);
      Shuffle(b.begin(), b.end(), rng);
    } while (!std::equal(a.begin(), a.end(), b.begin(), std::not_equal_to<>{}));
  }
  const std::int32_t spacing = board.height / n;
  const std::int32_t first = (board.height - (n - 1) * spacing - 1) / 2;
  for (std::int32_t j = 0; j < n; ++j) {
    const auto at = static_cast<std::size_t>(j);
    board.sources[at] = {first + j * spacing, a[at]};
    board.sinks[at] = {first + j * spacing, b[at]};
  }
}

// Cells no path uses become decoys; a path's straight may become a crossing,
// which passes its signal on just the same.
template <typename Engine>
void FillDecoys(Board& board, Engine& rng) {
  constexpr std::array<std::uint8_t, 3> kDecoys{3, 5, 15};
  static constexpr std::array<double, 3> kDecoyOdds = CumulativeProbabilities(std::array{5.0, 3.0, 2.0});
  for (std::uint8_t& cell : board.cells) {
    if (cell == 0) {
      cell = kDecoys[DiscreteChoice(rng, kDecoyOdds)];
    } else if (cell == 5 || cell == 10) {
      if (Canonical<double>(rng) < 0.3) cell = 15;
    }
  }
}

// Turns every cell by the top two bits of one engine output, counter-
// clockwise, pass after pass until the board is no longer solved.
template <typename Engine>
void Scramble(Board& board, Engine& rng) {
  while (board.Solved()) {
    for (std::uint8_t& cell : board.cells) {
      const unsigned turns = static_cast<unsigned>(rng() >> 30);
      if (turns != 0) cell = static_cast<std::uint8_t>(((cell << (4 - turns)) | (cell >> turns)) & 15);
    }
  }
}

// The row's board before any attempt: no terminals placed, no cell set.
inline Board EmptyBoard(const LevelConfig& row) {
  const auto pairs = static_cast<std::size_t>(row.pairs);
  return Board{row.width, row.height, std::vector<Board::SourceSink>(pairs, {-1, 0}),
               std::vector<Board::SourceSink>(pairs, {-1, 0}),
               std::vector<std::uint8_t>(static_cast<std::size_t>(row.width * row.height), 0)};
}

// One generator attempt on a cleared board: fresh terminals, then the paths.
// False when the paths could not be drawn; the board is then tried again.
// `a` and `b` are PlaceTerminals' scratch, one entry per pair.
template <typename Engine>
bool Attempt(Board& board, Engine& rng, std::vector<std::int32_t>& a, std::vector<std::int32_t>& b) {
  std::fill(board.cells.begin(), board.cells.end(), std::uint8_t{0});
  PlaceTerminals(board, rng, a, b);
  return board.DrawPaths(rng);
}

// What follows the attempt that drew the paths: decoys, then the scramble.
template <typename Engine>
void Finish(Board& board, Engine& rng) {
  FillDecoys(board, rng);
  Scramble(board, rng);
}

}  // namespace level_setup

// SetUpBoard over any 32-bit engine; the game uses std::mt19937, benchmarks
// and tests a counting wrapper around it.
template <typename Engine>
std::optional<Board> SetUpBoardWith(const LevelConfig& row, Engine& rng, const std::atomic<bool>& cancel) {
  Board board = level_setup::EmptyBoard(row);
  std::vector<std::int32_t> a(board.sources.size()), b(board.sources.size());
  for (;;) {
    if (cancel.load(std::memory_order_relaxed)) return std::nullopt;
    if (level_setup::Attempt(board, rng, a, b)) break;
  }
  level_setup::Finish(board, rng);
  return board;
}

}  // namespace tarn
