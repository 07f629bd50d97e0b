// The dialogue system driven as a game drives it, from its own routine: plain messages and
// questions shown, answered and hidden on the simulated clock, with the timings, the resting sizes
// kept over many dialogues, the type-out of Turkish text, and the overlaps and empty calls.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../UITestWorld.h"
#include "helper/ui/dialogue/DialogueChoice.h"
#include "helper/ui/dialogue/DialogueManager.h"
#include "helper/ui/dialogue/DialogueQuestion.h"
#include "helper/ui/dialogue/DialogueRaw.h"
#include "platform/engine/World.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace Bramble::Helper::UI::Dialogue;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Routine;
using Engine::Text;
using Engine::Vector3;
using HelperUITesting::UITestWorld;

// Runs the routines a test hands it, as a game's script would.
class Script : public Engine::Component {};

class DialogueTest : public ::testing::Test {
protected:
    DialogueTest() {
        Engine::World::ConstructionScope scope(w.World());
        canvas = UITestWorld::MakeCanvas();
        script = GameObject::Create("Script")->AddComponent<Script>();

        // The plain panel: a message and an arrow button, at a resting scale of 1.5.
        GameObject* rawObject = Element("Raw Dialogue", canvas);
        GameObject* rawPanel = Element("Panel", rawObject);
        rawPanel->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        rawText = Element("Message", rawPanel)->AddComponent<Text>();
        GameObject* arrowObject = Element("Arrow", rawPanel);
        arrowObject->AddComponent<Engine::Image>();
        arrow = arrowObject->AddComponent<Engine::Button>();
        raw = rawObject->AddComponent<DialogueRaw>();
        raw->SetContentLabel(rawText);
        raw->SetParts(rawPanel->GetComponent<RectTransform>(), arrow);

        // The question panel with three answers; each answer's component sits on a holder above its
        // button, so deactivating the button alone would not end its routines.
        GameObject* questionObject = Element("Question Dialogue", canvas);
        GameObject* questionPanel = Element("Panel", questionObject);
        questionText = Element("Question", questionPanel)->AddComponent<Text>();
        std::vector<DialogueChoice*> choices;
        for (int i = 0; i < 3; ++i) {
            GameObject* holder = Element("Answer", questionPanel);
            GameObject* button = Element("Button", holder);
            button->AddComponent<Engine::Image>();
            buttons.push_back(button->AddComponent<Engine::Button>());
            Text* label = Element("Label", button)->AddComponent<Text>();
            auto* choice = holder->AddComponent<DialogueChoice>();
            choice->SetParts(button->GetComponent<RectTransform>(), label, i);
            choices.push_back(choice);
        }
        question = questionObject->AddComponent<DialogueQuestion>();
        question->SetContentLabel(questionText);
        question->SetParts(questionPanel->GetComponent<RectTransform>(), choices);

        manager = GameObject::Create("Dialogue Manager")->AddComponent<DialogueManager>();
        manager->SetDialogues(question, raw);
        rawObject->SetActive(false);
        questionObject->SetActive(false);
    }

    GameObject* Element(const char* name, GameObject* parent) {
        GameObject* o = GameObject::Create(name, parent->GetTransform());
        o->AddComponent<RectTransform>();
        return o;
    }

    // Starts a routine on the script; the flag tells when it has ended.
    std::shared_ptr<bool> Run(std::function<Routine()> make) {
        auto done = std::make_shared<bool>(false);
        auto wrap = [](std::function<Routine()> m, std::shared_ptr<bool> d) -> Routine {
            co_await m();
            *d = true;
        };
        script->StartRoutine(wrap(std::move(make), done));
        return done;
    }
    // Frames until the flag is set (at most `limit`).
    int FramesUntil(const std::shared_ptr<bool>& done, int limit = 600) {
        int frames = 0;
        while (!*done && frames < limit) {
            w.Step();
            ++frames;
        }
        return frames;
    }

