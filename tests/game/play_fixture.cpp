#include "tests/game/play_fixture.h"

namespace tarn::testing {

std::uint64_t fake_ticks = 0;
std::uint64_t FakeTicks() { return fake_ticks; }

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

void PushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

void PushMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void PushButton(std::uint8_t button, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = button;
  event.button.state = SDL_PRESSED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

}  // namespace tarn::testing
