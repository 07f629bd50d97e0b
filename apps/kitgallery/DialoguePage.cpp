/*
 * Builds two full-screen dialogues, a plain one and one with three answers, hands both to a single
 * DialogueManager and starts conversations from two buttons. A conversation is a coroutine in
 * Talk: it shows a dialogue, waits for the player, reads the answer if there is one, and hides the
 * dialogue again. The routines run on the page's script component and reach the manager through a
 * Ref. As the manager is shared, the buttons do nothing while a dialogue is on screen.
 */
#include "apps/kitgallery/DialoguePage.h"

#include <string>
#include <vector>

#include "apps/kitgallery/GalleryScript.h"
#include "apps/kitgallery/GalleryUI.h"
#include "helper/ui/dialogue/DialogueChoice.h"
#include "helper/ui/dialogue/DialogueManager.h"
#include "helper/ui/dialogue/DialogueQuestion.h"
#include "helper/ui/dialogue/DialogueRaw.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Transform.h"

namespace KitGallery {

namespace {

using namespace Bramble::Helper::UI::Dialogue;
using Engine::Ref;
using Engine::Routine;

// The page's script: one conversation at a time, as a game's routine runs it.
struct Talk {
    // The Ref is passed by value because a coroutine copies its parameters into its own frame; a
    // reference to the caller's variable could dangle after the first co_await.
    static Routine Message(Ref<DialogueManager> dialogue) {
        if (!dialogue) co_return;
        // The text is looked up as the routine runs, so it comes in the language chosen at that
        // moment.
        co_await dialogue->ShowRaw(GalleryUI::Text("DIALOGUE_HELLO", "Hello, traveller!"));
        // Typing starts once ShowRaw has finished and is not awaited, so the routine already waits
        // for the player while the letters appear.
        if (DialogueRaw* raw = dialogue->RawDialogue()) raw->AnimateContentText();
        co_await dialogue->WaitForInteract();
        co_await dialogue->HideCurrentDialogue();
    }

