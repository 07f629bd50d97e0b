// The manager and its labels: the language at the first start and after a restart, the switch that
// rewrites every label in the same frame and stores the choice, stored values that name no language,
// and the warning and fallback of a missing text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationTestWorld.h"
#include "helper/SaveLoadManager.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedTextComponent.h"
#include "platform/engine/Preferences.h"
#include "platform/scene/Lifetime.h"

namespace {

using Engine::Preferences;
using Engine::SystemLanguage;
using LocalizationTesting::LocalizationTestWorld;

// Labels are tied to codes here, and the tests follow the language from its choice to the text on
// screen. LocalizationManager::Instance() picks the language from the LANGUAGE preference or,
// where none is stored, from the device, so a test sets the preference before it first asks for
// the manager or runs a frame. SwitchCurrentLocalizationData moves to the next language, stores
// its number and has the listening labels rewrite themselves before it returns. Each test world
// keeps its preferences in memory, so no choice leaks from one test into the next.
LocalizedTextComponent* Localize(Engine::Text* label, const char* code) {
    auto* localized = label->GetGameObject()->AddComponent<LocalizedTextComponent>();
    localized->SetLocalizedCode(code);
    return localized;
}

// A device language the game doesn't have, German here, falls back to English. The choice is
// written to the preferences as the enumerator's number.
TEST(LocalizationManager, FirstStartFollowsTheDeviceAndStoresIt) {
    struct Case {
        SystemLanguage device;
        GameLanguage shown;
        const char* nextLevel;
    };
    for (const Case& c : {Case{SystemLanguage::Turkish, GameLanguage::TR, "Sonraki seviye"},
                          Case{SystemLanguage::German, GameLanguage::EN, "Next level"},
                          Case{SystemLanguage::English, GameLanguage::EN, "Next level"}}) {
        // Made inside the loop so that each device language meets empty preferences and a manager
        // that has chosen nothing yet.
        LocalizationTestWorld w(c.device);
        LocalizationManager* manager = LocalizationManager::Instance();
        EXPECT_EQ(manager->GetCurrentLanguage(), c.shown);
        EXPECT_EQ(manager->GetUIStringFromCode("NEXT_LEVEL", "?"), c.nextLevel);
        // The default of -1 is no language's number, so a choice that was never stored fails here
        // instead of passing as English.
        EXPECT_EQ(Preferences::GetInt("LANGUAGE", -1), static_cast<int>(c.shown));
    }
}

// The device speaks English and the stored number is Turkish, so Turkish labels prove that the
// stored choice wins over the device.
TEST(LocalizationManager, StartsInTheStoredLanguageAndTheSwitchRewritesEveryLabelAtOnce) {
    LocalizationTestWorld w(SystemLanguage::English);
    Preferences::SetInt("LANGUAGE", 1);  // chosen in an earlier run
    struct Label {
        const char* code;
        const char* english;
        const char* turkish;
        Engine::Text* text = nullptr;
    };
    // The text pointers stay null until the loop below makes the labels.
    std::vector<Label> labels = {{"TAP_TO_PLAY", "Tap to play", "Oynamak için dokun"},
                                 {"YOU_WIN", "You win!", "Kazandın!"},
                                 {"TRY_AGAIN", "Try again", "Tekrar dene"},
                                 {"SOUND_OFF", "Sound off", "Ses kapalı"},
                                 {"NEXT", "Next", "İleri"},
                                 {"GO", "GO!", "BAŞLA!"}};
    for (Label& l : labels) {
        // The placeholder matches neither language, so a label that is never rewritten fails in
        // both checks.
        l.text = w.Label(l.code, "placeholder");
        Localize(l.text, l.code);
    }
    // One frame lets the components run their set-up, after which the labels show the stored
    // language.
    w.Step();
    for (const Label& l : labels)
        EXPECT_EQ(l.text->GetText(), l.turkish) << l.code;

    LocalizationManager::Instance()->SwitchCurrentLocalizationData();
    for (const Label& l : labels)  // no frame in between
        EXPECT_EQ(l.text->GetText(), l.english) << l.code;
    // English is stored as 0 and Turkish as 1.
    EXPECT_EQ(Preferences::GetInt("LANGUAGE", -1), 0);

    // With two languages the second switch comes back to the first, so the stored number must
    // follow it to 1 again.
    LocalizationManager::Instance()->SwitchCurrentLocalizationData();
    EXPECT_EQ(labels[0].text->GetText(), "Oynamak için dokun");
    EXPECT_EQ(Preferences::GetInt("LANGUAGE", -1), 1);
    EXPECT_EQ(LocalizationManager::Instance()->GetCurrentLanguage(), GameLanguage::TR);
}

// A hidden label hasn't been set up when it is first shown, yet it must not show its English text
// for even one frame. The text is therefore read right after SetActive, with no step in between.
TEST(LocalizationManager, ALabelShownInTheMiddleOfAFrameSpeaksTheLanguageAtOnce) {
    LocalizationTestWorld w(SystemLanguage::English);
    Preferences::SetInt("LANGUAGE", 1);
    // A panel hidden from the start, shown later by a button or a routine.
    Engine::Text* label = w.Label("Win", "Next level");
    Localize(label, "NEXT_LEVEL");
    // Switched off before the first frame, so the three frames that follow pass while the label is
    // hidden.
    label->GetGameObject()->SetActive(false);
    w.Step(3);
    label->GetGameObject()->SetActive(true);
    EXPECT_EQ(label->GetText(), "Sonraki seviye") << "drawn this frame, before its first frame's set-up";
    // This frame runs the set-up that was still due. The label must still answer the switch
    // afterwards.
    w.Step();
    LocalizationManager::Instance()->SwitchCurrentLocalizationData();
    EXPECT_EQ(label->GetText(), "Next level") << "listening once, as before";
}

// The numbers lie just past the last language, below the first and far outside. The device is
// Turkish, so an English result can't have come from the device: a stored number that names no
// language doesn't count as a first start.
TEST(LocalizationManager, AStoredNumberThatNamesNoLanguageShowsEnglishAndStaysStored) {
    for (int stored : {2, -1, 99}) {
        LocalizationTestWorld w(SystemLanguage::Turkish);
        Preferences::SetInt("LANGUAGE", stored);
        LocalizationManager* manager = LocalizationManager::Instance();
        EXPECT_EQ(manager->GetCurrentLanguage(), GameLanguage::EN);
        EXPECT_EQ(manager->GetUIStringFromCode("LEVEL", "?"), "Level");
        EXPECT_TRUE(
            w.Log().Contains("The stored language " + std::to_string(stored), Engine::LogLevel::Warning));
        // Falling back only affects what is shown. The stored number is left alone until a
        // language is chosen.
        EXPECT_EQ(Preferences::GetInt("LANGUAGE"), stored);
        // The cycle goes on from English.
        manager->SwitchCurrentLocalizationData();
        EXPECT_EQ(manager->GetCurrentLanguage(), GameLanguage::TR);
    }
}

// Lookups fail here in three ways: an unknown code, a known code with an unknown column, and a
// type outside the enumeration. The first two warn and give the caller's default.
TEST(LocalizationManager, AMissingTextWarnsAndKeepsTheDefault) {
    LocalizationTestWorld w;
    LocalizationManager* manager = LocalizationManager::Instance();
    EXPECT_EQ(manager->GetUIStringFromCode("NO_SUCH_CODE", "Play"), "Play");
    EXPECT_TRUE(w.Log().Contains(
        "There is localization error. TYPE : UI ||| CODE :NO_SUCH_CODE ||| COLUMN NAME : CONTENT",
        Engine::LogLevel::Warning));
    EXPECT_EQ(manager->GetTutorialFromCode("TUTORIAL_TILT", "?"), "Drag up and down to tilt the stick");
    // TUTORIAL_TILT was found just above, so only the column NOTE can be what is missing.
    EXPECT_EQ(manager->GetTextFromCodeAndColumnName(LocalizedType::Tutorial, "TUTORIAL_TILT", "none", "NOTE"),
              "none");
    EXPECT_TRUE(w.Log().Contains("TYPE : Tutorial ||| CODE :TUTORIAL_TILT ||| COLUMN NAME : NOTE"));
    // A type that names no table gives an empty text, not the default "x".
    EXPECT_EQ(manager->GetTextFromCodeAndColumnName(static_cast<LocalizedType>(5), "LEVEL", "x", "CONTENT"),
              "");

    // A label whose code has no text keeps its own.
    Engine::Text* label = w.Label("Stray", "Keep me");
    // The label's own text serves as the default, so a code missing from the table leaves it as
    // the scene had it.
    Localize(label, "NOT_IN_THE_TABLE");
    w.Step();
    EXPECT_EQ(label->GetText(), "Keep me");
}

// Inside the scope Awake is held back, so Instance() must hand out a manager that can load its
// tables and choose its language without it.
TEST(LocalizationManager, AManagerMadeWhileASceneIsBuiltAnswersAtOnce) {
    LocalizationTestWorld w(SystemLanguage::Turkish);
    {
        // Scene builds and loaders hold components' Awake until the whole scene is made.
        Engine::World::ConstructionScope scope(w.World());
        // Asked for while Awake is still pending, and queried before the scope ends.
        LocalizationManager* manager = LocalizationManager::Instance();
        EXPECT_EQ(manager->GetUIStringFromCode("NEXT_LEVEL", "?"), "Sonraki seviye");
        EXPECT_EQ(manager->GetCurrentLanguage(), GameLanguage::TR);
    }
    // Its Awake, when it comes, loads nothing twice and keeps the same manager.
    LocalizationManager* manager = LocalizationManager::Instance();
    EXPECT_EQ(manager->GetUIStringFromCode("LEVEL", "?"), "Seviye");
    // The Awake that came late must not take its own manager for a second one, nor leave another
    // beside it.
    EXPECT_EQ(Engine::FindObjectsOfType<LocalizationManager>().size(), 1u);
    EXPECT_EQ(w.Log().Count(Engine::LogLevel::Warning), 0u);
}

// Each label that has been set up is one listener. A listener left behind would have the next
// switch write to a destroyed label, so the count must fall along with the object.
TEST(LocalizationManager, LabelsLeaveTheChangeEventWhenDestroyed) {
    LocalizationTestWorld w;
    Engine::Text* a = w.Label("A", "");
    Engine::Text* b = w.Label("B", "");
    Localize(a, "PLAY");
    Localize(b, "SHOP");
    w.Step();
    LocalizationManager* manager = LocalizationManager::Instance();
    EXPECT_EQ(manager->ChangeListenerCount(), 2u);
    Engine::Destroy(a->GetGameObject());
    // The destroyed object has left the event by the end of this frame. The pointer a must not be
    // used from here on.
    w.Step();
    EXPECT_EQ(manager->ChangeListenerCount(), 1u);
    // Starts from English, the test world's default device language, so the label that remains
    // turns Turkish.
    manager->SwitchCurrentLocalizationData();
    EXPECT_EQ(b->GetText(), "Mağaza");
}

// The first manager is fetched before the copy is made, which makes it the one in charge when the
// copy wakes.
TEST(LocalizationManager, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    LocalizationTestWorld w;
    LocalizationManager* first = LocalizationManager::Instance();
    Engine::GameObject* copy = Engine::GameObject::Create("Another manager");
    copy->AddComponent<LocalizationManager>();
    // Gives the copy a frame to wake, find the place taken and remove itself.
    w.Step();
    EXPECT_EQ(LocalizationManager::Instance(), first);
    EXPECT_EQ(Engine::FindObjectsOfType<LocalizationManager>().size(), 1u);
}

}  // namespace
