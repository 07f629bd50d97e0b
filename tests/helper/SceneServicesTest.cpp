// The scene's template registries and the frame-time overlay, set up from a scene file as the editor
// would.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "HelperTestWorld.h"
#include "base/Culture.h"
#include "base/CultureScope.h"
#include "helper/FramePerSecond.h"
#include "helper/ParticleGenerator.h"
#include "helper/PrefabReferencer.h"
#include "platform/EngineRegistration.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFiles.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"
#include "platform/ui/GUI.h"

namespace {

using Bramble::Helper::FramePerSecond;
using Bramble::Helper::PrefabGroup;
using Bramble::Helper::PrefabReferencer;
using Bramble::Helper::Particle::ParticleGenerator;
using Engine::GameObject;
using HelperTesting::HelperTestWorld;

// Inactive template objects in the scene, and the two registries pointing at them.
constexpr const char* kScene = R"({"objects": [
  {"name": "Templates", "active": false, "children": [
    {"name": "Coin"}, {"name": "Gem"}, {"name": "Rock"},
    {"name": "Sparks", "components": [{"type": "ParticleSystem"}]},
    {"name": "Smoke", "children": [{"name": "Puff", "position": [0, 1, 0],
                                    "components": [{"type": "ParticleSystem"}]}]},
    {"name": "Plain"}]},
  {"name": "Registry", "components": [
    {"type": "PrefabReferencer", "_prefabGroups": [
      {"prefabGroupName": "pickups", "prefabs": ["Templates/Coin", "Templates/Gem"]},
      {"prefabGroupName": "empty", "prefabs": []},
      {"prefabGroupName": "pickups", "prefabs": ["Templates/Rock"]}]},
    {"type": "ParticleGenerator", "_particlePrefabs": ["Templates/Sparks", "Templates/Smoke", "Templates/Plain"]}]}
]})";

// Loads the scene text for each test and takes both registries from it. The log is captured so
// that tests can tell a silent null from one with a warning.
class SceneServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneFiles::LoadText(kScene, "scenes/services.json");
        // The registries have to be asked for after the scene is loaded, so that the ones found
        // are those with the scene's lists.
        prefabs = PrefabReferencer::Instance();
        particles = ParticleGenerator::Instance();
    }
    HelperTestWorld world;
    Engine::LogCapture log;
    PrefabReferencer* prefabs = nullptr;
    ParticleGenerator* particles = nullptr;
};

