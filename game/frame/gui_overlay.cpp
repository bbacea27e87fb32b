/*
 * Feeds the finished GUI frame to the picture's partial redraw. Overlay keys the draw data by
 * display area, vertex and index bytes and each command's clip, texture and offsets, so an
 * unchanged GUI repeats its key, and spans the box around all vertices. ClipTo then narrows each
 * command's clip to the redrawn part.
 */
#include "game/frame/gui_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace tarn::gui {
namespace {

// Views a vector's storage as raw bytes for the key; the view is good only while the vector's data
// stays as it is.
template <typename T>
std::string_view BytesOf(const ImVector<T>& items) {
  return std::string_view(reinterpret_cast<const char*>(items.Data),
                          static_cast<std::size_t>(items.size_in_bytes()));
}

}  // namespace

qor::Graphics::Overlay Overlay() {
  const ImDrawData* data = ImGui::GetDrawData();
  if (data == nullptr || !data->Valid || data->TotalVtxCount == 0) return {};
  qor::ItemKey key("gui");
  key.Add(static_cast<double>(data->DisplayPos.x)).Add(static_cast<double>(data->DisplayPos.y));
  key.Add(static_cast<double>(data->DisplaySize.x)).Add(static_cast<double>(data->DisplaySize.y));
  // The bounds start inverted, at the far and near corners, so the first vertex sets them; with
  // the display at (0,0) and 1280×720, left starts at 1280 and right at 0.
  float left = data->DisplayPos.x + data->DisplaySize.x;
  float top = data->DisplayPos.y + data->DisplaySize.y;
  float right = data->DisplayPos.x;
  float bottom = data->DisplayPos.y;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    key.Add(BytesOf(list->VtxBuffer)).Add(BytesOf(list->IdxBuffer));
    for (const ImDrawCmd& command : list->CmdBuffer) {
      key.Add(static_cast<double>(command.ClipRect.x)).Add(static_cast<double>(command.ClipRect.y));
      key.Add(static_cast<double>(command.ClipRect.z)).Add(static_cast<double>(command.ClipRect.w));
      key.Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(command.TextureId)));
      key.Add(std::uint64_t{command.VtxOffset}).Add(std::uint64_t{command.IdxOffset});
      key.Add(std::uint64_t{command.ElemCount});
    }
    for (const ImDrawVert& vertex : list->VtxBuffer) {
      left = std::min(left, vertex.pos.x);
      top = std::min(top, vertex.pos.y);
      right = std::max(right, vertex.pos.x);
      bottom = std::max(bottom, vertex.pos.y);
    }
  }
  // The span is taken relative to the display position, its width right minus left and its height
  // bottom minus top.
  return qor::Graphics::Overlay{
      std::move(key.bytes), qor::SpanOfDrawing(left - data->DisplayPos.x, top - data->DisplayPos.y,
                                               right - left, bottom - top, 1.0, 0.0, 0.0, 0.0)};
}

void ClipTo(qor::PictureSpan part) {
  ImDrawData* data = ImGui::GetDrawData();
  if (data == nullptr || !data->Valid) return;
  const ImVec2 origin = data->DisplayPos;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    for (ImDrawCmd& command : data->CmdLists[n]->CmdBuffer) {
      if (part.Empty()) {
        // An empty clip: the back end skips the command.
        command.ClipRect = ImVec4(0.0f, 0.0f, 0.0f, 0.0f);
        continue;
      }
      // Clip rectangles are in display coordinates, so the span's picture offsets are shifted by
      // the display origin before they are intersected.
      command.ClipRect.x = std::max(command.ClipRect.x, origin.x + static_cast<float>(part.left));
      command.ClipRect.y = std::max(command.ClipRect.y, origin.y + static_cast<float>(part.top));
      command.ClipRect.z = std::min(command.ClipRect.z, origin.x + static_cast<float>(part.right));
      command.ClipRect.w = std::min(command.ClipRect.w, origin.y + static_cast<float>(part.bottom));
    }
  }
}

}  // namespace tarn::gui
