#include "game/level/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>

#include "game/level/lerp.h"

namespace {

std::unique_ptr<tarn::App> MakeApp(std::uint32_t seed) {
  return std::unique_ptr<tarn::App>(new tarn::App{.seed = seed});
}

// The newest sample: the slot just above the one written next.
double Newest(const tarn::App& app) {
  return app.signal[(app.signal_index + 1) % app.signal.size()];
}

// Exact at both ends and never moving backwards as k grows, in both
// precisions, including ends of the same sign where a + k(b − a) can round
// past b.
template <typename T>
void CheckLerp(std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<T> value(T(-1000), T(1000));
  for (int i = 0; i < 2000; ++i) {
    const T a = value(engine);
    const T b = i % 2 == 0 ? value(engine) : a + value(engine) * T(1e-3);
    EXPECT_EQ(tarn::Lerp(a, b, T(0)), a);
    EXPECT_EQ(tarn::Lerp(a, b, T(1)), b);
    T previous = tarn::Lerp(a, b, T(0));
    for (T k = T(0); k <= T(1.25); k += T(1) / T(64)) {
      const T x = tarn::Lerp(a, b, k);
      if (b > a) {
        EXPECT_GE(x, previous) << a << " " << b << " " << k;
      } else {
        EXPECT_LE(x, previous) << a << " " << b << " " << k;
      }
      previous = x;
    }
  }
}

TEST(Lerp, ExactAtEndsAndMonotone) {
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    CheckLerp<float>(seed);
    CheckLerp<double>(seed);
  }
}

// An engine that hands out one fixed output.
struct FixedEngine {
  std::uint32_t value;
  std::uint32_t operator()() const { return value; }
};

TEST(Synth, NoiseValueRange) {
  const struct {
    std::uint32_t raw;
    float expected;
  } kCases[] = {
      {0u, -1.0f},
      {0x80000000u, 0.0f},
      {0xC0000000u, 0.5f},
      {0xFFFFFF00u, 1.0f - 0x1p-23f},  // largest output below the rounding edge
      {0xFFFFFF80u, 1.0f - 0x1p-23f},  // rounds to 2^32: clamped below 1
      {0xFFFFFFFFu, 1.0f - 0x1p-23f},
  };
  for (const auto& row : kCases) {
    FixedEngine engine{row.raw};
    EXPECT_EQ(tarn::NoiseValue(engine), row.expected) << std::hex << row.raw;
  }
}

TEST(Synth, CleanSineAtZeroLossWhateverTheNoise) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    auto app = MakeApp(seed);
    app->signal_loss = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
      app->play_time = 0.0173 * frame * seed;
      tarn::SynthesizeSample(*app);
      ASSERT_EQ(Newest(*app), static_cast<double>(static_cast<float>(std::sin(4.0 * app->play_time))))
          << "seed " << seed << " frame " << frame;
    }
  }
}

// With every other weight at 0 the sample at full loss is the staircase term
// alone over the normaliser: the clean wave cut to halves, five values.
TEST(Synth, StaircaseAtFullLossTakesFiveValues) {
  auto app = MakeApp(3);
  app->signal_loss = 1.0f;
  app->jitter_weight = app->harmonic_weight = app->noise_weight = 0.0f;
  app->step_weight = 1.0f;
  std::set<double> steps;
  for (int frame = 0; frame < 400; ++frame) {
    app->play_time = 0.01 * frame;
    tarn::SynthesizeSample(*app);
    const double step = Newest(*app) * 1.0001;
    const double snapped = std::round(step * 2.0) / 2.0;
    ASSERT_NEAR(step, snapped, 1e-6) << "frame " << frame;
    steps.insert(snapped);
  }
  EXPECT_EQ(steps, (std::set<double>{-1.0, -0.5, 0.0, 0.5, 1.0}));
}

TEST(Synth, FullLossDependsOnTheNoiseAndStaysInRange) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    auto a = MakeApp(seed);
    auto b = MakeApp(seed + 1000);
    a->signal_loss = b->signal_loss = 1.0f;
    a->play_time = b->play_time = 1.234;
    tarn::SynthesizeSample(*a);
    tarn::SynthesizeSample(*b);
    EXPECT_NE(Newest(*a), Newest(*b)) << "seed " << seed;
    // The normaliser is the sum of the weights, so no blend leaves [−1, 1].
    for (int frame = 0; frame < 200; ++frame) {
      a->signal_loss = static_cast<float>(frame % 21) / 20.0f;
      a->play_time += 0.05;
      tarn::SynthesizeSample(*a);
      ASSERT_LE(std::abs(Newest(*a)), 1.0);
    }
  }
}

TEST(Synth, DrawsExactlyTwoNoiseOutputsPerFrame) {
  for (float loss : {0.0f, 0.5f, 1.0f}) {
    auto app = MakeApp(11);
    app->signal_loss = loss;
    std::mt19937 expected = app->noise_rng;
    for (int frame = 0; frame < 37; ++frame) {
      app->play_time += 0.016;
      tarn::SynthesizeSample(*app);
    }
    expected.discard(2 * 37);
    EXPECT_EQ(app->noise_rng, expected) << "loss " << loss;
  }
}

TEST(Synth, RingIsWrittenBackwards) {
  auto app = MakeApp(1);
  app->signal_loss = 0.0f;
  auto write = [&](int n) {
    app->play_time = 0.001 * n;
    tarn::SynthesizeSample(*app);
    return static_cast<double>(static_cast<float>(std::sin(4.0 * app->play_time)));
  };
  const double first = write(1);
  EXPECT_EQ(app->signal_index, 1023u);
  EXPECT_EQ(app->signal[0], first);
  const double second = write(2);
  EXPECT_EQ(app->signal_index, 1022u);
  EXPECT_EQ(app->signal[1023], second);
  EXPECT_EQ(Newest(*app), second);
  for (int n = 3; n <= 1024; ++n) write(n);
  EXPECT_EQ(app->signal_index, 0u);
  EXPECT_EQ(app->signal[0], first);  // every slot written once; the first is next
  const double last = write(1025);
  EXPECT_EQ(app->signal[0], last);
  EXPECT_EQ(app->signal_index, 1023u);
}

// Samples for seed 42 at fixed times and losses, worked out apart from this
// code from the mixing rules, with float arithmetic emulated by rounding each
// operation and the C library's sinf and roundf.
TEST(Synth, GoldenSamples) {
  constexpr float kLoss[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f,
                             1.0f, 0.33f, 1.0f, 0.05f, 0.6f, 1.0f};
  constexpr double kExpected[] = {
      0x1.aed548p-1, 0x1.044324p-1,  -0x1.a3723ep-1, -0x1.0a36a4p-1,
      0x1.4e1e02p-1, 0x1.192274p-2,  0x1.c1b398p-2,  -0x1.657f7ep-2,
      -0x1.e0114ap-4, 0x1.37b544p-2, -0x1.46e7a0p-1, -0x1.1e92b2p-1,
  };
  auto app = MakeApp(42);
  for (int k = 0; k < 12; ++k) {
    app->play_time = 0.25 + 0.4 * k;
    app->signal_loss = kLoss[k];
    tarn::SynthesizeSample(*app);
    EXPECT_EQ(Newest(*app), kExpected[k]) << "frame " << k;
  }
}

}  // namespace
