// Scene data as the kit writes it: copies of templates under a parent land where the template sits
// in its parent, and the engine's own enums (eases, loop types, spaces, force modes, keys) are
// written and read by name.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildKind.h"
#include "platform/EngineRegistration.h"
#include "platform/TestWorld.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/SceneFiles.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/system/Resources.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Checks how Instantiate places copies, how engine enums pass through scene files, and which
// objects the type lookups return. The pose test works on objects made in code, the enum test
// loads text and saves a template from the result, and the lookup test loads a template from a
// temporary folder. GdRow has no fields of its own: it serves as a component to copy and to search
// for.
class GdRow : public Component {};

TEST(UsageDataTest, CopiesUnderAParentKeepTheOriginalsLocalPose) {
    TestWorld w;
    GameObject* list = GameObject::Create("list");
    // The parent is moved and scaled so that local and world poses differ, and a mix-up of the two
    // would show in the numbers.
    list->GetTransform()->SetPosition({540, 960, 0});
    list->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* row = GameObject::Create("row");
    row->GetTransform()->SetLocalPosition({0, -40, 0});
    row->GetTransform()->SetLocalEulerAngles({0, 0, 10});
    auto* part = row->AddComponent<GdRow>();

    GameObject* copy = Instantiate(row, list->GetTransform());
    EXPECT_EQ(copy->GetTransform()->Parent(), list->GetTransform());
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vector3(0, -40, 0));
    EXPECT_EQ(copy->GetTransform()->LocalRotation(), row->GetTransform()->LocalRotation());
    // The copy takes the original's own scale and does not make up for the parent's factor of 2.
    EXPECT_EQ(copy->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    // The local offset of -40 is doubled by the parent's scale: 960 - 80 = 880.
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(540, 880, 0));

    // A component copied under its original's own parent sits beside it.
    GameObject* holder = GameObject::Create("holder");
    holder->GetTransform()->SetPosition({3, 0, 0});
    // With false the row keeps its local position under the new parent, so it moves in the world
    // to (3, -40, 0).
    row->GetTransform()->SetParent(holder->GetTransform(), false);
    // Given a component, Instantiate copies the object it belongs to and returns the matching
    // component of the copy.
    GdRow* twin = Instantiate(part, holder->GetTransform());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->GetTransform()->Position(), row->GetTransform()->Position());

    // Without a parent the copy stands where the original stands in the world; asked to, a copy
    // under a parent keeps the world pose too.
    EXPECT_EQ(Instantiate(row)->GetTransform()->Position(), Vector3(3, -40, 0));
    EXPECT_EQ(Instantiate(row, list->GetTransform(), true)->GetTransform()->Position(), Vector3(3, -40, 0));
}

// One member for each engine enum under test. The defaults differ from the names in the first JSON
// text, so a key that was skipped would show as an unchanged value.
class GdSettings : public Component {
public:
    Ease _ease = Ease::OutQuad;
    LoopType _loop = LoopType::Restart;
    Space _rotateSpace = Space::World;
    ForceMode _mode = ForceMode::Force;
    KeyCode _key = KeyCode::None;
    RigidbodyConstraints _freeze = RigidbodyConstraints::None;
    void Fields(Reflector& r) override {
        r.Field("_ease", _ease);
        r.Field("_loop", _loop);
        r.Field("_rotateSpace", _rotateSpace);
        r.Field("_mode", _mode);
        r.Field("_key", _key);
        r.Field("_freeze", _freeze);
    }
};

TEST(UsageDataTest, EngineEnumsAreReadAndWrittenByName) {
    TestWorld w;
    RegisterEngineComponents();
    ComponentRegistry::Register<GdSettings>("GdSettings");
    auto made = SceneFiles::LoadText(R"({"objects": [{"name": "loop", "components": [{"type": "GdSettings",
        "_ease": "InOutSine", "_loop": "Yoyo", "_rotateSpace": "Self", "_mode": "Impulse",
        "_key": "Space", "_freeze": "FreezeRotation"}]}]})",
                                     "names.json");
    // Must hold before the first element is used below.
    ASSERT_EQ(made.size(), 1u);
    auto* s = made[0]->GetComponent<GdSettings>();
    EXPECT_EQ(s->_ease, Ease::InOutSine);
    EXPECT_EQ(s->_loop, LoopType::Yoyo);
    EXPECT_EQ(s->_rotateSpace, Space::Self);
    EXPECT_EQ(s->_mode, ForceMode::Impulse);
    EXPECT_EQ(s->_key, KeyCode::Space);
    EXPECT_EQ(s->_freeze, RigidbodyConstraints::FreezeRotation);

    std::string saved = SceneFiles::SaveTemplate(*made[0]);
    // The quotes are part of the search: they prove the value was saved as a JSON string, and they
    // keep "Space" from matching inside the key "_rotateSpace".
    for (const char* text :
         {"\"InOutSine\"", "\"Yoyo\"", "\"Self\"", "\"Impulse\"", "\"Space\"", "\"FreezeRotation\""})
        EXPECT_NE(saved.find(text), std::string::npos) << text << " in " << saved;

    // Numbers still read; a name that is no enumerator is refused with the names it could be.
    auto numbered = SceneFiles::LoadText(
        R"({"objects": [{"components": [{"type": "GdSettings", "_ease": 5, "_freeze": 6}]}]})",
        "numbers.json");
    EXPECT_EQ(numbered[0]->GetComponent<GdSettings>()->_ease, Ease::OutQuad);
    // 6 is 2 + 4, two flags at once, so a number can give a combination that no single name
    // covers.
    EXPECT_EQ(numbered[0]->GetComponent<GdSettings>()->_freeze,
              RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY);
    try {
        SceneFiles::LoadText(
            R"({"objects": [{"components": [{"type": "GdSettings", "_ease": "Quadratic"}]}]})", "bad.json");
        ADD_FAILURE() << "an unknown ease was accepted";
    } catch (const SceneFileError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("bad.json"), std::string::npos) << m;
        EXPECT_NE(m.find("_ease"), std::string::npos) << m;
        // OutQuad does not occur in the input, so it can only come from the list of names offered
        // in the message.
        EXPECT_NE(m.find("OutQuad"), std::string::npos) << m;
    }
}

}  // namespace

namespace {

TEST(UsageDataTest, LookupsOfInactiveObjectsLeaveTemplatesOut) {
    TestWorld w;
    RegisterEngineComponents();
    ComponentRegistry::Register<GdRow>("GdRow");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<GdRow>();
    // Made inactive so that only a lookup that includes inactive objects, asked for with true, can
    // find it.
    hidden->SetActive(false);
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("br-usage-data-" + TestBuild::ProcessTag());
    fs::create_directories(root / "templates");
    std::ofstream(root / "templates" / "row.json")
        << R"({"root": {"name": "row", "components": [{"type": "GdRow"}]}})";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(root.string());
    // A non-null result shows that the template, with a GdRow of its own, really is in memory;
    // otherwise the count below would prove nothing.
    ASSERT_NE(SceneFiles::LoadTemplate("templates/row"), nullptr);
    std::vector<GdRow*> all = FindObjectsOfType<GdRow>(true);
    // Two GdRow components exist by now, one in the scene and one in the template, and only the
    // scene's may be returned.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->GetGameObject(), hidden);
    EXPECT_EQ(FindObjectOfType<GdRow>(true), all[0]);
    // The root is shared by the whole process, so it is put back before the folder disappears.
    Resources::SetRoot(oldRoot);
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
