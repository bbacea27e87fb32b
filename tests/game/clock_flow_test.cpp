// The level clock, the outcome windows and the level flow, through the frame
// step with a clock the test controls. The windows' buttons are pressed
// through the GUI's own input, never by calling the handlers.
#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>

#include "game/engine.h"
#include "game/level_config.h"
#include "game/synth.h"
#include "tests/game/play_fixture.h"

namespace {

using tarn::Pos;
using tarn::testing::PressWindowButton;
using tarn::testing::PushButton;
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
