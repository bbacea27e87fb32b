#include "game/level_clock.h"

#include <algorithm>

#include <imgui.h>

#include "game/level_config.h"

namespace tarn {

void RunLevelClock(App& app, double dt) {
  // A solved board freezes the clock where it stands.
  if (!app.board.Solved()) app.time_left -= dt;
}

void UpdateSignalLoss(App& app) {
  // Past the last row there is no level time to measure against: the value
  // from the frame the last level was won stays, and nothing outside the
  // table is read.
  if (app.level >= kLevelConfig.size()) return;
  const double seconds = static_cast<double>(kLevelConfig[app.level].seconds);
  const double used = 1.0 - app.time_left / seconds;
  app.signal_loss = static_cast<float>(std::min(used, 1.0));
}

namespace {

// The GUI is laid out over the whole window, whose size the player or the
// window manager may change at any time, while the library centres a modal
// window only when it first appears and then keeps its place: after a resize
// the window, and its only button, could stand off the picture or off the
// screen. True in a frame whose GUI display differs in size from the last
// frame's; the last size is kept in the GUI context's own state.
bool DisplayChangedSize() {
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const ImGuiID width_id = ImGui::GetID("outcome windows: display width");
  const ImGuiID height_id = ImGui::GetID("outcome windows: display height");
  const bool changed = storage->GetFloat(width_id, display.x) != display.x ||
                       storage->GetFloat(height_id, display.y) != display.y;
  storage->SetFloat(width_id, display.x);
  storage->SetFloat(height_id, display.y);
  return changed;
}

// Puts the next outcome window back at the display's centre, where the
// library first put it.
void CentreNextWindow() {
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
}

}  // namespace

void ShowOutcomeWindows(App& app) {
  // Asked for again in every frame while the condition holds, so only the
  // window's own button gets rid of it.
  const bool recentre = DisplayChangedSize();
  if (app.board.Solved()) ImGui::OpenPopup("Success");
  if (recentre) CentreNextWindow();
  if (ImGui::BeginPopupModal("Success")) {
    ImGui::Text("Signal received!");
    if (ImGui::Button("Next level")) {
      app.level += 1;
      app.LoadLevel(app.level);  // nothing once the last level is done
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
  // A retry above already gave the full clock, so this sees the new level.
  if (app.time_left < 0.0) ImGui::OpenPopup("Failure");
  if (recentre) CentreNextWindow();
  if (ImGui::BeginPopupModal("Failure")) {
    ImGui::Text("Signal Lost!");
    if (ImGui::Button("Try Again")) {
      app.LoadLevel(app.level);
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
}

}  // namespace tarn
