#pragma once
// Engines for tests of code that draws: one that counts the outputs it hands
// out, and one that always gives the same output.

#include <cstdint>

#include "board/counting_engine.h"

namespace tarn::testing {

using tarn::CountingEngine;

// A 32-bit engine whose every output is `value`: 0 makes every uniform real
// 0, 0xFFFFFFFF makes it the largest double below 1.
struct ConstantEngine {
  using result_type = std::uint32_t;
  result_type value = 0;
  std::uint64_t calls = 0;

  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xFFFFFFFFu; }
  result_type operator()() {
    ++calls;
    return value;
  }
};

}  // namespace tarn::testing
