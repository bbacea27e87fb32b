#include "game/frame/engine.h"

#include "game/frame/window_icon.h"

namespace tarn {

namespace {

// The game's window follows the player's screen: it can be resized, maximised
// and made full screen, and opens no larger than the screen holds. A quarter
// of the picture each way is the smallest window that still shows it.
qor::Graphics::Config WindowConfig(const std::string& title, int width, int height) {
  return qor::Graphics::Config{.title = title,
                               .width = width,
                               .height = height,
                               .resizable = true,
                               .min_width = width / 4,
                               .min_height = height / 4};
}

}  // namespace

Engine::Engine(const std::string& title, int width, int height)
    : graphics(WindowConfig(title, width, height)) {
  SetWindowIcon(graphics.window);
  // The graphics member is fully built here, so an exception from the GUI
  // set-up destroys it on the way out.
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::StyleColorsDark();
  AddSoundSettingsHandler(sound.settings);
  gui_settings.Load();
  gui::Init(graphics.window, graphics.renderer);
  pacer.enabled = !qor::DriverShowsNothing(SDL_GetCurrentVideoDriver());
  sound.Open();
}

Engine::~Engine() {
  gui::Shutdown();
  // The context goes too, so that engines built one after another (tests,
  // benchmarks) leave nothing behind. Its settings are not saved here (the
  // file name is cleared, see GuiSettingsFile::Load): they are saved a few
  // seconds after they change, and a save at exit could catch a window in
  // its first frame, at its unsized 32 × 35, which every later run would then
  // show clipped.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::DestroyContext();
}

}  // namespace tarn
