// Scene files: loading through the scene manager, fields and references of every kind, template
// instances with overrides, saving and loading again.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/EngineRegistration.h"
#include "platform/TestWorld.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/LayerNames.h"
#include "platform/data/ObjectDump.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFiles.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/data/TextAsset.h"
#include "platform/system/Resources.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Loads scene and template files from the fixtures folder through the scene manager, then checks
// the objects, saves them and loads the text again. The fixture points Resources at the fixtures,
// registers the component types, installs SceneFiles in the world and lists three scenes; a test
// then asks for a scene and steps one frame, since the switch happens at the frame's end. The
// component types record what can't be seen afterwards, such as whether a reference was set by the
// time Awake ran. Round-trip tests load the saved text into a second world, which becomes the one
// that the static calls work on.
enum class SfMode { HorizontalSwerve = 0, VerticalSwerve = 1 };

// The parameter has no name because only its type matters, to choose the overload. The array is
// static so that the returned span stays valid after the call.
inline std::span<const EnumName> EnumNamesOf(SfMode) {
    static constexpr EnumName names[] = {{"HorizontalSwerve", 0}, {"VerticalSwerve", 1}};
    return names;
}

// Shared by every bead in the process, so SetUp sets it back to 0 before the scenes are set.
int gBeadAwakes = 0;

class SfStick : public Component {
public:
    int _length = 1;
    Ref<GameObject> _owner;
    bool ownerSetAtAwake = false;
    // Recorded here because later the reference would be set either way; only the state at this
    // moment shows the order of loading and waking.
    void Awake() override { ownerSetAtAwake = bool(_owner); }
    void Fields(Reflector& r) override {
        r.Field("_length", _length);
        r.Field("_owner", _owner);
    }
};

// In the bead template _model and _self point into the template's own tree, which shows whether an
// instance's references were moved to its own parts.
class SfBead : public Component {
public:
    float _jumpPower = 1;
    Ref<Transform> _model;
    Ref<GameObject> _self;
    void Awake() override { ++gBeadAwakes; }
    void Fields(Reflector& r) override {
        r.Field("_jumpPower", _jumpPower);
        r.Field("_model", _model);
        r.Field("_self", _self);
    }
};

// The defaults differ from what the game scene is expected to give, for example speed 1 against
// 2.5 and lives 3 against 4, so a field that is not read shows up as a failure.
class SfRunner : public Component {
public:
    float _forwardSpeed = 1;
    int _lives = 3;
    std::string _label;
    SfMode _mode = SfMode::HorizontalSwerve;
    Vector3 _offset;
    Color _tint = Color::white();
    Ref<SfStick> _stick;
    std::vector<Ref<GameObject>> _beads;
    std::vector<Ref<GameObject>> _levels;
    Ref<TextAsset> _notes;
    Ref<SfStick> _levelStick;
    ActionList _onFinish;
    void Fields(Reflector& r) override {
        r.Field("_forwardSpeed", _forwardSpeed);
        r.Field("_lives", _lives);
        r.Field("_label", _label);
        r.Field("_mode", _mode);
        r.Field("_offset", _offset);
        r.Field("_tint", _tint);
        r.Field("_stick", _stick);
        r.Field("_beads", _beads);
        r.Field("_levels", _levels);
        r.Field("_notes", _notes);
        r.Field("_levelStick", _levelStick);
        r.Field("_onFinish", _onFinish);
    }
};

// Has no fields, so its members start at 0 after every load and change only when a wired action
// calls a method.
class SfManager : public Component {
public:
    int level = 0;
    int nextCalls = 0;
    void NextLevel() { ++nextCalls; }
    void SetLevel(int l) { level = l; }
};

class SfButton : public Component {
public:
    ActionList onClick;
    void Fields(Reflector& r) override { r.Field("onClick", onClick); }
};

