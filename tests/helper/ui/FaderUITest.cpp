// The screen fader: its fades and tap blocking on real time, the one fader of the run, and the scene
// loader closing it before a load and opening it on the new scene.

#include "helper/ui/FaderUI.h"

#include <gtest/gtest.h>

#include <string>

#include "helper/SceneLoader.h"
#include "helper/ui/UITestWorld.h"
#include "platform/data/SceneFiles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using Bramble::Helper::SceneLoader;
using Bramble::Helper::UI::FaderUI;
using Engine::GameObject;
using HelperUITesting::UITestWorld;

// A clear black fader image stretched over a canvas of the scene, as a scene would place it.
FaderUI* MakeFader(const std::string& name, float alpha = 0.0f) {
    GameObject* canvas = UITestWorld::MakeCanvas(name + " canvas");
    canvas->AddComponent<Engine::CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
    GameObject* o = UITestWorld::MakeElement(name, canvas->GetTransform());
    Engine::Image* image = o->AddComponent<Engine::Image>();
    image->SetColor({0, 0, 0, alpha});
    // The fader's field is set before its creation hook runs, as a scene file sets it.
    Engine::World::ConstructionScope scope(Engine::World::Current());
    FaderUI* fader = o->AddComponent<FaderUI>();
    fader->faderImage = image;
    return fader;
}

float Alpha(const FaderUI* fader) {
    return fader->faderImage->GetColor().a;
}
bool Blocks(const FaderUI* fader) {
    return fader->faderImage->RaycastTarget();
}
// Whether a tap in the middle of the screen stops at the fader.
bool TapStopsAtFader(const FaderUI* fader) {
    std::vector<Engine::RaycastResult> hits = Engine::GraphicRaycaster::RaycastAll({270, 480});
    return !hits.empty() && hits.front().gameObject == fader->GetGameObject();
}

// Awaits a fade of the fader in a routine of its own, as game code does, and notes what the screen
// is like the moment the fade has ended.
class FadeWatcher : public Engine::Component {
public:
    void Close(float time) { StartRoutine(RunClose(time)); }
    void Open(float time, float delay) { StartRoutine(RunOpen(time, delay)); }
    bool ended = false;
    float alpha = -1.0f;
    bool blocks = false;

private:
    Engine::Routine RunClose(float time) {
        co_await FaderUI::Instance()->CloseTheater(time);
        Note();
    }
    Engine::Routine RunOpen(float time, float delay) {
        co_await FaderUI::Instance()->OpenTheater(time, delay);
        Note();
    }
    void Note() {
        ended = true;
        alpha = Alpha(FaderUI::Instance());
        blocks = Blocks(FaderUI::Instance());
    }
};

class FaderUITest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetScenes({
            {"start", "", [](Engine::Scene&) { MakeFader("Fader"); }},
            {"game", "",
             [](Engine::Scene&) {
                 GameObject* canvas = UITestWorld::MakeCanvas("game canvas");
                 UITestWorld::MakeElement("play", canvas->GetTransform())->AddComponent<Engine::Image>();
                 MakeFader("Second fader", 1.0f);
             }},
        });
        fader = FaderUI::Instance();
    }
    // Runs the routine on the fader, as the scene loader does.
    void Run(Engine::Routine routine) { fader->StartRoutine(std::move(routine)); }

    UITestWorld world;
    FaderUI* fader = nullptr;
};

