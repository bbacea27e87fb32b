#include "game/level/synth.h"

#include <cmath>
#include <cstdint>

#include "game/level/lerp.h"

namespace tarn {

namespace {

// The harmonic mix's constants are single-precision values used in double.
constexpr double kHarmonicFreq1 = static_cast<double>(13.1f);
constexpr double kHarmonicGain1 = static_cast<double>(0.7f);
constexpr double kHarmonicFreq2 = static_cast<double>(29.7f);
constexpr double kHarmonicGain2 = static_cast<double>(0.3f);

}  // namespace

void SynthesizeSample(App& app) {
  const double t = app.play_time;
  const float z = app.signal_loss;

  // Jittered sine: the time axis shaken by up to a second as z grows.
  const float u1 = NoiseValue(app.noise_rng);
  const double jt = Lerp(t, t + static_cast<double>(u1), static_cast<double>(z));
  const float jitter = std::sin(4.0f * static_cast<float>(jt)) * app.jitter_weight;

  // Clean wave and a richer harmonic wave built on it.
  const auto c0 = static_cast<float>(std::sin(4.0 * t));
  const auto harmonic = static_cast<float>(
      (std::sin(kHarmonicFreq1 * t) * kHarmonicGain1 + static_cast<double>(c0) +
       std::sin(kHarmonicFreq2 * t) * kHarmonicGain2) *
      0.5);
  const float p = Lerp(c0, harmonic, z) * app.harmonic_weight + jitter;

  // The clean wave cut to steps of 1/q: fine at z = 0, five steps at z = 1.
  const float q = Lerp(100.0f, 2.0f, z);
  const float stepped = std::round(c0 * q) / q * app.step_weight + p;

  const float u2 = NoiseValue(app.noise_rng);
  const float noise = Lerp(c0, u2, z) * app.noise_weight;

  const double norm = static_cast<double>(((app.harmonic_weight + app.jitter_weight) +
                                           app.step_weight) +
                                          app.noise_weight) +
                      0.0001;
  const auto mixed = static_cast<float>(static_cast<double>(stepped + noise) / norm);
  const float sample = Lerp(c0, mixed, z);

  // The ring is written backwards, so the newest sample sits just above the
  // slot written next.
  app.signal[static_cast<std::size_t>(app.signal_index)] = static_cast<double>(sample);
  app.signal_index = app.signal_index == 0 ? app.signal.size() - 1 : app.signal_index - 1;
}

}  // namespace tarn
