#include "game/frame/gui_backend.h"

#include <cfloat>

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

void NewFrame(SDL_Renderer* renderer) {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The platform back end measures the display and the pointer in window
  // pixels, while the renderer back end draws at the renderer's scale, which
  // exceeds 1 where the picture is enlarged onto a larger window. In the
  // renderer's units the windows are laid out, drawn and hit in one place.
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  SDL_RenderGetScale(renderer, &scale_x, &scale_y);
  if (scale_x <= 0.0f || scale_y <= 0.0f) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize.x /= scale_x;
  io.DisplaySize.y /= scale_y;
  if (io.MousePos.x != -FLT_MAX && io.MousePos.y != -FLT_MAX) {
    io.MousePos.x /= scale_x;
    io.MousePos.y /= scale_y;
  }
}

void RenderDrawData(SDL_Renderer* renderer) {
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  // The back end draws over the whole window and then puts the picture's
  // viewport back through SDL_RenderGetViewport, which rounds it down to
  // whole picture pixels: at 0.8 or 3 times, or with an odd bar, the picture
  // would be drawn, and the pointer mapped, a pixel or more off from then on.
  // Setting the logical size again places the picture exactly.
  int width = 0;
  int height = 0;
  SDL_RenderGetLogicalSize(renderer, &width, &height);
  if (width > 0 && height > 0) SDL_RenderSetLogicalSize(renderer, width, height);
}

}  // namespace tarn::gui
