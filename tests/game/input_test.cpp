#include "game/input/input.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "game/frame/engine.h"
#include "game/level/level_config.h"
#include "tests/game/play_fixture.h"

namespace {

using tarn::Pos;
using tarn::testing::PushButton;
using tarn::testing::PushKey;
using tarn::testing::PushMotion;
using tarn::testing::StepFrame;

SDL_MouseMotionEvent Motion(int x, int y) {
  SDL_MouseMotionEvent motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.x = x;
  motion.y = y;
  return motion;
}

SDL_KeyboardEvent Key(SDL_Keycode code) {
  SDL_KeyboardEvent key{};
  key.type = SDL_KEYDOWN;
  key.keysym.sym = code;
  return key;
}

SDL_MouseButtonEvent Button(std::uint8_t button) {
  SDL_MouseButtonEvent event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button = button;
  return event;
}

tarn::BoardFit FitForLevel(std::size_t level) {
  const tarn::LevelConfig& row = tarn::kLevelConfig[level];
  return tarn::FitBoard(1280, 720, row.width, row.height);
}

// Positions in the picture's own pixels, on the picture at its own size: the
// cell is the one whose tile is drawn there. On level 0 a cell is 118.4
// pixels wide and the source column starts at 222, so the tiles start at
// 340.4, 458.8, 577.2, ... across and 0, 118.4, 236.8, ... down. The
// software renderer starts each at the pixel the edge falls in; OpenGL at
// the first pixel whose centre is past the edge (on it, across; beyond it,
// down).
TEST(PointerMapping, CellUnderThePointer) {
  constexpr bool kGpu = true;
  const struct {
    std::size_t level;  // board size from this row of the level table
    int x, y;           // pointer in the logical picture
    Pos cursor;
    bool gpu = false;  // OpenGL's rounding, not the software renderer's
  } kCases[] = {
      {0, 300, 100, {-1, 0}},  // the source column
      {0, 500, 300, {1, 2}},
      {0, 222, 0, {-1, 0}},         // the picture's first pixel
      {0, 339, 0, {-1, 0}},         // the source column's last pixel
      {0, 340, 0, {0, 0}},          // the first cell's first pixel
      {0, 458, 300, {1, 2}},        // the edge at 458.8 falls in this pixel
      {0, 458, 300, {0, 2}, kGpu},  // whose centre is short of it
      {0, 459, 300, {1, 2}, kGpu},
      {0, 500, 118, {1, 1}},  // the second row starts at 118.4
      {0, 500, 117, {1, 0}},
      {0, 500, 236, {1, 2}},  // the third at 236.8
      {0, 500, 236, {1, 1}, kGpu},
      {2, 520, 84, {2, 1}},  // level 2: the second row starts at 84.57
      {2, 520, 84, {2, 0}, kGpu},
      {0, 200, 5, {-1, 0}},    // 6 units left of the picture: truncated to the source column
      {0, 105, 5, {-2, 0}},    // 32 units left
      {0, 0, 0, {-2, 0}},      // 60 units left
      {0, 1000, 300, {5, 2}},  // the sink column
      {0, 1279, 719, {7, 6}},  // over the HUD strip, right of the picture
      {5, 300, 100, {2, 2}},   // scale 1.2333, from 118 units
      {5, 1279, 591, {27, 14}},
      // Outside the logical picture (bars around it, a drag beyond the
      // window): no cell, not even the top row that truncation would give.
      {0, 500, -1, {-1, -1}},
      {0, 500, -100, {-1, -1}},
      {0, -1, 300, {-1, -1}},
      {0, 1280, 300, {-1, -1}},
      {0, 500, 720, {-1, -1}},
      {5, 300, -5, {-1, -1}},
  };
  for (const auto& row : kCases) {
    auto app = tarn::testing::MakeLevel0App(1);
    app->cursor = Pos{3, 3};
    qor::Graphics::PictureArea picture{.width = 1280, .height = 720};
    if (row.gpu) {
      picture.across = qor::EdgeRounding::kCentreOnEdgeAfter;
      picture.down = qor::EdgeRounding::kCentreOnEdgeBefore;
    }
    tarn::OnPointerMotion(*app, FitForLevel(row.level), picture, Motion(row.x, row.y));
    EXPECT_EQ(app->cursor, row.cursor)
        << "level " << row.level << " at " << row.x << "," << row.y << (row.gpu ? ", OpenGL" : "");
  }
}

struct KeyCase {
  std::string name;
  Pos start;
  std::vector<SDL_Keycode> keys;
  Pos end;
};

// On a 5 × 5 board. The cursor is never clamped; only (-1, -1) exactly means
// "no cursor", and any movement key takes that to the top-left cell.
TEST(Keyboard, MovesTheCursor) {
  std::vector<KeyCase> cases = {
      {"up arrow", {2, 2}, {SDLK_UP}, {2, 1}},
      {"w", {2, 2}, {SDLK_w}, {2, 1}},
      {"k", {2, 2}, {SDLK_k}, {2, 1}},
      {"down arrow", {2, 2}, {SDLK_DOWN}, {2, 3}},
      {"s", {2, 2}, {SDLK_s}, {2, 3}},
      {"j", {2, 2}, {SDLK_j}, {2, 3}},
      {"left arrow", {2, 2}, {SDLK_LEFT}, {1, 2}},
      {"a", {2, 2}, {SDLK_a}, {1, 2}},
      {"h", {2, 2}, {SDLK_h}, {1, 2}},
      {"right arrow", {2, 2}, {SDLK_RIGHT}, {3, 2}},
      {"d", {2, 2}, {SDLK_d}, {3, 2}},
      {"l", {2, 2}, {SDLK_l}, {3, 2}},
      {"off the right edge", {4, 2}, {SDLK_d}, {5, 2}},
      {"further off", {4, 2}, {SDLK_d, SDLK_d}, {6, 2}},
      {"and back", {4, 2}, {SDLK_d, SDLK_d, SDLK_a, SDLK_a}, {4, 2}},
      {"off the top", {0, 0}, {SDLK_UP, SDLK_UP, SDLK_LEFT}, {-1, -2}},
      {"source column left", {-1, 5}, {SDLK_a}, {-2, 5}},
      {"source column right", {-1, 5}, {SDLK_d}, {0, 5}},
      {"walked onto (-1, -1), then any key", {0, 0}, {SDLK_LEFT, SDLK_UP, SDLK_UP}, {0, 0}},
      {"not a movement key", {2, 2}, {SDLK_ESCAPE, SDLK_RETURN, SDLK_x, SDLK_q, SDLK_LSHIFT,
                                      SDLK_KP_8, SDLK_TAB},
       {2, 2}},
  };
  for (SDL_Keycode key : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_w, SDLK_a, SDLK_s,
                          SDLK_d, SDLK_h, SDLK_j, SDLK_k, SDLK_l}) {
    cases.push_back({std::string("no cursor, ") + SDL_GetKeyName(key), {-1, -1}, {key}, {0, 0}});
  }
  for (const KeyCase& row : cases) {
    auto app = tarn::testing::MakeLevel0App(1);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    const std::vector<std::uint8_t> cells = app->board.cells;
    app->cursor = row.start;
    for (SDL_Keycode code : row.keys) {
      SDL_KeyboardEvent key = Key(code);
      key.keysym.mod = KMOD_LSHIFT;  // modifiers play no part
      tarn::OnKeyDown(*app, key);
    }
    EXPECT_EQ(app->cursor, row.end) << row.name;
    EXPECT_EQ(app->board.cells, cells) << row.name;
  }
}

