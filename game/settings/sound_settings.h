#pragma once
// The mute remembered from one start to the next: a "[Tarn][Sound]" section
// with "Muted=1" in the GUI's settings file, read and written by Dear ImGui
// through a settings handler of the game's own, like the windows' places.

namespace tarn {

// The remembered mute. A section is written only for a muted game, so the
// file of a game that was never muted holds what it always held.
struct SoundSettings {
  bool muted = false;
};

// Lets Dear ImGui read and write `settings` with the rest of its settings.
// Call once the GUI context exists, before the settings file is loaded;
// `settings` must outlive the context.
void AddSoundSettingsHandler(SoundSettings& settings);
// Asks for the settings file to be saved at the end of this frame.
void SaveSoundSettingsSoon();

}  // namespace tarn
