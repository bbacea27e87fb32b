#pragma once
// What the page's address can ask of the game, for tests and benchmarks:
//   ?seed=N    the boards of seed N (0 to 4294967295), in place of a seed
//              from the browser's cryptographic source
//   ?level=N   start on row N of the level table (0 to 5) in place of row 0
//   ?frames=N  stop after N frames, holding the last picture (N from 1)
// A name given twice counts once, the first time; an unknown name, or a value
// that is not a whole number in range, leaves the game as it would be
// without it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarn {

// The options of one page load.
struct PageOptions {
  std::optional<std::uint32_t> seed;
  std::uint64_t level = 0;
  std::uint64_t frames = 0;  // 0: the game runs until the page closes
};

// Reads the options from the address's query, with or without its "?".
PageOptions ReadPageOptions(std::string_view query);

}  // namespace tarn
