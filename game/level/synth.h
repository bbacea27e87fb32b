#pragma once
// The signal synthesiser: one sample per frame into the ring, clean at the
// start of a level and closer to noise as its time runs out.

#include <cstdint>

#include "game/level/app.h"

namespace tarn {

// A noise value in [−1, 1) from one raw 32-bit output of the engine.
template <typename Engine>
float NoiseValue(Engine& engine) {
  const auto r = static_cast<std::uint32_t>(engine());  // 32 significant bits
  const float c = static_cast<float>(r) * 0x1p-32f;
  // Rounding r to float can give 2^32, i.e. c = 1: keep the value below 1.
  if (c >= 1.0f) return 0x1.fffffcp-1f;  // 1 − 2^−23
  return 2.0f * c - 1.0f;
}

// Writes one sample for the current play_time and signal_loss; draws exactly
// two outputs of noise_rng.
void SynthesizeSample(App& app);

}  // namespace tarn
