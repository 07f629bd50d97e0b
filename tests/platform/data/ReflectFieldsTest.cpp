// The field list: every field kind through loading, saving and copying; the component registry;
// the asset database; the debug dump; the layer names.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "FieldKindTypes.h"
#include "platform/EngineRegistration.h"
#include "platform/TestWorld.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/data/LayerNames.h"
#include "platform/data/ObjectDump.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/SceneFiles.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Puts one scene text with a value for each RtAll field through SceneFiles, then compares the
// loaded component, its saved text, its instantiated copy and its dump. The fixture registers the
// component types and the asset loader before each test, because the loader looks types up by the
// names used in the text. Registrations are static and outlast a test, while each test gets a
// fresh world. Other tests drive the component registry, the asset database and the layer names
// directly. gLoads counts loader runs across the whole process, so a test that reads it must reset
// it first.
int gLoads = 0;

// Has no Fields override, so its members are not written to files; only the two registered methods
// are visible to the registry.
class RtBase : public Component {
public:
    int pings = 0;
    std::string last;
    void Ping() { ++pings; }
    void Say(const std::string& text) { last = text; }
};

// Registered without methods of its own, so a Ping wired to it by name has to be found through
// RtBase.
class RtDerived : public RtBase {};

// Left out of RegisterTypes on purpose: saving an object that holds one must fail.
class RtUnregistered : public Component {};

// Used only to try to claim the name RtAll, which already belongs to another type.
class RtOther : public Component {};

// Runs before every fixture test, so it relies on a repeated Register of the same type under the
// same name being accepted.
void RegisterTypes() {
    RegisterEngineComponents();
    ComponentRegistry::Register<RtAll>("RtAll");
    ComponentRegistry::Register<RtBase>("RtBase").Method("Ping", &RtBase::Ping).Method("Say", &RtBase::Say);
    ComponentRegistry::Register<RtDerived>("RtDerived");
    // The loader outlives a test, so it is added only by the first call in the process.
    if (!AssetDatabase::HasLoader(typeid(RtAsset)))
        AssetDatabase::RegisterLoader<RtAsset>("RtAsset", [](const std::string& path) -> Asset* {
            // Counted before any outcome is decided, so failed loads count as well as successful
            // ones.
            ++gLoads;
            // Must come before the prefix test: "rt/throw" also starts with "rt/" and would
            // otherwise load as an ordinary asset.
            if (path == "rt/throw") throw std::runtime_error("corrupt file");
            // rfind with position 0 can match only at the start, so this is a prefix test:
            // "rt/stone" gives 0, "elsewhere/x" gives npos and so a null result.
            if (path.rfind("rt/", 0) != 0) return nullptr;
            // Ownership moves to the database, and the loader returns the raw pointer that Keep
            // hands back.
            return AssetDatabase::Keep(std::make_unique<RtAsset>(path));
        });
}

const char* kAllKinds = R"({"objects": [
  {"name": "Holder", "components": [{"type": "RtBase"}, {"type": "RtAll",
    "b": true, "i": -42, "f": 0.1, "d": 0.125, "s": "h\u00e9llo \"quoted\"",
    "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "q": [0, 90, 0], "c": [0.5, 0.25, 1],
    "plain": 5, "named": "High",
    "object": "Holder/Child", "component": "Holder", "asset": "rt/stone",
    "ints": [1, 2, 3], "strings": ["a", "b", "tail\\"], "grid": [[1], [2, 3], []], "points": [[0, 0, 1]],
    "groups": [{"groupName": "first", "prefabs": ["Holder", null], "inner": {"depth": 2}}, {}],
    "actions": [{"target": "Holder", "component": "RtBase", "method": "Say", "argument": "hi"}]
  }], "children": [{"name": "Child"}]}
]})";

class ReflectFieldsTest : public ::testing::Test {
protected:
    // Types go in before any scene text is read, since a component's "type" is looked up in the
    // registry.
    void SetUp() override {
        RegisterTypes();
        SceneFiles::Install(w.world());
    }
    TestWorld w;
};

