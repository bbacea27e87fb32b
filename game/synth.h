#pragma once
// The signal synthesiser: one sample per frame into the ring, clean at the
// start of a level and closer to noise as its time runs out.

#include "game/app.h"

namespace tarn {

// Writes one sample for the current play_time and signal_loss.
void SynthesizeSample(App& app);

}  // namespace tarn