    DialogueChoice* Choice(int i) const { return question->Choices()[size_t(i)].Get(); }
    Engine::Transform* PanelOf(DialogueRaw*) const { return rawText->GetTransform()->Parent(); }
    Engine::Transform* QuestionPanel() const { return questionText->GetTransform()->Parent(); }

    UITestWorld w;
    GameObject* canvas = nullptr;
    Script* script = nullptr;
    Text* rawText = nullptr;
    Text* questionText = nullptr;
    Engine::Button* arrow = nullptr;
    std::vector<Engine::Button*> buttons;
    DialogueRaw* raw = nullptr;
    DialogueQuestion* question = nullptr;
    DialogueManager* manager = nullptr;
};

TEST_F(DialogueTest, AMessageGrowsInWaitsForTheArrowAndShrinksOutAtItsTimings) {
    EXPECT_EQ(DialogueManager::Instance(), manager);
    auto shown = Run([&] { return manager->ShowRaw("Hello, traveller!"); });
    EXPECT_TRUE(raw->GetGameObject()->ActiveSelf());
    EXPECT_EQ(rawText->GetText(), "Hello, traveller!");
    EXPECT_EQ(manager->CurrentDialogue(), raw);
    EXPECT_NEAR(FramesUntil(shown), 18, 1);  // 0.3 s
    EXPECT_EQ(PanelOf(raw)->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_TRUE(Engine::Tweens::IsTweening(arrow->GetTransform()));  // the arrow pulses

    auto reacted = Run([&] { return manager->WaitForInteract(); });
    w.Step(30);
    EXPECT_FALSE(*reacted);
    arrow->Click();
    EXPECT_EQ(FramesUntil(reacted), 2);  // the frame it is seen, and one more

    auto hidden = Run([&] { return manager->HideCurrentDialogue(); });
    EXPECT_NEAR(FramesUntil(hidden), 9, 1);  // 0.15 s
    EXPECT_FALSE(raw->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(raw->Interacted());
    EXPECT_FALSE(Engine::Tweens::IsTweening(arrow->GetTransform()));
}

TEST_F(DialogueTest, ManyDialoguesKeepThePanelsAndTheArrowAtTheirRestingSizes) {
    for (int round = 0; round < 6; ++round) {
        auto shown = Run([&] { return manager->ShowRaw("again"); });
        w.Step(round * 7 % 20);  // hide at odd moments: mid-grow, mid-pulse
        auto hidden = Run([&] { return manager->HideCurrentDialogue(); });
        FramesUntil(hidden);
        FramesUntil(shown);
        EXPECT_EQ(PanelOf(raw)->LocalScale(), Vector3(1.5f, 1.5f, 1.5f)) << round;
        EXPECT_EQ(arrow->GetTransform()->LocalScale(), Vector3(1, 1, 1)) << round;
    }
    auto shown = Run([&] { return manager->ShowRaw("last"); });
    FramesUntil(shown);
    EXPECT_EQ(PanelOf(raw)->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST_F(DialogueTest, ManyQuestionsKeepThePanelAndTheAnswersAtTheirRestingSizes) {
    const Vector3 panelRest(1.3f, 1.3f, 1.3f), answerRest(0.9f, 0.9f, 0.9f);
    QuestionPanel()->SetLocalScale(panelRest);
    for (int i = 0; i < 3; ++i)
        Choice(i)->Panel()->GetTransform()->SetLocalScale(answerRest);
    // Hidden at odd moments: mid-grow, while the answers grow, mid-pulse, right after a tap.
    for (int wait : {5, 25, 100, 150, 40, 97}) {
        auto shown = Run([&] { return manager->ShowQuestion("?", 1, {"a", "b", "c"}); });
        w.Step(wait);
        if (wait == 40) buttons[1]->Click();
        FramesUntil(Run([&] { return manager->HideCurrentDialogue(); }));
        FramesUntil(shown);
        EXPECT_EQ(QuestionPanel()->LocalScale(), panelRest) << wait;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Choice(i)->Panel()->GetTransform()->LocalScale(), answerRest)
                << wait << " answer " << i;
    }
    // Shown again, everything grows to its resting size.
    FramesUntil(Run([&] { return manager->ShowQuestion("last", 1, {"a", "b", "c"}); }));
    w.Step(30);
    EXPECT_EQ(QuestionPanel()->LocalScale(), panelRest);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Choice(i)->Panel()->GetTransform()->LocalScale(), answerRest);
}

TEST_F(DialogueTest, APressBeforeTheWaitEndsItAfterOneFrame) {
    FramesUntil(Run([&] { return manager->ShowRaw("Ready?"); }));
    raw->OnArrowClick();
    auto reacted = Run([&] { return manager->WaitForInteract(); });
    EXPECT_FALSE(*reacted);
    EXPECT_EQ(FramesUntil(reacted), 1);
}

TEST_F(DialogueTest, TheTypeOutAddsOneWholeCharacterAFrameAndARestartBeginsAfresh) {
    raw->GetGameObject()->SetActive(true);
    const std::string message = "Çok güzel, İleri!";
    raw->SetContentText(message);
    raw->AnimateContentText();
    std::vector<std::string> seen{rawText->GetText()};
    for (int i = 0; i < 40 && raw->IsTyping(); ++i) {
        w.Step();
        seen.push_back(rawText->GetText());
    }
    EXPECT_EQ(seen.back(), message);
    // "Çok güzel, İleri!" is 17 characters in 20 bytes: every step is one character, never half of one.
    const std::u32string expected = Engine::Font::DecodeUtf8(message);
    EXPECT_EQ(expected.size(), 17u);
    for (size_t i = 0; i < seen.size() && i < expected.size(); ++i) {
        const std::u32string shown = Engine::Font::DecodeUtf8(seen[i]);
        EXPECT_EQ(shown, expected.substr(0, i + 1)) << "step " << i;
    }

    // A new message while typing: the old type-out stops, the new one starts from an empty label.
    raw->SetContentText("First message, long enough");
    raw->AnimateContentText();
    w.Step(3);
    raw->SetContentText("Next");
    raw->AnimateContentText();
    EXPECT_EQ(rawText->GetText(), "N");
    w.Step(10);
    EXPECT_EQ(rawText->GetText(), "Next");

    // Without a delay the text shows whole at once.
    raw->SetLetterDelayFrame(0);
    raw->SetContentText("All at once");
    raw->AnimateContentText();
    EXPECT_EQ(rawText->GetText(), "All at once");
    EXPECT_FALSE(raw->IsTyping());
}

TEST_F(DialogueTest, TheFirstTapAnswersAndTheLastTappedAnswerIsReported) {
    FramesUntil(Run([&] {
        return manager->ShowQuestion("Which colour is the sky?", 2, {"Green", "Red", "Blue"});
    }));
    EXPECT_EQ(questionText->GetText(), "Which colour is the sky?");
    EXPECT_EQ(manager->GetChoiceIndex(), -1);
    auto reacted = Run([&] { return manager->WaitForInteract(); });
    w.Step(20);  // the answers have grown in
    buttons[2]->Click();
    FramesUntil(reacted);
    EXPECT_TRUE(manager->IsQuestionAnswerCorrect());
    EXPECT_EQ(manager->GetChoiceIndex(), 2);

    int raised = 0;
    Choice(2)->OnClick().Add([&](int) { ++raised; });
    buttons[2]->Click();  // the same answer again: nothing
    EXPECT_EQ(raised, 0);
    buttons[0]->Click();  // another one still counts
    EXPECT_FALSE(manager->IsQuestionAnswerCorrect());
    EXPECT_EQ(manager->GetChoiceIndex(), 0);

    // After hiding and asking again, every answer reacts to a tap.
    FramesUntil(Run([&] { return manager->HideCurrentDialogue(); }));
    EXPECT_FALSE(question->GetGameObject()->ActiveSelf());
    FramesUntil(Run([&] { return manager->ShowQuestion("Again?", 1, {"No", "Yes", "Maybe"}); }));
    w.Step(20);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Choice(i)->AlreadyChoiced());
    buttons[1]->Click();
    EXPECT_TRUE(manager->IsQuestionAnswerCorrect());
}

TEST_F(DialogueTest, AnAnswerReportsTheIndexItWasGivenNotItsPlace) {
    Text* label = Choice(2)->Panel()->GetTransform()->Find("Label")->GetGameObject()->GetComponent<Text>();
    Choice(2)->SetParts(Choice(2)->Panel(), label, 7);
    FramesUntil(Run([&] { return manager->ShowQuestion("?", 7, {"a", "b", "c"}); }));
    EXPECT_EQ(label->GetText(), "c");  // texts go by place
    w.Step(20);
    buttons[2]->Click();
    EXPECT_EQ(manager->GetChoiceIndex(), 7);
    EXPECT_TRUE(manager->IsQuestionAnswerCorrect());
}

TEST_F(DialogueTest, AQuestionGrowsThenItsAnswersThenEachAnswerPulsesInTurn) {
    auto shown = Run([&] { return manager->ShowQuestion("?", 0, {"a", "b", "c"}); });
    EXPECT_FALSE(Choice(0)->IsShown());  // answers wait for the panel
    EXPECT_NEAR(FramesUntil(shown), 18, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Choice(i)->IsShown());
    w.Step(19);  // 0.3 s more: every answer at its size
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Choice(i)->Panel()->GetTransform()->LocalScale(), Vector3(1, 1, 1));

    // Pulses: answer 0 a second after the answers grew (1.6 s), answer 1 at 2.6 s, answer 2 at 3.6 s.
    auto pulsing = [&](int i) { return Engine::Tweens::IsTweening(Choice(i)->Panel()->GetTransform()); };
    const double start = Engine::Time::SinceStartAsDouble() - 0.6;
    auto stepTo = [&](double t) {
        while (Engine::Time::SinceStartAsDouble() - start < t)
            w.Step();
    };
    stepTo(1.55);
    EXPECT_FALSE(pulsing(0));
    stepTo(1.7);
    EXPECT_TRUE(pulsing(0));
    EXPECT_FALSE(pulsing(1));
    stepTo(2.7);
    EXPECT_TRUE(pulsing(1));
    EXPECT_FALSE(pulsing(2));
    stepTo(3.7);
    EXPECT_TRUE(pulsing(2));

    // A hide stops every pulse, although the answers' components live above their buttons.
    FramesUntil(Run([&] { return manager->HideCurrentDialogue(); }));
    w.Step(300);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(pulsing(i));
        EXPECT_EQ(Choice(i)->Panel()->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    }
}

