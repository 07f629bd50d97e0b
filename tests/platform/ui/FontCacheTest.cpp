// The font's baked sizes: a screen that draws with many sizes bakes each once and keeps them while
// it draws them; sizes no longer drawn are freed, least recently used first, once the atlases pass
// the budget, and never while the frame that drew them may still point at them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture2D.h"
#include "platform/system/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// A font of the test's own, so that its counts are the test's alone.
std::unique_ptr<Font> OwnFont() {
    std::vector<std::string> paths;
    if (auto p = Resources::Find("fonts/DejaVuSans", ResourceKinds::Font)) paths.push_back(*p);
    paths.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (const std::string& path : paths)
        if (auto f = Font::LoadFromFile(path)) return f;
    return nullptr;
}

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = OwnFont();
        ASSERT_NE(font, nullptr) << "DejaVu Sans is not installed";
    }

    TestWorld w;
    std::unique_ptr<Font> font;
};

TEST_F(FontCacheTest, AScreenWithTwelveSizesBakesEachOnceAndKeepsThem) {
    w.world().AddModule(std::make_unique<RenderModule>());
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    constexpr int kSizes = 12;
    for (int i = 0; i < kSizes; ++i) {
        GameObject* o = GameObject::Create("Label", canvas->GetTransform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetSizeDelta({500, 70});
        rect->SetAnchoredPosition({0, 400.0f - 70.0f * float(i)});
        auto* label = o->AddComponent<Text>();
        label->SetFont(font.get());
        label->SetFontSize(16 + 3 * i);
        label->SetText("Sayaçlar ve para birimi");
    }
    w.Step();
    EXPECT_EQ(font->BakeCount(), size_t(kSizes));
    EXPECT_EQ(font->BakedSizeCount(), size_t(kSizes));
    w.Step(30);
    EXPECT_EQ(font->BakeCount(), size_t(kSizes)) << "sizes baked again while the screen draws them";

    // Even with no room to spare, the sizes the screen draws stay.
    font->SetAtlasBudget(0);
    w.Step(3);
    EXPECT_EQ(font->BakeCount(), size_t(kSizes));
    EXPECT_EQ(font->BakedSizeCount(), size_t(kSizes));
}

TEST_F(FontCacheTest, SizesNoLongerDrawnGoLeastRecentlyUsedFirstOnceOverTheBudget) {
    // Larger sizes have larger atlases: what each took is noted as it is baked.
    std::map<int, size_t> bytes;
    auto atlas = [&](int px) {
        Texture2D* t = font->Atlas(px);
        bytes[px] = size_t(t->Width()) * size_t(t->Height()) * 4;
        return Ref<Texture>(t);
    };
    Ref<Texture> a = atlas(20);
    Ref<Texture> b = atlas(21);
    font->SetAtlasBudget(bytes[20] + bytes[21]);
    w.Step();
    atlas(20);
    w.Step();
    atlas(20);  // 20 is drawn on, 21 was last drawn two frames ago: it makes room for 22
    Ref<Texture> c = atlas(22);
    EXPECT_TRUE(a && c);
    EXPECT_FALSE(b);
    EXPECT_EQ(font->AtlasBytes(), bytes[20] + bytes[22]);

    // Sizes in use (drawn in this frame or the last) all stay, over the budget if need be.
    Ref<Texture> d = atlas(23);
    Ref<Texture> e = atlas(24);
    w.Step();
    Ref<Texture> f = atlas(25);
    EXPECT_TRUE(a && c && d && e && f);
    EXPECT_GT(font->AtlasBytes(), font->AtlasBudget());
    // Once they are not, the least recently used go until the budget holds (or none is left).
    w.Step();
    Ref<Texture> g = atlas(26);
    EXPECT_FALSE(a || c || d || e);
    EXPECT_TRUE(f && g);
    EXPECT_EQ(font->AtlasBytes(), bytes[25] + bytes[26]);
    EXPECT_EQ(font->BakeCount(), 7u);

    // A smaller budget frees at once what is not in use.
    w.Step(2);
    font->SetAtlasBudget(0);
    EXPECT_EQ(font->BakedSizeCount(), 0u);
    EXPECT_EQ(font->AtlasBytes(), 0u);
}

TEST_F(FontCacheTest, AtlasesAreNoLargerThanTheirGlyphsNeed) {
    // Every glyph of the baked set at 96 pixels fits in about 1,100 pixels square (4.7 MiB), where
    // a power-of-two side would take 2,048 (16 MiB).
    Texture2D* atlas = font->Atlas(96);
    EXPECT_LE(atlas->Width(), 1216);
    EXPECT_EQ(atlas->Width() % 64, 0);
    EXPECT_EQ(font->AtlasBytes(), size_t(atlas->Width()) * size_t(atlas->Height()) * 4);
    EXPECT_GT(font->GetGlyph(U'W', 96).u1, font->GetGlyph(U'W', 96).u0);
}

TEST_F(FontCacheTest, GlyphsStayRightAcrossEvictionAndRebaking) {
    const Font::Glyph first = font->GetGlyph(U'ş', 30);
    EXPECT_GT(first.advance, 0);
    EXPECT_GT(first.u1, first.u0);
    font->SetAtlasBudget(0);
    w.Step(2);
    font->GetGlyph(U'a', 31);  // 30 is freed for it
    EXPECT_EQ(font->BakedSizeCount(), 1u);
    w.Step(2);
    const Font::Glyph again = font->GetGlyph(U'ş', 30);
    EXPECT_EQ(font->BakeCount(), 3u);
    EXPECT_FLOAT_EQ(again.advance, first.advance);
    EXPECT_FLOAT_EQ(again.u0, first.u0);
    EXPECT_FLOAT_EQ(again.v1, first.v1);
}

}  // namespace
