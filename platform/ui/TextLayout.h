#pragma once
// TextLayout: breaks a text into lines for a rectangle (explicit line breaks, then word wrapping
// when asked, breaking words that are longer than a line) and places the glyphs. Sizes are in
// the caller's units; pixelsPerUnit says how many screen pixels one unit is, so glyphs are baked
// sharp for the screen. Layout needs only the font's metrics, so it runs headless as well.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UIMesh.h"

namespace Engine {

class Font;

struct TextSettings {
    Font* font = nullptr;  // nullptr: the default font
    float fontSize = 14;   // line height unit, in the caller's units
    float pixelsPerUnit = 1;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;            // break lines at the rectangle's width
    bool truncateLines = false;  // drop lines that do not fit the rectangle's height
};

class TextLayout {
public:
    struct Line {
        std::u32string text;
        float width = 0;
    };

    // Lays text out in a rectangle of the given size.
    void Run(std::string_view text, const TextSettings& settings, float width, float height);

    const std::vector<Line>& Lines() const { return lines_; }
    int LineCount() const { return int(lines_.size()); }
    // Width of the widest line and height of the block, in the caller's units.
    float Width() const;
    float Height() const;

    // Appends the glyph quads placed in rect (the caller's space, y up); sets mesh.texture to the
    // font's atlas.
    void Emit(UIMesh& mesh, Rect rect, Color color) const;

private:
    float Measure(const std::u32string& s) const;

    TextSettings settings_;
    Font* font_ = nullptr;
    int pixelSize_ = 1;
    std::vector<Line> lines_;
};

}  // namespace Engine
