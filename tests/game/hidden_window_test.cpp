// A game that cannot be seen, minimised or hidden, goes on at the same pace:
// the clock, the signal, the play time and the turning tiles advance frame
// by frame as in sight, and the outcome windows' logic runs; but nothing is
// drawn or presented. The first frame shown again is the one a game that
// stayed in sight shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "game/frame/engine.h"
#include "tests/game/play_fixture.h"
#include "tests/support/pixels.h"

namespace {

using tarn::testing::StepFrame;

constexpr qor::Graphics::Rect kPicture{0, 0, 1280, 720};
constexpr int kFrames = 40;
constexpr std::uint32_t kMarker = 0xFF00FFFF;  // a colour the game never draws everywhere

void PushWindowEvent(const tarn::Engine& engine, SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.windowID = SDL_GetWindowID(engine.graphics.window);
  SDL_PushEvent(&event);
}

// A level 0 game with a tile turning and the pointer's cursor on it.
std::unique_ptr<tarn::App> StartedGame(tarn::Engine& engine) {
  tarn::testing::PrepareEngine(engine);
  auto app = tarn::testing::MakeLevel0App(21);
  app->cursor = {1, 2};
  app->renderer.RotateRight(app->cursor);
  return app;
}

struct Way {
  std::string name;
  std::function<void(tarn::Engine&)> hide;
  std::function<void(tarn::Engine&)> show;
};

const Way kWays[] = {
    {"minimised", [](tarn::Engine& e) { PushWindowEvent(e, SDL_WINDOWEVENT_MINIMIZED); },
     [](tarn::Engine& e) { PushWindowEvent(e, SDL_WINDOWEVENT_RESTORED); }},
    {"hidden", [](tarn::Engine& e) { SDL_HideWindow(e.graphics.window); },
     [](tarn::Engine& e) { SDL_ShowWindow(e.graphics.window); }},
    // As X11 reports a window made an icon and opened again.
    {"minimised and hidden",
     [](tarn::Engine& e) {
       PushWindowEvent(e, SDL_WINDOWEVENT_HIDDEN);
       PushWindowEvent(e, SDL_WINDOWEVENT_MINIMIZED);
     },
     [](tarn::Engine& e) {
       PushWindowEvent(e, SDL_WINDOWEVENT_SHOWN);
       PushWindowEvent(e, SDL_WINDOWEVENT_RESTORED);
     }},
};

TEST(HiddenWindow, GoesOnAtThePaceOfAVisibleOneAndDrawsNothing) {
  const tarn::testing::ScopedSourceDir source_dir;
  // The game in sight throughout.
  qor::test::Pixels in_sight;
  std::unique_ptr<tarn::App> seen;
  {
    tarn::Engine engine{"tarn", 1280, 720};
    seen = StartedGame(engine);
    for (int frame = 0; frame < kFrames; ++frame) StepFrame(engine, *seen, 16);
    in_sight = qor::test::ReadPixels(engine.graphics.renderer, kPicture);
  }
  for (const Way& way : kWays) {
    tarn::Engine engine{"tarn", 1280, 720};
    auto app = StartedGame(engine);
    StepFrame(engine, *app, 16);
    way.hide(engine);
    for (int frame = 1; frame < kFrames - 1; ++frame) {
      // Whatever the frame would draw would cover the marker.
      engine.graphics.Clear(kMarker);
      const std::uint64_t sample = app->signal_index;
      const double played = app->play_time;
      StepFrame(engine, *app, 16);
      // One sample a frame, written backwards round the ring.
      EXPECT_EQ((app->signal_index + 1) % app->signal.size(), sample)
          << way.name << ", frame " << frame;
      EXPECT_DOUBLE_EQ(app->play_time, played + 0.016) << way.name << ", frame " << frame;
      const qor::test::Pixels after = qor::test::ReadPixels(engine.graphics.renderer, kPicture);
      ASSERT_EQ(std::count(after.rgba.begin(), after.rgba.end(), kMarker),
                static_cast<std::ptrdiff_t>(after.rgba.size()))
          << way.name << ": drawn in frame " << frame;
    }
    way.show(engine);
    StepFrame(engine, *app, 16);
    EXPECT_EQ(app->time_left, seen->time_left) << way.name;
    EXPECT_EQ(app->signal, seen->signal) << way.name;
    EXPECT_EQ(app->renderer.tiles[7].angle, seen->renderer.tiles[7].angle) << way.name;
    const qor::test::Pixels shown = qor::test::ReadPixels(engine.graphics.renderer, kPicture);
    EXPECT_TRUE(shown.rgba == in_sight.rgba) << way.name << ": the first frame shown again differs";
  }
}

// The outcome windows' logic runs unseen: the clock runs out while the game
// is minimised, and "Failure" is up, unseen, until the window is restored.
TEST(HiddenWindow, TheClockRunsOutUnseen) {
  tarn::Engine engine{"tarn", 1280, 720};
  auto app = StartedGame(engine);
  StepFrame(engine, *app, 16);
  PushWindowEvent(engine, SDL_WINDOWEVENT_MINIMIZED);
  app->time_left = 0.1;
  for (int frame = 0; frame < 10; ++frame) StepFrame(engine, *app, 16);
  EXPECT_LT(app->time_left, 0.0);
  EXPECT_TRUE(tarn::testing::WindowShown("Failure"));
  EXPECT_FALSE(engine.graphics.WindowShown());
  PushWindowEvent(engine, SDL_WINDOWEVENT_RESTORED);
  StepFrame(engine, *app, 16);
  EXPECT_TRUE(engine.graphics.WindowShown());
  EXPECT_TRUE(tarn::testing::WindowShown("Failure"));
}

}  // namespace
