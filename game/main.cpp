#include "game/app.h"
#include "game/engine.h"
#include "library/util.h"

int main() {
  tarn::Engine engine("tarn", 1280, 720);
  tarn::App app{.seed = qor::Util::RandomSeed()};
  app.renderer.Regenerate(app.rng);
  app.LoadLevel(0);
  while (engine.running) engine.Step(app);
  return 0;
}
