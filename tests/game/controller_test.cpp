// Play with a game controller through the frame step: SDL's virtual
// joystick of the game-controller type stands for a pad, which SDL gives its
// standard mapping, so its buttons and axes reach the game as a real pad's do,
// through SDL's controller events.
#include "game/controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "tests/game/play_fixture.h"

namespace {

using tarn::Pos;
using tarn::testing::StepFrame;
using tarn::testing::WindowShown;

// A pad plugged in for as long as it lives (or until Unplug). Its state is
// set on SDL's side and reaches the game with the next frame's events.
struct VirtualPad {
  SDL_Joystick* joystick = nullptr;

  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick = SDL_JoystickOpen(index);
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void Set(SDL_GameControllerButton button, bool down) const {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, int value) const {
    SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value));
  }
  // The left stick; the axes change in this order.
  void Stick(int x, int y) const {
    Axis(SDL_CONTROLLER_AXIS_LEFTX, x);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, y);
  }
  // Pulls the pad out: SDL finds it by its place in the device list, which
  // shifts as other pads come and go.
  void Unplug() {
    if (joystick == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
  }
};

std::uint8_t Clockwise(std::uint8_t mask) {
  return static_cast<std::uint8_t>(((mask << 1) | (mask >> 3)) & 15);
}

struct ControllerPlay : ::testing::Test {
  void SetUp() override {
    // SDL holds a pad's events back while none of the program's windows has
    // the keyboard focus, which no window has under the dummy driver.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    tarn::testing::PrepareEngine(engine);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    app->time_left = 1000.0;
  }

  void TearDown() override { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }

  // Plugs a pad in and steps the frame that opens it.
  std::unique_ptr<VirtualPad> PlugIn() {
    auto pad = std::make_unique<VirtualPad>();
    EXPECT_NE(pad->joystick, nullptr) << SDL_GetError();
    Frame();
    return pad;
  }

  void Frame(std::uint64_t ms = 16) { StepFrame(engine, *app, ms); }

  // Presses and releases a button in two frames.
  void Click(const VirtualPad& pad, SDL_GameControllerButton button) {
    pad.Set(button, true);
    Frame();
    pad.Set(button, false);
    Frame();
  }

  tarn::Engine engine{"tarn", 1280, 720};
  std::unique_ptr<tarn::App> app = tarn::testing::MakeLevel0App(5);
};

TEST_F(ControllerPlay, PluggedInPadsAreOpenedAndPulledOutOnesClosed) {
  auto first = PlugIn();
  auto second = PlugIn();
  EXPECT_EQ(engine.controllers.open.size(), 2u);
  first->Unplug();
  Frame();
  ASSERT_EQ(engine.controllers.open.size(), 1u);
  EXPECT_EQ(engine.controllers.open[0].id, SDL_JoystickInstanceID(second->joystick));
  second->Unplug();
  Frame();
  EXPECT_TRUE(engine.controllers.open.empty());
}

// The D-pad and the stick follow the arrow keys' rule: the first step from
// no cursor goes to the top-left cell, and nothing is clamped.
TEST_F(ControllerPlay, DpadAndStickMoveTheCursorLikeTheArrowKeys) {
  const struct {
    const char* what;
    Pos start;
    SDL_GameControllerButton button;  // SDL_CONTROLLER_BUTTON_INVALID: the stick
    int x, y;
    Pos end;
  } kCases[] = {
      {"up", {2, 2}, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, {2, 1}},
      {"down", {2, 2}, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, {2, 3}},
      {"left", {2, 2}, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, {1, 2}},
      {"right", {2, 2}, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, {3, 2}},
      {"no cursor, up", {-1, -1}, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, {0, 0}},
      {"no cursor, left", {-1, -1}, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, {0, 0}},
      {"off the right edge", {4, 2}, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, {5, 2}},
      {"off the top", {0, 0}, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, {0, -1}},
      {"stick right", {2, 2}, SDL_CONTROLLER_BUTTON_INVALID, 32767, 0, {3, 2}},
      {"stick left", {2, 2}, SDL_CONTROLLER_BUTTON_INVALID, -32768, 0, {1, 2}},
      {"stick down", {2, 2}, SDL_CONTROLLER_BUTTON_INVALID, 0, 20000, {2, 3}},
      {"stick up, the larger axis", {2, 2}, SDL_CONTROLLER_BUTTON_INVALID, 20000, -25000, {2, 1}},
      {"stick just past the dead zone",
       {2, 2},
       SDL_CONTROLLER_BUTTON_INVALID,
       tarn::kStickDeadZone + 1,
       0,
       {3, 2}},
      {"stick at the dead zone",
       {2, 2},
       SDL_CONTROLLER_BUTTON_INVALID,
       tarn::kStickDeadZone,
       -tarn::kStickDeadZone,
       {2, 2}},
      {"no cursor, stick", {-1, -1}, SDL_CONTROLLER_BUTTON_INVALID, -30000, 0, {0, 0}},
      {"stick off the bottom", {1, 4}, SDL_CONTROLLER_BUTTON_INVALID, 0, 32767, {1, 5}},
  };
  const std::vector<std::uint8_t> cells = app->board.cells;
  auto pad = PlugIn();
  for (const auto& row : kCases) {
    app->cursor = row.start;
    if (row.button != SDL_CONTROLLER_BUTTON_INVALID) {
      Click(*pad, row.button);
    } else {
      pad->Stick(row.x, row.y);
      Frame();
      pad->Stick(0, 0);
      Frame();
    }
    EXPECT_EQ(app->cursor, row.end) << row.what;
  }
  EXPECT_EQ(app->board.cells, cells);
}

