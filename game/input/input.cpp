#include "game/input/input.h"

#include <optional>

#include "library/pixel_edges.h"

namespace tarn {

namespace {

bool OnGrid(const Board& board, Pos pos) {
  return pos.x >= 0 && pos.x < board.width && pos.y >= 0 && pos.y < board.height;
}

// The cursor step for a movement key, or nothing for any other key.
struct Step {
  bool moves = false;
  Pos delta;
};

Step MovementFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
    case SDLK_w:
    case SDLK_k:
      return {true, {0, -1}};
    case SDLK_DOWN:
    case SDLK_s:
    case SDLK_j:
      return {true, {0, 1}};
    case SDLK_LEFT:
    case SDLK_a:
    case SDLK_h:
      return {true, {-1, 0}};
    case SDLK_RIGHT:
    case SDLK_d:
    case SDLK_l:
      return {true, {1, 0}};
    default:
      return {};
  }
}

}  // namespace

void OnPointerMotion(App& app, const BoardFit& fit, const qor::Graphics::PictureArea& picture,
                     const SDL_MouseMotionEvent& motion) {
  const int x = motion.x - picture.origin.x;
  const int y = motion.y - picture.origin.y;
  // Outside the logical picture (the black bars around it in a window of
  // another shape, or a drag beyond the window) the pointer is on no cell.
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
    app.cursor = Pos{-1, -1};
    return;
  }
  // The board unit drawn under the pointer, found with the scale the board
  // is drawn at and the renderer's own rounding of its scaled edges, so that
  // every pixel of a tile's picture leads to that tile. Then the units from
  // the picture's drawn origin; truncation toward zero puts a pointer less
  // than a cell left of the source column in it too, and one less than a
  // cell above the board on its top row.
  const float scale = picture.scale * fit.scale;
  const int px = qor::UnitAt(x, scale, picture.across) - fit.ox;
  const int py = qor::UnitAt(y, scale, picture.down) - fit.oy;
  // The first 32 units across are the source column.
  app.cursor = Pos{px / 32 - 1, py / 32};
}

// The picture moves under a pointer that stays where it is when the window
// changes size or place (a maximise or a switch to full screen from the
// keyboard), and no motion event says so. A motion at the pointer's place,
// pushed through SDL's queue, keeps its window pixels and is handled like the
// player's own, first among the next frame's events (SDL ends a
// frame's events where its last look at the system's queue ended).
void RepeatPointerMotion(const qor::Graphics& graphics) {
  const std::optional<qor::Graphics::Point> at = graphics.PointerInWindow();
  if (!at) return;
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = SDL_GetWindowID(graphics.window);
  event.motion.state = SDL_GetMouseState(nullptr, nullptr);
  event.motion.x = at->x;
  event.motion.y = at->y;
  SDL_PushEvent(&event);
}

void OnMouseButton(App& app, const SDL_MouseButtonEvent& button) {
  // The cell is the cursor as the pointer or the keys last left it, not the
  // button event's own position.
  if (button.button == SDL_BUTTON_LEFT) {
    TurnCursorTile(app, true);
  } else if (button.button == SDL_BUTTON_RIGHT) {
    TurnCursorTile(app, false);
  }
}

void OnKeyDown(App& app, const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  if (code == SDLK_SPACE) {
    TurnCursorTile(app, false);
    return;
  }
  const Step step = MovementFor(code);
  if (step.moves) MoveCursor(app, step.delta);
}

bool PressesWindowButton(const SDL_KeyboardEvent& key) {
  // A key held down since before the window opened (the space that made
  // the last turn) must not press the button by repeating.
  if (key.repeat != 0) return false;
  const SDL_Keycode code = key.keysym.sym;
  return code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_SPACE;
}

void MoveCursor(App& app, Pos step) {
  // No cursor yet: any step brings it to the top-left cell.
  if (app.cursor == Pos{-1, -1}) {
    app.cursor = Pos{0, 0};
    return;
  }
  // Never clamped: off the grid, only the opposite steps bring it back.
  app.cursor = Pos{app.cursor.x + step.x, app.cursor.y + step.y};
}

void TurnCursorTile(App& app, bool clockwise) {
  if (!OnGrid(app.board, app.cursor)) return;
  if (clockwise) {
    app.renderer.RotateRight(app.cursor);
  } else {
    app.renderer.RotateLeft(app.cursor);
  }
  ++(clockwise ? app.turn_sounds.clockwise : app.turn_sounds.counter_clockwise);
}

}  // namespace tarn
