// libFuzzer target over the settings filter: any bytes give a small result
// that is its own filtering, and that Dear ImGui reads and writes back
// without fault.
#include <imgui.h>
#include <imgui_internal.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/settings/gui_settings_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ImGuiContext* context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  const std::string kept =
      tarn::FilterGuiSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  if (kept.size() > 300 || tarn::FilterGuiSettings(kept) != kept) std::abort();
  ImGui::ClearIniSettings();
  if (!kept.empty()) ImGui::LoadIniSettingsFromMemory(kept.data(), kept.size());
  // Dear ImGui fills in the keys that were left out; what it writes back is
  // still all kept.
  const std::string saved = ImGui::SaveIniSettingsToMemory();
  if (tarn::FilterGuiSettings(saved).size() != saved.size()) std::abort();
  return 0;
}