// A sequence of turns given at one cursor position of a pattern board.
struct TurnCase {
  std::string name;
  Pos cursor;
  std::vector<std::string> actions;  // "left", "right", "middle", "x1", "space"
  bool changes_cell;                 // the cursor's cell ends up different
};

void Apply(tarn::App& app, const std::string& action) {
  if (action == "left") tarn::OnMouseButton(app, Button(SDL_BUTTON_LEFT));
  if (action == "right") tarn::OnMouseButton(app, Button(SDL_BUTTON_RIGHT));
  if (action == "middle") tarn::OnMouseButton(app, Button(SDL_BUTTON_MIDDLE));
  if (action == "x1") tarn::OnMouseButton(app, Button(SDL_BUTTON_X1));
  if (action == "space") tarn::OnKeyDown(app, Key(SDLK_SPACE));
}

std::uint8_t Clockwise(std::uint8_t mask) {
  return static_cast<std::uint8_t>(((mask << 1) | (mask >> 3)) & 15);
}

TEST(Turning, ButtonsAndSpace) {
  const std::vector<TurnCase> cases = {
      {"left then right", {1, 2}, {"left", "right"}, false},
      {"right then left", {3, 4}, {"right", "left"}, false},
      {"four lefts", {2, 2}, {"left", "left", "left", "left"}, false},
      {"four spaces", {2, 2}, {"space", "space", "space", "space"}, false},
      {"left then space", {0, 0}, {"left", "space"}, false},
      {"middle and x1 do nothing", {2, 2}, {"middle", "x1"}, false},
  };
  for (const TurnCase& row : cases) {
    auto app = tarn::testing::MakeLevel0App(1);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    const std::vector<std::uint8_t> cells = app->board.cells;
    app->cursor = row.cursor;
    for (const std::string& action : row.actions) Apply(*app, action);
    EXPECT_EQ(app->board.cells, cells) << row.name;
  }

  // One turn changes only the cursor's cell: left clockwise, right and space
  // the other way.
  for (const std::string action : {"left", "right", "space"}) {
    auto app = tarn::testing::MakeLevel0App(1);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    std::vector<std::uint8_t> expected = app->board.cells;
    std::uint8_t& cell = expected[2 * 5 + 3];
    cell = action == "left" ? Clockwise(cell) : Clockwise(Clockwise(Clockwise(cell)));
    app->cursor = Pos{3, 2};
    Apply(*app, action);
    EXPECT_EQ(app->board.cells, expected) << action;
  }
}