void RegisterTypes() {
    RegisterEngineComponents();
    ComponentRegistry::Register<SfStick>("SfStick");
    ComponentRegistry::Register<SfBead>("SfBead");
    ComponentRegistry::Register<SfRunner>("SfRunner");
    // Only methods listed here can be called by name from an action; SetLevel also shows that an
    // argument is turned into an int.
    ComponentRegistry::Register<SfManager>("SfManager")
        .Method("NextLevel", &SfManager::NextLevel)
        .Method("SetLevel", &SfManager::SetLevel);
    ComponentRegistry::Register<SfButton>("SfButton");
}

// BR_TESTS_DIR is a macro set by the build, so the fixtures are found whatever the working
// directory is.
std::string FixtureRoot() {
    return (std::filesystem::path(BR_TESTS_DIR) / "fixtures" / "data").string();
}

// Points text resources at the fixtures for the length of a test.
class AssetsRoot {
public:
    // The old root is read in the initializer list, before the body replaces it.
    explicit AssetsRoot(std::string root) : old_(Resources::Root()) { Resources::SetRoot(std::move(root)); }
    // Puts the old root back even when a failed ASSERT ends the test early.
    ~AssetsRoot() { Resources::SetRoot(old_); }

private:
    std::string old_;
};

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        gBeadAwakes = 0;
        RegisterTypes();
        SceneFiles::Install(w.world());
        // The position in this list is the build index: start is 0, game 1, menu 2. The start
        // scene is built by its function and holds Boot; the other two are read from their files.
        w.SetScenes({{"start", "", [](Scene&) { GameObject::Create("Boot"); }},
                     {"game", "scenes/game", nullptr},
                     {"menu", "scenes/menu", nullptr}});
    }
    // LoadScene only asks for the change; Step ends the frame and carries it out. A failed ASSERT
    // leaves this helper only, and the log is printed with it to give the reason.
    void LoadGame() {
        w.world().Scenes().LoadScene("game");
        w.Step();
        ASSERT_EQ(w.world().Scenes().GetActiveScene().Name(), "game") << DumpLog();
    }
    std::string DumpLog() {
        std::string out;
        for (const auto& e : w.log().Entries())
            out += e.message + "\n";
        return out;
    }
    // Declared before the world, so the root is set before the world is built and restored only
    // after the world is gone.
    AssetsRoot root_{FixtureRoot()};
    TestWorld w;
};

TEST_F(SceneFileTest, LoadsObjectsFieldsAndReferences) {
    LoadGame();
    GameObject* player = GameObject::Find("Level/Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Tag(), "Player");
    EXPECT_EQ(player->GetTransform()->LocalPosition(), Vector3(0, 0, 5));
    // The angle is checked with a tolerance because a rotation turned back into Euler angles need
    // not give exactly 90.
    EXPECT_NEAR(player->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);

    auto* runner = player->GetComponent<SfRunner>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->_forwardSpeed, 2.5f);
    EXPECT_EQ(runner->_lives, 4);
    EXPECT_EQ(runner->_label, "runner");
    EXPECT_EQ(runner->_mode, SfMode::VerticalSwerve);
    EXPECT_EQ(runner->_offset, Vector3(1, 2, 3));
    EXPECT_EQ(runner->_tint, Color(1, 128 / 255.0f, 0, 128 / 255.0f));

    GameObject* stickObject = GameObject::Find("Level/Player/Stick");
    ASSERT_NE(stickObject, nullptr);
    EXPECT_EQ(runner->_stick.Get(), stickObject->GetComponent<SfStick>());
    EXPECT_EQ(runner->_stick->_owner.Get(), player);  // "..": relative to the holder
    EXPECT_EQ(runner->_stick->_length, 3);

    ASSERT_EQ(runner->_beads.size(), 2u);
    EXPECT_EQ(runner->_beads[0]->Name(), "Bead A");
    EXPECT_EQ(runner->_beads[1]->Name(), "Bead B");
    ASSERT_EQ(runner->_levels.size(), 2u);
    ASSERT_TRUE(runner->_levels[0]);
    EXPECT_EQ(runner->_levels[0]->Name(), "Level 1");
    // An empty entry in the list stays in place, so the size above is 2.
    EXPECT_FALSE(runner->_levels[1]);
    ASSERT_TRUE(runner->_levelStick);  // a component on a template's root
    // The component reference and the object reference name the same template, and both must reach
    // the one loaded copy of it.
    EXPECT_EQ(runner->_levelStick->GetGameObject(), runner->_levels[0].Get());
    EXPECT_EQ(runner->_levelStick->_length, 7);
    ASSERT_TRUE(runner->_notes);
    // Text assets are read below the Resources root, so this also depends on AssetsRoot.
    EXPECT_EQ(runner->_notes->Text(), "Thread the beads.\n");
    EXPECT_EQ(GameObject::Find("Canvas")->Layer(), LayerNames::kUI);
}

