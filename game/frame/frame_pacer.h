#pragma once
// Keeps the frame loop from spinning where the synchronised present does not
// hold it: no vertical sync on the machine, a compositor that lets a hidden
// window present at once, or no present at all while the window is
// minimised. After each frame it waits out what is left of the frame's time.

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstddef>

namespace tarn {

struct FramePacer {
  using Clock = std::chrono::steady_clock;

  bool enabled = true;
  Clock::time_point last_frame{};  // when the previous frame (and its wait) ended
  bool last_presented = false;     // whether the previous frame was presented
  // The time between the last presented frames, two after two, in a ring.
  std::array<Clock::duration, 15> presented_gaps{};
  std::size_t gap_count = 0;  // how many gaps the ring holds, up to its size
  std::size_t next_gap = 0;   // the slot written next

  // After each frame. A presented frame waits until one refresh period of the
  // window's display has passed since the previous frame. A frame that was
  // not presented waits for the pace the presented frames kept (the median of
  // the last gaps), so that everything but the picture goes on at the same
  // rate, or one whole refresh period when no frame was presented yet.
  // Returns at once when that time is already past.
  void AfterFrame(SDL_Window* window, bool presented);
  // The pace of the presented frames, or zero when none was measured.
  Clock::duration PresentedPace() const;
};

// The shortest time between two frames on the window's display: the refresh
// period of one frame a second more than its rate (60 Hz when unknown), so a
// rate that was rounded down never makes the pacer wait past a refresh.
FramePacer::Clock::duration ShortestFrame(SDL_Window* window);
// One refresh period of the window's display (60 Hz when unknown): the pace
// a synchronised present holds.
FramePacer::Clock::duration RefreshPeriod(SDL_Window* window);

}  // namespace tarn