// Held, a direction steps again after the first delay, then at the repeat
// interval, one step a frame at most; letting go, or the stick coming back
// inside the dead zone, stops it.
TEST_F(ControllerPlay, AHeldDirectionRepeatsLikeAHeldKey) {
  auto pad = PlugIn();
  for (const bool stick : {false, true}) {
    const std::string what = stick ? "stick" : "D-pad";
    app->cursor = Pos{0, 0};
    if (stick) {
      pad->Stick(30000, 5000);
    } else {
      pad->Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    }
    Frame();
    EXPECT_EQ(app->cursor, (Pos{1, 0})) << what;
    Frame(tarn::kRepeatDelayMs - 1);
    EXPECT_EQ(app->cursor, (Pos{1, 0})) << what << ": before the first delay";
    Frame(1);
    EXPECT_EQ(app->cursor, (Pos{2, 0})) << what << ": at the first delay";
    Frame(tarn::kRepeatIntervalMs);
    EXPECT_EQ(app->cursor, (Pos{3, 0})) << what;
    Frame(tarn::kRepeatIntervalMs / 2);
    EXPECT_EQ(app->cursor, (Pos{3, 0})) << what << ": between repeats";
    Frame(tarn::kRepeatIntervalMs / 2);
    EXPECT_EQ(app->cursor, (Pos{4, 0})) << what;
    Frame(10 * tarn::kRepeatIntervalMs);  // a stalled frame: one step, no burst
    EXPECT_EQ(app->cursor, (Pos{5, 0})) << what;
    Frame(tarn::kRepeatIntervalMs);
    EXPECT_EQ(app->cursor, (Pos{6, 0})) << what << ": not clamped";
    if (stick) {
      pad->Stick(tarn::kStickDeadZone, 0);
    } else {
      pad->Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    }
    for (int frame = 0; frame < 5; ++frame) Frame(tarn::kRepeatDelayMs);
    EXPECT_EQ(app->cursor, (Pos{6, 0})) << what << ": let go";
    EXPECT_FALSE(engine.controllers.held.held) << what;
    pad->Stick(0, 0);
    Frame();
  }

  // The stick turned another way without passing the dead zone: one step
  // that way at once, and the new direction repeats after the first delay.
  app->cursor = Pos{2, 2};
  pad->Stick(30000, 0);
  Frame();
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // a tie still points across
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Frame();
  EXPECT_EQ(app->cursor, (Pos{3, 3}));
  Frame(tarn::kRepeatDelayMs);
  EXPECT_EQ(app->cursor, (Pos{3, 4}));
}

TEST_F(ControllerPlay, FaceAndShoulderButtonsTurnTheCursorsTile) {
  const struct {
    SDL_GameControllerButton button;
    int clockwise_turns;  // 3: one turn counter-clockwise
  } kCases[] = {
      {SDL_CONTROLLER_BUTTON_A, 1},
      {SDL_CONTROLLER_BUTTON_B, 3},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 3},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1},
      {SDL_CONTROLLER_BUTTON_X, 0},
      {SDL_CONTROLLER_BUTTON_Y, 0},
      {SDL_CONTROLLER_BUTTON_START, 0},
      {SDL_CONTROLLER_BUTTON_BACK, 0},
  };
  auto pad = PlugIn();
  for (const auto& row : kCases) {
    app->cursor = Pos{3, 2};
    std::vector<std::uint8_t> expected = app->board.cells;
    std::uint8_t& cell = expected[2 * 5 + 3];
    for (int turn = 0; turn < row.clockwise_turns; ++turn) cell = Clockwise(cell);
    Click(*pad, row.button);
    EXPECT_EQ(app->board.cells, expected) << SDL_GameControllerGetStringForButton(row.button);
  }
  // Off the grid no button turns anything.
  app->cursor = Pos{-1, 2};
  const std::vector<std::uint8_t> cells = app->board.cells;
  for (const auto& row : kCases) Click(*pad, row.button);
  EXPECT_EQ(app->board.cells, cells);
}

