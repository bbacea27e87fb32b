// libFuzzer target over the board model: arbitrary sizes, cells (three-way
// pieces, dead ends and out-of-range values included), terminals on any row
// with any id, and traces started anywhere, also inside the grid. Every call
// must end and stay within the board's memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/board.h"

namespace {

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t next = 0;
  std::uint8_t Take() { return next < size ? data[next++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in{data, size};
  tarn::Board board;
  board.width = in.Take() % 12;
  board.height = in.Take() % 12;
  const int pairs = in.Take() % 8;
  for (int i = 0; i < pairs; ++i) {
    board.sources.push_back({static_cast<std::int8_t>(in.Take()) % 14, in.Take() % 9});
    board.sinks.push_back({static_cast<std::int8_t>(in.Take()) % 14, in.Take() % 9});
  }
  board.cells.resize(static_cast<std::size_t>(board.width * board.height));
  for (auto& cell : board.cells) cell = in.Take();

  const bool solved = board.Solved();
  bool all_connected = true;
  for (const auto& source : board.sources) {
    const tarn::Board::TraceResult result = board.TraceFrom(source);
    if (result.path.empty()) __builtin_trap();
    all_connected = all_connected && result.connected;
  }
  if (solved != all_connected) __builtin_trap();

  const tarn::Pos start{static_cast<std::int8_t>(in.Take()) % 14,
                        static_cast<std::int8_t>(in.Take()) % 14};
  const auto direction = static_cast<tarn::Direction>(in.Take());
  const std::vector<tarn::Pos> path = board.Trace(start, direction);
  if (path.empty() || !(path.front() == start)) __builtin_trap();

  const tarn::Pos a{static_cast<std::int8_t>(in.Take()) % 14, static_cast<std::int8_t>(in.Take()) % 14};
  const tarn::Pos b{static_cast<std::int8_t>(in.Take()) % 14, static_cast<std::int8_t>(in.Take()) % 14};
  board.Connect(a, b);
  return 0;
}
