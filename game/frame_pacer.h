#pragma once
// Keeps the frame loop from spinning where the synchronised present does not
// hold it: no vertical sync on the machine, or a compositor that lets a
// hidden window present at once. After each present it waits out what is
// left of the display's refresh period.

#include <SDL.h>

#include <chrono>

namespace tarn {

struct FramePacer {
  using Clock = std::chrono::steady_clock;

  bool enabled = true;
  Clock::time_point last_frame{};  // when the previous frame's present (and wait) ended

  // Waits until one refresh period of the window's display has passed since
  // the previous frame; returns at once when that time is already past.
  void AfterPresent(SDL_Window* window);
};

// The shortest time between two frames on the window's display: the refresh
// period of one frame a second more than its rate (60 Hz when unknown), so a
// rate that was rounded down never makes the pacer wait past a refresh.
FramePacer::Clock::duration ShortestFrame(SDL_Window* window);

}  // namespace tarn
