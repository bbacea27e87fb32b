#include "game/input/controller.h"

#include <algorithm>
#include <cstdlib>

#include "game/input/input.h"

namespace tarn {

namespace {

Pos DpadStep(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return {0, -1};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return {0, 1};
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return {-1, 0};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return {1, 0};
    default:
      return {0, 0};
  }
}

// The direction the stick points, once past the dead zone: pushed from the
// rest, its larger axis (a tie goes across); already pointing along one
// axis, that axis until the other leads it clearly. SDL's y axis grows
// downward, like the board's rows.
Pos StickStep(int x, int y, Pos current) {
  const int across = std::abs(x);
  const int down = std::abs(y);
  if (std::max(across, down) <= kStickDeadZone) return {0, 0};
  bool along_x = across >= down;
  if (current.x != 0) along_x = down * 100 <= across * kStickTurnPercent;
  if (current.y != 0) along_x = across * 100 > down * kStickTurnPercent;
  if (along_x) return {x > 0 ? 1 : -1, 0};
  return {0, y > 0 ? 1 : -1};
}

OpenController* Find(Controllers& controllers, SDL_JoystickID id) {
  for (OpenController& controller : controllers.open) {
    if (controller.id == id) return &controller;
  }
  return nullptr;
}

void Open(Controllers& controllers, int device_index) {
  // SDL announces the controllers present at start-up too; one that is
  // already open is not opened again (SDL would count a second reference).
  if (Find(controllers, SDL_JoystickGetDeviceInstanceID(device_index)) != nullptr) return;
  SDL_GameController* handle = SDL_GameControllerOpen(device_index);
  if (handle == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
  controllers.open.push_back(OpenController{.id = id, .handle = handle});
}

void Close(Controllers& controllers, SDL_JoystickID id) {
  // A direction held on a controller that is gone is let go.
  if (controllers.held.held && controllers.held.controller == id) controllers.held = {};
  const auto gone = std::find_if(controllers.open.begin(), controllers.open.end(),
                                 [id](const OpenController& c) { return c.id == id; });
  if (gone == controllers.open.end()) return;
  SDL_GameControllerClose(gone->handle);
  controllers.open.erase(gone);
}

// A direction pressed: one step now, and the repeat starts counting.
void Press(App& app, Controllers& controllers, HeldDirection held, std::uint64_t now_ms) {
  MoveCursor(app, held.step);
  held.held = true;
  held.next_move_ms = now_ms + kRepeatDelayMs;
  controllers.held = held;
}

bool OnButtonDown(App& app, Controllers& controllers, const SDL_ControllerButtonEvent& event,
                  bool window_open, std::uint64_t now_ms) {
  if (window_open) {
    return event.button == SDL_CONTROLLER_BUTTON_A || event.button == SDL_CONTROLLER_BUTTON_START;
  }
  switch (event.button) {
    case SDL_CONTROLLER_BUTTON_A:  // south, like the left mouse button
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      TurnCursorTile(app, true);
      break;
    case SDL_CONTROLLER_BUTTON_B:  // east, like the right button and space
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      TurnCursorTile(app, false);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      Press(app, controllers,
            HeldDirection{
                .controller = event.which, .button = event.button, .step = DpadStep(event.button)},
            now_ms);
      break;
    default:
      break;
  }
  return false;
}

void OnButtonUp(Controllers& controllers, const SDL_ControllerButtonEvent& event) {
  const HeldDirection& held = controllers.held;
  if (held.held && held.controller == event.which && !held.from_stick &&
      held.button == event.button) {
    controllers.held = {};
  }
}

void OnAxis(Controllers& controllers, const SDL_ControllerAxisEvent& event) {
  if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  OpenController* controller = Find(controllers, event.which);
  if (controller == nullptr) return;
  (event.axis == SDL_CONTROLLER_AXIS_LEFTX ? controller->stick_x : controller->stick_y) =
      event.value;
  controllers.stick_moved = true;
}

// Where each stick that moved now points. Taken once the frame's events are
// all in, since SDL reports a stick's two axes one after the other: pushed
// up and a little to the right, it would otherwise step right first.
void FollowSticks(App& app, Controllers& controllers, bool window_open, std::uint64_t now_ms) {
  controllers.stick_moved = false;
  for (OpenController& controller : controllers.open) {
    const Pos step = StickStep(controller.stick_x, controller.stick_y, controller.stick_step);
    if (step == controller.stick_step) continue;  // still the same way: the repeat goes on
    controller.stick_step = step;
    HeldDirection& held = controllers.held;
    // Back inside the dead zone, or turned another way: the old hold ends.
    if (held.held && held.controller == controller.id && held.from_stick) held = {};
    if (step == Pos{0, 0} || window_open) continue;
    Press(app, controllers,
          HeldDirection{.controller = controller.id, .from_stick = true, .step = step}, now_ms);
  }
}

void RepeatHeld(App& app, Controllers& controllers, bool window_open, std::uint64_t now_ms) {
  HeldDirection& held = controllers.held;
  if (!held.held) return;
  if (window_open) {
    held = {};
    return;
  }
  if (now_ms < held.next_move_ms) return;
  MoveCursor(app, held.step);
  // At most one step a frame: after a stalled frame the repeat takes up its
  // rate again from now rather than catching up in a burst.
  held.next_move_ms += kRepeatIntervalMs;
  if (held.next_move_ms <= now_ms) held.next_move_ms = now_ms + kRepeatIntervalMs;
}

}  // namespace

Controllers::Controllers() {
  // Face buttons by their place, as on an Xbox pad, whatever their labels
  // say (a Nintendo pad's south button reads B): south turns clockwise on
  // every controller. An SDL_GAMECONTROLLER_USE_BUTTON_LABELS in the
  // environment still has the last word.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // Without it the game is played with the mouse and keys as ever.
  started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Controllers::~Controllers() {
  for (const OpenController& controller : open) SDL_GameControllerClose(controller.handle);
  if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool OnControllerEvent(App& app, Controllers& controllers, const SDL_Event& event, bool window_open,
                       std::uint64_t now_ms) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(controllers, event.cdevice.which);  // a device index
      return false;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(controllers, event.cdevice.which);  // an instance id
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
      return OnButtonDown(app, controllers, event.cbutton, window_open, now_ms);
    case SDL_CONTROLLERBUTTONUP:
      OnButtonUp(controllers, event.cbutton);
      return false;
    case SDL_CONTROLLERAXISMOTION:
      OnAxis(controllers, event.caxis);
      return false;
    default:
      return false;
  }
}

void UpdateControllers(App& app, Controllers& controllers, bool window_open, std::uint64_t now_ms) {
  if (controllers.stick_moved) FollowSticks(app, controllers, window_open, now_ms);
  // A step just taken by a stick is not repeated in the same frame: its
  // repeat is due a whole delay later.
  RepeatHeld(app, controllers, window_open, now_ms);
}

}  // namespace tarn