TEST_F(ReflectFieldsTest, EveryFieldKindLoads) {
    SceneFiles::LoadText(kAllKinds, "kinds.json");
    GameObject* holder = GameObject::Find("Holder");
    ASSERT_NE(holder, nullptr);
    auto* all = holder->GetComponent<RtAll>();
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->b);
    EXPECT_EQ(all->i, -42);
    // Compared with ==, so 0.1 in the text must become exactly the float nearest to it.
    EXPECT_EQ(all->f, 0.1f);
    EXPECT_EQ(all->d, 0.125);
    EXPECT_EQ(all->s, "h\xc3\xa9llo \"quoted\"");
    EXPECT_EQ(all->v2, Vector2(1, 2));
    EXPECT_EQ(all->v3, Vector3(1, 2, 3));
    EXPECT_EQ(all->v4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(all->q, Quaternion::Euler(0, 90, 0));
    // The text gives three numbers; alpha is then 1.
    EXPECT_EQ(all->c, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(all->plain, RtPlain::B);
    EXPECT_EQ(all->named, RtNamed::High);
    EXPECT_EQ(all->object.Get(), GameObject::Find("Holder/Child"));
    // The text names only the object "Holder"; the type of the reference picks the RtAll on it
    // rather than the RtBase listed first.
    EXPECT_EQ(all->component.Get(), all);
    ASSERT_TRUE(all->asset);
    EXPECT_EQ(all->asset->Path(), "rt/stone");
    // The name is the last part of the path: "rt/stone" gives "stone".
    EXPECT_EQ(all->asset->Name(), "stone");
    EXPECT_EQ(all->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(all->strings, (std::vector<std::string>{"a", "b", "tail\\"}));
    EXPECT_EQ(all->grid, (std::vector<std::vector<int>>{{1}, {2, 3}, {}}));
    ASSERT_EQ(all->points.size(), 1u);
    EXPECT_EQ(all->points[0], Vector3(0, 0, 1));
    ASSERT_EQ(all->groups.size(), 2u);
    EXPECT_EQ(all->groups[0].groupName, "first");
    ASSERT_EQ(all->groups[0].prefabs.size(), 2u);
    EXPECT_EQ(all->groups[0].prefabs[0].Get(), holder);
    // A null in a list keeps its place as an empty reference, so the size is still 2.
    EXPECT_FALSE(all->groups[0].prefabs[1]);
    EXPECT_EQ(all->groups[0].inner.depth, 2);
    EXPECT_EQ(all->groups[1].groupName, "");  // {}: every field keeps its default
    // Proves the action was wired, not just stored: it must find the RtBase on Holder and pass
    // "hi" to Say.
    all->actions.Invoke();
    EXPECT_EQ(holder->GetComponent<RtBase>()->last, "hi");
}

TEST_F(ReflectFieldsTest, EveryFieldKindSavesLoadsAndCopiesUnchanged) {
    SceneFiles::LoadText(kAllKinds, "kinds.json");
    GameObject* holder = GameObject::Find("Holder");
    // Taken before saving and copying, as the yardstick for both round trips below.
    std::string dump = ObjectDump::Tree(*holder);
    std::string saved = SceneFiles::SaveScene(w.world().Scenes().GetActiveScene());
    EXPECT_NE(saved.find("\"f\": 0.1,"), std::string::npos) << saved;  // shortest float form
    EXPECT_NE(saved.find("\"named\": \"High\""), std::string::npos);
    EXPECT_NE(saved.find("\"plain\": 5"), std::string::npos);

    // A copy holds the same values, its self-references re-pointed.
    GameObject* copy = Instantiate(holder);
    auto* copied = copy->GetComponent<RtAll>();
    EXPECT_EQ(copied->component.Get(), copied);
    // The copied reference must lead to the copy's own child, so its parent is checked instead of
    // its path, which reads the same in both trees.
    EXPECT_EQ(copied->object->GetTransform()->Parent(), copy->GetTransform());
    EXPECT_EQ(copied->groups[0].prefabs[0].Get(), copy);
    EXPECT_EQ(copied->grid, (std::vector<std::vector<int>>{{1}, {2, 3}, {}}));
    EXPECT_EQ(copied->actions.Actions()[0].target.Get(), copy);
    // Equal although the references lead to different objects: the dump shows them by path, and
    // the copy keeps the names.
    EXPECT_EQ(ObjectDump::Tree(*copy), dump);

    // A second world makes the saved text stand alone: the load builds new objects from it.
    TestWorld other;
    SceneFiles::Install(other.world());
    SceneFiles::LoadText(saved, "saved.json");
    EXPECT_EQ(ObjectDump::Tree(*GameObject::Find("Holder")), dump);
}

TEST_F(ReflectFieldsTest, EnumsWithoutNamesTakeIntegersOnly) {
    // The value is pasted in as raw JSON, so a string must bring its own quotes: 0 gives "plain":
    // 0, while the escaped form gives "plain": "B".
    auto load = [](const std::string& value) {
        SceneFiles::LoadText(
            R"({"objects": [{"name": "E", "components": [{"type": "RtAll", "plain": )" + value + "}]}]}",
            "enum.json");
    };
    EXPECT_NO_THROW(load("0"));
    // Written as try and catch because the message matters as well as the type; ADD_FAILURE
    // catches the case where nothing is thrown.
    try {
        load("\"B\"");
        ADD_FAILURE();
    } catch (const SceneFileError& e) {
        EXPECT_NE(std::string(e.what()).find("field 'plain': RtPlain has no names in files"),
                  std::string::npos)
            << e.what();
    }
    try {
        // An enum with names still accepts numbers, but one outside its range must be refused, not
        // cut down to fit.
        SceneFiles::LoadText(
            R"({"objects": [{"name": "E", "components": [{"type": "RtAll", "named": 300}]}]})", "enum.json");
        ADD_FAILURE();
    } catch (const SceneFileError& e) {
        EXPECT_NE(std::string(e.what()).find("300 is out of range for RtNamed"), std::string::npos)
            << e.what();
    }
}

TEST_F(ReflectFieldsTest, TheRegistryNamesTypesOnceAndListsTheirFields) {
    EXPECT_EQ(TypeOf<RtAll>().name, "RtAll");
    // Compares addresses: the registry hands out the same type record that TypeOf returns, not a
    // copy.
    EXPECT_EQ(ComponentRegistry::Find("RtAll"), &TypeOf<RtAll>());
    EXPECT_EQ(ComponentRegistry::Find("RtUnregistered"), nullptr);
    EXPECT_NO_THROW(ComponentRegistry::Register<RtAll>("RtAll"));                   // again: harmless
    EXPECT_THROW(ComponentRegistry::Register<RtOther>("RtAll"), std::logic_error);  // a taken name
    EXPECT_THROW(ComponentRegistry::Register<RtAll>("RtAll2"), std::logic_error);   // a second name
    // The refused second name must leave no entry behind.
    EXPECT_EQ(ComponentRegistry::Find("RtAll2"), nullptr);
    const auto& names = ComponentRegistry::FieldNames(TypeOf<RtAll>());
    // Counts the top-level fields only; names inside groups, such as groupName, are not included.
    // Adding a field to RtAll means changing this number.
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names.front(), "b");
    EXPECT_EQ(names.back(), "actions");
    // RtBase has members but no Fields override, so it lists nothing.
    EXPECT_TRUE(ComponentRegistry::FieldNames(TypeOf<RtBase>()).empty());
}

// D holds one RtDerived and no separate RtBase. Naming either type must reach that same component,
// so its counter goes from 0 to 2.
TEST_F(ReflectFieldsTest, MethodsOfABaseAreCallableThroughADerivedType) {
    SceneFiles::LoadText(R"({"objects": [{"name": "D", "components": [{"type": "RtDerived"}, {"type": "RtAll",
        "actions": [{"target": "D", "component": "RtDerived", "method": "Ping"},
                    {"target": "D", "component": "RtBase", "method": "Ping"}]}]}]})",
                         "derived.json");
    GameObject* d = GameObject::Find("D");
    d->GetComponent<RtAll>()->actions.Invoke();
    EXPECT_EQ(d->GetComponent<RtDerived>()->pings, 2);
}

