#pragma once
// The random draws the game makes from its engines: uniform integers, uniform
// reals, shuffles and weighted choices.
//
// The C++ standard fixes the engines' outputs but not how a distribution or
// std::shuffle turns them into values, so one seed gives other boards under
// another standard library. These functions fix that mapping: each one
// consumes the engine and computes its result exactly as GCC 12's libstdc++
// does on a 64-bit Linux desktop, where the game's boards, tiles and golden
// catalogues were first drawn, whatever library builds the game.
//
// Every draw takes an engine whose outputs fill exactly 32 bits (min() 0,
// max() 2^32 − 1), such as std::mt19937. All arithmetic below is done in
// fixed-width types, so a platform with a 32-bit size_t or another
// uint_fast32_t draws the same.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

namespace tarn {

namespace draws_detail {

template <typename Engine>
constexpr void RequireFull32BitEngine() {
  static_assert(Engine::min() == 0 && Engine::max() == 0xFFFFFFFFu,
                "the draws are written for engines of exactly 32 random bits");
}

// One engine output as the 32-bit value it holds.
template <typename Engine>
std::uint32_t Next(Engine& engine) {
  return static_cast<std::uint32_t>(engine());
}

// A value in [0, span) without bias, span ≥ 1: Lemire's multiply-and-shift,
// which rejects only when the low half of the product falls below
// 2^32 mod span. Rejected outputs are consumed, so the count matters.
template <typename Engine>
std::uint32_t Below(Engine& engine, std::uint32_t span) {
  std::uint64_t product = std::uint64_t{Next(engine)} * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = std::uint64_t{Next(engine)} * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

// A value in [0, range], for any range up to 2^64 − 1. Ranges wider than one
// output are built as 2^32 × (a draw in [0, range / 2^32]) + one output,
// repeated while the sum overshoots or wraps.
template <typename Engine>
std::uint64_t UpTo(Engine& engine, std::uint64_t range) {
  constexpr std::uint64_t kOutputRange = 0xFFFFFFFFu;
  if (range < kOutputRange) return Below(engine, static_cast<std::uint32_t>(range + 1));
  if (range == kOutputRange) return Next(engine);
  std::uint64_t value = 0;
  std::uint64_t high = 0;
  do {
    high = (kOutputRange + 1) * UpTo(engine, range / (kOutputRange + 1));
    value = high + Next(engine);
  } while (value > range || value < high);
  return value;
}

}  // namespace draws_detail

// A uniform integer in [low, high] (low ≤ high), as
// std::uniform_int_distribution<Int>(low, high) draws it.
template <typename Int, typename Engine>
Int UniformInt(Engine& engine, Int low, Int high) {
  static_assert(std::is_integral_v<Int> && sizeof(Int) >= sizeof(std::int32_t) &&
                sizeof(Int) <= sizeof(std::uint64_t));
  draws_detail::RequireFull32BitEngine<Engine>();
  using Unsigned = std::make_unsigned_t<Int>;
  // The width of the range, wrapped into Int's unsigned type: exact for any
  // low ≤ high, negative bounds included.
  const auto range = static_cast<Unsigned>(static_cast<Unsigned>(high) - static_cast<Unsigned>(low));
  const auto offset = static_cast<Unsigned>(draws_detail::UpTo(engine, range));
  return static_cast<Int>(static_cast<Unsigned>(offset + static_cast<Unsigned>(low)));
}

// A uniform real in [0, 1), as std::generate_canonical<Real, digits>: one
// output for a float, two for a double, the first the low half:
// (first + second × 2^32) / 2^64, each partial sum rounded to Real. A sum
// that rounds up to 1 becomes the largest Real below 1.
template <typename Real, typename Engine>
Real Canonical(Engine& engine) {
  static_assert(std::is_same_v<Real, float> || std::is_same_v<Real, double>);
  draws_detail::RequireFull32BitEngine<Engine>();
  Real sum = static_cast<Real>(draws_detail::Next(engine));
  Real scale = Real(0x1p32);
  if constexpr (std::is_same_v<Real, double>) {
    // A separate statement: the low half must be drawn first.
    sum += static_cast<Real>(draws_detail::Next(engine)) * scale;
    scale *= Real(0x1p32);
  }
  const Real value = sum / scale;
  if (value >= Real(1)) return Real(1) - std::numeric_limits<Real>::epsilon() / Real(2);
  return value;
}

// A uniform real in [low, high), as std::uniform_real_distribution<Real>.
template <typename Real, typename Engine>
Real UniformReal(Engine& engine, Real low, Real high) {
  return Canonical<Real>(engine) * (high - low) + low;
}

// Puts [first, last) into a uniform random order, as std::shuffle does. For
// fewer than 2^16 elements each output places two of them: a draw in
// [0, (i + 1)(i + 2)) splits into the swap targets for positions i and i + 1;
// an even count first places position 1 alone.
template <typename RandomIt, typename Engine>
void Shuffle(RandomIt first, RandomIt last, Engine& engine) {
  draws_detail::RequireFull32BitEngine<Engine>();
  if (first == last) return;
  const auto count = static_cast<std::uint64_t>(last - first);
  constexpr std::uint64_t kOutputRange = 0xFFFFFFFFu;
  if (kOutputRange / count >= count) {
    RandomIt i = first + 1;
    if (count % 2 == 0) {
      std::iter_swap(i, first + static_cast<std::ptrdiff_t>(draws_detail::UpTo(engine, 1)));
      ++i;
    }
    while (i != last) {
      const std::uint64_t span = static_cast<std::uint64_t>(i - first) + 1;
      const std::uint64_t both = draws_detail::UpTo(engine, span * (span + 1) - 1);
      std::iter_swap(i, first + static_cast<std::ptrdiff_t>(both / (span + 1)));
      ++i;
      std::iter_swap(i, first + static_cast<std::ptrdiff_t>(both % (span + 1)));
      ++i;
    }
    return;
  }
  for (RandomIt i = first + 1; i != last; ++i) {
    const auto to = draws_detail::UpTo(engine, static_cast<std::uint64_t>(i - first));
    std::iter_swap(i, first + static_cast<std::ptrdiff_t>(to));
  }
}

// The cumulative probabilities of a weighted choice, formed as
// std::discrete_distribution forms them: the weights summed left to right,
// each divided by the sum, running sums of those, and the last set to
// exactly 1. Weights are non-negative with a positive sum.
template <std::size_t N>
constexpr std::array<double, N> CumulativeProbabilities(const std::array<double, N>& weights) {
  double sum = 0.0;
  for (double weight : weights) sum += weight;
  std::array<double, N> cumulative{};
  double running = 0.0;
  for (std::size_t i = 0; i < N; ++i) {
    running += weights[i] / sum;
    cumulative[i] = running;
  }
  if constexpr (N > 0) cumulative[N - 1] = 1.0;
  return cumulative;
}

// The index of a weighted choice, as std::discrete_distribution draws it:
// the number of cumulative probabilities strictly below one canonical double.
// Those before the last rise, and the last is exactly 1, above every draw;
// so the ones below a draw form a prefix, and this count is where the
// library's binary search lands. A choice of fewer than two weights is
// always 0 and draws nothing.
template <typename Engine>
std::size_t DiscreteChoice(Engine& engine, std::span<const double> cumulative) {
  if (cumulative.size() < 2) return 0;
  const double u = Canonical<double>(engine);
  std::size_t below = 0;
  while (below < cumulative.size() && cumulative[below] < u) ++below;
  return below;
}

}  // namespace tarn
