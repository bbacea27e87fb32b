#pragma once
// The only place that names Dear ImGui's SDL2 platform and SDL_Renderer back
// ends. Debian's 1.86 calls the renderer back end ImGui_ImplSDLRenderer_*;
// newer releases say ImGui_ImplSDLRenderer2_* and take the renderer in more
// calls. Moving to another release changes gui_backend.cpp alone.

#include <SDL.h>

namespace tarn::gui {

// Sets up both back ends for the window and its renderer.
void Init(SDL_Window* window, SDL_Renderer* renderer);
// Shuts the renderer back end down, then the platform back end.
void Shutdown();
// Hands one SDL event to the platform back end.
void ProcessEvent(const SDL_Event& event);
// Starts a back-end frame: renderer first, then platform. The GUI is then
// measured in the renderer's units, as it is drawn.
void NewFrame(SDL_Renderer* renderer);
// Draws the GUI's draw data of the finished frame, and leaves the renderer's
// picture placed as it was.
void RenderDrawData(SDL_Renderer* renderer);

}  // namespace tarn::gui
