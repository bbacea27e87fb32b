// The level clock, the outcome windows and the level flow, through the frame
// step with a clock the test controls. The windows' buttons are pressed
// through the GUI's own input, never by calling the handlers.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/engine.h"
#include "game/level/level_config.h"
#include "game/level/synth.h"
#include "tests/game/play_fixture.h"
#include "tests/support/pixels.h"

namespace {

using tarn::Pos;
using tarn::testing::PressWindowButton;
using tarn::testing::PushButton;
using tarn::testing::PushKey;
using tarn::testing::PushMotion;
using tarn::testing::StepFrame;
using tarn::testing::WindowShown;

struct ClockFlow : ::testing::Test {
  void SetUp() override {
    tarn::testing::PrepareEngine(engine);
  }

  // Makes the current board unsolved with the pair on row 2 and steps a frame.
  void StartPlaying() {
    tarn::testing::SetPatternBoard(*app, 5, 5);
    StepFrame(engine, *app, 16);
  }

  tarn::Engine engine{"tarn", 1280, 720};
  std::unique_ptr<tarn::App> app = tarn::testing::MakeLevel0App(9);
};

// The start-up value of signal_loss feeds the very first sample; the
// fraction computed later in that frame feeds the second.
TEST_F(ClockFlow, FirstFrameSamplesWithTheStartUpLoss) {
  auto twin = tarn::testing::MakeLevel0App(9);
  tarn::testing::SetPatternBoard(*app, 5, 5);
  StepFrame(engine, *app, 500);
  twin->play_time = 0.5;
  ASSERT_EQ(twin->signal_loss, 0.1f);
  tarn::SynthesizeSample(*twin);
  EXPECT_EQ(app->signal[0], twin->signal[0]);
  EXPECT_EQ(app->signal_index, 1023u);
  EXPECT_FLOAT_EQ(app->signal_loss, static_cast<float>(0.5 / 60.0));
}

TEST_F(ClockFlow, ExactlyZeroLeftIsNoFailure) {
  StartPlaying();
  app->time_left = 0.016;
  StepFrame(engine, *app, 16);
  EXPECT_EQ(app->time_left, 0.0);
  EXPECT_FALSE(WindowShown("Failure"));
  EXPECT_EQ(app->signal_loss, 1.0f);
  StepFrame(engine, *app, 16);
  EXPECT_LT(app->time_left, 0.0);
  EXPECT_TRUE(WindowShown("Failure"));
  EXPECT_EQ(app->signal_loss, 1.0f);  // at most 1, however far below 0
}

TEST_F(ClockFlow, OneSecondLeftAndATwoSecondFrameFails) {
  StartPlaying();
  app->time_left = 1.0;
  StepFrame(engine, *app, 2000);
  EXPECT_EQ(app->time_left, -1.0);
  EXPECT_TRUE(WindowShown("Failure"));
  EXPECT_FALSE(WindowShown("Success"));
  // It cannot be dismissed but by its button: it stays, the clock runs on.
  for (int i = 0; i < 5; ++i) StepFrame(engine, *app, 100);
  EXPECT_TRUE(WindowShown("Failure"));
  EXPECT_DOUBLE_EQ(app->time_left, -1.5);
}

TEST_F(ClockFlow, TryAgainKeepsTheLevelWithANewBoardAndAFullClock) {
  app->level = 1;
  app->LoadLevel(1);
  StartPlaying();
  const std::vector<std::uint8_t> old_cells = app->board.cells;
  app->time_left = 0.01;
  StepFrame(engine, *app, 16);
  ASSERT_TRUE(WindowShown("Failure"));
  StepFrame(engine, *app, 16);  // the window has its size from its second frame on

  ASSERT_TRUE(PressWindowButton(engine, *app, "Failure"));
  EXPECT_EQ(app->level, 1u);
  EXPECT_EQ(app->time_left, 180.0);  // set in the frame's last step, after the clock ran
  EXPECT_NE(app->board.cells, old_cells);
  EXPECT_EQ(app->board.width, 5);

  StepFrame(engine, *app, 30);
  EXPECT_FALSE(WindowShown("Failure"));
  EXPECT_DOUBLE_EQ(app->time_left, 180.0 - 0.03);
  EXPECT_FLOAT_EQ(app->signal_loss, static_cast<float>(0.03 / 180.0));
}

TEST_F(ClockFlow, SolvedBoardFreezesTheClockAndOpensSuccess) {
  tarn::testing::SetStraightBoard(*app, 5, 5);
  app->time_left = 42.0;
  StepFrame(engine, *app, 16);
  EXPECT_TRUE(WindowShown("Success"));
  EXPECT_FALSE(WindowShown("Failure"));
  const float loss = app->signal_loss;
  for (int i = 0; i < 10; ++i) StepFrame(engine, *app, 1000);
  EXPECT_EQ(app->time_left, 42.0);
  EXPECT_EQ(app->signal_loss, loss);
  EXPECT_TRUE(WindowShown("Success"));
}

// The turn is handled in the event pump, before the clock of the same frame.
TEST_F(ClockFlow, SolvingTurnStopsTheClockInItsOwnFrame) {
  tarn::testing::SetStraightBoard(*app, 5, 5, Pos{3, 2});
  app->time_left = 30.0;
  StepFrame(engine, *app, 16);
  ASSERT_FALSE(WindowShown("Success"));
  PushMotion(750, 300);  // cell (3, 2): px 141, py 81
  StepFrame(engine, *app, 16);
  ASSERT_EQ(app->cursor, (Pos{3, 2}));
  const double before = app->time_left;
  PushButton(SDL_BUTTON_LEFT, 750, 300);
  StepFrame(engine, *app, 16);
  EXPECT_EQ(app->time_left, before);
  EXPECT_TRUE(app->board.Solved());
  EXPECT_TRUE(WindowShown("Success"));
}

TEST_F(ClockFlow, NextLevelMovesOnThroughTheGui) {
  tarn::testing::SetStraightBoard(*app, 5, 5);
  StepFrame(engine, *app, 16);
  StepFrame(engine, *app, 16);
  ASSERT_TRUE(PressWindowButton(engine, *app, "Success"));
  EXPECT_EQ(app->level, 1u);
  EXPECT_EQ(app->time_left, 180.0);
  EXPECT_EQ(app->board.width, 5);
}

// Past the sixth level there is no row to set up: the index rises on every
// press, the window comes back in the next frame, and the signal keeps the
// loss it had when the last level was won.
TEST_F(ClockFlow, AfterTheSixthLevelTheGameIsFinished) {
  app->level = 5;
  app->LoadLevel(5);
  tarn::testing::SetStraightBoard(*app, 23, 15);
  app->time_left = 450.0;
  StepFrame(engine, *app, 16);
  StepFrame(engine, *app, 16);
  const float won_loss = app->signal_loss;
  EXPECT_FLOAT_EQ(won_loss, 0.5f);
  const std::vector<std::uint8_t> cells = app->board.cells;

  ASSERT_TRUE(PressWindowButton(engine, *app, "Success"));
  EXPECT_EQ(app->level, 6u);
  EXPECT_EQ(app->board.cells, cells);
  EXPECT_EQ(app->time_left, 450.0);
  StepFrame(engine, *app, 16);
  EXPECT_TRUE(WindowShown("Success"));
  EXPECT_EQ(app->signal_loss, won_loss);

  StepFrame(engine, *app, 16);
  ASSERT_TRUE(PressWindowButton(engine, *app, "Success"));
  EXPECT_EQ(app->level, 7u);
  for (int i = 0; i < 3; ++i) StepFrame(engine, *app, 16);
  EXPECT_TRUE(WindowShown("Success"));
  EXPECT_EQ(app->signal_loss, won_loss);
  EXPECT_EQ(app->board.cells, cells);
}

}  // namespace