TEST(Turning, NothingOffTheGrid) {
  for (Pos cursor : {Pos{-1, -1}, Pos{-1, 2}, Pos{5, 2}, Pos{2, 5}, Pos{2, -1}, Pos{-7, 40}}) {
    auto app = tarn::testing::MakeLevel0App(1);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    const std::vector<std::uint8_t> cells = app->board.cells;
    app->cursor = cursor;
    for (const char* action : {"left", "right", "space"}) Apply(*app, action);
    EXPECT_EQ(app->board.cells, cells) << cursor.x << "," << cursor.y;
    EXPECT_EQ(app->cursor, cursor);
  }
}

// Through the frame step: events pushed on SDL's queue, the GUI first.
struct InputThroughEngine : ::testing::Test {
  void SetUp() override {
    tarn::testing::PrepareEngine(engine);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    StepFrame(engine, *app, 16);
  }

  tarn::Engine engine{"tarn", 1280, 720};
  std::unique_ptr<tarn::App> app = tarn::testing::MakeLevel0App(5);
};

TEST_F(InputThroughEngine, ClickAfterKeysTurnsTheKeyboardsCell) {
  PushMotion(500, 300);  // cell (1, 2)
  StepFrame(engine, *app, 16);
  ASSERT_EQ(app->cursor, (Pos{1, 2}));
  std::vector<std::uint8_t> expected = app->board.cells;
  expected[2 * 5 + 3] = Clockwise(expected[2 * 5 + 3]);
  PushKey(SDLK_d);
  PushKey(SDLK_RIGHT);
  PushButton(SDL_BUTTON_LEFT, 500, 300);  // the pointer has not moved
  StepFrame(engine, *app, 16);
  EXPECT_EQ(app->cursor, (Pos{3, 2}));
  EXPECT_EQ(app->board.cells, expected);
}

// A modal window makes the GUI claim the mouse and the keyboard: motion,
// buttons and keys then change nothing in the game, though the GUI sees them.
// (Space, Return and keypad Enter press the window's button instead: see the
// clock flow tests.)
TEST_F(InputThroughEngine, NothingReachesTheGameWhileTheGuiWantsInput) {
  app->time_left = -1.0;          // the "Failure" window opens in this frame
  StepFrame(engine, *app, 16);
  StepFrame(engine, *app, 16);    // and the capture flags follow in the next
  ASSERT_TRUE(ImGui::GetIO().WantCaptureMouse);
  ASSERT_TRUE(ImGui::GetIO().WantCaptureKeyboard);

  app->cursor = Pos{2, 2};
  const std::vector<std::uint8_t> cells = app->board.cells;
  PushMotion(500, 300);
  PushButton(SDL_BUTTON_LEFT, 500, 300);
  PushButton(SDL_BUTTON_RIGHT, 500, 300);
  PushKey(SDLK_d);
  PushKey(SDLK_j);
  StepFrame(engine, *app, 16);
  EXPECT_EQ(app->cursor, (Pos{2, 2}));
  EXPECT_EQ(app->board.cells, cells);
  EXPECT_TRUE(ImGui::GetIO().KeysDown[SDL_SCANCODE_J]);  // the GUI had them
}

