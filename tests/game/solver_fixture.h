#pragma once
// A solver for the tests' bot: finds rotations of the tiles that connect
// every source to its own sink, by routing each signal through the states
// "in this cell, entered by that side" and negotiating the cells several
// signals want.

#include <cstdint>
#include <optional>
#include <vector>

#include "board/board.h"

namespace tarn::testing {

// The cells of a solved board reachable from `board` by turning tiles, or
// nothing if the search finds none within its rounds. Cells that no signal
// passes through keep their masks.
std::optional<std::vector<std::uint8_t>> SolveByRotation(const Board& board);

// Clockwise quarter turns that take mask `from` to mask `to` (0 to 3), or -1
// if no number of turns does.
int ClockwiseTurns(std::uint8_t from, std::uint8_t to);

}  // namespace tarn::testing
