// The game's own draws against the standard library's on this desktop
// (libstdc++): the same values and the same number of engine outputs, seed
// for seed, so boards drawn anywhere match the ones drawn here.
#include "board/draws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "tests/board/test_engines.h"

namespace tarn {
namespace {

constexpr std::uint32_t kSeeds = 40;

// An mt19937 whose result type is exactly 32 bits wide, as uint_fast32_t is
// on platforms other than this one: the draws must not depend on it.
struct Narrow32Engine {
  using result_type = std::uint32_t;
  std::mt19937 inner;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xFFFFFFFFu; }
  result_type operator()() { return static_cast<result_type>(inner()); }
};

// Hands out the given outputs in turn, for draws that land on an edge.
struct ScriptedEngine {
  using result_type = std::uint32_t;
  std::vector<result_type> outputs;
  std::size_t next = 0;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xFFFFFFFFu; }
  result_type operator()() { return outputs.at(next++); }
};

template <typename Int>
struct IntRange {
  const char* name;
  Int low, high;
};

// Draws 2000 values from the range on two engines of the same seed, one
// through UniformInt and one through the standard distribution.
template <typename Engine, typename Int>
void ExpectSameInts(const IntRange<Int>& range) {
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    Engine ours{std::mt19937(seed)}, theirs{std::mt19937(seed)};
    std::uniform_int_distribution<Int> standard(range.low, range.high);
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(UniformInt(ours, range.low, range.high), standard(theirs))
          << range.name << ", seed " << seed << ", draw " << i;
    ASSERT_EQ(ours.inner, theirs.inner) << range.name << ", seed " << seed;
  }
}

template <typename Int>
void ExpectSameIntsOnBothEngines(std::initializer_list<IntRange<Int>> ranges) {
  for (const IntRange<Int>& range : ranges) {
    ExpectSameInts<CountingEngine>(range);
    ExpectSameInts<Narrow32Engine>(range);
  }
}

TEST(DrawsTest, UniformIntMatchesTheStandardDistribution) {
  constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
  ExpectSameIntsOnBothEngines<int>({
      {"one value", 7, 7},
      {"two values", 0, 1},
      {"a walk's other candidates", 1, 3},
      {"non power of two", 0, 6},
      {"negative bounds", -5, 5},
      {"all negative", -1000, -999},
      {"full 32 bits", kMin32, kMax32},
      {"all but one of 32 bits", kMin32, kMax32 - 1},
  });
  ExpectSameIntsOnBothEngines<std::uint32_t>({
      // 2^31 + 1 values reject almost half of the outputs.
      {"just over half of 32 bits", 0u, 0x80000000u},
      {"full 32 bits", 0u, 0xFFFFFFFFu},
  });
  ExpectSameIntsOnBothEngines<std::int64_t>({
      {"just over 32 bits", 0, 0x100000000},
      {"wide, negative bounds", -3000000000, 3000000000},
      {"full 64 bits", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
  });
  ExpectSameIntsOnBothEngines<std::uint64_t>({
      {"small, 64-bit type", 0u, 99u},
      {"full 64 bits", 0u, std::numeric_limits<std::uint64_t>::max()},
  });
}

template <typename Real>
struct RealRange {
  const char* name;
  Real low, high;
};

template <typename Real>
void ExpectSameReals(std::initializer_list<RealRange<Real>> ranges) {
  for (const RealRange<Real>& range : ranges)
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
      CountingEngine ours{std::mt19937(seed)}, theirs{std::mt19937(seed)};
      std::uniform_real_distribution<Real> standard(range.low, range.high);
      for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(UniformReal(ours, range.low, range.high), standard(theirs))
            << range.name << ", seed " << seed << ", draw " << i;
      ASSERT_EQ(ours.inner, theirs.inner) << range.name << ", seed " << seed;
    }
}

TEST(DrawsTest, UniformRealMatchesTheStandardDistribution) {
  ExpectSameReals<double>({{"unit", 0.0, 1.0}, {"shifted", -2.5, 7.25}, {"tiny", 1e-9, 2e-9}});
  ExpectSameReals<float>({{"unit", 0.0f, 1.0f}, {"symmetric", -1.0f, 1.0f}});
}

