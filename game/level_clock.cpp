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

// Frames the last item the way Dear ImGui frames the item that keyboard
// navigation has reached (the style's NavHighlight colour, 2 pixels thick,
// 4 pixels out), so that the player sees from the start which button Return
// presses. The frame lies in the window's padding, outside the clip of its
// contents, so it gets a clip of its own.
void FrameKeyboardFocus() {
  constexpr float kThickness = 2.0f;
  constexpr float kDistance = 3.0f + kThickness * 0.5f;
  const ImVec2 item_min = ImGui::GetItemRectMin();
  const ImVec2 item_max = ImGui::GetItemRectMax();
  const ImVec2 outer_min(item_min.x - kDistance, item_min.y - kDistance);
  const ImVec2 outer_max(item_max.x + kDistance, item_max.y + kDistance);
  constexpr float kHalf = kThickness * 0.5f;
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  draw_list->PushClipRect(outer_min, outer_max);
  draw_list->AddRect(ImVec2(outer_min.x + kHalf, outer_min.y + kHalf),
                     ImVec2(outer_max.x - kHalf, outer_max.y - kHalf),
                     ImGui::GetColorU32(ImGuiCol_NavHighlight), ImGui::GetStyle().FrameRounding, 0,
                     kThickness);
  draw_list->PopClipRect();
}

// The window's one button, with the keyboard focus: true when it is clicked
// or pressed from the keyboard or a controller. A press is used once.
bool FocusedButton(const char* label, bool& press) {
  const bool clicked = ImGui::Button(label);
  FrameKeyboardFocus();
  const bool pressed = clicked || press;
  press = false;
  return pressed;
}

}  // namespace

void ShowOutcomeWindows(App& app, bool press_button) {
  // Asked for again in every frame while the condition holds, so only the
  // window's own button gets rid of it.
  const bool recentre = DisplayChangedSize();
  if (app.board.Solved()) ImGui::OpenPopup("Success");
  if (recentre) CentreNextWindow();
  if (ImGui::BeginPopupModal("Success")) {
    ImGui::Text("Signal received!");
    if (FocusedButton("Next level", press_button)) {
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
    if (FocusedButton("Try Again", press_button)) {
      app.LoadLevel(app.level);
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
}

}  // namespace tarn
