#pragma once
// The game's sound: the audio device, opened through SDL with the name
// "tarn" so that the desktop's mixer shows and controls it, and what of a
// frame is heard: the board's quarter turns, the outcome windows opening,
// and the scope's hiss as the level's time runs out. Nothing is heard for a
// tile or a pair connecting: the board never tells that.

#include <SDL.h>

#include <memory>

#include "game/settings/sound_settings.h"
#include "game/sound/sound_cues.h"
#include "game/sound/sound_mixer.h"

namespace tarn {

// Samples per buffer the device is asked for: 512 at 48 kHz, about 11 ms,
// so that a sound reaches the speaker well within 50 ms of its event.
inline constexpr int kSoundBufferSamples = 512;

// The hiss's level, 0 to 1, for the fraction of the level's time used
// (`signal_loss`, what the scope's trace shows): none in the first three
// quarters, then swelling to 1 at the end; none when `quiet` (the board is
// solved or an outcome window is open).
float HissLevel(float signal_loss, bool quiet);

struct Sound {
  // Shared with the device's callback; at a fixed place for the device's life.
  std::unique_ptr<SoundMixer> mixer = std::make_unique<SoundMixer>();
  SDL_AudioDeviceID device = 0;  // 0: no device, nothing is heard
  bool audio_started = false;    // SDL's audio was started here, and is stopped here
  SoundSettings settings{};      // the remembered mute, kept in the settings file
  bool muted = false;            // this run's mute
  bool success_was_open = false; // the windows as the last frame left them
  bool failure_was_open = false;

  Sound() = default;
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Opens the default output device and starts it, muted when the settings
  // file said so. With no sound server or device the game goes on silent,
  // having said one line.
  void Open();
  // Silences this run from now on without changing what is remembered
  // (--mute).
  void MuteThisRun();
  // M: mutes or unmutes at once, and remembers it for the next start.
  void ToggleMute();
  // Passes the frame's quarter turns on (and clears them), starts the
  // outcome figure of a window that opened in this frame, and sets the
  // hiss.
  void Follow(TurnSounds& turns, bool success_open, bool failure_open, float signal_loss,
              bool solved);
};

}  // namespace tarn