namespace {

// True when no channel of the two 0xRRGGBBAA colours differs by more than 8.
bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int difference =
        static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255);
    if (difference > 8 || difference < -8) return false;
  }
  return true;
}

// Return, keypad Enter and space press the open window's button, through the
// event pump as the player's keys arrive, with no pointer at all. Every other
// key, and a held key's repeat, leaves the window up and the board as it is.
TEST_F(ClockFlow, KeysPressTheOutcomeWindowsButton) {
  for (const SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) {
    const std::string name = SDL_GetKeyName(key);
    StartPlaying();
    app->cursor = Pos{2, 2};
    app->time_left = 0.001;
    StepFrame(engine, *app, 16);
    ASSERT_TRUE(WindowShown("Failure")) << name;
    const std::vector<std::uint8_t> cells = app->board.cells;
    for (const SDL_Keycode other : {SDLK_ESCAPE, SDLK_TAB, SDLK_d, SDLK_UP, SDLK_RETURN2}) {
      PushKey(other, false);
    }
    PushKey(key, true);
    StepFrame(engine, *app, 16);
    StepFrame(engine, *app, 16);
    EXPECT_TRUE(WindowShown("Failure")) << name;
    // A press counts once the player has had time to see the window.
    StepFrame(engine, *app, tarn::kOutcomeReactionMs);
    EXPECT_EQ(app->cursor, (Pos{2, 2})) << name;
    EXPECT_EQ(app->board.cells, cells) << name;

    PushKey(key, false);
    StepFrame(engine, *app, 16);
    EXPECT_EQ(app->time_left, tarn::kLevelConfig[app->level].seconds)
        << name << ": the level set up again";
    EXPECT_NE(app->board.cells, cells) << name;
    EXPECT_EQ(app->cursor, (Pos{2, 2})) << name << ": the key did not reach the board";
    StepFrame(engine, *app, 16);
    EXPECT_FALSE(WindowShown("Failure")) << name;

    const std::uint64_t level = app->level;
    tarn::testing::SetStraightBoard(*app, 5, 5);
    StepFrame(engine, *app, 16);
    StepFrame(engine, *app, 16);
    ASSERT_TRUE(WindowShown("Success")) << name;
    StepFrame(engine, *app, tarn::kOutcomeReactionMs);
    PushKey(key, false);
    StepFrame(engine, *app, 16);
    EXPECT_EQ(app->level, level + 1) << name;
    StepFrame(engine, *app, 16);
    EXPECT_FALSE(WindowShown("Success")) << name;
  }
}

