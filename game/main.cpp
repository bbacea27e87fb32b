#include "game/app.h"
#include "game/descriptor_limit.h"
#include "game/engine.h"
#include "library/standard_streams.h"
#include "library/util.h"

int main() {
  // Before SDL opens anything: a closed standard stream would otherwise lend
  // its number to the X connection.
  qor::MakeStandardStreamsSafe();
  // Before SDL too: with too few descriptors it could start with no window.
  tarn::EnsureDescriptorsOrExit();
  tarn::Engine engine("tarn", 1280, 720);
  tarn::App app{.seed = qor::Util::RandomSeed()};
  app.renderer.Regenerate(app.rng);
  app.LoadLevel(0);
  while (engine.running) engine.Step(app);
  return 0;
}
