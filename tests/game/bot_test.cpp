// A bot plays the whole game through the frame step, as a player would: it
// works out each board's solution by search, turns the tiles with the pointer,
// the mouse buttons, the cursor keys and space, presses the outcome windows'
// buttons through the GUI, lets one level time out and retries it, and ends
// in the Finished state.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <memory>

#include "game/frame/engine.h"
#include "game/level/level_config.h"
#include "tests/game/play_fixture.h"
#include "tests/game/solver_fixture.h"

namespace {

using tarn::Pos;
using tarn::testing::PressWindowButton;
using tarn::testing::PushButton;
using tarn::testing::PushKey;
using tarn::testing::PushMotion;
using tarn::testing::StepFrame;
using tarn::testing::WindowShown;

struct Bot {
  tarn::Engine& engine;
  tarn::App& app;
  int turns_by_pointer = 0;
  int turns_by_keys = 0;
  Pos cursor{-1, -1};  // where the events pushed so far leave the cursor

  // Moves the pointer over the middle of cell (x, y).
  void PointAt(Pos cell) {
    const tarn::BoardFit fit = tarn::FitBoard(1280, 720, app.board.width, app.board.height);
    const float bx = fit.oxf + 32.0f * static_cast<float>(cell.x + 1) + 16.0f;
    const float by = fit.oyf + 32.0f * static_cast<float>(cell.y) + 16.0f;
    PushMotion(static_cast<int>(std::lround(bx * fit.scale)),
               static_cast<int>(std::lround(by * fit.scale)));
    cursor = cell;
  }

  // Walks the cursor to `cell` with the keys, mixing the key sets.
  void WalkTo(Pos cell) {
    Pos at = cursor;
    if (at == Pos{-1, -1}) {
      PushKey(SDLK_s);  // any movement key brings the cursor to (0, 0)
      at = Pos{0, 0};
    }
    for (; at.x < cell.x; ++at.x) PushKey(at.x % 2 == 0 ? SDLK_RIGHT : SDLK_l);
    for (; at.x > cell.x; --at.x) PushKey(at.x % 2 == 0 ? SDLK_LEFT : SDLK_a);
    for (; at.y < cell.y; ++at.y) PushKey(at.y % 2 == 0 ? SDLK_DOWN : SDLK_j);
    for (; at.y > cell.y; --at.y) PushKey(at.y % 2 == 0 ? SDLK_UP : SDLK_w);
    cursor = cell;
  }

  // Turns every cell to its solved mask, a few cells a frame, until the
  // "Success" window opens. Returns false if it never does.
  bool Solve() {
    // The GUI may claim the pointer for a frame after its window has gone
    // (it judges hovering by the last frame's windows); wait as a player
    // would until input reaches the game again.
    for (int frame = 0; frame < 5 && (frame == 0 || ImGui::GetIO().WantCaptureMouse ||
                                      ImGui::GetIO().WantCaptureKeyboard);
         ++frame) {
      StepFrame(engine, app, 16);
    }
    if (WindowShown("Success") || ImGui::GetIO().WantCaptureMouse) return false;
    const auto solution = tarn::testing::SolveByRotation(app.board);
    if (!solution) {
      ADD_FAILURE() << "no solution found for level " << app.level;
      return false;
    }
    const std::int32_t width = app.board.width;
    cursor = app.cursor;
    int cells_this_frame = 0;
    for (std::size_t i = 0; i < solution->size() && !WindowShown("Success"); ++i) {
      const int turns = tarn::testing::ClockwiseTurns(app.board.cells[i], (*solution)[i]);
      if (turns <= 0) continue;
      const Pos cell{static_cast<std::int32_t>(i) % width, static_cast<std::int32_t>(i) / width};
      if (i % 2 == 0) {
        // Left turns clockwise, right counter-clockwise.
        PointAt(cell);
        const int clicks = turns == 3 ? 1 : turns;
        for (int c = 0; c < clicks; ++c) {
          PushButton(turns == 3 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT, 0, 0);
        }
        ++turns_by_pointer;
      } else {
        // Space turns counter-clockwise: 4 - turns presses.
        WalkTo(cell);
        for (int p = 0; p < 4 - turns; ++p) PushKey(SDLK_SPACE);
        ++turns_by_keys;
      }
      if (++cells_this_frame == 8) {
        StepFrame(engine, app, 16);
        cells_this_frame = 0;
      }
    }
    StepFrame(engine, app, 16);
    return WindowShown("Success");
  }
};

TEST(Bot, PlaysAllSixLevelsThrough) {
  tarn::Engine engine{"tarn", 1280, 720};
  tarn::testing::PrepareEngine(engine);
  auto app = tarn::testing::MakeLevel0App(2024);
  Bot bot{engine, *app};
  StepFrame(engine, *app, 16);

  bool timed_out = false;
  while (app->level < tarn::kLevelConfig.size()) {
    const std::uint64_t level = app->level;
    const double seconds = tarn::kLevelConfig[level].seconds;
    SCOPED_TRACE(testing::Message() << "level " << level);
    if (level == 2 && !timed_out) {
      // Let the clock run out once and take the retry.
      StepFrame(engine, *app, static_cast<std::uint64_t>(seconds * 1000.0) + 1000);
      ASSERT_TRUE(WindowShown("Failure"));
      const std::vector<std::uint8_t> lost_board = app->board.cells;
      StepFrame(engine, *app, 16);
      ASSERT_TRUE(PressWindowButton(engine, *app, "Failure"));
      ASSERT_EQ(app->level, level);
      ASSERT_NE(app->board.cells, lost_board);
      timed_out = true;
    }
    ASSERT_TRUE(bot.Solve());
    ASSERT_TRUE(app->board.Solved());
    const double frozen = app->time_left;
    ASSERT_GT(frozen, 0.0);
    StepFrame(engine, *app, 16);
    ASSERT_EQ(app->time_left, frozen);
    ASSERT_TRUE(PressWindowButton(engine, *app, "Success"));
    ASSERT_EQ(app->level, level + 1);
    if (app->level < tarn::kLevelConfig.size()) {
      ASSERT_FALSE(app->board.Solved());
      ASSERT_EQ(app->board.width, tarn::kLevelConfig[app->level].width);
    }
  }
  // Finished: the window comes back every frame.
  StepFrame(engine, *app, 16);
  EXPECT_TRUE(WindowShown("Success"));
  EXPECT_EQ(app->level, 6u);
  EXPECT_TRUE(timed_out);
  EXPECT_GT(bot.turns_by_pointer, 0);
  EXPECT_GT(bot.turns_by_keys, 0);
}

}  // namespace
