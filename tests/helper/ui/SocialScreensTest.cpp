// The mock post and the leaderboard: the snapshot at the screen's proportions (and the old one
// freed), showing and hiding, the flash, rows made from a template, the highlighted row, moving a
// row, and indices outside the rows.

#include <gtest/gtest.h>

#include <memory>

#include "WidgetTest.h"
#include "helper/ui/InstagramPost.h"
#include "helper/ui/LeaderboardInstanceUI.h"
#include "helper/ui/LeaderboardUI.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace {

using namespace Bramble::Helper::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using HelperUITesting::UITestWorld;

// Adds a ready-made post to the widget fixture. The leaderboard tests derive from it too and so
// share its canvas and its screen reset.
class SocialScreensTest : public HelperUITesting::WidgetTest {
protected:
    // The screen size outlives a single test, so the 1080 x 1920 set below would otherwise carry
    // over into tests that expect the default screen.
    void TearDown() override { Engine::Screen::Reset(); }

    // Keeps the parts beside the component, so that a test can look directly at the objects the
    // post works on.
    struct Post {
        InstagramPost* post;
        InstagramPost::Parts parts;
    };
    // Builds the post in its hidden state. The component sits on an object of its own, beside the
    // panel and not inside it, so deactivating the panel does not deactivate the post itself.
    Post MakePost() {
        Post p;
        p.parts.fader = Element("Fader")->AddComponent<Image>();
        GameObject* panel = Element("Post");
        p.parts.postPanel = panel->GetComponent<RectTransform>();
        GameObject* picture = Element("Picture", panel->GetTransform());
        // The height of 500 is what the snapshot test relies on: the picture keeps it and has its
        // width fitted to the screen.
        picture->GetComponent<RectTransform>()->SetSizeDelta({400, 500});
        p.parts.rawImage = picture->AddComponent<Engine::RawImage>();
        p.parts.nameText = Element("Name", panel->GetTransform())->AddComponent<Text>();
        p.parts.tagText = Element("Tag", panel->GetTransform())->AddComponent<Text>();
        p.parts.likeText = Element("Likes", panel->GetTransform())->AddComponent<Text>();
        p.parts.sipsakImage = Element("Flash")->AddComponent<Image>();
        p.parts.sipsakImage->SetColor({1, 1, 1, 0});
        p.parts.otherGOs = {Element("Hearts")};
        // Fader, panel and extras all start inactive, so a test sees the post hidden before its
        // first Show() and can tell that Show() switched them on.
        p.parts.fader->GetGameObject()->SetActive(false);
        panel->SetActive(false);
        p.parts.otherGOs[0]->SetActive(false);
        p.post = Element("Post Screen")->AddComponent<InstagramPost>();
        p.post->SetParts(p.parts);
        return p;
    }
};

TEST_F(SocialScreensTest, TheSnapshotTakesTheScreensProportionsAndFreesTheOneItReplaces) {
    Engine::Screen::SetSize(1080, 1920);
    // The snapshot is taken from a rendered view, so this test needs the render module and a
    // camera tagged as the main one. The other tests do without both.
    w.World().AddModule(std::make_unique<Engine::RenderModule>());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Engine::Camera>();
    Post p = MakePost();
    EXPECT_EQ(InstagramPost::Instance(), p.post);
    w.Step();
    p.post->UpdateInstagramImage();
    ASSERT_NE(p.post->Snapshot(), nullptr);
    EXPECT_EQ(p.parts.rawImage->GetTexture(), p.post->Snapshot());
    // The width follows from the kept height and the screen's proportions: 500 * 1080 / 1920 =
    // 281.25. The original width of 400 plays no part.
    EXPECT_FLOAT_EQ(p.parts.rawImage->GetRectTransform()->Size().x, 281.25f);
    EXPECT_FLOAT_EQ(p.parts.rawImage->GetRectTransform()->Size().y, 500);

    // Watches the first snapshot without using it, so that the check below can tell whether the
    // second capture destroyed it.
    Engine::Ref<Engine::Texture> first(p.parts.rawImage->GetTexture());
    p.post->UpdateInstagramImage();
    EXPECT_FALSE(first);  // freed
    EXPECT_EQ(p.parts.rawImage->GetTexture(), p.post->Snapshot());
    // A second capture must give the same width. Scaling the previous width instead of working
    // from the height would shrink the picture with each snapshot.
    EXPECT_FLOAT_EQ(p.parts.rawImage->GetRectTransform()->Size().x, 281.25f);
}

