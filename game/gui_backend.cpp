/*
 * Forwards the GUI's set-up, shut-down, events, frame start and drawing to Dear ImGui's SDL2
 * platform and SDL renderer backends; Init must come first, and Shutdown undoes it in reverse
 * order.
 */
#include "game/gui_backend.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

namespace tarn::gui {

void Init(SDL_Window* window, SDL_Renderer* renderer) {
  ImGui_ImplSDL2_InitForSDLRenderer(window);
  ImGui_ImplSDLRenderer_Init(renderer);
}

void Shutdown() {
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
}

void ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void NewFrame() {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
}

// The renderer argument goes unused, because the backend draws with the renderer given to Init.
void RenderDrawData(SDL_Renderer*) { ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData()); }

}  // namespace tarn::gui
