#pragma once
// When the player could first see the open outcome window, so that a key or
// a controller presses its button only when the press was made in answer to
// it: a press that began before the window was on the screen, or too soon
// after for anyone to have read it, was meant for the board.

#include <cstdint>

namespace tarn {

// How long after an outcome window is first drawn a key or controller press
// begins to count for it. People take about 200 ms to react to something
// they see appear; a press sooner than that was already on its way (the
// quick presses that solved the board, or a turn when the clock ran out).
// The mouse needs no such wait: the GUI asks for a press that began on the
// button, which the player had to find first.
inline constexpr std::uint64_t kOutcomeReactionMs = 250;

// Notes the first presented frame that shows an outcome window.
struct OutcomeSight {
  bool seen = false;                // the open window has been drawn
  std::uint64_t first_drawn_ms = 0; // the tick count of the frame that first showed it

  // True when a press that began at `press_ms` may press the window's
  // button. The engine times a press when its frame's event pump takes it,
  // the first the game knows of it.
  bool Answers(std::uint64_t press_ms) const {
    return seen && press_ms >= first_drawn_ms + kOutcomeReactionMs;
  }
  // After a frame's present: `drawn` when that frame showed an outcome
  // window, `open` when one is open at all. A window closed is forgotten, so
  // the next one, or the same one opened again, waits to be seen afresh.
  void AfterFrame(bool open, bool drawn, std::uint64_t now_ms) {
    if (!open) {
      seen = false;
    } else if (drawn && !seen) {
      seen = true;
      first_drawn_ms = now_ms;
    }
  }
};

}  // namespace tarn