TEST_F(SceneServicesTest, PrefabsComeFromTheFirstGroupOfTheName) {
    // Confirms that the registry is the one from the scene file; an object without the lists would
    // make the checks below meaningless.
    ASSERT_EQ(prefabs->GetGameObject()->Name(), "Registry");
    std::set<std::string> drawn;
    // With two prefabs drawn evenly, the chance that 100 draws miss one of them is about 2 in
    // 2^100. Rock belongs to the second group called "pickups", which is never reached.
    for (int i = 0; i < 100; ++i)
        drawn.insert(prefabs->GetRandomPrefab("pickups")->Name());
    EXPECT_EQ(drawn, (std::set<std::string>{"Coin", "Gem"}));
    struct Case {
        const char* group;
        int index;
        const char* expected;  // nullptr: nothing
        bool warns;
    };
    // An index below zero or past the end gives null without a warning, and so does any index into
    // an empty group. Only a group name that is not found warns, and names are matched by case, so
    // "Pickups" is not "pickups".
    const Case cases[] = {
        {"pickups", 0, "Coin", false},  {"pickups", 1, "Gem", false}, {"pickups", -1, nullptr, false},
        {"pickups", 2, nullptr, false}, {"empty", 0, nullptr, false}, {"Pickups", 0, nullptr, true},
        {"bonus", 0, nullptr, true},
    };
    for (const Case& c : cases) {
        // Cleared for each row, or the warning of one row would be found again in the next.
        log.Clear();
        GameObject* found = prefabs->GetPrefabByIndex(c.group, c.index);
        EXPECT_EQ(found ? found->Name() : std::string("nothing"), c.expected ? c.expected : "nothing")
            << c.group << " " << c.index;
        EXPECT_EQ(log.Contains("no group found", Engine::LogLevel::Warning), c.warns)
            << c.group << " " << c.index;
    }
    log.Clear();
    // Unlike the lookup by index, the random draw stays silent even for an unknown group, so
    // callers have only the null to go by.
    EXPECT_EQ(prefabs->GetRandomPrefab("bonus"), nullptr);
    EXPECT_EQ(prefabs->GetRandomPrefab("empty"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SceneServicesTest, AnEffectIsCopiedPlacedByItsParticleSystemAndDestroyedLater) {
    GameObject* sparks = particles->SpawnParticle("Sparks", {1, 2, 3}, 0.5f);
    ASSERT_NE(sparks, nullptr);
    // The template stands under an inactive parent and is not active in the scene, but its copy
    // has to be.
    EXPECT_TRUE(sparks->ActiveInHierarchy());
    EXPECT_TRUE(sparks->GetTransform()->Position() == Engine::Vector3(1, 2, 3));
    // The smoke's system sits on a child: that child is what lands on the position.
    GameObject* smoke = particles->SpawnParticle("Smoke", {5, 0, 0}, 2.0f);
    ASSERT_NE(smoke, nullptr);
    // In the template the puff sits one unit above its root. Putting the root on the position
    // would leave the puff at (5, 1, 0), so the offset has to be taken into account.
    EXPECT_TRUE(smoke->GetComponentInChildren<Engine::ParticleSystem>()->GetTransform()->Position() ==
                Engine::Vector3(5, 0, 0));
    // Without a particle system anywhere in the copy, the object itself is placed.
    GameObject* plain = particles->SpawnParticle("Plain", {0, 0, 7}, 1.0f);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->GetTransform()->Position() == Engine::Vector3(0, 0, 7));
    // Effect names are matched by case as well, and an unknown one gives null.
    EXPECT_EQ(particles->SpawnParticle("sparks", {}, 1.0f), nullptr);
    // The references turn false once their object is destroyed, which a plain pointer could not
    // show.
    Engine::Ref<GameObject> sparksRef = sparks, smokeRef = smoke;
    // 0.6 seconds are past the 0.5 of the sparks but short of the 2.0 of the smoke. The next 1.5
    // bring the total to 2.1, past both.
    world.StepSeconds(0.6);
    EXPECT_FALSE(sparksRef);
    EXPECT_TRUE(smokeRef);
    world.StepSeconds(1.5);
    EXPECT_FALSE(smokeRef);
    // Only the copies are timed out; the object holding the registry stays.
    EXPECT_NE(GameObject::Find("Registry"), nullptr);
}

TEST(FramePerSecondTest, TheOverlayConvergesOnTheFrameTime) {
    HelperTestWorld world;                                              // 60 frames a second
    world.World().AddModule(std::make_unique<Engine::RenderModule>());  // it runs the overlay
    Engine::Screen::SetSize(500, 1000);
    FramePerSecond* fps = GameObject::Create("fps")->AddComponent<FramePerSecond>();
    // Two seconds of even frames let the smoothed value settle. It ends near 1/60 of a second,
    // which is 16.67 ms and is shown as 16.7.
    world.Step(120);
    EXPECT_NEAR(fps->SmoothedDeltaTime(), 1.0f / 60.0f, 1e-5f);
    EXPECT_EQ(fps->Text(), "16.7 ms (60 fps)");
    const auto& labels = Engine::GUI::Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
    EXPECT_FLOAT_EQ(labels[0].position.x, 0);
    EXPECT_FLOAT_EQ(labels[0].position.y, 0);
    // The label spans the whole width of the screen set above.
    EXPECT_FLOAT_EQ(labels[0].position.width, 500);
    EXPECT_FLOAT_EQ(labels[0].position.height, 20);
    EXPECT_EQ(labels[0].style.fontSize, 40);
    EXPECT_EQ(labels[0].style.alignment, Engine::TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(labels[0].style.normal.textColor.b, 0.5f);
    {
        Base::Culture turkish("tr-TR", ",", ".");
        Base::CultureScope scope(turkish);
        // The text is made anew for the culture in force when it is asked for, so only the decimal
        // sign changes here.
        EXPECT_EQ(fps->Text(), "16,7 ms (60 fps)");
    }
    // The screen size is set outside the world and would otherwise stay at 500 by 1000 for later
    // tests.
    Engine::Screen::Reset();
}

// Two overlays share one label, and after three frames there is still one: the list holds the
// labels of the latest frame, not of the whole run.
TEST(FramePerSecondTest, OneLabelAFrameAndNoneWhenSwitchedOff) {
    HelperTestWorld world;
    world.World().AddModule(std::make_unique<Engine::RenderModule>());
    GameObject::Create("fps")->AddComponent<FramePerSecond>();
    GameObject::Create("another")->AddComponent<FramePerSecond>();
    world.Step(3);
    EXPECT_EQ(Engine::GUI::Labels().size(), 1u);
    FramePerSecond::SetOverlayShown(false);
    world.Step();
    EXPECT_TRUE(Engine::GUI::Labels().empty());
    // The switch is shared by all overlays and outlives the world, so a test that turns it off has
    // to turn it on again.
    FramePerSecond::SetOverlayShown(true);
    world.Step();
    EXPECT_EQ(Engine::GUI::Labels().size(), 1u);
}

TEST(FramePerSecondTest, AWorldMadeWhereTheLastOneStoodDrawsItsOverlayFromTheFirstFrame) {
    // Short runs one after another in the same place, as restarts make them: their frame numbers
    // start over alike.
    Engine::RegisterEngineComponents();
    // The optional builds each world in the same storage, so all three have the same address.
    // Whatever remembers the last drawn frame by world address and frame number alone would take
    // the first frame of the second run for one already drawn, and leave out its label.
    std::optional<Engine::World> world;
    for (int run = 0; run < 3; ++run) {
        Engine::WorldOptions options;
        options.volatilePreferences = true;
        world.emplace(std::move(options));
        world->AddModule(std::make_unique<Engine::RenderModule>());
        GameObject::Create("fps")->AddComponent<FramePerSecond>();
        // One frame only, because a label missing from the first frame could be back in the second
        // and go unnoticed.
        world->RunFrames(1);
        EXPECT_EQ(Engine::GUI::Labels().size(), 1u) << "run " << run;
        // The old world has to be gone before the next is made, as with a real restart.
        world.reset();
    }
}

TEST(FramePerSecondTest, TheAppsSwitchShowsOneOverlayOverEveryScene) {
    HelperTestWorld world;
    world.World().AddModule(std::make_unique<Engine::RenderModule>());
    world.SetScenes(
        {{"a", "", [](Engine::Scene&) {}},
         {"b", "", [](Engine::Scene&) { GameObject::Create("placed")->AddComponent<FramePerSecond>(); }}});
    FramePerSecond::ShowOverEveryScene(false);
    world.World().Scenes().LoadScene("b");
    world.Step(2);
    EXPECT_TRUE(Engine::GUI::Labels().empty());  // the shipped game: off, even where a scene has one
    FramePerSecond::ShowOverEveryScene(true);
    // Asking twice must not make a second overlay; the counts in the loop below would be one too
    // high.
    FramePerSecond::ShowOverEveryScene(true);
    for (const char* scene : {"a", "b", "a"}) {
        world.World().Scenes().LoadScene(scene);
        world.Step(2);
        EXPECT_EQ(Engine::GUI::Labels().size(), 1u) << scene;
        // Scene "b" brings an overlay of its own next to the one kept across scenes, hence two
        // components but still one label. Back in "a" the placed one is gone and one is left.
        EXPECT_EQ(Engine::FindObjectsOfType<FramePerSecond>().size(), scene[0] == 'b' ? 2u : 1u) << scene;
    }
}

}  // namespace
