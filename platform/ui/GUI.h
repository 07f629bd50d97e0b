#pragma once
// GUI: the immediate-mode overlay. Components draw into it from their OnGUI hook, every frame,
// in screen pixels from the top-left corner (y grows downwards); it is drawn over everything else.
// The labels of the last frame stay readable until the next overlay pass (tests, screenshots).

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/GUIStyle.h"

namespace Engine {

class GUI {
public:
    struct LabelCommand {
        Rect position;  // top-left origin, pixels
        std::string text;
        GUIStyle style;
    };

    static void Label(Rect position, std::string_view text);
    static void Label(Rect position, std::string_view text, const GUIStyle& style);

    static const std::vector<LabelCommand>& Labels();
    // Starts a new overlay pass (the drawing module calls it before the OnGUI hooks).
    static void BeginFrame();
};

}  // namespace Engine