TEST_F(DialogueTest, FewerTextsThanAnswersLeaveTheRestHidden) {
    FramesUntil(Run([&] { return manager->ShowQuestion("Yes or no?", 0, {"Yes", "No"}); }));
    EXPECT_TRUE(Choice(0)->IsShown());
    EXPECT_TRUE(Choice(1)->IsShown());
    EXPECT_FALSE(Choice(2)->IsShown());
    FramesUntil(Run([&] { return manager->HideCurrentDialogue(); }));
    FramesUntil(Run([&] { return manager->ShowQuestion("Pick", 0, {"a", "b", "c", "d"}); }));
    EXPECT_TRUE(Choice(2)->IsShown());  // all three again; the fourth text has no answer
}

TEST_F(DialogueTest, AShowDuringARunningHideWins) {
    FramesUntil(Run([&] { return manager->ShowRaw("one"); }));
    auto hidden = Run([&] { return manager->HideCurrentDialogue(); });
    w.Step(4);  // mid-shrink
    auto shown = Run([&] { return manager->ShowRaw("two"); });
    FramesUntil(shown);
    FramesUntil(hidden);
    w.Step(30);
    EXPECT_TRUE(raw->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(PanelOf(raw)->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(PanelOf(raw)->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(rawText->GetText(), "two");

    // The same for the question panel: its answers come back too.
    FramesUntil(Run([&] { return manager->ShowQuestion("?", 0, {"a", "b", "c"}); }));
    hidden = Run([&] { return manager->HideCurrentDialogue(); });
    w.Step(3);
    FramesUntil(Run([&] { return manager->ShowQuestion("!", 1, {"x", "y", "z"}); }));
    FramesUntil(hidden);
    w.Step(30);
    EXPECT_TRUE(question->GetGameObject()->ActiveInHierarchy());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Choice(i)->IsShown());
}

TEST_F(DialogueTest, AShowCuttingAHideShortStillWaitsForANewReaction) {
    // The same panel again: the reaction to the first message does not answer the second.
    FramesUntil(Run([&] { return manager->ShowRaw("one"); }));
    auto reacted = Run([&] { return manager->WaitForInteract(); });
    arrow->Click();
    FramesUntil(reacted);
    auto hidden = Run([&] { return manager->HideCurrentDialogue(); });
    w.Step(4);  // mid-shrink
    FramesUntil(Run([&] { return manager->ShowRaw("two"); }));
    FramesUntil(hidden);
    reacted = Run([&] { return manager->WaitForInteract(); });
    w.Step(30);
    EXPECT_FALSE(*reacted) << "the second message was taken as read";
    arrow->Click();
    EXPECT_EQ(FramesUntil(reacted), 2);

    // Another panel meanwhile: the question hidden is reset all the same, ready for its next show.
    FramesUntil(Run([&] { return manager->HideCurrentDialogue(); }));
    FramesUntil(Run([&] { return manager->ShowQuestion("?", 0, {"a", "b", "c"}); }));
    w.Step(20);
    buttons[1]->Click();
    hidden = Run([&] { return manager->HideCurrentDialogue(); });
    w.Step(3);
    FramesUntil(Run([&] { return manager->ShowRaw("between"); }));
    FramesUntil(hidden);
    EXPECT_FALSE(question->Interacted());
    FramesUntil(Run([&] { return manager->ShowQuestion("again", 2, {"a", "b", "c"}); }));
    reacted = Run([&] { return manager->WaitForInteract(); });
    w.Step(30);
    EXPECT_FALSE(*reacted) << "the new question was taken as answered";
    buttons[2]->Click();
    FramesUntil(reacted);
    EXPECT_TRUE(*reacted);
    EXPECT_TRUE(manager->IsQuestionAnswerCorrect());
}

TEST_F(DialogueTest, AnAnswerOutlivingItsQuestionReportsToNoOne) {
    FramesUntil(Run([&] { return manager->ShowQuestion("?", 0, {"a", "b", "c"}); }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Choice(i)->OnClick().ListenerCount(), 1u);
    std::vector<Engine::Ref<DialogueChoice>> answers(question->Choices().begin(), question->Choices().end());
    Engine::Destroy(question);  // the panel's component only: its answers stay
    w.Step();
    for (const auto& answer : answers) {
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->OnClick().ListenerCount(), 0u);
        answer->OnChoiceClick();  // nothing left to call
    }
}

TEST_F(DialogueTest, WithoutACurrentDialogueTheStepsDoNothing) {
    auto reacted = Run([&] { return manager->WaitForInteract(); });
    EXPECT_TRUE(*reacted);
    auto hidden = Run([&] { return manager->HideCurrentDialogue(); });
    EXPECT_TRUE(*hidden);
    manager->SetContentFontSize(40);
    EXPECT_EQ(manager->GetChoiceIndex(), -1);
    EXPECT_FALSE(manager->IsQuestionAnswerCorrect());

    // A manager without panels shows nothing and waits for nothing.
    auto* bare = GameObject::Create("Bare")->AddComponent<DialogueManager>();
    EXPECT_TRUE(*Run([&] { return bare->ShowRaw("x"); }));
    EXPECT_TRUE(*Run([&] { return bare->ShowQuestion("x", 0, {"a"}); }));
    EXPECT_EQ(bare->CurrentDialogue(), nullptr);
}

}  // namespace
