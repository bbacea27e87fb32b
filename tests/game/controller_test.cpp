// Play with a game controller through the frame step: SDL's virtual
// joystick of the game-controller type stands for a pad, which SDL gives its
// standard mapping, so its buttons and axes reach the game as a real pad's do,
// through SDL's controller events. The keys that press an outcome window's
// button are timed here beside the pad's buttons, since both wait alike.
#include "game/input/controller.h"

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/frame/engine.h"
#include "tests/game/play_fixture.h"

namespace {

using tarn::Pos;
using tarn::testing::PushKey;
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
  Frame(tarn::kOutcomeReactionMs);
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

// True when the GUI window of this name is in the picture the last frame
// drew: among the draw lists the GUI handed to the renderer.
bool InPicture(const char* name) {
  const ImGuiWindow* window = ImGui::FindWindowByName(name);
  const ImDrawData* data = ImGui::GetDrawData();
  if (window == nullptr || data == nullptr) return false;
  for (int i = 0; i < data->CmdListsCount; ++i) {
    if (data->CmdLists[i] == window->DrawList) return true;
  }
  return false;
}

// Keys and a pad's buttons press an outcome window's button only when the
// press began some time after the window was first in the picture: a press
// from before, or too soon after for the player to have seen it, does
// nothing at all, to the window or to the board behind it.
TEST_F(ControllerPlay, OutcomeWindowsAnswerOnlyPressesMadeAfterTheyWereSeen) {
  constexpr int kBeforeDrawn = -1;  // in the frame after it opened, not yet drawn
  constexpr int kHeld = -2;         // held down since the turn before it opened
  const struct {
    const char* what;
    SDL_Keycode key;                  // SDLK_UNKNOWN: the pad's button below
    SDL_GameControllerButton button;  // SDL_CONTROLLER_BUTTON_INVALID: the key
    int after_ms;                     // after the window was first drawn
    bool presses;
  } kRows[] = {
      {"Return before it was drawn", SDLK_RETURN, SDL_CONTROLLER_BUTTON_INVALID, kBeforeDrawn,
       false},
      {"Return 100 ms after", SDLK_RETURN, SDL_CONTROLLER_BUTTON_INVALID, 100, false},
      {"keypad Enter just short", SDLK_KP_ENTER, SDL_CONTROLLER_BUTTON_INVALID,
       tarn::kOutcomeReactionMs - 1, false},
      {"keypad Enter at the time", SDLK_KP_ENTER, SDL_CONTROLLER_BUTTON_INVALID,
       tarn::kOutcomeReactionMs, true},
      {"Return 300 ms after", SDLK_RETURN, SDL_CONTROLLER_BUTTON_INVALID, 300, true},
      {"space held from the last turn", SDLK_SPACE, SDL_CONTROLLER_BUTTON_INVALID, kHeld, false},
      {"south before it was drawn", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_A, kBeforeDrawn, false},
      {"south 100 ms after", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_A, 100, false},
      {"Start 100 ms after", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_START, 100, false},
      {"south 300 ms after", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_A, 300, true},
      {"Start 300 ms after", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_START, 300, true},
      {"south held from the last turn", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_A, kHeld, false},
  };
  auto pad = PlugIn();
  const auto press = [&](const auto& row, bool repeat) {
    if (row.key != SDLK_UNKNOWN) {
      PushKey(row.key, repeat);
    } else if (!repeat) {
      pad->Set(row.button, true);
    }
  };
  const auto let_go = [&](const auto& row) {
    if (row.key == SDLK_UNKNOWN) pad->Set(row.button, false);
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    app->cursor = Pos{2, 2};
    app->time_left = 0.001;
    // The last turn: a key or a button that turns the cursor's tile, in the
    // frame whose clock runs out.
    if (row.after_ms == kHeld) press(row, false);
    Frame();
    ASSERT_TRUE(WindowShown("Failure"));
    ASSERT_FALSE(InPicture("Failure")) << "a new window is drawn once it has its size";
    const std::vector<std::uint8_t> cells = app->board.cells;
    const std::uint64_t opened_ms = tarn::testing::fake_ticks;

    if (row.after_ms == kBeforeDrawn) press(row, false);
    Frame();
    ASSERT_TRUE(InPicture("Failure"));
    const std::uint64_t drawn_ms = tarn::testing::fake_ticks;
    if (row.after_ms == kBeforeDrawn) let_go(row);
    if (row.after_ms >= 0) {
      const std::uint64_t at = drawn_ms + static_cast<std::uint64_t>(row.after_ms);
      while (tarn::testing::fake_ticks + 16 < at) Frame();
      press(row, false);
      Frame(at - tarn::testing::fake_ticks);
      let_go(row);
      Frame();
    }
    if (row.after_ms == kHeld) {
      // The held key repeats, the held button says nothing more, long after
      // the window was drawn; then both are let go.
      while (tarn::testing::fake_ticks < drawn_ms + 300) Frame();
      press(row, true);
      Frame();
      let_go(row);
      Frame();
    }

    if (row.presses) {
      EXPECT_FALSE(WindowShown("Failure"));
      EXPECT_NE(app->board.cells, cells) << "the level set up again";
    } else {
      while (tarn::testing::fake_ticks < opened_ms + 1000) Frame(100);
      EXPECT_TRUE(WindowShown("Failure"));
      EXPECT_EQ(app->board.cells, cells);
      // Pressed afresh now, the same key or button does press it.
      press(row, false);
      Frame();
      let_go(row);
      Frame();
      EXPECT_FALSE(WindowShown("Failure")) << "pressed afresh";
    }
    EXPECT_EQ(app->cursor, (Pos{2, 2})) << "nothing reached the board";
  }
}

// The stick pushed to its rim at 45 degrees, trembling by up to 300 either
// way on each axis as a resting thumb does, walks one way at the repeat's
// pace: the same frames step as with the stick pushed straight, and every
// step goes the way of the first.
TEST_F(ControllerPlay, AStickTremblingAtADiagonalKeepsItsDirection) {
  auto pad = PlugIn();
  // The cursor's place after each of 100 frames with the stick held.
  const auto walk = [&](auto stick) {
    app->cursor = Pos{0, 0};
    std::vector<Pos> places;
    for (int frame = 0; frame < 100; ++frame) {
      stick();
      Frame();
      places.push_back(app->cursor);
    }
    pad->Stick(0, 0);
    Frame();
    return places;
  };
  const std::vector<Pos> straight = walk([&] { pad->Stick(32767, 0); });
  ASSERT_GT(straight.back().x, 10);
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> tremor(-300, 300);
    const std::vector<Pos> diagonal = walk([&] {
      const int x = 23170 + tremor(rng);  // the rim at 45 degrees
      const int y = 23170 + tremor(rng);
      // SDL reports the axes one after the other, in either order.
      if (rng() % 2 == 0) {
        pad->Stick(x, y);
      } else {
        pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, y);
        pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, x);
      }
    });
    const Pos first = diagonal.front();  // from (0, 0): its one direction
    ASSERT_TRUE(first == (Pos{1, 0}) || first == (Pos{0, 1}));
    std::vector<Pos> expected;
    for (const Pos place : straight) expected.push_back(Pos{first.x * place.x, first.y * place.x});
    EXPECT_EQ(diagonal, expected);
  }
}

