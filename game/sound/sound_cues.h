#pragma once
// The sounds the game plays, and the quarter turns the input made in a frame,
// which the engine hands to the sound once the frame's outcome is known.

#include <cstddef>
#include <cstdint>

namespace tarn {

// One synthesised clip each; the value is the clip's index in the mixer.
enum class SoundCue : std::uint8_t {
  kClockwiseTurn,
  kCounterClockwiseTurn,
  kSuccess,
  kFailure,
};
inline constexpr std::size_t kSoundCueCount = 4;

// Quarter turns the board made since the engine last passed them on.
struct TurnSounds {
  std::uint32_t clockwise = 0;
  std::uint32_t counter_clockwise = 0;
};

}  // namespace tarn
