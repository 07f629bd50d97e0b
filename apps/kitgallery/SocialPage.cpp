/*
 * Builds a turning 3D necklace, a leaderboard and a post screen, then puts the page frame on top.
 * The stage has to come first because the later steps place their elements on its canvas, and the
 * leaderboard comes before the post so that the post's dimming panel lies over it. After the build
 * the page runs on callbacks: a start script fills the board, and buttons shuffle the scores or
 * show and hide the post. The callbacks reach the board and the post screen through Refs that they
 * test before use.
 */
#include "apps/kitgallery/SocialPage.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "apps/kitgallery/GalleryScript.h"
#include "apps/kitgallery/GalleryUI.h"
#include "helper/ui/InstagramPost.h"
#include "helper/ui/LeaderboardInstanceUI.h"
#include "helper/ui/LeaderboardUI.h"
#include "localization/LocalizedTextComponent.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace KitGallery {

namespace {

using namespace Bramble::Helper::UI;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;

// Something worth a picture: beads on a string, turning.
void Scenery() {
    Engine::GameObject* necklace = Engine::GameObject::Create("Necklace");
    necklace->GetTransform()->SetPosition({0, 3.6f, 4});
    const Engine::Color colours[] = {GalleryUI::kBad,  GalleryUI::kWarn,   GalleryUI::kGold,
                                     GalleryUI::kGood, GalleryUI::kAccent, {0.6f, 0.4f, 0.9f, 1}};
    for (int i = 0; i < 12; ++i) {
        // Twelve beads stand 30 degrees apart on a circle of radius 1.3 around the necklace: i = 3
        // gives a quarter turn and the local position (0, 1.3, 0).
        const float a = float(i) / 12 * 6.2831853f;
        Engine::GameObject* bead = Engine::Primitives::Create(Engine::PrimitiveType::Sphere, "Bead");
        bead->GetTransform()->SetParent(necklace->GetTransform(), false);
        bead->GetTransform()->SetLocalPosition({std::cos(a) * 1.3f, std::sin(a) * 1.3f, 0});
        bead->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        bead->GetComponent<Engine::MeshRenderer>()->GetMaterial()->SetColor(colours[i % 6]);
    }
    // Each loop starts from where the last one ended and adds 120 degrees in 3 seconds, so the
    // ring turns evenly, once in 9 seconds, without jumping back.
    Engine::Tweens::Rotate(necklace->GetTransform(), Vector3{0, 0, 120}, 3.0f)
        .SetRelative()
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);
}

// Elements made later draw over earlier ones, so the order of creation is the layering: show
// button, dimming panel, post, hide button, flash.
void Post() {
    Engine::Transform* canvas = GalleryUI::Canvas();
    // Under the post's dimming image, so that it waits while the post is up.
    Engine::Button* show =
        GalleryUI::Button(canvas, {0, 1690}, {420, 100}, "SHOW_POST", "Show post", {}, GalleryUI::kGood);
    InstagramPost::Parts parts;
    parts.fader = GalleryUI::Panel(canvas, {0, 960}, {1080, 1920}, {0.05f, 0.07f, 0.12f, 0.7f}, false, "Dim");
    parts.fader->SetRaycastTarget(true);  // taps on the page wait while the post is up
    Engine::Image* post = GalleryUI::Panel(canvas, {0, 900}, {860, 1180}, GalleryUI::kCard, true, "Post");
    parts.postPanel = post->GetRectTransform();
    Engine::Transform* p = post->GetTransform();
    GalleryUI::Circle(p, {-350, 80}, 90, GalleryUI::kAccent, "Avatar");
    parts.nameText =
        GalleryUI::Label(p, {0, 80}, {520, 80}, "", 40, GalleryUI::kInk, Engine::TextAnchor::MiddleLeft);
    Engine::Image* frame =
        GalleryUI::Panel(p, {0, 520}, {860, 760}, GalleryUI::kTrack, false, "Picture Frame");
    frame->SetColor({0.1f, 0.1f, 0.12f, 1});
    // The picture is 400 wide in a frame of 860, which leaves a dark band of 230 on either side of
    // it.
    parts.rawImage = GalleryUI::Place(p, {0, 520}, {400, 760}, "Picture")
                         ->GetGameObject()
                         ->AddComponent<Engine::RawImage>();
    parts.likeText =
        GalleryUI::Label(p, {0, 950}, {780, 70}, "", 40, GalleryUI::kInk, Engine::TextAnchor::MiddleLeft);
    parts.tagText =
        GalleryUI::Label(p, {0, 1020}, {780, 60}, "", 34, GalleryUI::kAccent, Engine::TextAnchor::MiddleLeft);
    Engine::Button* close =
        GalleryUI::Button(canvas, {0, 1580}, {400, 100}, "HIDE_POST", "Hide post", {}, GalleryUI::kMutedInk);
    parts.otherGOs = {close->GetGameObject()};
    // Made after the post and its hide button so that the flash covers them too; with an alpha of
    // 0 it is unseen at first.
    parts.sipsakImage = GalleryUI::Panel(canvas, {0, 960}, {1080, 1920}, {1, 1, 1, 0}, false, "Flash");
    auto* screen = Engine::GameObject::Create("Post Screen")->AddComponent<InstagramPost>();
    screen->SetParts(parts);
    // These start inactive so that the page opens on the leaderboard. The flash is not among them,
    // since its zero alpha already hides it.
    for (Engine::GameObject* o :
         {parts.fader->GetGameObject(), post->GetGameObject(), close->GetGameObject()})
        o->SetActive(false);

    // Both buttons were made with empty callbacks because the screen did not exist yet. Their
    // handlers hold a Ref, so a click that finds the screen gone does nothing.
    Ref<InstagramPost> s(screen);
    close->OnClick().Add([s] {
        if (s) s->Hide();
    });
    show->OnClick().Add([s] {
        // A click counts only while the post is hidden. The picture and the texts are updated
        // before Show, and the texts are looked up on each click, so the post opens in the
        // language of that moment.
        if (!s || !s->IsHidden()) return;
        s->Sipsak();
        s->UpdateInstagramImage();
        s->UpdateInformation(GalleryUI::Text("PLAYER_NAME", "You"),
                             GalleryUI::Text("POST_TAG", "#beadrunner"),
                             GalleryUI::Text("LIKES", "1,024 likes"));
        s->Show();
    });
}

