/*
 * Fills two cards with texts looked up by code and puts a button below them that switches the
 * language. The texts follow a switch through the components on their own labels, so the page is
 * not built again and keeps no state after Build returns.
 */
#include "apps/kitgallery/LanguagePage.h"

#include "apps/kitgallery/GalleryUI.h"
#include "apps/kitgallery/TutorialHintLabel.h"
#include "localization/LocalizationManager.h"
#include "platform/scene/Transform.h"

namespace KitGallery {

namespace {

struct Entry {
    const char* code;
    const char* english;
};

}  // namespace

void LanguagePage::Build() {
    GalleryUI::Stage();
    const Entry labels[] = {{"TAP_TO_PLAY", "Tap to play"}, {"LEVEL", "Level"},
                            {"YOU_WIN", "You win!"},        {"TRY_AGAIN", "Try again"},
                            {"NEXT_LEVEL", "Next level"},   {"SOUND_ON", "Sound on"},
                            {"SOUND_OFF", "Sound off"}};
    Engine::Transform* game = GalleryUI::Card({0, 620}, {1000, 760}, "GAME_LABELS", "The game's labels");
    // The bound is the length of labels written by hand, so a new entry needs it raised. Rows are
    // 88 apart: the last is centred at 130 + 6 * 88 = 658 and ends at 698, inside the card's
    // height of 760.
    for (int i = 0; i < 7; ++i) {
        const float y = 130 + 88.0f * float(i);
        GalleryUI::Label(game, {-270, y}, {380, 80}, labels[i].code, 28, GalleryUI::kMutedInk,
                         Engine::TextAnchor::MiddleLeft);
        GalleryUI::Localized(game, {180, y}, {540, 80}, labels[i].code, labels[i].english, 40,
                             GalleryUI::kInk, Engine::TextAnchor::MiddleLeft);
    }

    const Entry hints[] = {{"TUTORIAL_TILT", "Drag up and down to tilt the stick"},
                           {"TUTORIAL_SWERVE", "Drag left and right to move"},
                           {"TUTORIAL_CATCH", "Thread the flying beads onto the stick"},
                           {"TUTORIAL_OBSTACLE", "Watch out for the obstacles!"}};
    Engine::Transform* tutorial = GalleryUI::Card({0, 1320}, {1000, 560}, "TUTORIAL_HINTS", "Tutorial hints");
    for (int i = 0; i < 4; ++i) {
        Engine::Text* hint = GalleryUI::Label(tutorial, {0, 150 + 110.0f * float(i)}, {920, 100},
                                              hints[i].english, 40, GalleryUI::kInk);
        hint->GetGameObject()->SetName(hints[i].code);
        // The English text given to the label above is not lost: TutorialHintLabel hands it to the
        // table lookup along with this code.
        hint->GetGameObject()->AddComponent<TutorialHintLabel>()->SetLocalizedCode(hints[i].code);
    }
    GalleryUI::Button(
        GalleryUI::Canvas(), {0, 1700}, {560, 110}, "SWITCH_LANGUAGE", "Switch language",
        [] { LocalizationManager::Instance()->SwitchCurrentLocalizationData(); }, GalleryUI::kGood);
    GalleryUI::Frame("language", "PAGE_LANGUAGE", "Language");
}

}  // namespace KitGallery