TEST_F(SceneFileTest, FieldsAndReferencesAreSetBeforeTheFirstAwake) {
    LoadGame();
    auto* stick = GameObject::Find("Level/Player/Stick")->GetComponent<SfStick>();
    // Reads the flag stored during Awake; checking _owner now would prove nothing about the order.
    EXPECT_TRUE(stick->ownerSetAtAwake);
}

TEST_F(SceneFileTest, TemplateInstancesTakeTheirOverridesAndPointAtTheirOwnParts) {
    LoadGame();
    GameObject* a = GameObject::Find("Level/Bead A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Tag(), "Bead");
    EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    auto* bead = a->GetComponent<SfBead>();
    ASSERT_NE(bead, nullptr);
    EXPECT_EQ(bead->_jumpPower, 5.0f);
    // The template's own references now point into this copy.
    EXPECT_EQ(bead->_self.Get(), a);
    ASSERT_TRUE(bead->_model);
    // The model's parent is compared with this instance, since a reference still pointing into the
    // template would have the template's root as its parent.
    EXPECT_EQ(bead->_model->GetGameObject()->GetTransform()->Parent(), a->GetTransform());
    EXPECT_EQ(bead->_model->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));

    // Bead B: inactive and with its own jump power; found by path only through its Ref.
    auto* runner = GameObject::Find("Level/Player")->GetComponent<SfRunner>();
    GameObject* b = runner->_beads[1].Get();
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->GetComponent<SfBead>()->_jumpPower, 9.0f);
    // The references are moved for an inactive instance too, although it has not woken.
    EXPECT_EQ(b->GetComponent<SfBead>()->_self.Get(), b);
    // Find skips inactive objects.
    EXPECT_EQ(GameObject::Find("Level/Bead B"), nullptr);
}

TEST_F(SceneFileTest, InstancesMayAddComponentsAndChildrenAndTemplatesMayBuildOnTemplates) {
    // LoadText adds to the active scene instead of replacing it, so Boot is still the first root.
    SceneFiles::LoadText(
        R"({"objects": [{"template": "templates/bead", "components": [{"type": "SfStick", "_owner": "."}],
                                          "children": [{"name": "Extra"}]},
                                         {"template": "templates/big-bead", "position": [0, 1, 0]}]})",
        "instances.json");
    auto roots = w.world().Scenes().GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 3u);  // Boot, the bead, the big bead
    GameObject* bead = roots[1];
    EXPECT_EQ(bead->Name(), "Bead");
    ASSERT_NE(bead->GetComponent<SfStick>(), nullptr);
    EXPECT_EQ(bead->GetComponent<SfStick>()->_owner.Get(), bead);
    ASSERT_EQ(bead->GetTransform()->ChildCount(), 2);
    // The template's own child keeps index 0, and the child added by the instance comes after it.
    EXPECT_EQ(bead->GetTransform()->GetChild(1)->Name(), "Extra");

    GameObject* big = roots[2];
    EXPECT_EQ(big->Name(), "Big Bead");
    EXPECT_EQ(big->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(big->GetTransform()->LocalPosition(), Vector3(0, 1, 0));
    auto* part = big->GetComponent<SfBead>();
    // The value comes through two templates: the big bead is built on the bead, and the instance
    // itself sets only a position.
    EXPECT_EQ(part->_jumpPower, 12.0f);
    EXPECT_EQ(part->_self.Get(), big);
    EXPECT_EQ(part->_model->GetGameObject()->GetTransform()->Parent(), big->GetTransform());
    // One for each instance; loading the two templates behind them wakes nothing.
    EXPECT_EQ(gBeadAwakes, 2);
}

