#include "game/level/level_clock.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>
#include <imgui_internal.h>

#include "game/level/level_config.h"
#include "game/settings/gui_settings.h"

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
  const double seconds =
      static_cast<double>(kLevelConfig[static_cast<std::size_t>(app.level)].seconds);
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

// The smallest window that shows the title bar, the text and the button
// whole: what the library's auto-fit gives an outcome window.
ImVec2 FittingSize(const char* text, const char* label) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 text_size = ImGui::CalcTextSize(text);
  const ImVec2 label_size = ImGui::CalcTextSize(label);
  const ImVec2 button(label_size.x + 2.0f * style.FramePadding.x,
                      label_size.y + 2.0f * style.FramePadding.y);
  const float title_bar = ImGui::GetFontSize() + 2.0f * style.FramePadding.y;
  return ImVec2(
      std::max(text_size.x, button.x) + 2.0f * style.WindowPadding.x,
      title_bar + 2.0f * style.WindowPadding.y + text_size.y + style.ItemSpacing.y + button.y);
}

// Where an outcome window will stand and how large it will be when it is
// next begun: as it stood last, or, before its first showing, as the
// settings file left it. False when the library places it itself: before
// its first showing with no settings, a window the file gave a size but no
// place (which is then centred here), and a window the library is still
// centring.
bool PlannedPlace(const char* name, ImVec2& pos, ImVec2& size) {
  if (const ImGuiWindow* window = ImGui::FindWindowByName(name)) {
    // A centring asked for with a pivot waits until the window's size is
    // known; a place given now would cancel it.
    if (window->SetWindowPosVal.x != FLT_MAX) return false;
    pos = window->Pos;
    size = window->SizeFull;
    return true;
  }
  if (const ImGuiWindowSettings* settings = ImGui::FindWindowSettings(ImHashStr(name))) {
    // Dear ImGui would open a window it has settings for at their place, and
    // (0, 0) when they hold none; without a place it opens where it opens
    // with no file at all: centred.
    if (settings->Pos.x == kGuiSettingsNoPlace) {
      CentreNextWindow();
      return false;
    }
    pos = ImVec2(settings->Pos.x, settings->Pos.y);
    size = ImVec2(settings->Size.x, settings->Size.y);
    return true;
  }
  return false;
}

// Keeps the next outcome window whole on the picture, however the settings
// file or an earlier screen left it: never smaller than its contents (a
// size saved from a window's unsized first frame showed no button), never
// larger than the picture, not collapsed, and moved onto the picture when
// any part of it would stand off it. A window already whole on the picture
// keeps its size and place to the pixel. The picture is centred in the GUI's
// display, which takes in the bars beside it.
void KeepNextWindowWhole(const char* name, const char* text, const char* label, bool recentre,
                         ImVec2 picture_size) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const ImVec2 area(std::min(picture_size.x, display.x), std::min(picture_size.y, display.y));
  const ImVec2 origin((display.x - area.x) * 0.5f, (display.y - area.y) * 0.5f);
  const ImVec2 smallest = FittingSize(text, label);
  const ImVec2 largest(std::max(smallest.x, area.x), std::max(smallest.y, area.y));
  ImGui::SetNextWindowSizeConstraints(smallest, largest);
  ImGui::SetNextWindowCollapsed(false);
  if (recentre) {
    CentreNextWindow();
    return;
  }
  ImVec2 pos;
  ImVec2 size;
  if (area.x <= 0.0f || area.y <= 0.0f || !PlannedPlace(name, pos, size)) return;
  // A size of zero is no size: the library fits the window to its contents.
  size.x = size.x > 0.0f ? std::clamp(size.x, smallest.x, largest.x) : smallest.x;
  size.y = size.y > 0.0f ? std::clamp(size.y, smallest.y, largest.y) : smallest.y;
  const ImVec2 kept(std::max(origin.x, std::min(pos.x, origin.x + area.x - size.x)),
                    std::max(origin.y, std::min(pos.y, origin.y + area.y - size.y)));
  // Given in every frame: a popup left to the library is put, in the frame
  // it appears in, beside its place as if beside a pointer: a pixel right of
  // and below it, whole above it near the picture's bottom edge, and never
  // within 3 pixels of the display's edge.
  ImGui::SetNextWindowPos(kept);
}

// Frames the last item the way Dear ImGui frames the item that keyboard
// navigation has reached (the style's NavHighlight colour, 2 pixels thick,
// 4 pixels out), so that a player on the keys sees from the start which
// button Return presses. The frame lies in the window's padding, outside the clip of its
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

// The window's one button, with the keyboard focus, framed when `framed`:
// true when it is clicked or pressed from the keyboard or a controller. A
// press is used once.
bool FocusedButton(const char* label, bool& press, bool framed) {
  const bool clicked = ImGui::Button(label);
  if (framed) FrameKeyboardFocus();
  const bool pressed = clicked || press;
  press = false;
  return pressed;
}

}  // namespace

void ShowOutcomeWindows(App& app, bool press_button, bool show_focus, ImVec2 picture_size) {
  // Asked for again in every frame while the condition holds, so only the
  // window's own button gets rid of it.
  const bool recentre = DisplayChangedSize();
  if (app.board.Solved()) ImGui::OpenPopup("Success");
  KeepNextWindowWhole("Success", "Signal received!", "Next level", recentre, picture_size);
  if (ImGui::BeginPopupModal("Success")) {
    ImGui::Text("Signal received!");
    if (FocusedButton("Next level", press_button, show_focus)) {
      app.level += 1;
      app.LoadLevel(app.level);  // nothing once the last level is done
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
  // A retry above already gave the full clock, so this sees the new level.
  if (app.time_left < 0.0) ImGui::OpenPopup("Failure");
  KeepNextWindowWhole("Failure", "Signal Lost!", "Try Again", recentre, picture_size);
  if (ImGui::BeginPopupModal("Failure")) {
    ImGui::Text("Signal Lost!");
    if (FocusedButton("Try Again", press_button, show_focus)) {
      app.LoadLevel(app.level);
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
}

bool OutcomeWindowDrawn() {
  for (const char* name : {"Success", "Failure"}) {
    const ImGuiWindow* window = ImGui::FindWindowByName(name);
    if (window != nullptr && window->Active && !window->Hidden) return true;
  }
  return false;
}

}  // namespace tarn