// In a window of another shape or size than the picture, the pointer's
// window position reaches the game in the picture's units: a click lands on
// the cell under it, and the bars around the picture are on no cell, even
// their pixels nearest the picture.
TEST(InputInAnyWindow, ClicksLandOnTheCellUnderThePointerAndBarsOnNone) {
  const struct {
    int width, height;  // the window
    int x, y;           // the pointer, in window pixels
    Pos cursor;
  } kCases[] = {
      {1024, 576, 400, 240, {1, 2}},     // scale 0.8: picture (500, 300)
      {1024, 768, 400, 336, {1, 2}},     // the same, below a 96-pixel bar
      {1024, 768, 400, 95, {-1, -1}},    // in that bar
      {2560, 1500, 1000, 630, {1, 2}},   // scale 2 below a 30-pixel bar
      {2560, 1500, 1000, 30, {1, 0}},    // the picture's first row of pixels
      {2560, 1500, 1000, 29, {-1, -1}},  // the bar's pixel nearest it
      {3840, 2200, 1500, 19, {-1, -1}},  // scale 3, a 20-pixel bar
      {3840, 2200, 1500, 18, {-1, -1}},
      {3840, 2200, 1500, 20, {1, 0}},
      {3000, 1440, 218, 630, {-1, -1}},  // scale 2 beside a 220-pixel bar
      {3000, 1440, 219, 630, {-1, -1}},
      {3000, 1440, 220, 630, {-2, 2}},  // the picture's first column
      {1366, 768, 42, 339, {-1, -1}},   // scale 1, bars of 43 and 24 pixels
      {1366, 768, 43, 339, {-2, 2}},
  };
  for (const auto& row : kCases) {
    tarn::Engine engine{"tarn", 1280, 720};
    tarn::testing::PrepareEngine(engine);
    auto app = tarn::testing::MakeLevel0App(5);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    SDL_SetWindowSize(engine.graphics.window, row.width, row.height);
    StepFrame(engine, *app, 16);
    const std::vector<std::uint8_t> cells = app->board.cells;
    std::vector<std::uint8_t> expected = cells;
    if (row.cursor.x >= 0) {
      std::uint8_t& cell = expected[static_cast<std::size_t>(row.cursor.y * 5 + row.cursor.x)];
      cell = Clockwise(cell);
    }
    const Uint32 window_id = SDL_GetWindowID(engine.graphics.window);
    PushMotion(row.x, row.y, window_id);
    PushButton(SDL_BUTTON_LEFT, row.x, row.y, window_id);
    StepFrame(engine, *app, 16);
    const std::string where = std::to_string(row.width) + "x" + std::to_string(row.height) +
                              " at " + std::to_string(row.x) + "," + std::to_string(row.y);
    EXPECT_EQ(app->cursor, row.cursor) << where;
    EXPECT_EQ(app->board.cells, expected) << where;
  }
}

// The picture moves under a pointer that stays still while the window
// changes size (a maximise or full screen from the keyboard): the cursor
// follows to the cell now under the pointer, as a motion there would put
// it, or off the board when a bar comes under it. A pointer that has left
// the window leaves the cursor where it is.
TEST(InputInAnyWindow, AResizeUnderAStillPointerMovesTheCursorWithThePicture) {
  const struct {
    int width, height;  // the window it becomes
    int x, y;           // the pointer, in window pixels, on the board at 1280 x 720
    bool left;          // the pointer left the window before the resize
  } kCases[] = {
      {2560, 1440, 500, 300, false},  // scale 2
      {1024, 576, 500, 300, false},   // scale 0.8
      {3000, 1700, 500, 300, false},  // scale 2 inside bars
      {1280, 1000, 500, 100, false},  // a 140-pixel bar comes under the pointer
      {2560, 1440, 500, 300, true},
  };
  for (const auto& row : kCases) {
    tarn::Engine engine{"tarn", 1280, 720};
    tarn::testing::PrepareEngine(engine);
    auto app = tarn::testing::MakeLevel0App(5);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    const Uint32 window_id = SDL_GetWindowID(engine.graphics.window);
    PushMotion(row.x, row.y, window_id);
    if (row.left) {
      SDL_Event leave{};
      leave.type = SDL_WINDOWEVENT;
      leave.window.event = SDL_WINDOWEVENT_LEAVE;
      leave.window.windowID = window_id;
      SDL_PushEvent(&leave);
    }
    StepFrame(engine, *app, 16);
    const Pos before = app->cursor;
    SDL_SetWindowSize(engine.graphics.window, row.width, row.height);
    StepFrame(engine, *app, 16);  // sees the new size
    StepFrame(engine, *app, 16);  // handles the motion that it left
    const Pos after_resize = app->cursor;
    const std::string where = std::to_string(row.width) + "x" + std::to_string(row.height) +
                              (row.left ? ", pointer gone" : "");
    if (row.left) {
      EXPECT_EQ(after_resize, before) << where;
      continue;
    }
    PushMotion(row.x, row.y, window_id);
    StepFrame(engine, *app, 16);
    EXPECT_NE(after_resize, before) << where;
    EXPECT_EQ(after_resize, app->cursor) << where;
  }
}

}  // namespace