TEST_F(SceneFileTest, TemplatesLoadOnceNeverWakeAndAreNotFound) {
    LoadGame();
    TemplateLibrary& lib = TemplateLibrary::Of(w.world());
    EXPECT_EQ(lib.Count(), 2u);  // bead, level
    GameObject* beadTemplate = SceneFiles::LoadTemplate("templates/bead");
    ASSERT_NE(beadTemplate, nullptr);
    EXPECT_FALSE(beadTemplate->ActiveInHierarchy());
    EXPECT_EQ(gBeadAwakes, 1);  // Bead A only: Bead B is inactive, the template never wakes
    // Three beads are loaded, but Bead B is inactive and the template is not part of the scene,
    // which leaves Bead A.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Bead").size(), 1u);
    EXPECT_EQ(GameObject::Find("Level 1"), nullptr);
    EXPECT_EQ(GameObject::Find("Bead"), nullptr);
    // A reload uses the loaded templates.
    w.world().Scenes().LoadScene("game");
    w.Step();
    // The same pointer comes back, so templates belong to the world's library and survive a scene
    // change.
    EXPECT_EQ(SceneFiles::LoadTemplate("templates/bead"), beadTemplate);
    EXPECT_EQ(lib.Count(), 2u);
}

TEST_F(SceneFileTest, WiredActionsCallTheRegisteredMethods) {
    LoadGame();
    auto* manager = GameObject::Find("Manager")->GetComponent<SfManager>();
    auto* button = GameObject::Find("Canvas/Button")->GetComponent<SfButton>();
    ASSERT_EQ(button->onClick.Count(), 2u);
    button->onClick.Invoke();
    // The button holds two actions, and one Invoke runs both: SetLevel with 4 and NextLevel once.
    EXPECT_EQ(manager->level, 4);
    EXPECT_EQ(manager->nextCalls, 1);
    GameObject::Find("Level/Player")->GetComponent<SfRunner>()->_onFinish.Invoke();
    EXPECT_EQ(manager->nextCalls, 2);
    // A destroyed target counts as absent: the call does nothing.
    Destroy(manager->GetGameObject());
    // Destroy takes effect at the end of the frame, so a step is needed before the target is
    // really gone.
    w.Step();
    // Nothing is checked afterwards: the test passes if the call returns without touching the
    // destroyed manager.
    button->onClick.Invoke();
}

TEST_F(SceneFileTest, LoadsAndReloadsByIndexAndByNameAtTheFrameEnd) {
    w.world().Scenes().LoadScene(1);
    EXPECT_NE(GameObject::Find("Boot"), nullptr);
    EXPECT_EQ(GameObject::Find("Level"), nullptr);  // not before the frame ends
    w.Step();
    EXPECT_EQ(GameObject::Find("Boot"), nullptr);
    GameObject* level = GameObject::Find("Level");
    ASSERT_NE(level, nullptr);
    // The id is kept instead of the pointer, because the object is destroyed by the reload and its
    // memory may be used again.
    ObjectId first = level->Id();

    w.world().Scenes().LoadScene(1);  // reload: fresh objects
    w.Step();
    ASSERT_NE(GameObject::Find("Level"), nullptr);
    EXPECT_NE(GameObject::Find("Level")->Id(), first);
    // The id of a destroyed object resolves to null and is not passed on to its successor.
    EXPECT_EQ(Object::FromId(first), nullptr);

    w.world().Scenes().LoadScene("menu");
    w.Step();
    EXPECT_EQ(w.world().Scenes().GetActiveScene().BuildIndex(), 2);
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
}