TEST_F(SocialScreensTest, ThePostShowsAndHidesWithItsFaderAndExtrasAndFlashes) {
    Post p = MakePost();
    p.post->UpdateInformation("bead.runner", "#necklace", "1,024 likes");
    EXPECT_EQ(p.parts.likeText->GetText(), "1,024 likes");
    EXPECT_TRUE(p.post->IsHidden());
    // Each Show() after the first interrupts a punch still under way. If a punch took the current
    // scale as its resting scale, the error would build up over the rounds and show in the exact
    // comparison after the loop.
    for (int i = 0; i < 3; ++i) {
        p.post->Show();
        w.Step(5);  // mid-punch
        EXPECT_FALSE(p.post->IsHidden());
        EXPECT_TRUE(p.parts.fader->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(p.parts.otherGOs[0]->ActiveSelf());
    }
    w.Step(30);
    EXPECT_EQ(p.parts.postPanel->GetTransform()->LocalScale(), Engine::Vector3(1, 1, 1));
    p.post->Show();
    w.Step(5);
    // Hidden in the middle of a punch, the panel must be back at scale 1 at once, as no frame runs
    // before the checks. Otherwise the next Show() would start from a distorted size.
    p.post->Hide();
    EXPECT_TRUE(p.post->IsHidden());
    EXPECT_FALSE(p.parts.fader->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(p.parts.otherGOs[0]->ActiveSelf());
    EXPECT_EQ(p.parts.postPanel->GetTransform()->LocalScale(), Engine::Vector3(1, 1, 1));

    // The flash image lies outside the panel, so it works while the post is hidden. It is fully
    // opaque after 6 frames and transparent again within 30 more.
    p.post->Sipsak();
    w.Step(6);
    EXPECT_NEAR(p.parts.sipsakImage->GetColor().a, 1, 1e-4f);
    w.Step(30);
    EXPECT_NEAR(p.parts.sipsakImage->GetColor().a, 0, 1e-4f);
}

// Builds boards from a template row. Highlight yellow, template grey and plain white are three
// different colours, so a test can tell which one a row has taken.
class LeaderboardTest : public SocialScreensTest {
protected:
    // A row template (kept inactive, as templates are) with an icon, a name and yellow points.
    GameObject* RowTemplate() {
        // Holds back the creation hooks until the row has its parts and is inactive, as for a row
        // loaded from a scene file.
        Engine::World::ConstructionScope scope(w.World());
        // Created without a parent, so the template is not under the board and does not add to the
        // board's child count.
        GameObject* row = GameObject::Create("Row");
        row->AddComponent<RectTransform>();
        Image* icon = Element("Icon", row->GetTransform())->AddComponent<Image>();
        Text* name = Element("Name", row->GetTransform())->AddComponent<Text>();
        Text* points = Element("Points", row->GetTransform())->AddComponent<Text>();
        points->SetColor({0.5f, 0.5f, 0.5f, 1});
        row->AddComponent<LeaderboardInstanceUI>()->SetParts(icon, name, points, {1, 1, 0, 1});
        row->SetActive(false);
        return row;
    }
    LeaderboardUI* Board(int rows) {
        // The template is finished, and its own construction scope closed, before the board's
        // scope opens. The board then has its template and row count by the time its creation hook
        // runs.
        GameObject* rowTemplate = RowTemplate();
        Engine::World::ConstructionScope scope(w.World());
        auto* board = Element("Board")->AddComponent<LeaderboardUI>();
        board->SetRows(rowTemplate, rows);
        return board;
    }
    // Looks the label up by name inside the made row, so it depends on the template calling that
    // child "Points".
    static Text* Points(LeaderboardUI* board, int index) {
        return board->GetInstance(index)
            ->GetTransform()
            ->Find("Points")
            ->GetGameObject()
            ->GetComponent<Text>();
    }
};

TEST_F(LeaderboardTest, RowsAreMadeOnceAndOnlyTheHighlightedOneTakesTheColour) {
    LeaderboardUI* board = Board(3);
    ASSERT_EQ(board->GetInstanceCount(), 3);
    EXPECT_EQ(board->GetTransform()->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(board->GetInstance(i), nullptr);
        // The template is inactive, so the board has to activate each row it makes from it.
        EXPECT_TRUE(board->GetInstance(i)->GetGameObject()->ActiveInHierarchy());
        // Gives 300, 200 and 100 from the first row to the last, so a mixed-up index would show in
        // the text.
        board->SetPoints(i, 100 * (3 - i));
    }
    EXPECT_EQ(Points(board, 0)->GetText(), "300");
    board->SetUnique(1, true);
    EXPECT_EQ(Points(board, 1)->GetColor(), Color(1, 1, 0, 1));
    EXPECT_EQ(Points(board, 0)->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Points(board, 2)->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
    board->SetUnique(1, false);
    // Taking the highlight away sets white and does not bring back the template's grey. Rows that
    // were never highlighted keep the grey.
    EXPECT_EQ(Points(board, 1)->GetColor(), Color::white());

    // The player's row moves to its rank; indices keep naming the rows as they were made.
    Engine::Transform* playerRow = board->GetInstance(2)->GetTransform();
    board->SetSiblingIndex(2, 0);
    EXPECT_EQ(playerRow->GetSiblingIndex(), 0);
    EXPECT_EQ(board->GetInstance(2)->GetTransform(), playerRow);
    // Without a place given, the row goes to 2, which here is both its own index and the end of
    // the list.
    board->SetSiblingIndex(2);
    EXPECT_EQ(playerRow->GetSiblingIndex(), 2);
}

TEST_F(LeaderboardTest, IndicesOutsideTheRowsChangeNothingAndSaySo) {
    // Started before the board is made, so the exact count of four below also shows that building
    // the board logs no warning of its own.
    Engine::LogCapture log;
    LeaderboardUI* board = Board(2);
    // With two rows, 2 is the first index past the end. The calls after it cover a negative index,
    // a valid row with a place outside the list, and an index far out of range; each logs one
    // warning.
    board->SetPoints(2, 5);
    board->SetUnique(-1, true);
    board->SetSiblingIndex(0, 7);
    board->SetIcon(9, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains("there is no row 2 (rows 0 to 1)"));
    EXPECT_TRUE(log.Contains("place 7 is outside the list"));
    EXPECT_EQ(board->GetInstance(0)->GetTransform()->GetSiblingIndex(), 0);

    // Zero rows is a valid board: it simply has no children, and even index 0 is outside it.
    LeaderboardUI* empty = Board(0);
    EXPECT_EQ(empty->GetInstanceCount(), 0);
    EXPECT_EQ(empty->GetTransform()->ChildCount(), 0);
    empty->SetPoints(0, 1);  // refused, no crash
}

}  // namespace
