#pragma once
// The baseline frame the benchmarks compare the game with: the same window,
// renderer and Dear ImGui set-up, an empty GUI frame, a clear and a present.

#include <SDL.h>
#include <imgui.h>

#include "game/frame/engine.h"
#include "game/frame/gui_backend.h"

namespace tarn::bench {

// `draw` runs between the clear and the GUI: the floor loop draws there what
// every picture of the game's must.
template <typename Draw>
inline void BareFrame(Engine& engine, Draw draw) {
  while (SDL_PollEvent(&engine.event) != 0) gui::ProcessEvent(engine.event);
  gui::NewFrame(engine.graphics.renderer);
  ImGui::NewFrame();
  engine.graphics.Clear(0x000000FF);
  draw();
  ImGui::Render();
  gui::RenderDrawData(engine.graphics.renderer);
  SDL_RenderPresent(engine.graphics.renderer);
}

inline void BareFrame(Engine& engine) {
  BareFrame(engine, [] {});
}

}  // namespace tarn::bench
