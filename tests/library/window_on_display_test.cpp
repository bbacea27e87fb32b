// A window left off a changed screen comes back, and only then: the rules
// (how much of it must show on a display, which display it was on, where it
// goes), and the window itself under the dummy driver, whose one display is
// 1024 x 768.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/graphics.h"
#include "library/window_fit.h"

namespace {

using qor::Decorations;
using qor::Placement;
using qor::ScreenArea;
using qor::Size;

// Two monitors side by side, the left one with a 30-pixel panel on top.
const std::vector<ScreenArea> kTwoMonitors = {{0, 30, 1920, 1050}, {1920, 0, 2560, 1440}};

TEST(WindowOnDisplay, AWindowIsWithinReachWithAQuarterOfItsWidthAndHeightOnOneDisplay) {
  const struct {
    std::string name;
    Placement window;
    bool within_reach;
  } kCases[] = {
      {"wholly on the left monitor", {100, 100, {1280, 720}}, true},
      {"half off the bottom, on purpose", {300, 720, {1280, 720}}, true},
      {"a quarter of each side left", {-960, 900, {1280, 720}}, true},
      {"a pixel less across", {-961, 900, {1280, 720}}, false},
      {"128 x 128 left in a corner", {-1152, -592, {1280, 720}}, false},
      {"across both monitors", {1500, 200, {1280, 720}}, true},
      {"right of everything", {4480, 0, {1280, 720}}, false},
      {"above the panel, where no display is usable", {100, -700, {1280, 720}}, false},
      {"a small window, a quarter of it shows", {-240, 500, {320, 180}}, true},
      {"a small window, all but a sliver off", {-300, 500, {320, 180}}, false},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(qor::WithinReach(row.window, kTwoMonitors), row.within_reach) << row.name;
  }
  EXPECT_FALSE(qor::WithinReach({0, 0, {1280, 720}}, {})) << "no display at all";
}

TEST(WindowOnDisplay, TheDisplayItWasMostlyOnOrTheNearest) {
  const struct {
    std::string name;
    Placement window;
    int display;
  } kCases[] = {
      {"on the left", {100, 100, {1280, 720}}, 0},
      {"mostly on the right", {1800, 100, {1280, 720}}, 1},
      {"mostly on the left", {1000, 100, {1280, 720}}, 0},
      {"off the right edge, the right monitor nearest", {5000, 300, {1280, 720}}, 1},
      {"far below the left monitor", {-200, 3000, {1280, 720}}, 0},
      {"above the left monitor's panel", {100, -720, {1280, 720}}, 0},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(qor::DisplayUnder(row.window, kTwoMonitors), row.display) << row.name;
  }
  EXPECT_EQ(qor::DisplayUnder({0, 0, {1280, 720}}, {}), -1);
}

TEST(WindowOnDisplay, ItComesBackCentredAtItsOwnSizeOrAsItOpens) {
  const Size picture{1280, 720};
  const Size minimum{320, 180};
  const struct {
    std::string name;
    ScreenArea area;
    Decorations decorations;
    Size window;
    Placement placed;
  } kCases[] = {
      {"fits as it is", {0, 0, 1920, 1080}, {}, {1280, 720}, {320, 180, {1280, 720}}},
      {"a player's small window keeps its size",
       {0, 0, 1024, 768},
       {},
       {800, 450},
       {112, 159, {800, 450}}},
      {"too large: sized as it opens", {0, 0, 1024, 768}, {}, {1280, 720}, {0, 96, {1024, 576}}},
      {"with its frame, beside a panel",
       {48, 0, 1024, 768},
       {20, 1, 5, 1},
       {1280, 720},
       {48 + 1, 84 + 20, {1022, 574}}},
      {"a maximised size on a smaller screen",
       {0, 0, 1366, 768},
       {},
       {2560, 1400},
       {43, 24, {1280, 720}}},
  };
  for (const auto& row : kCases) {
    const Placement placed =
        qor::BringOnto(row.area, row.decorations, row.window, picture, 1, minimum);
    EXPECT_EQ(placed.x, row.placed.x) << row.name;
    EXPECT_EQ(placed.y, row.placed.y) << row.name;
    EXPECT_EQ(placed.size.width, row.placed.size.width) << row.name;
    EXPECT_EQ(placed.size.height, row.placed.size.height) << row.name;
  }
}

TEST(WindowOnDisplay, AWindowIsWholeOnlyOnOneDisplay) {
  const struct {
    std::string name;
    Placement window;
    bool whole;
  } kCases[] = {
      {"inside the left monitor's usable area", {0, 30, {1920, 1050}}, true},
      {"a pixel over its panel", {0, 29, {1280, 720}}, false},
      {"across both monitors", {1500, 200, {1280, 720}}, false},
      {"on the right monitor", {3200, 720, {1280, 720}}, true},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(qor::WholeOnADisplay(row.window, kTwoMonitors), row.whole) << row.name;
  }
}

// A window that was whole before the screens changed, made whole again on
// the display it is on, with the screens' sizes as data.
TEST(WindowOnDisplay, AWholeWindowIsMadeWholeAgainMovedTheLeastAndSmallerOnlyIfItMustBe) {
  const Size picture{1280, 720};
  const Size minimum{320, 180};
  const struct {
    std::string name;
    ScreenArea area;  // the display's usable area after the change
    Decorations decorations;
    Placement window;
    Placement placed;
  } kCases[] = {
      {"1920 x 1080 turned to portrait, 520 px off the right: below 1x",
       {0, 0, 1080, 1920},
       {},
       {320, 180, {1280, 720}},
       {0, 180, {1080, 607}}},
      {"the same with a title bar and borders",
       {0, 0, 1080, 1920},
       {30, 1, 1, 1},
       {320, 180, {1280, 720}},
       {1, 180, {1078, 606}}},
      {"fits as it is: moved back the least",
       {0, 0, 1920, 1080},
       {},
       {1500, 900, {1280, 720}},
       {640, 360, {1280, 720}}},
      {"twice enlarged on a screen that holds the picture 2 times",
       {0, 0, 2600, 1500},
       {},
       {100, 0, {3840, 2160}},
       {40, 0, {2560, 1440}}},
      {"onto a second monitor from beyond its left edge",
       {1920, 0, 1280, 1024},
       {},
       {1700, -50, {1280, 720}},
       {1920, 0, {1280, 720}}},
      {"a screen narrower than the minimum: the title bar at its left edge",
       {0, 0, 300, 200},
       {},
       {50, 50, {1280, 720}},
       {0, 20, {320, 180}}},
  };
  for (const auto& row : kCases) {
    const Placement placed =
        qor::MakeWhole(row.area, row.decorations, row.window, picture, minimum);
    EXPECT_EQ(placed.x, row.placed.x) << row.name;
    EXPECT_EQ(placed.y, row.placed.y) << row.name;
    EXPECT_EQ(placed.size.width, row.placed.size.width) << row.name;
    EXPECT_EQ(placed.size.height, row.placed.size.height) << row.name;
  }
}

// The pointer the window sees on the desktop, and the buttons held.
int pointer_x = 10;
int pointer_y = 10;
std::uint32_t buttons_held = 0;
std::uint32_t FakeDesktopPointer(int* x, int* y) {
  *x = pointer_x;
  *y = pointer_y;
  return buttons_held;
}

void PushEvent(const qor::Graphics& graphics, Uint32 type, Uint8 window_event) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_WINDOWEVENT) {
    event.window.event = window_event;
    event.window.windowID = SDL_GetWindowID(graphics.window);
  } else {
    event.display.event = window_event;
  }
  SDL_PushEvent(&event);
  SDL_PumpEvents();
}