TEST_F(ReflectFieldsTest, AssetsLoadOnceAndMissingOnesAreExplained) {
    gLoads = 0;
    std::string error;
    // No other test here uses this path, so the first Find has to run the loader and the second
    // must not.
    Asset* a = AssetDatabase::Find(typeid(RtAsset), "rt/once", &error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_EQ(AssetDatabase::Find(typeid(RtAsset), "rt/once", &error), a);
    EXPECT_EQ(gLoads, 1);
    // The typed call shares the same store, so it returns the pointer already loaded.
    EXPECT_EQ(AssetDatabase::Load<RtAsset>("rt/once"), a);

    EXPECT_EQ(AssetDatabase::Find(typeid(RtAsset), "elsewhere/x", &error), nullptr);
    EXPECT_EQ(error, "no RtAsset asset at 'elsewhere/x'");
    // The loader's exception does not escape; Find returns null and puts the exception's text into
    // the error.
    EXPECT_EQ(AssetDatabase::Find(typeid(RtAsset), "rt/throw", &error), nullptr);
    EXPECT_EQ(error, "RtAsset 'rt/throw' could not be loaded: corrupt file");
    // Loaders are looked up by the exact type asked for: the one for RtAsset does not serve its
    // base class Asset.
    EXPECT_EQ(AssetDatabase::Find(typeid(Asset), "rt/x", &error), nullptr);
    EXPECT_NE(error.find("no loader for assets of type Asset"), std::string::npos);

    // An asset made in code is found by its path once added.
    RtAsset* made = AssetDatabase::Keep(std::make_unique<RtAsset>("made/in-code"));
    // The path does not start with "rt/", so the loader would return null; only the kept asset can
    // answer.
    EXPECT_EQ(AssetDatabase::Find(typeid(RtAsset), "made/in-code", &error), made);
}

TEST_F(ReflectFieldsTest, SavingRefusesWhatAFileCannotSay) {
    // Saves the active scene and checks the reason given for refusing. Each case below undoes its
    // change afterwards, so that the next refusal can have only one cause.
    auto expectRefusal = [&](const std::string& fragment) {
        try {
            SceneFiles::SaveScene(w.world().Scenes().GetActiveScene());
            ADD_FAILURE() << "saved";
        } catch (const SceneFileError& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    };
    GameObject* o = GameObject::Create("Odd");
    auto* unregistered = o->AddComponent<RtUnregistered>();
    expectRefusal("the component type RtUnregistered is not registered");
    // Removed at once, since a leftover unregistered component would make the following saves fail
    // for the wrong reason.
    DestroyImmediate(unregistered);

    auto* all = o->AddComponent<RtAll>();
    all->f = std::numeric_limits<float>::infinity();
    expectRefusal("object 'Odd', component 'RtAll', field 'f': the value is not a finite number");
    all->f = 0;

    // An asset is saved as its path, so one without a path has nothing to write.
    all->asset = AssetDatabase::Keep(std::make_unique<RtAsset>(""));
    expectRefusal("field 'asset': the asset was made in code without a path");
    all->asset = nullptr;

    // A template file names only its own tree.
    GameObject* outside = GameObject::Create("Outside");
    // Outside is in the same scene but not under Odd, and a template holds only the tree below its
    // root.
    all->object = outside;
    try {
        SceneFiles::SaveTemplate(*o);
        ADD_FAILURE();
    } catch (const SceneFileError& e) {
        EXPECT_NE(std::string(e.what()).find("'Outside', which is not among the saved objects"),
                  std::string::npos)
            << e.what();
    }
    // A reference to the root itself is inside the tree, so it is saved under the root's name.
    all->object = o;
    EXPECT_NE(SceneFiles::SaveTemplate(*o).find("\"object\": \"Odd\""), std::string::npos);
}

TEST_F(ReflectFieldsTest, TheDumpShowsFieldsAndReferences) {
    SceneFiles::LoadText(kAllKinds, "kinds.json");
    std::string dump = ObjectDump::Tree(*GameObject::Find("Holder"));
    // The leading spaces are part of the check: a child is indented by two, a component's fields
    // by four and fields within a group by six. Only fragments are searched for, so other lines
    // may change freely.
    for (const char* line :
         {"Holder  [tag Untagged, layer Default]", "    i = -42", "    named = High (200)",
          "    object -> Holder/Child", "    component -> Holder (RtAll)", "    asset asset 'rt/stone'",
          "      groupName = \"first\"", "  Child  [tag Untagged, layer Default]"})
        EXPECT_NE(dump.find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << dump;
}

// Uses no world: the layer table is reached through static calls alone.
TEST(LayerNamesTest, EngineLayersAreFixedAndTheGameNamesTheRest) {
    // Must exist before the refused calls below, whose error is looked for at the end.
    LogCapture log;
    EXPECT_EQ(LayerNames::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerNames::NameToLayer("UI"), LayerNames::kUI);
    EXPECT_EQ(LayerNames::LayerToName(LayerNames::kIgnoreRaycast), "Ignore Raycast");
    EXPECT_EQ(LayerNames::NameToLayer("Beads"), -1);
    EXPECT_TRUE(LayerNames::SetName(9, "Beads"));
    EXPECT_EQ(LayerNames::NameToLayer("Beads"), 9);
    // A name without a layer adds no bit, so the mask is 1 << 9, which is 512, together with the
    // UI bit.
    EXPECT_EQ(LayerNames::GetMask({"Beads", "UI", "nothing"}), (1u << 9) | (1u << LayerNames::kUI));
    EXPECT_FALSE(LayerNames::SetName(0, "Floor"));
    EXPECT_FALSE(LayerNames::SetName(10, "Beads"));  // taken by 9
    // A mask has 32 bits, so layers run from 0 to 31 and 32 is the first number refused.
    EXPECT_FALSE(LayerNames::SetName(32, "Far"));
    // Asking for a layer out of range gives an empty name instead of failing.
    EXPECT_EQ(LayerNames::LayerToName(40), "");
    EXPECT_TRUE(log.Contains("already names layer 9", LogLevel::Error));
}

}  // namespace