// Outputs whose sum rounds up to 1, or lies just below where it would.
TEST(DrawsTest, CanonicalAtTheTopEdgeMatchesTheStandardLibrary) {
  for (std::uint32_t value : {0u, 1u, 0xFFFFFF7Fu, 0xFFFFFF80u, 0xFFFFFBFFu, 0xFFFFFC00u, 0xFFFFFFFFu}) {
    testing::ConstantEngine ours{value}, theirs{value};
    EXPECT_EQ(Canonical<double>(ours), (std::generate_canonical<double, 53>(theirs))) << value;
    EXPECT_EQ(Canonical<float>(ours), (std::generate_canonical<float, 24>(theirs))) << value;
    EXPECT_EQ(ours.calls, theirs.calls) << value;
  }
}

TEST(DrawsTest, ShuffleMatchesTheStandardShuffle) {
  // 65535 elements are the most the library places two at a time; 65536
  // take one output each.
  for (std::size_t size : {0u, 1u, 2u, 3u, 4u, 7u, 8u, 35u, 100u, 65535u, 65536u}) {
    const std::uint32_t seeds = size > 1000 ? 3 : kSeeds;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
      CountingEngine ours{std::mt19937(seed)}, theirs{std::mt19937(seed)};
      std::vector<int> mine(size), standard(size);
      std::iota(mine.begin(), mine.end(), 0);
      std::iota(standard.begin(), standard.end(), 0);
      // Shuffled again and again, as set-up does until the ids fit.
      for (int round = 0; round < (size > 1000 ? 2 : 50); ++round) {
        Shuffle(mine.begin(), mine.end(), ours);
        std::shuffle(standard.begin(), standard.end(), theirs);
        ASSERT_EQ(mine, standard) << size << " elements, seed " << seed << ", round " << round;
      }
      ASSERT_EQ(ours.inner, theirs.inner) << size << " elements, seed " << seed;
    }
  }
}

template <std::size_t N>
void ExpectSameChoices(const char* name, const std::array<double, N>& weights) {
  const std::array<double, N> cumulative = CumulativeProbabilities(weights);
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    CountingEngine ours{std::mt19937(seed)}, theirs{std::mt19937(seed)};
    std::discrete_distribution<int> standard(weights.begin(), weights.end());
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(DiscreteChoice(ours, cumulative), static_cast<std::size_t>(standard(theirs)))
          << name << ", seed " << seed << ", draw " << i;
    ASSERT_EQ(ours.inner, theirs.inner) << name << ", seed " << seed;
  }
}

TEST(DrawsTest, DiscreteChoiceMatchesTheStandardDistribution) {
  ExpectSameChoices("tile variants", std::array{13.0, 10.0, 7.0, 4.0, 1.0});
  ExpectSameChoices("decoys", std::array{5.0, 3.0, 2.0});
  ExpectSameChoices("one weight, no draw", std::array{4.0});
  ExpectSameChoices("two equal", std::array{1.0, 1.0});
  ExpectSameChoices("zero weights between", std::array{0.0, 1.0, 0.0, 0.0, 2.0, 0.0});
  ExpectSameChoices("tenths that do not sum exactly", std::array{0.1, 0.2, 0.3, 0.4, 0.1, 0.7});
  ExpectSameChoices("far apart", std::array{1e-12, 1.0, 1e12});
}

// A draw of exactly 0.5 against cumulative probabilities 0.5, 0.8 and 1: a
// probability equal to the draw is not below it.
TEST(DrawsTest, DiscreteChoiceOnACumulativeProbabilityMatchesTheStandardLibrary) {
  constexpr std::array<double, 3> kWeights{5.0, 3.0, 2.0};
  const std::vector<std::uint32_t> half{0u, 0x80000000u};
  ScriptedEngine ours{half}, theirs{half};
  std::discrete_distribution<int> standard(kWeights.begin(), kWeights.end());
  EXPECT_EQ(DiscreteChoice(ours, CumulativeProbabilities(kWeights)), 0u);
  EXPECT_EQ(standard(theirs), 0);
}

}  // namespace
}  // namespace tarn
