#include "game/frame/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "game/level/app.h"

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
    ASSERT_EQ(engine.gui_settings.path, "imgui.ini");
    std::unique_ptr<tarn::App> app(new tarn::App{.seed = 3});
    app->renderer.Regenerate(app->rng);
    engine.Step(*app);  // the placeholder board has no sources: solved, "Success" opens
    ASSERT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel));
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "imgui.ini"));
  std::filesystem::current_path(previous);
}

// The frame step saves the GUI's settings once the GUI asks, into
// "imgui.ini" of the working folder, replacing a link there instead of
// writing through it.
TEST(EngineGuiSettings, TheStepSavesThemReplacingALinkWithoutFollowingIt) {
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  const fs::path folder = fs::path(testing::TempDir()) / "engine_gui_settings";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "decoy") << "the decoy's own bytes";
  fs::create_symlink("decoy", folder / "imgui.ini");
  fs::current_path(folder);
  {
    tarn::Engine engine("tarn", 1280, 720);
    // The GUI asks for a save this long after a window's place or size
    // changed, measured in the real time between frames: a moment, not the
    // usual five seconds.
    ImGui::GetIO().IniSavingRate = 0.001f;
    std::unique_ptr<tarn::App> app(new tarn::App{.seed = 3});
    app->renderer.Regenerate(app->rng);
    // The placeholder board has no sources: solved, "Success" opens.
    for (int frame = 0; frame < 100 && fs::is_symlink(folder / "imgui.ini"); ++frame)
      engine.Step(*app);
  }
  fs::current_path(previous);
  std::ifstream decoy(folder / "decoy");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(decoy), {}), "the decoy's own bytes");
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "imgui.ini")));
  std::ifstream saved(folder / "imgui.ini");
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(saved), {}).find("[Window][Success]"),
            std::string::npos);
}

}  // namespace
