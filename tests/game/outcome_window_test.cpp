// The outcome window opens whole on the picture, large enough for its text
// and button, whatever the settings file says of its size and place: each
// row writes "imgui.ini" in a fresh working folder and lets the engine load
// it as the game does.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/frame/engine.h"
#include "game/level/level_config.h"
#include "tests/game/play_fixture.h"

namespace {

namespace fs = std::filesystem;

using tarn::testing::StepFrame;

// Makes a fresh temporary folder the working folder while it lives.
struct ScopedWorkFolder {
  fs::path previous = fs::current_path();
  fs::path folder;
  ScopedWorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "outcome_window_XXXXXX").string();
    folder = mkdtemp(pattern.data());
    fs::current_path(folder);
  }
  ~ScopedWorkFolder() {
    fs::current_path(previous);
    fs::remove_all(folder);
  }
  ScopedWorkFolder(const ScopedWorkFolder&) = delete;
  ScopedWorkFolder& operator=(const ScopedWorkFolder&) = delete;
};

TEST(OutcomeWindow, OpensWholeOnThePictureWhateverTheSettingsFileSays) {
  const struct {
    const char* what;
    const char* settings;  // the [Window][Failure] section's lines
    int width = 1280;      // the game's window
    int height = 720;
  } kRows[] = {
      {"no settings", ""},
      {"size 1 x 1", "Pos=600,340\nSize=1,1\n"},
      {"the unsized first frame's 32 x 35", "Pos=624,342\nSize=32,35\n"},
      {"a size of nothing", "Pos=600,340\nSize=0,0\n"},
      {"huge", "Pos=10,10\nSize=30000,30000\n"},
      {"wider than the picture", "Pos=600,340\nSize=2000,60\n"},
      {"far left", "Pos=-5000,300\nSize=120,80\n"},
      {"far right", "Pos=5000,300\nSize=120,80\n"},
      {"far above", "Pos=300,-5000\nSize=120,80\n"},
      {"far below", "Pos=300,5000\nSize=120,80\n"},
      {"past the bottom right corner", "Pos=1270,710\nSize=1,1\n"},
      {"half off the left", "Pos=-60,300\nSize=120,80\n"},
      {"collapsed", "Pos=600,340\nSize=120,80\nCollapsed=1\n"},
      {"collapsed, tiny and off the picture", "Pos=-100,-100\nSize=1,1\nCollapsed=1\n"},
      // Scale 2 with bars of 110 and 65 picture pixels: the corner of the
      // window is on a bar, off the picture.
      {"on the bar beside the picture", "Pos=0,0\nSize=120,80\n", 3000, 1700},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    const ScopedWorkFolder work_folder;
    if (*row.settings != '\0') {
      std::ofstream("imgui.ini") << "[Window][Failure]\n" << row.settings << "\n";
    }
    tarn::Engine engine{"tarn", 1280, 720};  // loads imgui.ini as the game does
    engine.gui_settings.path.clear();        // and saves nothing
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    tarn::testing::fake_ticks = 0;
    engine.tick_source = tarn::testing::FakeTicks;
    SDL_SetWindowSize(engine.graphics.window, row.width, row.height);
    auto app = tarn::testing::MakeLevel0App(5);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    app->time_left = -1.0;
    for (int frame = 0; frame < 3; ++frame) StepFrame(engine, *app, 16);
    ASSERT_TRUE(tarn::testing::WindowShown("Failure"));

    const ImGuiWindow* window = ImGui::FindWindowByName("Failure");
    EXPECT_FALSE(window->Collapsed);
    // Nothing is scrolled out of sight: the text and the button fit.
    EXPECT_EQ(window->ScrollMax.x, 0.0f);
    EXPECT_EQ(window->ScrollMax.y, 0.0f);
    // The picture, centred in the GUI's display.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float left = (display.x - 1280.0f) * 0.5f;
    const float top = (display.y - 720.0f) * 0.5f;
    EXPECT_GE(window->Pos.x, left);
    EXPECT_GE(window->Pos.y, top);
    EXPECT_LE(window->Pos.x + window->Size.x, left + 1280.0f);
    EXPECT_LE(window->Pos.y + window->Size.y, top + 720.0f);

    ASSERT_TRUE(tarn::testing::PressWindowButton(engine, *app, "Failure"));
    EXPECT_EQ(app->time_left, tarn::kLevelConfig[0].seconds);
  }
}

