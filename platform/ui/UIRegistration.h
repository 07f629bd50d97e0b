#pragma once
// The UI folder's registration for scene files: its component types (canvases, images, labels,
// buttons, layout groups ...), the font loader
//   Font                 "fonts/DejaVuSans"   -> assets/fonts/DejaVuSans.ttf (or the system's copy)
// and its pass of the drawn frame (CanvasPass, handed to the drawing module as its UiPass).
// Calling it again is harmless.

namespace Engine {

void RegisterUIComponents();

}  // namespace Engine
