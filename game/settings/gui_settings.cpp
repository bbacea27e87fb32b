#include "game/settings/gui_settings.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string_view>

#include "game/settings/gui_settings_filter.h"
#include "game/settings/settings_file.h"
#include "library/standard_streams.h"

namespace tarn {
namespace {

// Gives kGuiSettingsNoPlace to the settings of each window whose section in
// `kept` (FilterGuiSettings' output: a "[Window][NAME]" line, its keys, an
// empty line) has no "Pos=" line.
void MarkWindowsWithNoPlace(std::string_view kept) {
  constexpr std::string_view kHeader = "[Window][";
  std::string_view name;
  bool placed = false;
  const auto close_section = [&] {
    if (name.empty() || placed) return;
    ImGuiWindowSettings* settings =
        ImGui::FindWindowSettings(ImHashStr(name.data(), name.size()));
    if (settings != nullptr) settings->Pos = ImVec2ih(kGuiSettingsNoPlace, kGuiSettingsNoPlace);
  };
  while (!kept.empty()) {
    const std::size_t end = std::min(kept.find('\n'), kept.size());
    const std::string_view line = kept.substr(0, end);
    kept.remove_prefix(std::min(end + 1, kept.size()));
    if (line.starts_with('[')) {
      // A section of another kind ends the window's too.
      close_section();
      const bool window = line.starts_with(kHeader) && line.ends_with(']');
      name = window ? line.substr(kHeader.size(), line.size() - kHeader.size() - 1) : "";
      placed = false;
    } else if (line.starts_with("Pos=")) {
      placed = true;
    }
  }
  close_section();
}

}  // namespace

void GuiSettingsFile::Load() {
  // Without a file name Dear ImGui neither reads nor writes a file: it loads
  // nothing at its first frame, saves nothing when the context is destroyed,
  // and asks for a save through io.WantSaveIniSettings instead.
  ImGui::GetIO().IniFilename = nullptr;
  if (path.empty()) return;
  RemoveLeftoverTemporaries(path);
  const std::optional<std::string> contents = ReadSmallRegularFile(path, kGuiSettingsLargest);
  if (!contents) return;
  const std::string kept = FilterGuiSettings(*contents);
  // An empty text would be measured with strlen: there is nothing to load.
  if (kept.empty()) return;
  ImGui::LoadIniSettingsFromMemory(kept.data(), kept.size());
  MarkWindowsWithNoPlace(kept);
}

void GuiSettingsFile::SaveIfWanted() {
  ImGuiIO& io = ImGui::GetIO();
  if (!io.WantSaveIniSettings) return;
  io.WantSaveIniSettings = false;
  if (path.empty()) return;
  std::size_t size = 0;
  const char* text = ImGui::SaveIniSettingsToMemory(&size);
  // What Dear ImGui holds came through the filter, but windows made since
  // (a tool's, a test's) would be saved too: only the game's own are.
  const std::string kept = FilterGuiSettings(std::string_view(text, size));
  const std::optional<std::string> failure = ReplaceFile(path, kept);
  if (!failure) ++saves;
  if (failure && !failure_said) {
    qor::SayLine("tarn: cannot save the window settings in %s: %s\n", path.c_str(),
                 failure->c_str());
    failure_said = true;
  }
}

void GuiSettingsFile::KeepNoFile() {
  path.clear();
  ImGui::ClearIniSettings();
}

}  // namespace tarn
