#include "game/frame_pacer.h"

#include <thread>

namespace tarn {

FramePacer::Clock::duration ShortestFrame(SDL_Window* window) {
  int hertz = 60;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    hertz = mode.refresh_rate;
  }
  return std::chrono::duration_cast<FramePacer::Clock::duration>(
      std::chrono::duration<double>(1.0 / (hertz + 1)));
}

void FramePacer::AfterPresent(SDL_Window* window) {
  if (!enabled) return;
  const Clock::time_point now = Clock::now();
  const Clock::time_point earliest = last_frame + ShortestFrame(window);
  if (now >= earliest) {
    last_frame = now;
    return;
  }
  std::this_thread::sleep_until(earliest);
  // Counted from when the frame was due, not from when the sleep ended, so
  // that oversleeping does not slow the average rate.
  last_frame = earliest;
}

}  // namespace tarn