// The window as the frame step leaves it. The player puts it somewhere (a
// frame passes); then, standing in for a screen that changed from under it,
// it may be moved without a word (the dummy driver has one display of
// 1024 x 768 that never changes) before an event is reported.
TEST(WindowOnDisplay, OnlyAChangeOfTheScreensBringsTheWindowBack) {
  const struct {
    std::string name;
    Placement placed;    // where the player put it
    Placement left_at;   // where it is when the event comes
    Uint32 event;        // what is reported: SDL_DISPLAYEVENT, SDL_WINDOWEVENT or nothing
    Uint8 window_event;  // with a window event, which
    int pointer_x;       // where the pointer is on the desktop
    Placement after;
  } kCases[] = {
      {"moved 90 % off the unchanged screen",
       {944, 100, {800, 450}},
       {944, 100, {800, 450}},
       SDL_WINDOWEVENT,
       SDL_WINDOWEVENT_MOVED,
       10,
       {944, 100, {800, 450}}},
      {"moved off onto where another display would be",
       {-780, 100, {800, 450}},
       {-780, 100, {800, 450}},
       SDL_WINDOWEVENT,
       SDL_WINDOWEVENT_DISPLAY_CHANGED,
       10,
       {-780, 100, {800, 450}}},
      {"restored where the player left it, off the screen",
       {-2000, 100, {1280, 720}},
       {-2000, 100, {1280, 720}},
       SDL_WINDOWEVENT,
       SDL_WINDOWEVENT_RESTORED,
       10,
       {-2000, 100, {1280, 720}}},
      {"whole, then part off a changed screen: moved the least",
       {100, 100, {800, 450}},
       {600, 500, {800, 450}},
       SDL_DISPLAYEVENT,
       SDL_DISPLAYEVENT_CONNECTED,
       10,
       {224, 318, {800, 450}}},
      {"whole, then on a screen smaller than it: made smaller",
       {100, 100, {800, 450}},
       {1500, 900, {1280, 720}},
       SDL_DISPLAYEVENT,
       SDL_DISPLAYEVENT_DISCONNECTED,
       10,
       {0, 192, {1024, 576}}},
      {"parked half off, still within reach after the change",
       {600, 100, {800, 450}},
       {600, 100, {800, 450}},
       SDL_DISPLAYEVENT,
       SDL_DISPLAYEVENT_CONNECTED,
       10,
       {600, 100, {800, 450}}},
      {"parked half off, out of reach after the change: centred",
       {600, 100, {800, 450}},
       {1000, 100, {800, 450}},
       SDL_DISPLAYEVENT,
       SDL_DISPLAYEVENT_CONNECTED,
       10,
       {112, 159, {800, 450}}},
      {"nothing reported",
       {100, 100, {800, 450}},
       {600, 500, {800, 450}},
       0,
       0,
       10,
       {600, 500, {800, 450}}},
      // SDL under X11 keeps a display's size from when it started: with the
      // pointer where no display is said to be, the list is out of date.
      {"the pointer beyond every display",
       {100, 100, {800, 450}},
       {1500, 900, {1280, 720}},
       SDL_DISPLAYEVENT,
       SDL_DISPLAYEVENT_CONNECTED,
       1600,
       {1500, 900, {1280, 720}}},
  };
  for (const auto& row : kCases) {
    qor::Graphics graphics(qor::Graphics::Config{.title = "test",
                                                 .width = 1280,
                                                 .height = 720,
                                                 .resizable = true,
                                                 .min_width = 320,
                                                 .min_height = 180});
    graphics.desktop_pointer = FakeDesktopPointer;
    pointer_x = row.pointer_x;
    buttons_held = 0;
    SDL_PumpEvents();
    graphics.KeepWindowOnADisplay();
    // The dummy driver moves and sizes a window without a word.
    SDL_SetWindowSize(graphics.window, row.placed.size.width, row.placed.size.height);
    SDL_SetWindowPosition(graphics.window, row.placed.x, row.placed.y);
    graphics.KeepWindowOnADisplay();
    SDL_SetWindowSize(graphics.window, row.left_at.size.width, row.left_at.size.height);
    SDL_SetWindowPosition(graphics.window, row.left_at.x, row.left_at.y);
    if (row.event != 0) PushEvent(graphics, row.event, row.window_event);
    for (int frame = 0; frame < 2; ++frame) graphics.KeepWindowOnADisplay();
    Placement after;
    SDL_GetWindowPosition(graphics.window, &after.x, &after.y);
    SDL_GetWindowSize(graphics.window, &after.size.width, &after.size.height);
    EXPECT_EQ(after.x, row.after.x) << row.name;
    EXPECT_EQ(after.y, row.after.y) << row.name;
    EXPECT_EQ(after.size.width, row.after.size.width) << row.name;
    EXPECT_EQ(after.size.height, row.after.size.height) << row.name;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

TEST(WindowOnDisplay, NotWhileTheWindowIsBeingDragged) {
  qor::Graphics graphics(
      qor::Graphics::Config{.title = "test", .width = 1280, .height = 720, .resizable = true});
  graphics.desktop_pointer = FakeDesktopPointer;
  SDL_PumpEvents();
  graphics.KeepWindowOnADisplay();
  pointer_x = 10;
  buttons_held = SDL_BUTTON_LMASK;
  // The screen changes from under the window while the player holds it.
  SDL_SetWindowPosition(graphics.window, 2000, 100);
  PushEvent(graphics, SDL_DISPLAYEVENT, SDL_DISPLAYEVENT_DISCONNECTED);
  int x = 0;
  int y = 0;
  for (int frame = 0; frame < 3; ++frame) {
    graphics.KeepWindowOnADisplay();
    SDL_GetWindowPosition(graphics.window, &x, &y);
    EXPECT_EQ(x, 2000) << "moved while the button is held";
  }
  buttons_held = 0;  // let go off the screen
  graphics.KeepWindowOnADisplay();
  SDL_GetWindowPosition(graphics.window, &x, &y);
  EXPECT_EQ(x, 0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
