#include "game/frame/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace tarn {

namespace {

// The display's refresh rate, 60 when it states none.
int RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 60;
}

FramePacer::Clock::duration Period(double hertz) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(
      std::chrono::duration<double>(1.0 / hertz));
}

}  // namespace

FramePacer::Clock::duration ShortestFrame(SDL_Window* window) {
  return Period(RefreshRate(window) + 1);
}

FramePacer::Clock::duration RefreshPeriod(SDL_Window* window) {
  return Period(RefreshRate(window));
}

FramePacer::Clock::duration FramePacer::PresentedPace() const {
  if (gap_count == 0) return Clock::duration::zero();
  decltype(presented_gaps) gaps = presented_gaps;
  const auto middle = gaps.begin() + static_cast<std::ptrdiff_t>(gap_count / 2);
  std::nth_element(gaps.begin(), middle, gaps.begin() + static_cast<std::ptrdiff_t>(gap_count));
  return *middle;
}

void FramePacer::AfterFrame(SDL_Window* window, bool presented) {
  if (!enabled) return;
  Clock::duration pace = ShortestFrame(window);
  if (!presented) {
    pace = PresentedPace();
    if (pace == Clock::duration::zero()) pace = RefreshPeriod(window);
  }
  const Clock::time_point previous = last_frame;
  const Clock::time_point now = Clock::now();
  const Clock::time_point earliest = last_frame + pace;
  if (now >= earliest) {
    last_frame = now;
  } else {
    std::this_thread::sleep_until(earliest);
    // Counted from when the frame was due, not from when the sleep ended, so
    // that oversleeping does not slow the average rate.
    last_frame = earliest;
  }
  // Only two presented frames in a row measure the pace the display keeps.
  if (presented && last_presented && previous != Clock::time_point{}) {
    presented_gaps[next_gap] = last_frame - previous;
    next_gap = (next_gap + 1) % presented_gaps.size();
    gap_count = std::min(gap_count + 1, presented_gaps.size());
  }
  last_presented = presented;
}

}  // namespace tarn
