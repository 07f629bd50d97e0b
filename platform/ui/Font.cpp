/*
 * Measures text and rasterizes glyphs from TrueType data through stb_truetype. The metric methods
 * scale font units to a pixel height and touch no atlas, so layout alone bakes nothing. GetGlyph
 * and Atlas both go through Bake, which finds or makes the atlas of one size and stamps it with a
 * use counter and the current frame. Trim reads those stamps to decide which atlases may go. A
 * font without info_ still answers every call, with proportional heights, zero advances and empty
 * glyphs.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Texture2D.h"
#include "platform/system/Resources.h"
#include "platform/time/Time.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace Engine {

namespace {

// The characters baked into every atlas.
const std::vector<uint32_t>& BakedCodepoints() {
    // Must stay in ascending order: Mapped searches it by halves. It holds 32 to 126, 160 to 383,
    // then the punctuation, which starts above both ranges.
    static const std::vector<uint32_t> cps = [] {
        std::vector<uint32_t> v;
        for (uint32_t c = 32; c < 127; ++c)
            v.push_back(c);
        for (uint32_t c = 160; c < 384; ++c)
            v.push_back(c);
        for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                           0x2122u, 0xFFFDu})
            v.push_back(c);
        return v;
    }();
    return cps;
}

}  // namespace

struct Font::Info {
    // Keeps a pointer into the font's data_ rather than a copy, so those bytes must stay unchanged
    // for as long as this is used.
    stbtt_fontinfo font;
    int ascent = 0, descent = 0, lineGap = 0;
};

Font* Font::Default() {
    // Never freed: labels of any world may point at it until the process ends.
    static Font* font = [] {
        std::vector<std::string> candidates;
        // The asset comes first so that it wins over the system's copy. A candidate that fails to
        // load is passed over and its error text dropped.
        if (auto p = Resources::Find("fonts/DejaVuSans", ResourceKinds::Font)) candidates.push_back(*p);
        candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        for (const std::string& path : candidates) {
            std::string error;
            if (auto f = LoadFromFile(path, &error)) return f.release();
        }
        Log::Error(
            "no default font: install fonts-dejavu-core or put DejaVuSans.ttf in assets/fonts; text is not "
            "drawn");
        auto* empty = new Font();
        empty->name_ = "(none)";
        return empty;
    }();
    return font;
}

std::unique_ptr<Font> Font::LoadFromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font file \"" + path + "\"";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto slash = path.find_last_of('/');
    // The font's name is the file name without directory and last extension:
    // "fonts/DejaVuSans.ttf" gives "DejaVuSans".
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    std::string why;
    auto f = LoadFromMemory(std::move(bytes), name, &why);
    if (!f && error) *error = "font file \"" + path + "\": " + why;
    return f;
}

std::unique_ptr<Font> Font::LoadFromMemory(std::vector<uint8_t> data, std::string name, std::string* error) {
    std::unique_ptr<Font> f(new Font());
    f->name_ = std::move(name);
    // The bytes move to their final place before stb sees them, because stbtt_InitFont stores
    // their address.
    f->data_ = std::move(data);
    f->info_ = std::make_unique<Info>();
    // Fewer than 12 bytes cannot hold the header that stb reads, so such data, empty data
    // included, takes -1 and fails below without a call into stb.
    int offset = f->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(f->data_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->data_.data(), offset)) {
        if (error) *error = "not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->info_->font, &f->info_->ascent, &f->info_->descent, &f->info_->lineGap);
    return f;
}

float Font::Ascent(float px) const {
    if (!info_) return px * 0.8f;
    return float(info_->ascent) * stbtt_ScaleForPixelHeight(&info_->font, px);
}

float Font::Descent(float px) const {
    if (!info_) return -px * 0.2f;
    return float(info_->descent) * stbtt_ScaleForPixelHeight(&info_->font, px);
}

float Font::LineHeight(float px) const {
    if (!info_) return px;
    // Descent is negative, so subtracting it adds the part below the baseline: 1900 + 500 + a gap
    // of 100 units at scale 0.01 gives 25 px.
    return float(info_->ascent - info_->descent + info_->lineGap) *
           stbtt_ScaleForPixelHeight(&info_->font, px);
}

// Advance and Kerning measure a character outside the baked set as "?", the same glyph GetGlyph
// falls back to, so measured and drawn widths agree.
uint32_t Font::Mapped(uint32_t cp) const {
    const auto& cps = BakedCodepoints();  // ascending
    return std::binary_search(cps.begin(), cps.end(), cp) ? cp : uint32_t('?');
}

float Font::Advance(uint32_t cp, float px) const {
    if (!info_) return 0;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info_->font, int(Mapped(cp)), &adv, &lsb);
    return float(adv) * stbtt_ScaleForPixelHeight(&info_->font, px);
}

float Font::Kerning(uint32_t a, uint32_t b, float px) const {
    if (!info_) return 0;
    // The left character takes the high 32 bits, so "AV" and "VA" are separate entries. The cached
    // value is unscaled, so one entry serves every pixel size.
    uint64_t key = (uint64_t(a) << 32) | b;
    auto it = kerning_.find(key);
    if (it == kerning_.end())
        it =
            kerning_.emplace(key, stbtt_GetCodepointKernAdvance(&info_->font, int(Mapped(a)), int(Mapped(b))))
                .first;
    return float(it->second) * stbtt_ScaleForPixelHeight(&info_->font, px);
}

namespace {

// The frame a size was last drawn in: the world and its frame number. Outside a world's frame
// nothing draws, and nothing counts as drawn.
struct FrameStamp {
    const World* world = nullptr;
    long frame = 0;
    bool operator==(const FrameStamp&) const = default;
};

FrameStamp CurrentFrame() {
    const World* w = World::CurrentOrNull();
    // The empty stamp has a null world, which InUse rejects; outside a world's frame Trim may
    // therefore free any size except the one it is told to keep.
    return w ? FrameStamp{w, Time::FrameCount()} : FrameStamp{};
}

}  // namespace

struct Font::Baked {
    std::unique_ptr<Texture2D> atlas;
    std::unordered_map<uint32_t, Glyph> glyphs;
    Glyph missing;
    uint64_t lastUse = 0;
    FrameStamp lastFrame;
    // What BakeInto added to atlasBytes_ for this size. Trim subtracts the same number, so the two
    // must stay in step.
    size_t bytes = 0;

    // Drawn in this frame or the one before: a screen draws its sizes every frame, and the frame's
    // draw list points at the atlas of every size it has drawn so far.
    bool InUse(const FrameStamp& now) const {
        // A size last drawn in frame 10 is in use during frames 10 and 11 and may be freed from
        // frame 12 on.
        return now.world && lastFrame.world == now.world && now.frame - lastFrame.frame <= 1;
    }
};

Font::Font() = default;
Font::~Font() = default;

void Font::SetAtlasBudget(size_t bytes) {
    atlasBudget_ = bytes;
    // A lower budget takes effect at once instead of at the next bake, and no size gets special
    // protection.
    Trim(nullptr);
}

Font::Baked& Font::Bake(int px) {
    // Sizes below 1 share the 1 px atlas and sizes above 512 share the 512 px one. The result is
    // never 0, so the 0 that marks an empty lastPixelSize_ cannot match.
    px = std::clamp(px, 1, 512);
    Baked* baked = px == lastPixelSize_ ? lastBaked_ : nullptr;
    if (!baked) {
        auto it = baked_.find(px);
        const bool made = it == baked_.end();
        if (made) {
            auto fresh = std::make_unique<Baked>();
            BakeInto(*fresh, px);
            it = baked_.emplace(px, std::move(fresh)).first;
        }
        baked = it->second.get();
        // The new size has no frame stamp yet, so Trim would see it as unused; passing it as the
        // one to keep stops it from being freed before it is returned.
        if (made) Trim(baked);
        lastPixelSize_ = px;
        lastBaked_ = baked;
    }
    // Stamped on the remembered path too. The counter orders sizes by last use, and the frame
    // protects those that the draw list may point at.
    baked->lastUse = ++useCounter_;
    baked->lastFrame = CurrentFrame();
    return *baked;
}

void Font::Trim(const Baked* keep) {
    const FrameStamp now = CurrentFrame();
    // Each round frees one size or returns, so the loop ends. The total may stay above the budget
    // while the remaining sizes are in use.
    while (atlasBytes_ > atlasBudget_) {
        // The least recently used size among those not in use.
        auto victim = baked_.end();
        for (auto it = baked_.begin(); it != baked_.end(); ++it) {
            const Baked& b = *it->second;
            if (&b == keep || b.InUse(now)) continue;
            if (victim == baked_.end() || b.lastUse < victim->second->lastUse) victim = it;
        }
        if (victim == baked_.end()) return;  // all in use: this frame needs them
        atlasBytes_ -= victim->second->bytes;
        // Bake trusts the remembered pointer without looking in the map, so it must be cleared
        // before its target is erased.
        if (victim->second.get() == lastBaked_) {
            lastBaked_ = nullptr;
            lastPixelSize_ = 0;
        }
        baked_.erase(victim);
    }
}

void Font::BakeInto(Baked& baked, int px) {
    ++bakeCount_;
    const auto& cps = BakedCodepoints();
    // Without font data the glyph table stays empty and the missing glyph keeps its zeros, so text
    // draws nothing, yet Atlas still has a texture to return.
    if (!info_) {
        baked.atlas = std::make_unique<Texture2D>(1, 1, TextureFormat::RGBA32, false);
        baked.bytes = 4;
        atlasBytes_ += baked.bytes;
        return;
    }
    // The smallest square (a multiple of 64 pixels on a side) that the glyphs' boxes, with the
    // packer's padding, fill to about four fifths; grown by a quarter until they fit.
    const float scale = stbtt_ScaleForPixelHeight(&info_->font, float(px));
    double area = 0;
    for (uint32_t cp : cps) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&info_->font, int(cp), scale, scale, &x0, &y0, &x1, &y1);
        area += double(x1 - x0 + 2) * double(y1 - y0 + 2);
    }
    auto roundUp = [](double pixels) { return std::clamp(int(std::ceil(pixels / 64)) * 64, 64, 4096); };
    // With an area of 100000, 100000 / 0.8 = 125000, whose root is about 354, rounded up to 384.
    // If that fails, 384 * 1.25 = 480 becomes 512.
    int side = roundUp(std::sqrt(area / 0.8));
    // Entry i belongs to cps[i]; the glyph loop at the end relies on this shared order.
    std::vector<stbtt_packedchar> packed(cps.size());
    std::vector<uint8_t> alpha;
    for (;; side = roundUp(side * 1.25)) {
        alpha.assign(size_t(side) * size_t(side), 0);
        stbtt_pack_context ctx;
        if (!stbtt_PackBegin(&ctx, alpha.data(), side, side, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&ctx, 1, 1);
        stbtt_pack_range range{};
        range.font_size = float(px);
        range.array_of_unicode_codepoints = const_cast<int*>(reinterpret_cast<const int*>(cps.data()));
        range.num_chars = int(cps.size());
        range.chardata_for_range = packed.data();
        int ok = stbtt_PackFontRanges(&ctx, data_.data(), 0, &range, 1);
        stbtt_PackEnd(&ctx);
        // roundUp never goes past 4096, so without the second test a failure at that size would
        // repeat forever.
        if (ok || side >= 4096) break;
    }
    // White with the coverage as alpha: the UI shader tints it with the label's colour.
    baked.atlas = std::make_unique<Texture2D>(side, side, TextureFormat::RGBA32, false);
    baked.atlas->SetName(name_ + " " + std::to_string(px) + "px");
    baked.atlas->SetWrapMode(TextureWrapMode::Clamp);
    auto& raw = baked.atlas->MutableRawData();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Flip: our textures store the bottom row first.
            uint8_t a = alpha[size_t(side - 1 - y) * size_t(side) + size_t(x)];
            uint8_t* p = raw.data() + (size_t(y) * size_t(side) + size_t(x)) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = a;
        }
    baked.atlas->Apply();
    baked.bytes = raw.size();
    atlasBytes_ += baked.bytes;
    // The rectangles still count rows from the packer's top, although the pixels were flipped
    // above, so v here grows downwards.
    const float inv = 1.0f / float(side);
    for (size_t i = 0; i < cps.size(); ++i) {
        const stbtt_packedchar& pc = packed[i];
        Glyph g;
        g.x0 = pc.xoff;
        g.y0 = pc.yoff;
        g.x1 = pc.xoff2;
        g.y1 = pc.yoff2;
        g.u0 = float(pc.x0) * inv;
        g.v0 = float(pc.y0) * inv;
        g.u1 = float(pc.x1) * inv;
        g.v1 = float(pc.y1) * inv;
        g.advance = pc.xadvance;
        baked.glyphs.emplace(cps[i], g);
    }
    // "?" lies in the first baked range, so this finds its entry once the loop above has filled
    // the table.
    baked.missing = baked.glyphs['?'];
}

const Font::Glyph& Font::GetGlyph(uint32_t cp, int px) {
    // The returned reference lives inside the baked size and dies with it, so it should not be
    // kept beyond the frame that asked for it.
    Baked& b = Bake(px);
    auto it = b.glyphs.find(cp);
    return it != b.glyphs.end() ? it->second : b.missing;
}

Texture2D* Font::Atlas(int px) {
    return Bake(px).atlas.get();
}

std::u32string Font::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = uint8_t(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t extra = 0;
        uint32_t cp = 0;
        // The lead byte's high bits give the length and its low bits start the value. For C4 B1,
        // C4 leaves 4, and (4 << 6) | 0x31 gives U+0131. A stray continuation byte matches no case
        // and leaves extra at 0.
        if ((c >> 5) == 6) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if ((c >> 4) == 14) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if ((c >> 3) == 30) {
            extra = 3;
            cp = c & 0x07u;
        }
        // The length test comes first so that a sequence cut off by the end of the text is not
        // read past it.
        bool ok = extra > 0 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto cc = uint8_t(s[i + k]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the bad lead byte is skipped, so what follows is decoded afresh: C4 followed by
            // "A" gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace Engine