void Leaderboard() {
    Engine::Transform* card = GalleryUI::Card({0, 1100}, {1000, 800}, "LEADERBOARD", "Leaderboard");
    // The row template, kept off the board and inactive: the board makes its rows from it.
    Engine::Image* row = GalleryUI::Panel(nullptr, {0, 0}, {900, 110}, GalleryUI::kAccentSoft, true, "Row");
    Engine::Image* icon = GalleryUI::Circle(row->GetTransform(), {-380, 55}, 80, GalleryUI::kAccent, "Icon");
    Engine::Text* name = GalleryUI::Label(row->GetTransform(), {-60, 55}, {520, 90}, "", 40, GalleryUI::kInk,
                                          Engine::TextAnchor::MiddleLeft);
    Engine::Text* points = GalleryUI::Label(row->GetTransform(), {330, 55}, {200, 90}, "", 40,
                                            GalleryUI::kInk, Engine::TextAnchor::MiddleRight);
    // The start script below finds the player's label by this name; under another name the label
    // would not get its localized component.
    name->GetGameObject()->SetName("Name");
    points->GetGameObject()->SetName("Points");
    row->GetGameObject()->AddComponent<LeaderboardInstanceUI>()->SetParts(icon, name, points,
                                                                          {0.85f, 0.35f, 0.1f, 1});
    row->GetGameObject()->SetActive(false);

    // Five rows of 110 with gaps of 10 between the heading and the button.
    Engine::RectTransform* list = GalleryUI::Place(card, {0, 385}, {900, 590}, "Rows");
    auto* layout = list->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    // The scores and the names need this many entries. The list's height follows from it as well:
    // 5 * 110 + 4 * 10 = 590, which spans 90 to 680 in the card, clear of the button that begins
    // at 692.
    constexpr int kRows = 5;
    auto* board = list->GetGameObject()->AddComponent<LeaderboardUI>();
    board->SetRows(row->GetGameObject(), kRows);

    // Row 4 is the player's: highlighted, and moved to its rank after every shuffle.
    Ref<LeaderboardUI> b(board);
    // Shared ownership, because the start script and the shuffle button use the scores after this
    // function has returned and must see the same vector. Scores are indexed by row, not by rank.
    auto scores = std::make_shared<std::vector<int>>(std::vector<int>{980, 870, 640, 410, 700});
    auto refresh = [b, scores] {
        if (!b) return;
        // order[rank] is the row that takes that rank. The first scores give 0, 1, 4, 2, 3, so the
        // player's row 4 comes third. The sort is stable: on equal scores the lower row number
        // stays ahead.
        std::vector<int> order(kRows);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int x, int y) { return (*scores)[size_t(x)] > (*scores)[size_t(y)]; });
        // Goes from the top rank down, so that placing a row does not shift the rows placed before
        // it.
        for (int rank = 0; rank < kRows; ++rank)
            b->SetSiblingIndex(order[size_t(rank)], rank);
        for (int i = 0; i < kRows; ++i)
            b->SetPoints(i, (*scores)[size_t(i)]);
    };
    // The null entry marks the player's row, whose name comes from the UI table. The lambda below
    // copies the array, so it may run after this function returns.
    const char* names[kRows] = {"Ayşe", "Mehmet", "Lena", "Jules", nullptr};
    GalleryScript::Make("Board Script")->OnStart([b, names, refresh] {
        if (!b) return;
        for (int i = 0; i < kRows; ++i)
            b->SetNameText(i, names[i] ? names[i] : GalleryUI::Text("PLAYER_NAME", "You"));
        // The player's name is a word of the language: it follows the switch.
        if (LeaderboardInstanceUI* player = b->GetInstance(kRows - 1))
            if (Engine::Transform* label = player->GetTransform()->Find("Name"))
                label->GetGameObject()->AddComponent<LocalizedTextComponent>()->SetLocalizedCode(
                    "PLAYER_NAME");
        b->SetUnique(kRows - 1, true);
        refresh();
    });
    // Writes the new scores into the shared vector before calling refresh, which reads them from
    // there. The player's score changes along with the others.
    GalleryUI::Button(card, {0, 740}, {460, 96}, "SHUFFLE_SCORES", "Shuffle scores", [scores, refresh] {
        for (int& s : *scores)
            s = Engine::Random::Range(100, 1000);
        refresh();
    });
}

}  // namespace

void SocialPage::Build() {
    GalleryUI::Stage();
    Scenery();
    Leaderboard();
    Post();
    GalleryUI::Frame("social", "PAGE_SOCIAL", "Social screens");
}

}  // namespace KitGallery
