// A window left off a changed screen comes back: the rules (how much of it
// must show on a display, which display it was on, where it goes), and the
// window itself under the dummy driver, whose one display is 1024 x 768.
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

// The window brought back as the frame step does it, once an event says the
// displays changed or the window moved, and never while a button is held.
TEST(WindowOnDisplay, TheWindowComesBackAfterADisplayChangeOrAMove) {
  const struct {
    std::string name;
    Placement before;
    Uint32 event;        // what is reported: SDL_DISPLAYEVENT, SDL_WINDOWEVENT or nothing
    Uint8 window_event;  // with a window event, which
    int pointer_x;       // where the pointer is on the desktop
    Placement after;
  } kCases[] = {
      {"its display shrank from under it",
       {1500, 900, {1280, 720}},
       SDL_DISPLAYEVENT,
       SDL_DISPLAYEVENT_DISCONNECTED,
       10,
       {0, 96, {1024, 576}}},
      {"moved mostly off",
       {900, 100, {1280, 720}},
       SDL_WINDOWEVENT,
       SDL_WINDOWEVENT_MOVED,
       10,
       {0, 96, {1024, 576}}},
      {"moved half off, on purpose",
       {600, 100, {1280, 720}},
       SDL_WINDOWEVENT,
       SDL_WINDOWEVENT_MOVED,
       10,
       {600, 100, {1280, 720}}},
      {"a small window keeps its size",
       {-700, 400, {800, 450}},
       SDL_WINDOWEVENT,
       SDL_WINDOWEVENT_DISPLAY_CHANGED,
       10,
       {112, 159, {800, 450}}},
      {"restored off the screen",
       {-2000, 100, {1280, 720}},
       SDL_WINDOWEVENT,
       SDL_WINDOWEVENT_RESTORED,
       10,
       {0, 96, {1024, 576}}},
      {"nothing reported", {1500, 900, {1280, 720}}, 0, 0, 10, {1500, 900, {1280, 720}}},
      // SDL under X11 keeps a display's size from when it started: with the
      // pointer where no display is said to be, the list is out of date.
      {"the pointer beyond every display",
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
    graphics.KeepWindowOnADisplay();  // the window was shown: on the display as it opened
    // The dummy driver moves and sizes a window without a word.
    SDL_SetWindowSize(graphics.window, row.before.size.width, row.before.size.height);
    SDL_SetWindowPosition(graphics.window, row.before.x, row.before.y);
    if (row.event != 0) PushEvent(graphics, row.event, row.window_event);
    graphics.KeepWindowOnADisplay();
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
  SDL_SetWindowPosition(graphics.window, 2000, 100);
  PushEvent(graphics, SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED);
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
