#include "game/sound/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace tarn {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t SamplesIn(double seconds) {
  return static_cast<std::size_t>(seconds * kSoundRate);
}

// A gain that rises from 0 over `attack` seconds and falls back to exactly 0
// at the last of `length` samples over `release` seconds: a sound shaped by
// it starts and ends without a click of its own.
double Edges(std::size_t i, std::size_t length, double attack, double release) {
  const double t = static_cast<double>(i) / kSoundRate;
  const double left = static_cast<double>(length - 1 - i) / kSoundRate;
  return std::min({1.0, t / attack, left / release});
}

// Scales `samples` so that the loudest is `peak`.
std::vector<float> Normalised(const std::vector<double>& samples, float peak) {
  double loudest = 0.0;
  for (const double s : samples) loudest = std::max(loudest, std::abs(s));
  std::vector<float> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    out[i] = static_cast<float>(samples[i] / loudest * peak);
  }
  return out;
}

// A dry click: a few milliseconds of a high tone and its inharmonic partner,
// dying away fast. A lower pitch marks the counter-clockwise turn.
std::vector<float> Click(double pitch) {
  const std::size_t length = SamplesIn(0.03);
  std::vector<double> s(length);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    const double body = std::sin(kTwoPi * pitch * t) + 0.5 * std::sin(kTwoPi * pitch * 2.76 * t);
    s[i] = body * std::exp(-t / 0.005) * Edges(i, length, 0.0005, 0.004);
  }
  return Normalised(s, kTurnPeak);
}

// Three quick notes going up: the signal came through.
std::vector<float> RisingFigure() {
  constexpr double kNotes[] = {784.0, 1046.5, 1568.0};  // G5, C6, G6
  constexpr double kStep = 0.075;                       // seconds between notes
  constexpr double kRing = 0.18;                        // how long each note sounds
  const std::size_t length = SamplesIn(2 * kStep + kRing);
  std::vector<double> s(length, 0.0);
  for (std::size_t n = 0; n < 3; ++n) {
    const std::size_t start = SamplesIn(static_cast<double>(n) * kStep);
    const std::size_t note_length = std::min(SamplesIn(kRing), length - start);
    for (std::size_t i = 0; i < note_length; ++i) {
      const double t = static_cast<double>(i) / kSoundRate;
      const double tone = std::sin(kTwoPi * kNotes[n] * t) + 0.2 * std::sin(kTwoPi * 2 * kNotes[n] * t);
      s[start + i] += tone * std::exp(-t / 0.06) * Edges(i, note_length, 0.003, 0.02);
    }
  }
  return Normalised(s, kOutcomePeak);
}

// A tone that slides down two octaves, wavering and fading: the signal lost.
std::vector<float> FallingTone() {
  constexpr double kSeconds = 0.6;
  const std::size_t length = SamplesIn(kSeconds);
  std::vector<double> s(length);
  double phase = 0.0;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    const double pitch = 880.0 * std::pow(0.25, t / kSeconds);
    phase += kTwoPi * pitch / kSoundRate;
    const double waver = 0.75 + 0.25 * std::cos(kTwoPi * 11.0 * t);
    s[i] = std::sin(phase) * waver * (1.0 - 0.6 * t / kSeconds) * Edges(i, length, 0.005, 0.12);
  }
  return Normalised(s, kOutcomePeak);
}

}  // namespace

std::vector<float> SynthesizeCue(SoundCue cue) {
  switch (cue) {
    case SoundCue::kClockwiseTurn:
      return Click(2200.0);
    case SoundCue::kCounterClockwiseTurn:
      return Click(1600.0);
    case SoundCue::kSuccess:
      return RisingFigure();
    case SoundCue::kFailure:
      return FallingTone();
  }
  return {};
}

}  // namespace tarn