// Pointing one way, the stick turns only once the other axis clearly leads;
// a turn is a new direction, with its own first delay before it repeats.
TEST_F(ControllerPlay, AStickTurnsOnlyWhenTheOtherAxisClearlyLeads) {
  const struct {
    const char* what;
    int x, y;  // after pointing right
    Pos step;  // the step that follows, if any
  } kRows[] = {
      {"45 degrees", 23170, 23170, {0, 0}},
      {"50 degrees", 21000, 25000, {0, 0}},
      {"the other axis a fifth ahead", 20000, 24000, {0, 0}},
      {"55 degrees", 19000, 27000, {0, 1}},
      {"straight down", 0, 30000, {0, 1}},
      {"up, well ahead", 10000, -30000, {0, -1}},
      {"left, back through the rest", -30000, 0, {-1, 0}},
  };
  auto pad = PlugIn();
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    app->cursor = Pos{2, 2};
    pad->Stick(30000, 0);
    Frame();
    ASSERT_EQ(app->cursor, (Pos{3, 2}));
    Frame(100);
    if (row.x < 0) {  // through the dead zone
      pad->Stick(0, 0);
      Frame();
    }
    pad->Stick(row.x, row.y);
    Frame();
    const Pos turned{3 + row.step.x, 2 + row.step.y};
    EXPECT_EQ(app->cursor, turned);
    if (row.step != Pos{0, 0}) {
      Frame(tarn::kRepeatDelayMs - 1);
      EXPECT_EQ(app->cursor, turned) << "before the first delay";
      Frame(1);
      EXPECT_EQ(app->cursor, (Pos{turned.x + row.step.x, turned.y + row.step.y}));
    } else {
      Frame(tarn::kRepeatDelayMs);
      EXPECT_EQ(app->cursor, (Pos{4, 2})) << "still right, repeating";
    }
    pad->Stick(0, 0);
    Frame();
  }
}

}  // namespace
