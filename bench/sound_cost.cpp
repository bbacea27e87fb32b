// Sound cost: the CPU time of a frame at rest with the sound device open and
// playing (silence: nothing is heard at rest), against the same game muted
// and with no sound device at all, measured in turns in one run.
//
// A frame's figure is the game thread's CPU time per frame, run at full
// speed, plus the CPU time every other thread (the audio device's mixer
// above all) used per sixtieth of a second of wall time: the share of a
// frame at 60 Hz, since the device runs at its own pace, not the frames'.
//
// Usage: sound_cost [frames per sample] [samples]
// The audio driver is SDL's choice (SDL_AUDIODRIVER): bench/sound_cost.sh
// runs it against a private PulseAudio server.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/figures.h"
#include "game/frame/engine.h"
#include "game/level/app.h"

namespace {

using tarn::bench::CpuSeconds;
using tarn::bench::Median;

std::uint64_t frame_ticks = 0;
std::uint64_t SteadyTicks() { return frame_ticks += 16; }

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One sample: microseconds of CPU per 60 Hz frame, as described above.
double FrameMicroseconds(tarn::Engine& engine, tarn::App& app, int frames) {
  const double wall = Seconds(CLOCK_MONOTONIC);
  const double process = CpuSeconds();
  const double thread = Seconds(CLOCK_THREAD_CPUTIME_ID);
  for (int f = 0; f < frames; ++f) engine.Step(app);
  const double game_thread = Seconds(CLOCK_THREAD_CPUTIME_ID) - thread;
  const double others = (CpuSeconds() - process) - game_thread;
  const double elapsed = Seconds(CLOCK_MONOTONIC) - wall;
  return (game_thread / frames + others / elapsed / 60.0) * 1e6;
}

// The CPU every thread uses while the game's thread sleeps for `seconds`:
// what the audio device's threads cost alone, in microseconds per sixtieth
// of a second.
double IdleMicrosecondsPerSixtieth(double seconds) {
  const double wall = Seconds(CLOCK_MONOTONIC);
  const double process = CpuSeconds();
  SDL_Delay(static_cast<Uint32>(seconds * 1000));
  return (CpuSeconds() - process) / (Seconds(CLOCK_MONOTONIC) - wall) / 60.0 * 1e6;
}

// Keeps a level at rest in its first minutes: a fresh clock, so no hiss.
void Rest(tarn::App& app) { app.LoadLevel(0); }

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  const int samples = argc > 2 ? std::atoi(argv[2]) : 9;
  setenv("SDL_VIDEODRIVER", "dummy", 0);

  tarn::Engine engine("tarn", 1280, 720);
  engine.tick_source = SteadyTicks;
  engine.pacer.enabled = false;
  engine.gui_settings.KeepNoFile();
  if (engine.sound.device == 0) {
    std::printf("no sound device could be opened (%s): nothing to compare\n",
                SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "no driver");
    std::printf("SUMMARY|frame at rest with sound|--mute|n/a|<= 1.02|no device\n");
    return 0;
  }
  std::unique_ptr<tarn::App> app(new tarn::App{.seed = 12345});
  app->renderer.Regenerate(app->rng);
  Rest(*app);
  for (int f = 0; f < 60; ++f) engine.Step(*app);  // warm up

  std::vector<double> playing, muted, no_device, idle_open, idle_closed;
  for (int s = 0; s < samples; ++s) {
    // In turns, so that a change in the machine's load falls on all three.
    Rest(*app);
    engine.sound.mixer->SetMuted(false);
    engine.sound.muted = false;
    playing.push_back(FrameMicroseconds(engine, *app, frames));
    idle_open.push_back(IdleMicrosecondsPerSixtieth(0.5));
    Rest(*app);
    engine.sound.MuteThisRun();
    muted.push_back(FrameMicroseconds(engine, *app, frames));
    // No device: closed, as when none could be opened, then opened again.
    SDL_CloseAudioDevice(engine.sound.device);
    engine.sound.device = 0;
    Rest(*app);
    no_device.push_back(FrameMicroseconds(engine, *app, frames));
    idle_closed.push_back(IdleMicrosecondsPerSixtieth(0.5));
    engine.sound.muted = false;
    engine.sound.Open();
    if (engine.sound.device == 0) return 1;
  }
  const double m_playing = Median(playing), m_muted = Median(muted),
               m_none = Median(no_device);
  std::printf("audio driver: %s\n", SDL_GetCurrentAudioDriver());
  std::printf("%-30s %14s %8s\n", "frame at rest, level 0", "CPU us/frame", "ratio");
  std::printf("%-30s %14.1f %8.3f\n", "no sound device", m_none, 1.0);
  std::printf("%-30s %14.1f %8.3f\n", "--mute", m_muted, m_muted / m_none);
  std::printf("%-30s %14.1f %8.3f\n", "sound on", m_playing, m_playing / m_none);
  std::printf("%-30s %14.1f\n", "idle, device open (us/60 Hz)", Median(idle_open));
  std::printf("%-30s %14.1f\n", "idle, no device (us/60 Hz)", Median(idle_closed));
  std::printf("(median of %d samples of %d frames each, taken in turns; software renderer)\n",
              samples, frames);
  const double ratio = m_playing / m_muted;
  std::printf("SUMMARY|frame at rest with sound (%s)|--mute|%.3f|<= 1.02|%s\n",
              SDL_GetCurrentAudioDriver(), ratio, ratio <= 1.02 ? "yes" : "no");
  const double ratio_none = m_playing / m_none;
  std::printf("SUMMARY|frame at rest with sound (%s)|no sound device|%.3f|<= 1.02|%s\n",
              SDL_GetCurrentAudioDriver(), ratio_none, ratio_none <= 1.02 ? "yes" : "no");
  return 0;
}