TEST_F(FaderUITest, TheFirstFaderIsKeptOnACanvasOfItsOwnAboveTheOthers) {
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->GetGameObject()->Name(), "Fader");
    EXPECT_EQ(fader->GetTransform()->Parent(), nullptr);
    Engine::Canvas* canvas = fader->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), FaderUI::kSortingOrder);
    ASSERT_NE(fader->GetComponent<Engine::CanvasScaler>(), nullptr);
    EXPECT_FLOAT_EQ(fader->GetComponent<Engine::CanvasScaler>()->MatchWidthOrHeight(), 1.0f);
    // A clear fader is open: taps pass.
    EXPECT_FALSE(Blocks(fader));
    // It covers the screen.
    Engine::Vector2 size = fader->GetComponent<Engine::RectTransform>()->Size();
    EXPECT_NEAR(size.x * canvas->ScaleFactor(), 540, 0.5f);
    EXPECT_NEAR(size.y * canvas->ScaleFactor(), 960, 0.5f);
    // The canvas it sat in stays in the scene and goes with it.
    world.World().Scenes().LoadScene("game");
    world.Step();
    EXPECT_EQ(GameObject::Find("Fader canvas"), nullptr);
    EXPECT_EQ(FaderUI::Instance(), fader);
}

TEST_F(FaderUITest, ASecondFaderLosesAtOnce) {
    world.World().Scenes().LoadScene("game");
    world.Step();
    EXPECT_EQ(FaderUI::Instance(), fader);
    EXPECT_EQ(GameObject::Find("game canvas/Second fader"), nullptr);
    EXPECT_NE(GameObject::Find("game canvas"), nullptr);
    EXPECT_FLOAT_EQ(Alpha(fader), 0.0f);
}

TEST_F(FaderUITest, ClosingCoversTheScreenAndBlocksTapsInTheGivenTime) {
    Run(fader->CloseTheater(0.25f));
    EXPECT_TRUE(Blocks(fader));
    world.Step(8);
    EXPECT_GT(Alpha(fader), 0.3f);
    EXPECT_LT(Alpha(fader), 1.0f);
    world.Step(8);
    EXPECT_FLOAT_EQ(Alpha(fader), 1.0f);
    EXPECT_TRUE(TapStopsAtFader(fader));
}

TEST_F(FaderUITest, OpeningWaitsItsDelayThenClearsAndLetsTapsThrough) {
    Run(fader->CloseTheater(0.0f));
    world.Step(2);
    Run(fader->OpenTheater(0.5f, 1.0f));
    world.StepSeconds(0.95);
    EXPECT_FLOAT_EQ(Alpha(fader), 1.0f);  // covered for the delay
    world.StepSeconds(0.3);
    EXPECT_GT(Alpha(fader), 0.0f);
    EXPECT_LT(Alpha(fader), 1.0f);
    EXPECT_TRUE(Blocks(fader));
    world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(fader), 0.0f);
    EXPECT_FALSE(Blocks(fader));
    EXPECT_FALSE(TapStopsAtFader(fader));
}

TEST_F(FaderUITest, WhenAFadeEndsTheScreenIsAlreadyAsTheFadeLeavesIt) {
    FadeWatcher* closing = GameObject::Create("closing")->AddComponent<FadeWatcher>();
    closing->Close(0.25f);
    world.StepSeconds(0.4);
    ASSERT_TRUE(closing->ended);
    EXPECT_FLOAT_EQ(closing->alpha, 1.0f);  // fully covered, not one frame short of it
    EXPECT_TRUE(closing->blocks);
    FadeWatcher* opening = GameObject::Create("opening")->AddComponent<FadeWatcher>();
    opening->Open(0.5f, 0.25f);
    world.StepSeconds(1.0);
    ASSERT_TRUE(opening->ended);
    EXPECT_FLOAT_EQ(opening->alpha, 0.0f);  // clear by the time taps pass again
    EXPECT_FALSE(opening->blocks);
}

TEST_F(FaderUITest, FadesRunWhileTheGameIsPaused) {
    Engine::Time::SetTimeScale(0);
    Run(fader->CloseTheater(0.25f));
    world.Step(16);
    EXPECT_FLOAT_EQ(Alpha(fader), 1.0f);
    Engine::Time::SetTimeScale(1);
}

TEST_F(FaderUITest, AnOpenOvertakenByACloseLeavesTheScreenCoveredAndBlocked) {
    Run(fader->CloseTheater(0.0f));
    world.Step(2);
    Run(fader->OpenTheater(0.5f, 0.0f));
    world.StepSeconds(0.2);
    Run(fader->CloseTheater(0.25f));
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Alpha(fader), 1.0f);
    EXPECT_TRUE(Blocks(fader));
}

