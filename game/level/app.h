#pragma once
// The game state record: everything about the game, held by value in main's
// frame for the whole run.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>

#include "board/board.h"
#include "game/level/level_prefetch.h"
#include "game/level/sliced_setup.h"
#include "game/sound/sound_cues.h"
#include "library/graphics.h"
#include "library/sprite_map.h"
#include "library/text.h"
#include "presentation/board_renderer.h"
#include "presentation/hud.h"

namespace tarn {

// A field that makes its record impossible to copy or move. The renderer
// refers to the App's own board, so the App must stay where it was built.
struct Pinned {
  Pinned() = default;
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;
};

// Built in place with only the seed given: App app{.seed = ...}. Every other
// field starts from its initialiser below, in declaration order.
struct App {
  std::uint32_t seed = 0;
  std::mt19937 rng{seed};              // boards and tiles
  std::mt19937 noise_rng{rng()};       // the signal's noise only
  Board board{1, 1, {}, {}, {0}};      // placeholder until level 0 is set up
  BoardRenderer renderer{board, {"pcb.png", 5, 32, 32}, {}};
  Pos cursor{-1, -1};                  // (-1, -1): no cursor
  qor::SpriteMap ui_sprites{"ui.png", 1, 1280, 128};
  qor::Text hud_font{"hugefont.png", 32, 64};
  double time_left = 0.0;              // level clock, seconds; may go negative
  std::uint64_t level = 0;             // row of kLevelConfig
  double play_time = 0.0;              // seconds since start, never reset
  float battery = 1.0f;                // 1 - play_time / 3600, set every frame
  std::array<double, kSignalSamples> signal{};
  std::uint64_t signal_index = 0;      // ring slot written next
  float signal_loss = 0.1f;            // synthesiser blend: 0 clean, 1 noise
  float jitter_weight = 0.363f;
  float harmonic_weight = 0.277f;
  float step_weight = 0.075f;
  float noise_weight = 0.738f;
  TurnSounds turn_sounds{};            // quarter turns made, heard at the frame's end
  // Set-up of the levels that can follow, done ahead on a worker thread;
  // only LoadLevel uses it.
  LevelPrefetch prefetch{};
  // On where there is no thread for the prefetch (the page): a level change
  // keeps the board as it is and starts the next one's set-up, which
  // ContinueSetUp runs in slices between frames.
  bool set_up_in_slices = false;
  std::optional<SlicedSetUp> setting_up{};  // the next board, while set up in slices
  [[no_unique_address]] Pinned pinned{};

  // Sets up row `index` of the level table on a fresh random board; an index
  // past the last row changes nothing.
  void LoadLevel(std::uint64_t index);
  // Runs the set-up in slices for about `budget` and, once its board is
  // done, installs it as LoadLevel would have; true when no set-up is left.
  bool ContinueSetUp(std::chrono::steady_clock::duration budget);
  // Draws the heads-up display at the picture's own scale.
  void DrawUI(qor::Graphics& graphics) const;
  // Called once a frame is done, on screen when the window can be seen:
  // starts the work that was held back so as not to slow that frame (the
  // boards of the levels that can follow).
  void FramePresented();
};

}  // namespace tarn
