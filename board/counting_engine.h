#pragma once
// A std::mt19937 that counts the outputs it hands out: the generator and the
// level set-up are written over any engine, so tests and benchmarks run them
// on this one to see how many outputs a board took.

#include <cstdint>
#include <random>

namespace tarn {

struct CountingEngine {
  using result_type = std::mt19937::result_type;
  std::mt19937 inner;
  std::uint64_t calls = 0;

  static constexpr result_type min() { return std::mt19937::min(); }
  static constexpr result_type max() { return std::mt19937::max(); }
  result_type operator()() {
    ++calls;
    return inner();
  }
};

}  // namespace tarn
