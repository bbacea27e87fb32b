#include "game/input.h"

namespace tarn {

// Placeholders until player input lands.
void OnPointerMotion(App&, const BoardFit&, const SDL_MouseMotionEvent&) {}
void OnMouseButton(App&, const SDL_MouseButtonEvent&) {}
void OnKeyDown(App&, const SDL_KeyboardEvent&) {}

}  // namespace tarn
