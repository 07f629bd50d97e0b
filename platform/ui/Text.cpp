/*
 * Turns a label's fields into TextSettings and hands them to TextLayout, which breaks the lines
 * and places the glyphs. Drawing goes through LayoutFor, which keeps its last result, while the
 * measuring methods run a fresh layout on each call and leave that cache alone. Setters do not
 * mark the cache stale: LayoutFor compares the inputs instead, so a field added to TextSettings
 * must join that comparison.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/data/Reflector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEnumNames.h"

namespace Engine {

Font* Text::GetFont() const {
    Font* f = font_.Get();
    return f ? f : Font::Default();
}

TextSettings Text::Settings(float pixelsPerUnit) const {
    TextSettings s;
    s.font = GetFont();
    s.fontSize = float(fontSize_);
    s.pixelsPerUnit = pixelsPerUnit;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.wrap = horizontal_ == HorizontalWrapMode::Wrap;
    s.truncateLines = vertical_ == VerticalWrapMode::Truncate;
    return s;
}

TextLayout Text::Layout() const {
    float ppu = 1;
    // Without a canvas one unit counts as one pixel.
    if (Canvas* c = GetCanvas()) ppu = c->RootCanvas()->ScaleFactor();
    TextLayout layout;
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect();
    layout.Run(text_, Settings(ppu), r.width, r.height);
    return layout;
}

float Text::PreferredWidth() const {
    return OneLineWidth(fontSize_);
}

float Text::OneLineWidth(int fontSize) const {
    TextSettings s = Settings(1);
    s.fontSize = float(fontSize);
    s.wrap = false;
    TextLayout layout;
    // A height of 0 switches truncation off. Explicit line breaks still split the text, so the
    // result is the width of its widest line.
    layout.Run(text_, s, 0, 0);
    return layout.Width();
}

int Text::FontSizeToFit(float width, int largest) const {
    const float wanted = OneLineWidth(largest);
    // For example, text 300 wide at size 30 gets 30 * 200 / 300 = 20 in a width of 200; the cast
    // rounds down.
    if (wanted <= width) return largest;
    // A line's width grows with the size of its letters: one measurement gives the size that fits.
    return std::max(1, static_cast<int>(float(largest) * width / wanted));
}

const TextLayout& Text::LayoutFor(const TextSettings& s, float width, float height) const {
    LayoutCache& c = cache_;
    const TextSettings& k = c.settings;
    bool same = c.valid && c.width == width && c.height == height && c.text == text_ && k.font == s.font &&
                k.fontSize == s.fontSize && k.pixelsPerUnit == s.pixelsPerUnit &&
                k.lineSpacing == s.lineSpacing && k.alignment == s.alignment && k.wrap == s.wrap &&
                k.truncateLines == s.truncateLines;
    if (!same) {
        c.layout.Run(text_, s, width, height);
        c.text = text_;
        c.settings = s;
        c.width = width;
        c.height = height;
        c.valid = true;
    }
    return c.layout;
}

void Text::PopulateMesh(UIMesh& mesh, const UIBuildContext& context) {
    RectTransform* rt = GetRectTransform();
    if (!rt || text_.empty()) return;
    Rect r = rt->GetRect();
    LayoutFor(Settings(context.pixelsPerUnit), r.width, r.height).Emit(mesh, r, GetColor());
}

void Text::Fields(Reflector& r) {
    Graphic::Fields(r);
    r.Field("text", text_);
    r.Field("font", font_);
    r.Field("fontSize", fontSize_);
    r.Field("lineSpacing", lineSpacing_);
    r.Field("alignment", alignment_);
    r.Field("horizontalOverflow", horizontal_);
    r.Field("verticalOverflow", vertical_);
    // The reflector is given fontSize_ itself, past SetFontSize, so the minimum of 1 is applied
    // again here.
    if (fontSize_ < 1) fontSize_ = 1;
}

}  // namespace Engine
