/*
 * Ties SoundSettings to Dear ImGui's settings file through a handler of type "Tarn" whose UserData
 * points at the caller's settings, so every callback reaches the same object. Reading opens only
 * the "Sound" section and sets the mute from its exact lines; writing emits that section only when
 * muted, and a save is only requested, through ImGui's flag.
 */
#include "game/settings/sound_settings.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>

namespace tarn {

namespace {

void* OpenSection(ImGuiContext*, ImGuiSettingsHandler* handler, const char* name) {
  // Any other [Tarn] section name yields null, so its lines never reach ReadLine.
  return std::strcmp(name, "Sound") == 0 ? handler->UserData : nullptr;
}

void ReadLine(ImGuiContext*, ImGuiSettingsHandler*, void* entry, const char* line) {
  // The settings filter let through only "Muted=0" or "Muted=1".
  auto& settings = *static_cast<SoundSettings*>(entry);
  if (std::strcmp(line, "Muted=1") == 0) settings.muted = true;
  if (std::strcmp(line, "Muted=0") == 0) settings.muted = false;
}

void ClearAll(ImGuiContext*, ImGuiSettingsHandler* handler) {
  static_cast<SoundSettings*>(handler->UserData)->muted = false;
}

void WriteAll(ImGuiContext*, ImGuiSettingsHandler* handler, ImGuiTextBuffer* out) {
  const auto& settings = *static_cast<const SoundSettings*>(handler->UserData);
  if (settings.muted) out->append("[Tarn][Sound]\nMuted=1\n\n");
}

}  // namespace

void AddSoundSettingsHandler(SoundSettings& settings) {
  ImGuiSettingsHandler handler;
  handler.TypeName = "Tarn";
  handler.TypeHash = ImHashStr("Tarn");
  handler.ClearAllFn = ClearAll;
  handler.ReadOpenFn = OpenSection;
  handler.ReadLineFn = ReadLine;
  handler.WriteAllFn = WriteAll;
  handler.UserData = &settings;
  ImGui::GetCurrentContext()->SettingsHandlers.push_back(handler);
}

void SaveSoundSettingsSoon() { ImGui::GetIO().WantSaveIniSettings = true; }

}  // namespace tarn
