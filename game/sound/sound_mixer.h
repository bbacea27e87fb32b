#pragma once
// The mixer between the game's thread and the audio device's: the game posts
// cues, the hiss's level and the mute; the device's callback mixes. Neither
// side ever waits on the other: cues pass through a single-producer,
// single-consumer ring of atomics, the rest through single atomics.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/sound/sound_cues.h"

namespace tarn {

// The loudest sample the mixer puts out, everything together: −6 dBFS.
inline constexpr float kSoundCeiling = 0.5f;
// The loudest the scope's hiss gets, at the level's last moment.
inline constexpr float kHissPeak = 0.04f;
// Samples over which a mute fades the output out (and an unmute back in), so
// that stopping a sound halfway makes no click: a millisecond and a third.
inline constexpr int kMuteFade = 64;

struct SoundMixer {
  // A clip being played: where it is and how far it has got.
  struct Voice {
    const std::vector<float>* clip = nullptr;  // nullptr: the voice is free
    std::size_t at = 0;
  };
  static constexpr std::size_t kVoices = 8;
  static constexpr std::uint32_t kQueue = 64;  // a power of two

  // The clips by cue, made before the device starts and never changed.
  std::array<std::vector<float>, kSoundCueCount> clips;

  // Written by the game's thread only.
  std::array<std::atomic<std::uint8_t>, kQueue> queue{};
  std::atomic<std::uint32_t> queue_written{0};
  // Written by the audio thread only.
  std::atomic<std::uint32_t> queue_read{0};
  // Set by the game, read by the audio thread.
  std::atomic<bool> muted{false};
  std::atomic<float> hiss_level{0.0f};  // 0 silent .. 1 loudest

  // The audio thread's own state.
  std::array<Voice, kVoices> voices{};
  float hiss_gain = 0.0f;       // follows hiss_level smoothly
  float output_gain = 1.0f;     // 1 playing, 0 muted, fading between
  std::uint32_t noise = 0x2545F491u;  // the hiss's xorshift state

  // Makes every cue's clip.
  SoundMixer();

  // Game thread: asks for `cue` to start at the next mixed buffer. False
  // when the ring is full (no device is taking cues): the cue is dropped.
  bool Post(SoundCue cue);
  // Game thread: the hiss's level, 0 (none) to 1 (loudest).
  void SetHiss(float level);
  // Game thread: silences everything, sounds in progress included, or
  // lets sound through again.
  void SetMuted(bool mute);

  // Audio thread: writes the next `count` mono samples into `out`.
  void Mix(float* out, std::size_t count);
};

}  // namespace tarn
