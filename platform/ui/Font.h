#pragma once
// Font: a TrueType font (DejaVu Sans by default) read with stb_truetype. It answers metrics at any
// pixel size for text layout (also headless), and bakes the glyphs of one pixel size into an atlas
// texture on first use for drawing. Covered: ASCII, Latin-1 and Latin Extended-A (Turkish, most
// European languages) and common punctuation; other characters are drawn as "?".
//
// Baked sizes are kept while they are drawn: a size drawn in this frame or the one before is never
// freed, so a screen may draw with as many sizes as it likes and bakes each once (and the frame's
// draw list may point at their atlases until it has been drawn). Sizes no longer drawn stay cached
// until the atlases together pass the budget (AtlasBudget); then, when a new size is baked, the
// least recently used of them go first.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/Asset.h"

namespace Engine {

class Texture2D;

class Font final : public Asset {
public:
    struct Glyph {
        // Quad relative to the pen on the baseline, in pixels, y growing downwards (as stb lays it).
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Atlas texture coordinates, v growing downwards from the atlas's top row.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };

    ~Font() override;

    // DejaVu Sans from assets/fonts or the system's fonts; a font without glyphs (logged) when neither
    // is there, so that text still lays out (as nothing) instead of failing.
    static Font* Default();
    static std::unique_ptr<Font> LoadFromFile(const std::string& path, std::string* error = nullptr);
    // From the bytes of a .ttf file.
    static std::unique_ptr<Font> LoadFromMemory(std::vector<uint8_t> data, std::string name,
                                                std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    bool HasGlyphs() const { return !data_.empty(); }

    // Metrics in pixels at a pixel height.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // negative: below the baseline
    float LineHeight(float pixelSize) const;
    float Advance(uint32_t codepoint, float pixelSize) const;
    float Kerning(uint32_t left, uint32_t right, float pixelSize) const;

    // The baked glyph at an integer pixel size (baking the atlas on first use); "?" for characters
    // outside the baked set.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    // The atlas of a pixel size, valid at least until the end of the current frame.
    Texture2D* Atlas(int pixelSize);

    // Bytes of atlas memory kept for sizes no longer drawn (default 32 MiB).
    static constexpr size_t kDefaultAtlasBudget = size_t(32) << 20;
    size_t AtlasBudget() const { return atlasBudget_; }
    void SetAtlasBudget(size_t bytes);
    // What the cache holds and has done: atlases baked so far (every bake, also re-bakes of sizes
    // that were freed), sizes baked now, and their atlases' bytes.
    size_t BakeCount() const { return bakeCount_; }
    size_t BakedSizeCount() const { return baked_.size(); }
    size_t AtlasBytes() const { return atlasBytes_; }

    // UTF-8 to code points; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);

private:
    struct Baked;
    Font();
    Baked& Bake(int pixelSize);
    void BakeInto(Baked& baked, int pixelSize);
    // Frees the least recently used sizes not in use (but `keep`) until the budget holds.
    void Trim(const Baked* keep);
    uint32_t Mapped(uint32_t codepoint) const;

    std::string name_;
    std::vector<uint8_t> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::map<int, std::unique_ptr<Baked>> baked_;
    uint64_t useCounter_ = 0;
    // Kerning of each pair of code points asked for, in font units: the font's own lookup finds both
    // glyphs and searches its tables each time, and labels are laid out again every frame.
    mutable std::unordered_map<uint64_t, int> kerning_;
    // The size asked for last: a label asks for its glyphs one after another at one size.
    int lastPixelSize_ = 0;
    Baked* lastBaked_ = nullptr;
    size_t atlasBudget_ = kDefaultAtlasBudget;
    size_t atlasBytes_ = 0;
    size_t bakeCount_ = 0;
};

}  // namespace Engine