// On an outcome window the south button or Start presses its button, and
// nothing the pad does reaches the board; a direction held when the window
// opened stops repeating.
TEST_F(ControllerPlay, SouthOrStartPressesTheOutcomeWindowsButton) {
  auto pad = PlugIn();
  for (const SDL_GameControllerButton press :
       {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START}) {
    const std::string what = SDL_GameControllerGetStringForButton(press);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    app->cursor = Pos{2, 2};
    pad->Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    app->time_left = 0.001;
    Frame();  // the cursor steps down, and the clock runs out
    ASSERT_TRUE(WindowShown("Failure")) << what;
    const std::vector<std::uint8_t> cells = app->board.cells;
    const Pos cursor = app->cursor;
    for (const SDL_GameControllerButton other :
         {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
          SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_LEFT}) {
      Click(*pad, other);
    }
    pad->Stick(30000, 0);
    Frame(tarn::kRepeatDelayMs);
    pad->Stick(0, 0);
    Frame(tarn::kRepeatDelayMs);
    EXPECT_EQ(app->cursor, cursor) << what;
    EXPECT_EQ(app->board.cells, cells) << what;
    EXPECT_TRUE(WindowShown("Failure")) << what;
    pad->Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);

    Click(*pad, press);
    EXPECT_FALSE(WindowShown("Failure")) << what;
    EXPECT_EQ(app->time_left, 60.0 - 0.016) << what << ": the level set up again";
  }

  tarn::testing::SetStraightBoard(*app, 5, 5);
  Frame();
  Frame();
  ASSERT_TRUE(WindowShown("Success"));
  Click(*pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(app->level, 1u);
  EXPECT_FALSE(WindowShown("Success"));
}

// Pads come and go while the game runs: pulling out the pad whose direction
// is held stops the repeat at once, another pad's hold is not disturbed, and
// a pad plugged in later plays at once.
TEST_F(ControllerPlay, PadsPluggedInAndPulledOutDuringAHeldDirection) {
  auto first = PlugIn();
  auto second = PlugIn();
  app->cursor = Pos{0, 0};
  first->Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Frame();
  Frame(tarn::kRepeatDelayMs);
  ASSERT_EQ(app->cursor, (Pos{2, 0}));
  first->Unplug();
  for (int frame = 0; frame < 5; ++frame) Frame(tarn::kRepeatDelayMs);
  EXPECT_EQ(app->cursor, (Pos{2, 0}));
  EXPECT_FALSE(engine.controllers.held.held);

  second->Stick(0, 30000);
  Frame();
  EXPECT_EQ(app->cursor, (Pos{2, 1}));
  auto third = PlugIn();  // during the second pad's hold
  Frame(tarn::kRepeatDelayMs);
  EXPECT_EQ(app->cursor, (Pos{2, 2}));
  third->Unplug();
  Frame(tarn::kRepeatIntervalMs);
  EXPECT_EQ(app->cursor, (Pos{2, 3}));
  second->Unplug();
  for (int frame = 0; frame < 5; ++frame) Frame(tarn::kRepeatDelayMs);
  EXPECT_EQ(app->cursor, (Pos{2, 3}));
  EXPECT_TRUE(engine.controllers.open.empty());

  auto fourth = PlugIn();
  Click(*fourth, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(app->cursor, (Pos{1, 3}));

  // SDL lets a pulled-out pad's buttons go before it says the pad is gone;
  // the hold ends on the word "gone" alone too.
  fourth->Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Frame();
  ASSERT_EQ(app->cursor, (Pos{0, 3}));
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = SDL_JoystickInstanceID(fourth->joystick);
  SDL_PushEvent(&gone);
  for (int frame = 0; frame < 5; ++frame) Frame(tarn::kRepeatDelayMs);
  EXPECT_EQ(app->cursor, (Pos{0, 3}));
  EXPECT_TRUE(engine.controllers.open.empty());
}

}  // namespace
