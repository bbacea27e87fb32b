#include "tests/game/play_fixture.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>

namespace tarn::testing {

std::uint64_t fake_ticks = 0;
std::uint64_t FakeTicks() { return fake_ticks; }

void PrepareEngine(Engine& engine) {
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  fake_ticks = 0;
  engine.tick_source = FakeTicks;
  // Window sizes saved by one test must not shape the next one's windows.
  engine.gui_settings.KeepNoFile();
}

std::unique_ptr<App> MakeLevel0App(std::uint32_t seed) {
  auto app = std::unique_ptr<App>(new App{.seed = seed});
  app->renderer.Regenerate(app->rng);
  app->LoadLevel(0);
  return app;
}

void SetBoard(App& app, std::int32_t width, std::int32_t height, std::vector<std::uint8_t> cells,
              std::int32_t row) {
  app.board.width = width;
  app.board.height = height;
  app.board.sources = {{row, 0}};
  app.board.sinks = {{row, 0}};
  app.board.cells = std::move(cells);
  app.renderer.Regenerate(app.rng);
}

void SetPatternBoard(App& app, std::int32_t width, std::int32_t height) {
  // Masks 1..14 in turn: every cell open somewhere, neighbours different.
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<std::uint8_t>(1 + i % 14);
  // The source's row starts with a corner that faces away from the source.
  const std::int32_t row = height / 2;
  cells[static_cast<std::size_t>(row * width)] = 3;
  SetBoard(app, width, height, std::move(cells), row);
}

void SetStraightBoard(App& app, std::int32_t width, std::int32_t height, Pos broken) {
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(width * height), 10);
  if (broken.x >= 0 && broken.x < width && broken.y >= 0 && broken.y < height) {
    cells[static_cast<std::size_t>(broken.y * width + broken.x)] = 5;
  }
  SetBoard(app, width, height, std::move(cells), height / 2);
}

void PushKey(SDL_Keycode key, bool repeat) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

void PushMotion(int x, int y, Uint32 window_id) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window_id;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void PushButton(std::uint8_t button, int x, int y, Uint32 window_id) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = window_id;
  event.button.button = button;
  event.button.state = SDL_PRESSED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

bool WindowShown(const char* name) {
  const ImGuiWindow* window = ImGui::FindWindowByName(name);
  return window != nullptr && window->Active;
}

namespace {

// Under SDL's dummy driver no window ever has the mouse focus, so the GUI's
// back end leaves its pointer "nowhere" although SDL tracks the position
// (SDL_GetMouseState). This hook runs between the back end's frame start and
// the GUI's own, and gives the GUI SDL's pointer position as the back end
// does for a focused window; buttons still come from SDL events.
// Like the game's own frame start, it measures the pointer in the
// renderer's units.
void GivePointerFocus(ImGuiContext*, ImGuiContextHook* hook) {
  ImGuiIO& io = ImGui::GetIO();
  if (io.MousePos.x != -FLT_MAX) return;  // a real focus: the back end did it
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  SDL_RenderGetScale(static_cast<SDL_Renderer*>(hook->UserData), &scale_x, &scale_y);
  io.MousePos = ImVec2(static_cast<float>(x) / scale_x, static_cast<float>(y) / scale_y);
}

void EnsurePointerFocusHook(SDL_Renderer* renderer) {
  ImGuiContext* context = ImGui::GetCurrentContext();
  for (const ImGuiContextHook& hook : context->Hooks) {
    if (hook.Callback == GivePointerFocus) return;
  }
  ImGuiContextHook hook;
  hook.Type = ImGuiContextHookType_NewFramePre;
  hook.Callback = GivePointerFocus;
  hook.UserData = renderer;
  ImGui::AddContextHook(context, &hook);
}

}  // namespace

bool PressWindowButton(Engine& engine, App& app, const char* name) {
  EnsurePointerFocusHook(engine.graphics.renderer);
  const ImGuiWindow* window = ImGui::FindWindowByName(name);
  if (window == nullptr || !window->Active) return false;
  // The window's one button stands below its line of text, at the left
  // inside the window padding (in a window fitted to them, its bottom left
  // corner). The GUI draws at the renderer's scale, so the button shows at
  // its position times that scale.
  const ImGuiStyle& style = ImGui::GetStyle();
  const float button_height = ImGui::GetFontSize() + 2.0f * style.FramePadding.y;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  SDL_RenderGetScale(engine.graphics.renderer, &scale_x, &scale_y);
  const int x = static_cast<int>((window->Pos.x + style.WindowPadding.x + 4.0f) * scale_x);
  // Below the title bar, the window padding and the line of text.
  const float button_top = window->Pos.y + window->TitleBarHeight() + style.WindowPadding.y +
                           ImGui::GetFontSize() + style.ItemSpacing.y;
  const int y = static_cast<int>((button_top + button_height * 0.5f) * scale_y);
  SDL_WarpMouseInWindow(engine.graphics.window, x, y);
  StepFrame(engine, app, 16);
  if (!ImGui::IsAnyItemHovered()) return false;
  // Down for one frame (the back end holds a pressed button for a frame),
  // released in the next: the button acts on the release.
  PushButton(SDL_BUTTON_LEFT, x, y);
  StepFrame(engine, app, 16);
  StepFrame(engine, app, 16);
  return true;
}

}  // namespace tarn::testing