    // result may be null; the quiz then runs without showing a verdict.
    static Routine Quiz(Ref<DialogueManager> dialogue, Ref<Engine::Text> result) {
        if (!dialogue) co_return;
        // Clears the verdict of the last round before the new question appears.
        if (result) result->SetText("");
        std::vector<std::string> answers;
        answers.push_back(GalleryUI::Text("ANSWER_BLUE", "Blue"));
        answers.push_back(GalleryUI::Text("ANSWER_GREEN", "Green"));
        answers.push_back(GalleryUI::Text("ANSWER_RED", "Red"));
        std::string question = GalleryUI::Text("QUESTION_SKY", "Which colour is the sky?");
        // The 0 is the index of the right answer, Blue, so the order of the push_back calls
        // matters. The choice buttons carry the same indexes, 0 to 2.
        co_await dialogue->ShowQuestion(std::move(question), 0, std::move(answers));
        co_await dialogue->WaitForInteract();
        // Read while the question is still the current dialogue, so the verdict does not depend on
        // what hiding changes in the manager.
        const bool right = dialogue->IsQuestionAnswerCorrect();
        co_await dialogue->HideCurrentDialogue();
        if (result) {
            result->SetText(right ? GalleryUI::Text("ANSWER_CORRECT", "Correct!")
                                  : GalleryUI::Text("ANSWER_WRONG", "Not quite, try again."));
            result->SetColor(right ? GalleryUI::kGood : GalleryUI::kBad);
        }
    }
};

// A speech panel at the lower part of the page with its message label.
Engine::Image* SpeechPanel(Engine::Transform* parent, float at, float height, Engine::Text** message) {
    // The panel is returned and its label goes out through message, which must not be null. The
    // 880 wide label leaves 50 free at each side of the panel.
    Engine::Image* panel = GalleryUI::Panel(parent, {0, at}, {980, height}, GalleryUI::kCard, true, "Panel");
    *message = GalleryUI::Label(panel->GetTransform(), {0, 150}, {880, 220}, "", 40, GalleryUI::kInk);
    return panel;
}

DialogueRaw* RawDialogue() {
    // Centred at 960 and as large as the canvas, the root covers it, so positions inside it read
    // as page positions: a panel at 1300 with height 420 spans 1090 to 1510.
    Engine::RectTransform* root =
        GalleryUI::Place(GalleryUI::Canvas(), {0, 960}, {1080, 1920}, "Raw Dialogue");
    Engine::Text* message = nullptr;
    Engine::Image* panel = SpeechPanel(root->GetTransform(), 1300, 420, &message);
    // No click handler is given here; the arrow reaches DialogueRaw through SetParts.
    Engine::Button* arrow = GalleryUI::Button(panel->GetTransform(), {360, 340}, {150, 110}, "CONTINUE_ARROW",
                                              ">", {}, GalleryUI::kAccent);
    auto* raw = root->GetGameObject()->AddComponent<DialogueRaw>();
    raw->SetContentLabel(message);
    raw->SetParts(panel->GetRectTransform(), arrow);
    return raw;
}

DialogueQuestion* QuestionDialogue() {
    Engine::RectTransform* root =
        GalleryUI::Place(GalleryUI::Canvas(), {0, 960}, {1080, 1920}, "Question Dialogue");
    Engine::Text* message = nullptr;
    Engine::Image* panel = SpeechPanel(root->GetTransform(), 1240, 560, &message);
    // Lifts the message from 150 to 110 below the panel's top, to make room for the answers: the
    // 220 high label now ends at 220 and the buttons begin at 365.
    message->GetRectTransform()->SetAnchoredPosition({0, -110});
    std::vector<DialogueChoice*> choices;
    const Engine::Color colours[] = {GalleryUI::kAccent, GalleryUI::kGood, GalleryUI::kBad};
    // x comes out as -310, 0 and 310, which leaves gaps of 30 between buttons 280 wide.
    for (int i = 0; i < 3; ++i) {
        // The caption is the answer's text, which the question sets: a plain label, not a localized one.
        Engine::Button* button = GalleryUI::TextButton(
            panel->GetTransform(), {-310.0f + 310.0f * float(i), 420}, {280, 110}, "", {}, colours[i]);
        auto* choice = button->GetGameObject()->AddComponent<DialogueChoice>();
        // Child 0 is the caption that TextButton puts on the button. The last argument ties the
        // button to the answer at the same place in Talk::Quiz's list.
        choice->SetParts(button->GetComponent<Engine::RectTransform>(),
                         button->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Engine::Text>(),
                         i);
        choices.push_back(choice);
    }
    auto* question = root->GetGameObject()->AddComponent<DialogueQuestion>();
    question->SetContentLabel(message);
    question->SetParts(panel->GetRectTransform(), choices);
    return question;
}

}  // namespace

void DialoguePage::Build() {
    GalleryUI::Stage();
    Engine::Transform* card = GalleryUI::Card({0, 480}, {1000, 520}, "DIALOGUE_CARD", "Talk to the kit");
    GalleryUI::Localized(
        card, {0, 170}, {900, 150}, "DIALOGUE_HINT",
        "A message types itself out and waits for the arrow; a question waits for an answer.", 34,
        GalleryUI::kMutedInk);
    Engine::Text* result = GalleryUI::Label(card, {0, 420}, {900, 80}, "", 48, GalleryUI::kInk);

    DialogueRaw* raw = RawDialogue();
    DialogueQuestion* question = QuestionDialogue();
    auto* manager = Engine::GameObject::Create("Dialogue Manager")->AddComponent<DialogueManager>();
    manager->SetDialogues(question, raw);
    GalleryScript* script = GalleryScript::Make("Dialogue Script");
    Ref<GalleryScript> s(script);
    Ref<DialogueManager> m(manager);
    Ref<Engine::Text> r(result);
    // True while a dialogue is on screen; a second conversation started then would drive the same
    // manager as the running one. With the manager gone it gives false, and the routine itself
    // then returns at once.
    auto busy = [m] {
        return m && m->CurrentDialogue() && m->CurrentDialogue()->GetGameObject()->ActiveSelf();
    };
    GalleryUI::Button(card, {-230, 300}, {400, 100}, "TALK", "Talk", [s, m, busy] {
        if (s && !busy()) s->StartRoutine(Talk::Message(m));
    });
    GalleryUI::Button(
        card, {230, 300}, {400, 100}, "ASK", "Ask a question",
        [s, m, r, busy] {
            if (s && !busy()) s->StartRoutine(Talk::Quiz(m, r));
        },
        GalleryUI::kGood);
    // The dialogues are built visible and hidden on the first frame, when their components have
    // woken.
    script->OnStart([m] {
        if (m) m->DisableAllPanels();
    });
    GalleryUI::Frame("dialogue", "PAGE_DIALOGUE", "Dialogue");
}

}  // namespace KitGallery