TEST_F(SceneFileTest, SavingAndLoadingAgainGivesAnEqualTree) {
    LoadGame();
    Scene& scene = w.world().Scenes().GetActiveScene();
    std::string dump = ObjectDump::SceneObjects(scene);
    std::string saved = SceneFiles::SaveScene(scene);
    // The text names templates and assets by path and objects by path in the file.
    EXPECT_NE(saved.find("{\"template\": \"templates/level\"}"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"texts/notes\""), std::string::npos);
    EXPECT_NE(saved.find("\"Level/Player/Stick\""), std::string::npos);

    TestWorld other;
    // The new world has its own template library, so the templates are read again from the
    // fixtures while the saved text loads.
    SceneFiles::Install(other.world());
    SceneFiles::LoadText(saved, "saved.json");
    Scene& again = other.world().Scenes().GetActiveScene();
    EXPECT_EQ(ObjectDump::SceneObjects(again), dump);
    // Saving the loaded scene must give the same text, which also catches differences that the
    // dump doesn't show.
    EXPECT_EQ(SceneFiles::SaveScene(again), saved);
}

TEST_F(SceneFileTest, SavedPathsDisambiguateRepeatedNames) {
    GameObject* row = GameObject::Create("Row");
    GameObject* first = GameObject::Create("Cell", row->GetTransform());
    GameObject* second = GameObject::Create("Cell", row->GetTransform());
    auto* stick = GameObject::Create("Holder")->AddComponent<SfStick>();
    // Points at the second Cell, since a plain "Row/Cell" would not tell the two apart.
    stick->_owner = second;
    (void)first;
    std::string saved = SceneFiles::SaveScene(w.world().Scenes().GetActiveScene());
    // The number in brackets counts from 0, so the second Cell is Cell[1].
    EXPECT_NE(saved.find("\"Row/Cell[1]\""), std::string::npos) << saved;

    TestWorld other;
    SceneFiles::Install(other.world());
    SceneFiles::LoadText(saved, "saved.json");
    auto* loaded = GameObject::Find("Holder")->GetComponent<SfStick>();
    ASSERT_TRUE(loaded->_owner);
    EXPECT_EQ(loaded->_owner->GetTransform()->GetSiblingIndex(), 1);
}

// Every finite float a scene holds reads back as itself, the largest too: its shortest text,
// 3.4028235e+38, lies a little above FLT_MAX. (Scene files write -0 as 0.)
TEST_F(SceneFileTest, ExtremeFloatsReadBackUnchanged) {
    // Covers both ends of the range: the largest float with either sign, its neighbour just below,
    // the smallest normal value and the smallest subnormal one. The neighbour shows that the
    // largest value isn't reached by clamping everything near it.
    const float cases[] = {FLT_MAX, -FLT_MAX, std::nextafter(FLT_MAX, 0.0f), FLT_MIN, FLT_TRUE_MIN};
    for (float f : cases) {
        SCOPED_TRACE(f);
        // A new world for each value, so that the saved scene holds just one Runner.
        TestWorld source;
        SceneFiles::Install(source.world());
        auto* runner = GameObject::Create("Runner")->AddComponent<SfRunner>();
        runner->_forwardSpeed = f;
        // The same value goes through a plain field, a vector field with both signs, and the
        // transform's scale, which is not one of the runner's fields.
        runner->_offset = Vector3(f, -f, 0);
        runner->GetTransform()->SetLocalScale(Vector3(1, f, 1));
        const std::string saved = SceneFiles::SaveScene(source.world().Scenes().GetActiveScene());

        TestWorld other;
        SceneFiles::Install(other.world());
        SceneFiles::LoadText(saved, "saved.json");
        auto* loaded = GameObject::Find("Runner")->GetComponent<SfRunner>();
        EXPECT_EQ(loaded->_forwardSpeed, f);
        EXPECT_EQ(loaded->_offset, Vector3(f, -f, 0));
        EXPECT_EQ(loaded->GetTransform()->LocalScale().y, f);
    }
}

}  // namespace
