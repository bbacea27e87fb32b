#include "game/sound/sound_mixer.h"

#include <algorithm>

#include "game/sound/sound_synth.h"

namespace tarn {

namespace {

// The hiss follows its level over about ten milliseconds, so that it swells
// and stops without a step of its own.
constexpr float kHissFollow = 1.0f / 480.0f;

}  // namespace

SoundMixer::SoundMixer() {
  for (std::size_t i = 0; i < kSoundCueCount; ++i) {
    clips[i] = SynthesizeCue(static_cast<SoundCue>(i));
  }
}

bool SoundMixer::Post(SoundCue cue) {
  const std::uint32_t written = queue_written.load(std::memory_order_relaxed);
  if (written - queue_read.load(std::memory_order_acquire) >= kQueue) return false;
  queue[written % kQueue].store(static_cast<std::uint8_t>(cue), std::memory_order_relaxed);
  queue_written.store(written + 1, std::memory_order_release);
  return true;
}

void SoundMixer::SetHiss(float level) { hiss_level.store(level, std::memory_order_relaxed); }

void SoundMixer::SetMuted(bool mute) { muted.store(mute, std::memory_order_release); }

void SoundMixer::Mix(float* out, std::size_t count) {
  const bool mute = muted.load(std::memory_order_acquire);
  // The cues posted since the last buffer start now; a muted game plays
  // none of them, not even later.
  const std::uint32_t written = queue_written.load(std::memory_order_acquire);
  std::uint32_t read = queue_read.load(std::memory_order_relaxed);
  for (; read != written; ++read) {
    if (mute) continue;
    const auto cue = queue[read % kQueue].load(std::memory_order_relaxed);
    // A free voice, or else the one nearest its end.
    Voice* voice = &voices[0];
    for (Voice& v : voices) {
      if (v.clip == nullptr) {
        voice = &v;
        break;
      }
      if (v.at > voice->at) voice = &v;
    }
    *voice = Voice{&clips[cue], 0};
  }
  queue_read.store(read, std::memory_order_release);

  const float hiss_target = std::clamp(hiss_level.load(std::memory_order_relaxed), 0.0f, 1.0f);
  const float gain_target = mute ? 0.0f : 1.0f;
  const bool silent_voices =
      std::all_of(voices.begin(), voices.end(), [](const Voice& v) { return v.clip == nullptr; });
  // Nothing playing, nothing fading: the common case at rest is a buffer of
  // zeros.
  if (silent_voices && hiss_gain == 0.0f && hiss_target == 0.0f && output_gain == gain_target) {
    std::fill(out, out + count, 0.0f);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    float sum = 0.0f;
    for (Voice& v : voices) {
      if (v.clip == nullptr) continue;
      sum += (*v.clip)[v.at];
      if (++v.at == v.clip->size()) v = Voice{};
    }
    hiss_gain += (hiss_target - hiss_gain) * kHissFollow;
    if (hiss_target == 0.0f && hiss_gain < 1e-4f) hiss_gain = 0.0f;
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    const float white = static_cast<float>(noise) * 0x1p-31f - 1.0f;
    sum += white * hiss_gain * kHissPeak;
    if (output_gain < gain_target) output_gain = std::min(gain_target, output_gain + 1.0f / kMuteFade);
    if (output_gain > gain_target) output_gain = std::max(gain_target, output_gain - 1.0f / kMuteFade);
    out[i] = std::clamp(sum * output_gain, -kSoundCeiling, kSoundCeiling);
  }
  // Faded out: what was playing is over, and the hiss starts again from
  // nothing when the sound comes back.
  if (mute && output_gain == 0.0f) {
    voices.fill(Voice{});
    hiss_gain = 0.0f;
  }
}

}  // namespace tarn
