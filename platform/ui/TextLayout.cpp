/*
 * Run decodes the text, splits it into paragraphs at line breaks, wraps each one greedily and
 * stores the lines with their widths. Width, Height and Emit read that stored state, so Run has to
 * come first. Metrics are asked for at a whole pixel size and divided by pixelsPerUnit, which
 * brings them back to the caller's units. Only a pointer to the font is kept, so the font must
 * live as long as the layout is used.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture2D.h"
#include "platform/ui/Font.h"

namespace Engine {

float TextLayout::Measure(const std::u32string& s) const {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        w += font_->Advance(s[i], float(pixelSize_));
        if (i + 1 < s.size()) w += font_->Kerning(s[i], s[i + 1], float(pixelSize_));
    }
    return w / settings_.pixelsPerUnit;
}

void TextLayout::Run(std::string_view text, const TextSettings& settings, float width, float height) {
    settings_ = settings;
    if (settings_.pixelsPerUnit <= 0) settings_.pixelsPerUnit = 1;
    font_ = settings_.font ? settings_.font : Font::Default();
    // A size of 14 at 1.5 pixels per unit becomes 21 pixels; anything that rounds to 0 is raised
    // to 1.
    pixelSize_ = std::max(1, int(std::lround(settings_.fontSize * settings_.pixelsPerUnit)));
    lines_.clear();
    if (text.empty()) return;

    std::u32string all = Font::DecodeUtf8(text);
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : all) {
        // Each break opens a new paragraph, so a text ending in one gets an empty last line.
        // Carriage returns are dropped, which makes a CR LF pair count as one break.
        if (c == U'\n') {
            paragraphs.emplace_back();
        } else if (c != U'\r') {
            paragraphs.back().push_back(c);
        }
    }
    for (const std::u32string& para : paragraphs) {
        if (!settings_.wrap || width <= 0) {
            lines_.push_back({para, Measure(para)});
            continue;
        }
        // Greedy word wrap; a word longer than the line is split between characters.
        std::u32string line;
        size_t i = 0;
        bool any = false;
        while (i < para.size()) {
            size_t j = i;
            while (j < para.size() && para[j] != U' ')
                ++j;
            std::u32string word = para.substr(i, j - i);
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // The small slack keeps a rounding error from breaking a line that fits exactly.
            if (Measure(candidate) <= width + 1e-3f || (line.empty() && word.empty())) {
                line = candidate;
            } else if (!line.empty()) {
                lines_.push_back({line, Measure(line)});
                any = true;
                line.clear();
                continue;  // the word again, on a fresh line
            } else {
                // Alone and still too long: cut it where it stops fitting (at least one character).
                size_t k = 1;
                while (k < word.size() && Measure(word.substr(0, k + 1)) <= width + 1e-3f)
                    ++k;
                lines_.push_back({word.substr(0, k), Measure(word.substr(0, k))});
                any = true;
                // Moves past the cut piece only, so the rest is handled as a word of its own. With
                // letters 1 wide and a width of 4, "abcdefghij" gives "abcd" and "efgh", and "ij"
                // stays open for the next word.
                i += k;
                continue;
            }
            // Steps over the one space that ended the word. A second space in a row gives an empty
            // word, which puts that space back into a line already begun.
            i = j < para.size() ? j + 1 : j;
        }
        // An empty paragraph has produced nothing yet, so it adds one empty line and blank lines
        // keep their height.
        if (!line.empty() || !any) lines_.push_back({line, Measure(line)});
    }
    if (settings_.truncateLines && height > 0) {
        float px = float(pixelSize_);
        float step = font_->LineHeight(px) * settings_.lineSpacing / settings_.pixelsPerUnit;
        float first = (font_->Ascent(px) - font_->Descent(px)) / settings_.pixelsPerUnit;
        // The first line needs ascent minus descent, each later one a full step. With first 16,
        // step 20 and height 60, 1 + 44 / 20 gives 3 lines; a height below 16 gives none.
        size_t fit = first > height + 1e-3f ? 0 : 1 + size_t(std::max(0.0f, (height - first) / step + 1e-3f));
        if (lines_.size() > fit) lines_.resize(fit);
    }
}

float TextLayout::Width() const {
    float w = 0;
    for (const Line& l : lines_)
        w = std::max(w, l.width);
    return w;
}

float TextLayout::Height() const {
    if (lines_.empty() || !font_) return 0;
    float px = float(pixelSize_);
    float step = font_->LineHeight(px) * settings_.lineSpacing;
    float block = font_->Ascent(px) - font_->Descent(px) + step * float(lines_.size() - 1);
    return block / settings_.pixelsPerUnit;
}

void TextLayout::Emit(UIMesh& mesh, Rect rect, Color color) const {
    if (lines_.empty() || !font_ || !font_->HasGlyphs()) return;
    const float ppu = settings_.pixelsPerUnit;
    const float px = float(pixelSize_);
    const float ascent = font_->Ascent(px) / ppu;
    const float step = font_->LineHeight(px) * settings_.lineSpacing / ppu;
    const float block = Height();
    const int a = int(settings_.alignment);
    // MiddleRight is 5: 5 % 3 = 2 is the right column, 5 / 3 = 1 the middle row.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower

    // y points up, so the upper edge is y + height. A block 40 high in a rectangle from 0 to 100
    // has its top at 100, 70 or 40 for the three rows.
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + rect.height * 0.5f + block * 0.5f;
    if (row == 2) top = rect.y + block;
    mesh.texture = font_->Atlas(pixelSize_);
    Font* font = font_;
    float baseline = top - ascent;
    for (const Line& line : lines_) {
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.x + rect.width - line.width;
        // Snap the pen to whole pixels so glyphs stay crisp.
        float penPx = std::round(x * ppu);
        float basePx = std::round(baseline * ppu);
        for (size_t i = 0; i < line.text.size(); ++i) {
            char32_t c = line.text[i];
            const Font::Glyph& g = font->GetGlyph(c, pixelSize_);
            if (c != U' ' && g.x1 > g.x0) {
                // Glyph boxes count y downwards and the mesh upwards, so y1 gives the lower edge,
                // and v is flipped to match.
                Vector2 lo{(penPx + g.x0) / ppu, (basePx - g.y1) / ppu};
                Vector2 hi{(penPx + g.x1) / ppu, (basePx - g.y0) / ppu};
                mesh.AddQuad(lo, hi, {g.u0, 1 - g.v1, g.u1, 1 - g.v0}, color);
            }
            penPx += font->Advance(c, px);
            if (i + 1 < line.text.size()) penPx += font->Kerning(c, line.text[i + 1], px);
        }
        baseline -= step;
    }
}

}  // namespace Engine
