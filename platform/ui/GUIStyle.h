#pragma once
// GUIStyle: how an immediate-mode overlay label looks.

#include "platform/math/Color.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

class Font;

struct GUIStyleState {
    Color textColor = Color::white();
};

struct GUIStyle {
    int fontSize = 0;  // pixels; 0: 13
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    GUIStyleState normal;
    Font* font = nullptr;  // nullptr: the default font
};

}  // namespace Engine
