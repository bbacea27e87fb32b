#pragma once
// The GUI's drawing of a frame as an overlay of the picture, for frames that
// redraw only what changed: what it draws and where, and its drawing cut to
// the part of the picture being redrawn.

#include "library/graphics.h"

namespace tarn::gui {

// The finished GUI frame's drawing: its key holds every vertex, index and
// command, its span every vertex; nothing when it draws nothing.
qor::Graphics::Overlay Overlay();
// Cuts the finished GUI frame's drawing to `part` of the picture (to
// nothing when `part` is empty), where the GUI's units are the picture's.
void ClipTo(qor::PictureSpan part);

}  // namespace tarn::gui
