// Every gallery page loads, runs headless for a few hundred frames without a warning, and answers
// taps on each of its buttons at their places on a 540 x 960 screen; the frame's buttons walk the
// pages, and the language switch rewrites every label of a page in the frame of the tap.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "apps/kitgallery/GalleryPages.h"
#include "helper/ui/InstagramPost.h"
#include "helper/ui/LeaderboardInstanceUI.h"
#include "helper/ui/LeaderboardUI.h"
#include "helper/ui/dialogue/DialogueManager.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedTextComponent.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace {

using KitGallery::GalleryPages;

class Gallery {
public:
    // Opens the page, in the device's language (the gallery's first start follows it).
    explicit Gallery(int firstPage, Engine::SystemLanguage language = Engine::SystemLanguage::English) {
        GalleryPages::RegisterComponents();
        Engine::SystemInfo::SetLanguageOverride(language);
        Engine::WorldOptions o;
        o.headless = true;
        o.volatilePreferences = true;
        world_ = std::make_unique<Engine::World>(std::move(o));
        // What a headless app run has: drawing (with the null backend), which also routes pointer
        // presses to the UI.
        world_->AddModule(std::make_unique<Engine::RenderModule>());
        script_ = &Engine::InputManager::Of(*world_).AddSource<Engine::ScriptedInput>();
        world_->Scenes().SetBuildList(GalleryPages::BuildList(firstPage));
        loaded_ = world_->LoadSceneNow(0, &error_);
    }
    ~Gallery() {
        world_.reset();
        Engine::SystemInfo::SetLanguageOverride(std::nullopt);
    }

    bool Loaded() const { return loaded_; }
    const std::string& Error() const { return error_; }
    void Step(int frames = 1) { world_->RunFrames(frames); }
    std::string Page() { return world_->Scenes().GetActiveScene().Name(); }
    Engine::ScriptedInput& Input() { return *script_; }
    Engine::LogCapture& Log() { return log_; }

    // The centre of an element on the screen, in pixels from the bottom left.
    static Engine::Vector2 ScreenCentre(const Engine::Component& c) {
        Engine::Vector3 corners[4];
        c.GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Taps the middle of the active button with that object name.
    void Tap(const std::string& name) {
        for (Engine::Button* b : Engine::FindObjectsOfType<Engine::Button>())
            if (b->GetGameObject()->Name() == name) {
                script_->Tap(ScreenCentre(*b));
                return;
            }
        ADD_FAILURE() << "no button " << name << " on " << Page();
    }

private:
    Engine::LogCapture log_;
    std::unique_ptr<Engine::World> world_;
    Engine::ScriptedInput* script_ = nullptr;
    bool loaded_ = false;
    std::string error_;
};

class GalleryPage : public ::testing::TestWithParam<std::string> {};

TEST_P(GalleryPage, RunsAndAnswersATapOnEveryButton) {
    const int index = GalleryPages::IndexOf(GetParam());
    ASSERT_GE(index, 0);
    Gallery g(index);
    ASSERT_TRUE(g.Loaded()) << g.Error();
    EXPECT_EQ(g.Page(), GetParam());
    g.Step(300);

    // Every button of the page but the frame's page walkers, those that cover the page (the post, the
    // fader) last; each must be hit where it is drawn.
    std::vector<Engine::Button*> buttons;
    for (Engine::Button* b : Engine::FindObjectsOfType<Engine::Button>()) {
        const std::string& name = b->GetGameObject()->Name();
        if (name != "BACK_ARROW" && name != "NEXT_ARROW") buttons.push_back(b);
    }
    std::stable_partition(buttons.begin(), buttons.end(), [](Engine::Button* b) {
        const std::string& name = b->GetGameObject()->Name();
        return name != "SHOW_POST" && name != "FADE_OUT_IN";
    });
    ASSERT_FALSE(buttons.empty());
    auto clicks = std::make_shared<std::vector<int>>(buttons.size(), 0);
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->OnClick().Add([clicks, i] { ++(*clicks)[i]; });
        g.Input().Tap(Gallery::ScreenCentre(*buttons[i])).Wait(40);
    }
    g.Step(int(buttons.size()) * 42 + 200);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The language switch renames nothing, but a tap on it turns Turkish on: names stay the codes.
        EXPECT_EQ((*clicks)[i], 1) << GetParam() << ": " << buttons[i]->GetGameObject()->Name();
    }
    EXPECT_EQ(g.Page(), GetParam());
    // No text of the page is missing from the tables, in either language.
    EXPECT_FALSE(g.Log().Contains("localization error", Engine::LogLevel::Warning)) << GetParam();
    EXPECT_FALSE(g.Log().Contains("LocalizationManager", Engine::LogLevel::Warning)) << GetParam();
    EXPECT_EQ(g.Log().Count(Engine::LogLevel::Error), 0u) << GetParam();
}