// Which sides of the open window's button carry the focus frame: a frame in
// the navigation highlight colour around it, in the window's padding.
struct FocusSides {
  int framed = 0;    // sides with the frame
  int unframed = 0;  // sides without a pixel of it
};

FocusSides FocusFrameAround(tarn::Engine& engine, const char* window_name, const char* label) {
  const ImGuiWindow* window = ImGui::FindWindowByName(window_name);
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 size = ImGui::CalcTextSize(label);
  const int left = static_cast<int>(window->Pos.x + style.WindowPadding.x);
  const int bottom = static_cast<int>(window->Pos.y + window->Size.y - style.WindowPadding.y);
  const int right = left + static_cast<int>(size.x + 2.0f * style.FramePadding.x);
  const int top = bottom - static_cast<int>(size.y + 2.0f * style.FramePadding.y);
  const qor::test::Pixels pixels = qor::test::ReadPixels(
      engine.graphics.renderer, {left - 8, top - 8, right - left + 16, bottom - top + 16});
  const ImVec4 colour = style.Colors[ImGuiCol_NavHighlight];
  const auto channel = [](float value) {
    return static_cast<std::uint32_t>(value * 255.0f + 0.5f);
  };
  const std::uint32_t expected =
      channel(colour.x) << 24 | channel(colour.y) << 16 | channel(colour.z) << 8 | 0xFF;
  const int middle_x = (left + right) / 2;
  const int middle_y = (top + bottom) / 2;
  const struct {
    int x, y, dx, dy;  // the button's edge, and the way out
  } kSides[] = {{left, middle_y, -1, 0},
                {right, middle_y, 1, 0},
                {middle_x, top, 0, -1},
                {middle_x, bottom, 0, 1}};
  FocusSides sides;
  for (const auto& side : kSides) {
    int lit = 0;
    for (int out = 1; out <= 6; ++out) {
      if (Near(pixels.At(side.x + out * side.dx, side.y + out * side.dy), expected)) ++lit;
    }
    // Two pixels thick (three with its smoothed edges), a few pixels out.
    if (lit >= 2) ++sides.framed;
    if (lit == 0) ++sides.unframed;
  }
  return sides;
}

// A player on the keys sees which button Return presses from the window's
// first visible frame; a player on the mouse sees the window as the GUI
// draws it. The last press, a key or a mouse button, decides, also while
// the window is up.
TEST_F(ClockFlow, TheOutcomeWindowsButtonShowsItsFocusToAPlayerOnTheKeys) {
  const struct {
    const char* window;
    const char* label;
    bool keys_before;  // a key, else a mouse button, pressed before it opens
  } kRows[] = {{"Failure", "Try Again", false},
               {"Success", "Next level", true},
               {"Failure", "Try Again", true},
               {"Success", "Next level", false}};
  for (const auto& row : kRows) {
    const std::string name = std::string(row.window) + (row.keys_before ? ", keys" : ", mouse");
    StartPlaying();
    // Neither turns anything: tab is no key of the board's, and the middle
    // button no button of its.
    if (row.keys_before) {
      PushKey(SDLK_TAB, false);
    } else {
      PushButton(SDL_BUTTON_MIDDLE, 0, 0);
    }
    StepFrame(engine, *app, 16);
    if (std::string(row.window) == "Failure") {
      app->time_left = -1.0;
    } else {
      tarn::testing::SetStraightBoard(*app, 5, 5);
    }
    StepFrame(engine, *app, 16);  // opens the window, still unsized
    StepFrame(engine, *app, 16);  // first shown
    ASSERT_TRUE(WindowShown(row.window)) << name;
    FocusSides sides = FocusFrameAround(engine, row.window, row.label);
    EXPECT_EQ(row.keys_before ? sides.framed : sides.unframed, 4) << name << ", first frame";

    // The other kind of press while the window is up turns the frame over.
    if (row.keys_before) {
      PushButton(SDL_BUTTON_MIDDLE, 0, 0);
    } else {
      PushKey(SDLK_TAB, false);
    }
    StepFrame(engine, *app, 16);
    ASSERT_TRUE(WindowShown(row.window)) << name;
    sides = FocusFrameAround(engine, row.window, row.label);
    EXPECT_EQ(row.keys_before ? sides.unframed : sides.framed, 4)
        << name << ", after the other press";

    // Gone with its window.
    StepFrame(engine, *app, tarn::kOutcomeReactionMs);
    PushKey(SDLK_RETURN, false);
    StepFrame(engine, *app, 16);
    StepFrame(engine, *app, 16);
    EXPECT_FALSE(WindowShown(row.window)) << name;
  }
}

}  // namespace
