#include "game/sound/sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "game/sound/sound_synth.h"
#include "library/standard_streams.h"

namespace tarn {

namespace {

// The level's last quarter, where the hiss lives.
constexpr float kHissFrom = 0.75f;
// More turns than this in one frame are heard as this many: they would
// sound as one anyway.
constexpr std::uint32_t kMostTurnsAFrame = 4;

void MixCallback(void* mixer, Uint8* stream, int bytes) {
  static_cast<SoundMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                       static_cast<std::size_t>(bytes) / sizeof(float));
}

// Standard error sent to /dev/null while it lives. The sound libraries that
// SDL tries print their own complaints there (ALSA several lines on a machine
// with no sound card); the game says why it is silent in one line of its own.
struct QuietStandardError {
  int saved = dup(STDERR_FILENO);
  QuietStandardError() {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved < 0) return;
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
};

// Starts SDL's audio (setting `started`) and opens the default output for
// `want`; 0 when there is none, with SDL's reason in SDL_GetError.
SDL_AudioDeviceID OpenDefaultOutput(const SDL_AudioSpec& want, bool& started) {
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  started = true;
  // No changes allowed: SDL converts to whatever the device takes, so the
  // mixer always makes mono floats at its own rate.
  SDL_AudioSpec have{};
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

}  // namespace

float HissLevel(float signal_loss, bool quiet) {
  if (quiet || !(signal_loss > kHissFrom)) return 0.0f;
  return std::min(1.0f, (signal_loss - kHissFrom) / (1.0f - kHissFrom));
}

Sound::~Sound() {
  // Closing waits for a callback in progress, so the mixer outlives it.
  if (device != 0) SDL_CloseAudioDevice(device);
  // The sound server's connection goes with SDL's audio: left open, its
  // library's memory would live on to the exit.
  if (audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Sound::Open() {
  muted = muted || settings.muted;
  mixer->SetMuted(muted);
  // The name the desktop's mixer lists the stream under.
  SDL_SetHint(SDL_HINT_APP_NAME, "tarn");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "tarn");
  SDL_AudioSpec want{};
  want.freq = kSoundRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kSoundBufferSamples;
  want.callback = MixCallback;
  want.userdata = mixer.get();
  if (audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // opened again: once started
  audio_started = false;
  device = OpenDefaultOutput(want, audio_started);
  if (device == 0) {
    qor::SayLine("tarn: playing without sound: %s\n", SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(device, 0);
}

void Sound::MuteThisRun() {
  muted = true;
  mixer->SetMuted(true);
}

void Sound::ToggleMute() {
  muted = !muted;
  mixer->SetMuted(muted);
  settings.muted = muted;
  SaveSoundSettingsSoon();
}

void Sound::Follow(TurnSounds& turns, bool success_open, bool failure_open, float signal_loss,
                   bool solved) {
  const TurnSounds made = turns;
  turns = TurnSounds{};
  const bool opened_success = success_open && !success_was_open;
  const bool opened_failure = failure_open && !failure_was_open;
  success_was_open = success_open;
  failure_was_open = failure_open;
  if (device == 0) return;
  if (!muted) {
    for (std::uint32_t i = 0; i < std::min(made.clockwise, kMostTurnsAFrame); ++i) {
      mixer->Post(SoundCue::kClockwiseTurn);
    }
    for (std::uint32_t i = 0; i < std::min(made.counter_clockwise, kMostTurnsAFrame); ++i) {
      mixer->Post(SoundCue::kCounterClockwiseTurn);
    }
    if (opened_success) mixer->Post(SoundCue::kSuccess);
    if (opened_failure) mixer->Post(SoundCue::kFailure);
  }
  mixer->SetHiss(HissLevel(signal_loss, solved || success_open || failure_open));
}

}  // namespace tarn
