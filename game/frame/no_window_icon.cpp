#include "game/frame/window_icon.h"

namespace tarn {

// A page has no window icon of its own: the browser shows the page's.
void SetWindowIcon(SDL_Window* /*window*/) {}

}  // namespace tarn
