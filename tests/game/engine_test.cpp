#include "game/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/app.h"

namespace {

std::uint64_t fake_ticks = 0;
std::uint64_t FakeTicks() { return fake_ticks; }

struct EngineStep : testing::Test {
  void SetUp() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine.tick_source = FakeTicks;
    fake_ticks = 0;
    app->renderer.Regenerate(app->rng);
    app->LoadLevel(0);
  }

  tarn::Engine engine{"tarn", 1280, 720};
  std::unique_ptr<tarn::App> app{new tarn::App{.seed = 7}};
};

void PushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

TEST_F(EngineStep, QuitStillHandlesLaterEventsAndDrawsOneMoreFrame) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  PushKey(SDLK_d);
  const int frames_before = ImGui::GetFrameCount();
  fake_ticks = 16;
  engine.Step(*app);
  EXPECT_FALSE(engine.running);
  EXPECT_EQ(ImGui::GetFrameCount(), frames_before + 1);
  EXPECT_TRUE(ImGui::GetIO().KeysDown[SDL_SCANCODE_D]);  // the key after the quit reached the GUI
  EXPECT_EQ(app->cursor, (tarn::Pos{0, 0}));             // and the game
  EXPECT_EQ(engine.last_ticks, 16u);
}

// The first frame's time reaches back to SDL's tick origin, so the start-up
// time counts as played.
TEST_F(EngineStep, FirstFrameTimeIncludesStartUp) {
  fake_ticks = 2500;
  engine.Step(*app);
  EXPECT_DOUBLE_EQ(app->play_time, 2.5);
  EXPECT_FLOAT_EQ(app->battery, static_cast<float>(1.0 - 2.5 / 3600.0));
  fake_ticks = 2516;
  engine.Step(*app);
  EXPECT_DOUBLE_EQ(app->play_time, 2.516);
}

}  // namespace

namespace {

// A window that opens in the last frame has not sized itself yet; saving the
// GUI's settings then would make every later run show it clipped.
TEST(EngineShutdown, SavesNoGuiSettingsOfAWindowInItsFirstFrame) {
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / "engine_shutdown_settings";
  std::filesystem::create_directories(folder);
  std::filesystem::remove(folder / "imgui.ini");
  std::filesystem::current_path(folder);
  {
    tarn::Engine engine("tarn", 1280, 720);
    ASSERT_STREQ(ImGui::GetIO().IniFilename, "imgui.ini");
    std::unique_ptr<tarn::App> app(new tarn::App{.seed = 3});
    app->renderer.Regenerate(app->rng);
    engine.Step(*app);  // the placeholder board has no sources: solved, "Success" opens
    ASSERT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel));
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "imgui.ini"));
  std::filesystem::current_path(previous);
}

}  // namespace
