#include "game/synth.h"

namespace tarn {

// Placeholder until the synthesiser lands.
void SynthesizeSample(App&) {}

}  // namespace tarn
