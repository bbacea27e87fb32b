#include "game/gui_settings.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>

#include "game/settings_file.h"

namespace tarn {

void GuiSettingsFile::Load() {
  // Without a file name Dear ImGui neither reads nor writes a file: it loads
  // nothing at its first frame, saves nothing when the context is destroyed,
  // and asks for a save through io.WantSaveIniSettings instead.
  ImGui::GetIO().IniFilename = nullptr;
  if (path.empty()) return;
  const std::optional<std::string> contents = ReadSmallRegularFile(path, kGuiSettingsLargest);
  // An empty text would be measured with strlen: there is nothing to load.
  if (contents && !contents->empty()) {
    ImGui::LoadIniSettingsFromMemory(contents->data(), contents->size());
  }
}

void GuiSettingsFile::SaveIfWanted() {
  ImGuiIO& io = ImGui::GetIO();
  if (!io.WantSaveIniSettings) return;
  io.WantSaveIniSettings = false;
  if (path.empty()) return;
  std::size_t size = 0;
  const char* text = ImGui::SaveIniSettingsToMemory(&size);
  const std::optional<std::string> failure = ReplaceFile(path, std::string_view(text, size));
  if (failure && !failure_said) {
    std::fprintf(stderr, "tarn: cannot save the window settings in %s: %s\n", path.c_str(),
                 failure->c_str());
    failure_said = true;
  }
}

void GuiSettingsFile::KeepNoFile() {
  path.clear();
  ImGui::ClearIniSettings();
}

}  // namespace tarn