std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (const auto& page : GalleryPages::All())
        names.emplace_back(page.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Pages, GalleryPage, ::testing::ValuesIn(PageNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// What the eye checks on a page: texts inside their boxes, what is drawn inside the panel it is drawn
// on and on the screen, and no two things side by side overlapping (one lying wholly on another, as
// a label on a card, is how pages are built). A label counts by its letters, not by its box.
class GalleryLayout : public ::testing::TestWithParam<std::tuple<std::string, Engine::SystemLanguage>> {
protected:
    struct Box {
        float x0, y0, x1, y1;  // screen pixels
        bool Overlaps(const Box& o) const {
            return std::min(x1, o.x1) - std::max(x0, o.x0) > 1 && std::min(y1, o.y1) - std::max(y0, o.y0) > 1;
        }
        bool Contains(const Box& o) const {
            return o.x0 >= x0 - 1 && o.y0 >= y0 - 1 && o.x1 <= x1 + 1 && o.y1 <= y1 + 1;
        }
    };
    // The label laid out in its box as it is drawn, but never cut at the box's height.
    static Engine::TextLayout Laid(const Engine::Text& text) {
        const Engine::Rect r = text.GetRectTransform()->GetRect();
        Engine::TextSettings s;
        s.font = text.GetFont();
        s.fontSize = float(text.FontSize());
        s.lineSpacing = text.LineSpacing();
        s.wrap = text.HorizontalOverflow() == Engine::HorizontalWrapMode::Wrap;
        Engine::TextLayout layout;
        layout.Run(text.GetText(), s, r.width, r.height);
        return layout;
    }
    static Box ToScreen(const Engine::Transform& t, Engine::Rect r) {
        const Engine::Vector3 a = t.TransformPoint({r.x, r.y, 0});
        const Engine::Vector3 b = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Where an element shows: a label's letters, anything else its rectangle.
    static Box Drawn(const Engine::Transform& t) {
        const Engine::RectTransform* rect = t.GetGameObject()->GetComponent<Engine::RectTransform>();
        const Engine::Rect r = rect->GetRect();
        const Engine::Text* text = t.GetGameObject()->GetComponent<Engine::Text>();
        if (!text || text->GetText().empty()) return ToScreen(t, r);
        const Engine::TextLayout layout = Laid(*text);
        const float w = layout.Width(), h = layout.Height();
        const int a = int(text->Alignment()), column = a % 3, row = a / 3;
        const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
        const float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + h) * 0.5f : r.y + h;
        return ToScreen(t, {x, top - h, w, h});
    }
    static std::string PathOf(const Engine::GameObject* o) {
        std::string path = o->Name();
        for (const Engine::Transform* t = o->GetTransform()->Parent(); t; t = t->Parent())
            path = t->GetGameObject()->Name() + "/" + path;
        return path;
    }
    // Something seen: an active element with a graphic that shows (a label with a text, shown or
    // not: pages show and hide their labels as they go), or one holding such.
    static bool Seen(const Engine::Transform* t) {
        const Engine::GameObject* o = t->GetGameObject();
        if (!o->ActiveInHierarchy() || !o->GetComponent<Engine::RectTransform>()) return false;
        if (const Engine::Text* text = o->GetComponent<Engine::Text>()) return !text->GetText().empty();
        for (const auto& c : o->Components())
            if (auto* g = dynamic_cast<const Engine::Graphic*>(c.get());
                g && g->Enabled() && g->GetColor().a > 0)
                return true;
        for (int i = 0; i < t->ChildCount(); ++i)
            if (Seen(t->GetChild(i))) return true;
        return false;
    }
    // Overlaps that are the design: the timing cursor's knob rides its track.
    static bool Meant(const std::string& a, const std::string& b) {
        return (a == "Track" && b == "Sweep") || (a == "Sweep" && b == "Track");
    }
};

TEST_P(GalleryLayout, TextsFitAndNothingOverlaps) {
    const auto& [page, language] = GetParam();
    Gallery g(GalleryPages::IndexOf(page), language);
    ASSERT_TRUE(g.Loaded()) << g.Error();
    g.Step(5);  // every label in its language, captions fitted
    const Box screen{0, 0, 540, 960};

    for (Engine::Text* text : Engine::FindObjectsOfType<Engine::Text>()) {
        const Engine::GameObject* o = text->GetGameObject();
        if (!o->ActiveInHierarchy() || text->GetText().empty()) continue;
        const std::string where = page + ": " + PathOf(o) + " \"" + text->GetText() + "\"";
        const Engine::Rect r = text->GetRectTransform()->GetRect();
        const Engine::TextLayout layout = Laid(*text);
        EXPECT_LE(layout.Height(), r.height + 0.5f) << where << ": taller than its box";
        EXPECT_LE(layout.Width(), r.width + 0.5f) << where << ": wider than its box";
        // Wrapped lines break between words, never inside one.
        const std::u32string all = Engine::Font::DecodeUtf8(text->GetText());
        for (size_t i = 0; i + 1 < layout.Lines().size(); ++i) {
            const std::u32string& line = layout.Lines()[i].text;
            EXPECT_TRUE(line.empty() || all.find(line + U' ') != std::u32string::npos ||
                        all.find(line + U'\n') != std::u32string::npos)
                << where << ": a word is cut";
        }
    }

    for (Engine::RectTransform* rect : Engine::FindObjectsOfType<Engine::RectTransform>()) {
        const Engine::Transform* t = rect->GetTransform();
        const Engine::Transform* parent = t->Parent();
        if (!Seen(t) || !parent || !parent->GetGameObject()->GetComponent<Engine::RectTransform>()) continue;
        const Box box = Drawn(*t);
        const std::string name = rect->GetGameObject()->Name();
        const std::string where = page + ": " + PathOf(rect->GetGameObject());
        EXPECT_TRUE(screen.Contains(box)) << where << " leaves the screen";
        if (parent->GetGameObject()->GetComponent<Engine::Image>() && parent->Parent()) {
            EXPECT_TRUE(Drawn(*parent).Contains(box)) << where << " sticks out of its panel";
        }
        for (int i = t->GetSiblingIndex() + 1; i < parent->ChildCount(); ++i) {
            const Engine::Transform* other = parent->GetChild(i);
            const std::string otherName = other->GetGameObject()->Name();
            if (!Seen(other) || Meant(name, otherName)) continue;
            const Box b = Drawn(*other);
            EXPECT_TRUE(!box.Overlaps(b) || box.Contains(b) || b.Contains(box))
                << where << " overlaps " << otherName;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PagesInBothLanguages, GalleryLayout,
                         ::testing::Combine(::testing::ValuesIn(PageNames()),
                                            ::testing::Values(Engine::SystemLanguage::English,
                                                              Engine::SystemLanguage::Turkish)),
                         [](const auto& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) == Engine::SystemLanguage::Turkish ? "_TR"
                                                                                                : "_EN");
                         });

TEST(Gallery, TheFramesButtonsWalkThePagesRound) {
    Gallery g(0);
    ASSERT_TRUE(g.Loaded()) << g.Error();
    g.Step();
    std::vector<std::string> seen{g.Page()};
    for (size_t i = 0; i < GalleryPages::All().size(); ++i) {
        g.Tap("NEXT_ARROW");
        g.Step(30);  // behind the fader: it closes over 0.25 s, then the page changes
        seen.push_back(g.Page());
        g.Step(20);  // and opens again
    }
    std::vector<std::string> expected = PageNames();
    expected.push_back(expected.front());
    EXPECT_EQ(seen, expected);
    g.Tap("BACK_ARROW");
    g.Step(30);
    EXPECT_EQ(g.Page(), GalleryPages::All().back().name);
}

TEST(Gallery, TheLanguageSwitchRewritesEveryLabelInTheFrameOfTheTap) {
    Gallery g(GalleryPages::IndexOf("language"));
    ASSERT_TRUE(g.Loaded()) << g.Error();
    g.Step(2);
    auto labels = Engine::FindObjectsOfType<LocalizedTextComponent>();
    ASSERT_GT(labels.size(), 10u);
    for (LocalizedTextComponent* l : labels)
        EXPECT_EQ(l->Label()->GetText(),
                  LocalizationManager::Instance()->GetUIStringFromCode(l->LocalizedCode(), "?"));
    g.Tap("SWITCH_LANGUAGE");
    g.Step(1);  // the press
    g.Step(1);  // the release: the click, and the new texts in the same frame
    EXPECT_EQ(LocalizationManager::Instance()->GetCurrentLanguage(), GameLanguage::TR);
    for (LocalizedTextComponent* l : labels) {
        EXPECT_EQ(l->Label()->GetText(),
                  LocalizationManager::Instance()->GetUIStringFromCode(l->LocalizedCode(), "?"))
            << l->LocalizedCode();
    }
    // The next page opens in the chosen language.
    g.Tap("NEXT_ARROW");
    g.Step(30);
    for (LocalizedTextComponent* l : Engine::FindObjectsOfType<LocalizedTextComponent>())
        EXPECT_EQ(l->Label()->GetText(),
                  LocalizationManager::Instance()->GetUIStringFromCode(l->LocalizedCode(), "?"));
}

TEST(Gallery, ThePostOpensWithASnapshotAndCloses) {
    Gallery g(GalleryPages::IndexOf("social"));
    ASSERT_TRUE(g.Loaded()) << g.Error();
    g.Step(2);
    auto* post = Bramble::Helper::UI::InstagramPost::InstanceIfExists();
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(post->IsHidden());
    g.Tap("SHOW_POST");
    g.Step(3);
    EXPECT_FALSE(post->IsHidden());
    ASSERT_NE(post->Snapshot(), nullptr);
    EXPECT_EQ(post->Snapshot()->Width(), 540);
    g.Step(60);
    g.Tap("HIDE_POST");
    g.Step(3);
    EXPECT_TRUE(post->IsHidden());
}

TEST(Gallery, AQuestionIsAskedAnsweredAndJudged) {
    Gallery g(GalleryPages::IndexOf("dialogue"));
    ASSERT_TRUE(g.Loaded()) << g.Error();
    g.Step(2);
    g.Tap("ASK");
    g.Step(60);  // the panel, then its answers, have grown in
    auto* dialogue = Bramble::Helper::UI::Dialogue::DialogueManager::InstanceIfExists();
    ASSERT_NE(dialogue, nullptr);
    auto* question = dialogue->QuestionDialogue();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->Choices()[0]->IsShown());
    g.Input().Tap(Gallery::ScreenCentre(*question->Choices()[0]->Panel()));  // "Blue"
    g.Step(40);
    EXPECT_FALSE(question->GetGameObject()->ActiveSelf());
    bool judged = false;
    for (Engine::Text* t : Engine::FindObjectsOfType<Engine::Text>())
        judged = judged || t->GetText() == "Correct!";
    EXPECT_TRUE(judged);
}

TEST(Gallery, TheIdleIncomeReadsInTheLanguageShown) {
    Gallery g(GalleryPages::IndexOf("idle"));
    ASSERT_TRUE(g.Loaded()) << g.Error();
    g.Step(2);
    Engine::Text* income = Engine::GameObject::Find("Idle Canvas/Card/Income")->GetComponent<Engine::Text>();
    EXPECT_EQ(income->GetText(), "3/sec");
    g.Tap("SWITCH_LANGUAGE");
    g.Step(2);  // the press, then the release: the click and the new texts
    EXPECT_EQ(LocalizationManager::Instance()->GetCurrentLanguage(), GameLanguage::TR);
    EXPECT_EQ(income->GetText(), "3/sn");
}

TEST(Gallery, TextsWrittenByCodeFollowTheLanguageToo) {
    {
        // The leaderboard's player.
        Gallery g(GalleryPages::IndexOf("social"));
        ASSERT_TRUE(g.Loaded()) << g.Error();
        g.Step(2);
        auto* board = Engine::FindObjectOfType<Bramble::Helper::UI::LeaderboardUI>();
        ASSERT_NE(board, nullptr);
        Engine::Text* player = board->GetInstance(board->GetInstanceCount() - 1)
                                   ->GetTransform()
                                   ->Find("Name")
                                   ->GetGameObject()
                                   ->GetComponent<Engine::Text>();
        EXPECT_EQ(player->GetText(), "You");
        g.Tap("SWITCH_LANGUAGE");
        g.Step(2);
        EXPECT_EQ(player->GetText(), "Sen");
    }
    // The playgrounds' hints: the page is built again in the new language.
    for (const char* page : {"lane", "yard"}) {
        Gallery g(GalleryPages::IndexOf(page));
        ASSERT_TRUE(g.Loaded()) << g.Error();
        g.Step(2);
        auto hint = [] {
            return Engine::GameObject::Find("Canvas/Hint")->GetComponent<Engine::Text>()->GetText();
        };
        const std::string english = hint();
        g.Tap("SWITCH_LANGUAGE");
        g.Step(60);  // behind the fader
        EXPECT_EQ(g.Page(), page);
        EXPECT_NE(hint(), english) << page;
        EXPECT_EQ(hint(), LocalizationManager::Instance()->GetUIStringFromCode(
                              std::string(page) == "lane" ? "LANE_HINT" : "YARD_HINT", "?"));
    }
}

TEST(Gallery, ThePageListStartsWhereAsked) {
    EXPECT_EQ(GalleryPages::IndexOf("dialogue"), 4);
    EXPECT_EQ(GalleryPages::IndexOf("nope"), -1);
    const auto list = GalleryPages::BuildList(GalleryPages::IndexOf("social"));
    ASSERT_EQ(list.size(), GalleryPages::All().size());
    EXPECT_EQ(list.front().name, "social");
    EXPECT_EQ(list.back().name, GalleryPages::All()[size_t(GalleryPages::IndexOf("social")) - 1].name);
    EXPECT_EQ(GalleryPages::Names().substr(0, 54), "bars, counters, fades, social, dialogue, language, idl");
}

}  // namespace
