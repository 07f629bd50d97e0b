#pragma once
// Text: a UI label: a string drawn in a font at a size, colour and alignment inside its
// rectangle, wrapped at the rectangle's width unless set to overflow, and cut at its height when
// set to truncate.

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Font.h"
#include "platform/ui/MaskableGraphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace Engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public MaskableGraphic {
public:
    // Editor-set fields, by the names scene files use.
    void Fields(Reflector& r) override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // The default font when unset.
    Font* GetFont() const;
    void SetFont(Font* font) { font_ = font; }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode HorizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { horizontal_ = m; }
    VerticalWrapMode VerticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalWrapMode m) { vertical_ = m; }

    // The text laid out in the current rectangle (for measuring; headless too).
    TextLayout Layout() const;
    // Lines the text takes in its rectangle.
    int LineCount() const { return Layout().LineCount(); }
    float PreferredWidth() const;
    // The font size, at most `largest`, at which the text fits on one line `width` wide (a caption
    // that runs longer in another language).
    int FontSizeToFit(float width, int largest) const;

    void PopulateMesh(UIMesh& mesh, const UIBuildContext& context) override;

private:
    TextSettings Settings(float pixelsPerUnit) const;
    float OneLineWidth(int fontSize) const;
    // The layout for these settings and this rectangle: the last one again when nothing changed
    // (canvases are built every frame, and laying text out finds and measures every glyph).
    const TextLayout& LayoutFor(const TextSettings& settings, float width, float height) const;

    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;

    struct LayoutCache {
        bool valid = false;
        std::string text;
        TextSettings settings;
        float width = 0, height = 0;
        TextLayout layout;
    };
    mutable LayoutCache cache_;
};

}  // namespace Engine
