#include "game/engine.h"

namespace tarn {

Engine::Engine(const std::string& title, int width, int height)
    : graphics(qor::Graphics::Config{.title = title, .width = width, .height = height}) {
  // The graphics member is fully built here, so an exception from the GUI
  // set-up destroys it on the way out.
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::StyleColorsDark();
  gui::Init(graphics.window, graphics.renderer);
}

Engine::~Engine() {
  gui::Shutdown();
  // The context goes too, so that engines built one after another (tests,
  // benchmarks) leave nothing behind. This also saves "imgui.ini".
  ImGui::DestroyContext();
}

}  // namespace tarn