// With no settings file each window is the size the library fits it to
// (its contents, the padding round them and the title bar), and centred.
TEST(OutcomeWindow, WithNoSettingsFileFitsItsContents) {
  const ScopedWorkFolder work_folder;
  tarn::Engine engine{"tarn", 1280, 720};
  engine.gui_settings.path.clear();
  tarn::testing::fake_ticks = 0;
  engine.tick_source = tarn::testing::FakeTicks;
  auto app = tarn::testing::MakeLevel0App(5);
  for (const char* name : {"Success", "Failure"}) {
    SCOPED_TRACE(name);
    if (std::string(name) == "Success") {
      tarn::testing::SetStraightBoard(*app, 5, 5);
    } else {
      tarn::testing::SetPatternBoard(*app, 5, 5);
      app->time_left = -1.0;
    }
    for (int frame = 0; frame < 3; ++frame) StepFrame(engine, *app, 16);
    ASSERT_TRUE(tarn::testing::WindowShown(name));
    const ImGuiWindow* window = ImGui::FindWindowByName(name);
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    EXPECT_EQ(window->Size.x, window->ContentSizeIdeal.x + 2.0f * padding.x);
    EXPECT_EQ(window->Size.y,
              window->ContentSizeIdeal.y + 2.0f * padding.y + window->TitleBarHeight());
    EXPECT_NEAR(window->Pos.x + window->Size.x * 0.5f, 640.0f, 0.5f);
    EXPECT_NEAR(window->Pos.y + window->Size.y * 0.5f, 360.0f, 0.5f);
    ASSERT_TRUE(tarn::testing::PressWindowButton(engine, *app, name));
  }
}

// Where the "Failure" window opens on a 1280 x 720 picture, as the settings
// file places it: a place that fits is kept to the pixel, one that does not
// is moved the least that makes it fit, and a place the file gives badly or
// not at all counts as none: the window opens centred, as with no file. What
// the next save would write is where the window really stands, and a window
// shown again opens where it stood.
TEST(OutcomeWindow, OpensWhereTheSettingsFilePlacesIt) {
  constexpr float kCentred = -1.0f;  // the window's centre at the picture's
  const struct {
    const char* what;
    const char* settings;  // the [Window][Failure] section's lines
    float x, y;            // where the window's corner must stand
    float width, height;   // the window's size
  } kRows[] = {
      {"fits", "Pos=100,50\nSize=300,200\n", 100, 50, 300, 200},
      {"fits in the bottom right corner", "Pos=1180,649\nSize=100,71\n", 1180, 649, 100, 71},
      {"fits in the top left corner", "Pos=0,0\nSize=120,80\n", 0, 0, 120, 80},
      {"fits, its bottom edge a pixel above the picture's", "Pos=600,639\nSize=120,80\n", 600,
       639, 120, 80},
      {"off the bottom right corner", "Pos=1200,700\nSize=120,80\n", 1160, 640, 120, 80},
      {"off the left", "Pos=-30,300\nSize=120,80\n", 0, 300, 120, 80},
      {"a place too far to be read", "Pos=99999999999999999999,1\nSize=120,80\n", kCentred,
       kCentred, 120, 80},
      {"an infinite place", "Pos=inf,-inf\nSize=120,80\n", kCentred, kCentred, 120, 80},
      {"no place", "Size=120,80\n", kCentred, kCentred, 120, 80},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.what);
    const ScopedWorkFolder work_folder;
    std::ofstream("imgui.ini") << "[Window][Failure]\n" << row.settings << "\n";
    tarn::Engine engine{"tarn", 1280, 720};  // loads imgui.ini as the game does
    engine.gui_settings.path.clear();        // and saves nothing
    tarn::testing::fake_ticks = 0;
    engine.tick_source = tarn::testing::FakeTicks;
    auto app = tarn::testing::MakeLevel0App(5);
    for (int showing = 0; showing < 2; ++showing) {
      SCOPED_TRACE(showing == 0 ? "first showing" : "shown again");
      tarn::testing::SetPatternBoard(*app, 5, 5);
      app->time_left = -1.0;
      for (int frame = 0; frame < 3; ++frame) StepFrame(engine, *app, 16);
      ASSERT_TRUE(tarn::testing::WindowShown("Failure"));
      const ImGuiWindow* window = ImGui::FindWindowByName("Failure");
      EXPECT_EQ(window->Size.x, row.width);
      EXPECT_EQ(window->Size.y, row.height);
      if (row.x == kCentred) {
        EXPECT_NEAR(window->Pos.x + window->Size.x * 0.5f, 640.0f, 0.5f);
        EXPECT_NEAR(window->Pos.y + window->Size.y * 0.5f, 360.0f, 0.5f);
      } else {
        EXPECT_EQ(window->Pos.x, row.x);
        EXPECT_EQ(window->Pos.y, row.y);
      }
      // Dear ImGui takes a window's settings from the window when it saves.
      const std::string saved = ImGui::SaveIniSettingsToMemory();
      const std::string place = "[Window][Failure]\nPos=" +
                                std::to_string(static_cast<int>(window->Pos.x)) + "," +
                                std::to_string(static_cast<int>(window->Pos.y)) + "\n";
      EXPECT_NE(saved.find(place), std::string::npos) << saved;
      ASSERT_TRUE(tarn::testing::PressWindowButton(engine, *app, "Failure"));
    }
  }
}

}  // namespace
