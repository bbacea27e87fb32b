#pragma once
// The game's sounds, synthesised in code when the game starts: pure
// functions from a cue to its samples, mono at kSoundRate, with no state.

#include <vector>

#include "game/sound/sound_cues.h"

namespace tarn {

// Samples per second of every clip and of the stream the game plays.
inline constexpr int kSoundRate = 48000;
// The loudest sample of each clip. Every clip together with the hiss at its
// loudest stays under the mixer's ceiling of one half (−6 dBFS).
inline constexpr float kTurnPeak = 0.2f;
inline constexpr float kOutcomePeak = 0.25f;

// The samples of `cue`: short, starting and ending at exactly zero, their
// loudest sample at the cue's peak.
std::vector<float> SynthesizeCue(SoundCue cue);

}  // namespace tarn