TEST_F(FaderUITest, TheSceneLoaderClosesTheFaderAndTheNewSceneOpensItAgain) {
    SceneLoader::Instance()->LoadScene("game");
    world.StepSeconds(0.2);
    EXPECT_EQ(world.World().Scenes().GetActiveScene().Name(), "start");
    EXPECT_TRUE(Blocks(fader));
    world.StepSeconds(0.1);
    EXPECT_EQ(world.World().Scenes().GetActiveScene().Name(), "game");
    world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(fader), 0.0f);
    EXPECT_FALSE(Blocks(fader));
    // The new scene's button gets the taps again.
    std::vector<Engine::RaycastResult> hits = Engine::GraphicRaycaster::RaycastAll({270, 480});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->Name(), "play");
}

TEST_F(FaderUITest, ASceneChangeAskedForWhilePausedDoesNotWaitForever) {
    Engine::Time::SetTimeScale(0);
    SceneLoader::Instance()->LoadScene("game");
    world.StepSeconds(1.0);
    EXPECT_EQ(world.World().Scenes().GetActiveScene().Name(), "game");
    EXPECT_FALSE(Blocks(fader));
    Engine::Time::SetTimeScale(1);
}

}  // namespace

namespace {

// The start scene as the editor saves it: a loader, and a canvas with a play button wired to the
// loader and the fader over it; the game scene brings copies of both, as every scene of a game may.
constexpr const char* kStartScene = R"({"objects": [
  {"name": "Loader", "components": [{"type": "SceneLoader"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"}],
   "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Loader", "component": "SceneLoader", "method": "LoadScene",
                                      "argument": "game"}]}]},
    {"name": "Fader", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "FaderUI", "faderImage": "Canvas/Fader"}]}]}
]})";
constexpr const char* kGameScene = R"({"objects": [
  {"name": "Loader", "components": [{"type": "SceneLoader"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Fader", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                     {"type": "FaderUI", "faderImage": "Canvas/Fader"}]}]}
]})";

TEST(FaderUISceneFileTest, AButtonWiredToTheLoaderChangesSceneBehindTheFaderOfTheFile) {
    UITestWorld world;
    world.SetScenes({
        {"start", "", [](Engine::Scene&) { Engine::SceneFiles::LoadText(kStartScene, "scenes/start.json"); }},
        {"game", "", [](Engine::Scene&) { Engine::SceneFiles::LoadText(kGameScene, "scenes/game.json"); }},
    });
    FaderUI* fader = FaderUI::Instance();
    ASSERT_NE(fader, nullptr);
    ASSERT_EQ(fader->faderImage.Get(), fader->GetComponent<Engine::Image>());
    EXPECT_FALSE(Blocks(fader));  // a clear fader lets the taps through to the button
    SceneLoader* loader = SceneLoader::Instance();
    ASSERT_EQ(loader->GetGameObject()->Name(), "Loader");

    GameObject::Find("Canvas/Play")->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(loader->IsPassingScene());
    EXPECT_TRUE(Blocks(fader));
    world.StepSeconds(0.3);
    EXPECT_EQ(world.World().Scenes().GetActiveScene().Name(), "game");
    world.StepSeconds(0.3);
    // The copies of the game scene have gone; the kept pair serves on.
    EXPECT_EQ(FaderUI::Instance(), fader);
    EXPECT_EQ(SceneLoader::Instance(), loader);
    EXPECT_EQ(GameObject::Find("Canvas/Fader"), nullptr);
    EXPECT_EQ(Engine::FindObjectsOfType<SceneLoader>().size(), 1u);
    EXPECT_FLOAT_EQ(Alpha(fader), 0.0f);
    EXPECT_FALSE(Blocks(fader));
}

}  // namespace
