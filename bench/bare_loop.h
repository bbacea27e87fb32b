#pragma once
// The baseline frame the benchmarks compare the game with: the same window,
// renderer and Dear ImGui set-up, an empty GUI frame, a clear and a present.

#include <SDL.h>
#include <imgui.h>

#include "game/engine.h"
#include "game/gui_backend.h"

namespace tarn::bench {

inline void BareFrame(Engine& engine) {
  while (SDL_PollEvent(&engine.event) != 0) gui::ProcessEvent(engine.event);
  gui::NewFrame(engine.graphics.renderer);
  ImGui::NewFrame();
  engine.graphics.Clear(0x000000FF);
  ImGui::Render();
  gui::RenderDrawData(engine.graphics.renderer);
  SDL_RenderPresent(engine.graphics.renderer);
}

}  // namespace tarn::bench
