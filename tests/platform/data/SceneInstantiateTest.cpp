// Instantiate: copies of object trees re-point their internal references to the copies, keep their
// external ones, and wake only once everything is copied.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/EngineRegistration.h"
#include "platform/TestWorld.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Instantiate.h"
#include "platform/data/LayerNames.h"
#include "platform/data/Reflector.h"
#include "platform/data/SceneFiles.h"
#include "platform/system/Resources.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Builds a small tree whose references point inside it, outside it and at nothing, copies it with
// Instantiate and checks where each reference leads in the copy. SiPart writes its Awake and
// OnEnable calls to gCalls, which gives the order of waking, and notes whether its peer had been
// filled in by then. The list is shared by all parts, originals as well as copies, so a test
// clears it just before the step it wants to observe. The last test does the same with a template
// read from a temporary folder.
std::vector<std::string> gCalls;

// Not a component: it shows that references inside a nested value, and inside a list of such
// values, are found through its Fields method.
struct SiLink {
    Ref<GameObject> object;
    void Fields(Reflector& r) { r.Field("object", object); }
};

class SiPart : public Component {
public:
    int _value = 0;
    Ref<SiPart> _peer;         // internal or external
    Ref<GameObject> _outside;  // external
    Ref<Transform> _root;      // internal: the copy's root transform
    std::vector<Ref<GameObject>> _list;
    SiLink _link;
    std::vector<SiLink> _links;
    ActionList _actions;
    bool peerReadyAtAwake = false;  // the peer's fields were copied before this Awake

    // A peer whose _value is still 0 counts as not yet copied, so the originals need values other
    // than 0; the tests use 7 and 8, or 3 and 4.
    void Awake() override {
        gCalls.push_back(Name() + ".Awake");
        peerReadyAtAwake = _peer && _peer->_value != 0;
    }
    void OnEnable() override { gCalls.push_back(Name() + ".OnEnable"); }
    // peerReadyAtAwake is left out, so a copy's flag can come only from its own Awake and not from
    // the original.
    void Fields(Reflector& r) override {
        r.Field("_value", _value);
        r.Field("_peer", _peer);
        r.Field("_outside", _outside);
        r.Field("_root", _root);
        r.Field("_list", _list);
        r.Field("_link", _link);
        r.Field("_links", _links);
        r.Field("_actions", _actions);
    }
};

// hits is not a field, so a copied counter starts at 0 whatever the original has counted.
class SiCounter : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

void RegisterTypes() {
    RegisterEngineComponents();
    ComponentRegistry::Register<SiPart>("SiPart");
    ComponentRegistry::Register<SiCounter>("SiCounter").Method("Hit", &SiCounter::Hit);
}

class SceneInstantiateTest : public ::testing::Test {
protected:
    // The types are registered first because the actions name SiCounter and Hit as text. The
    // originals are wired up by hand only after they have been added.
    void SetUp() override {
        RegisterTypes();
        gCalls.clear();
        outside = GameObject::Create("Outside");
        outside->AddComponent<SiCounter>();
        root = GameObject::Create("Root");
        root->SetTag("Bead");
        root->SetLayer(LayerNames::kUI);
        child = GameObject::Create("Child", root->GetTransform());
        child->GetTransform()->SetLocalPosition({0, 1, 0});
        child->AddComponent<SiCounter>();
        rootPart = root->AddComponent<SiPart>();
        childPart = child->AddComponent<SiPart>();
        rootPart->_value = 7;
        childPart->_value = 8;
        // The two parts point at each other, so neither could be copied completely before the
        // other exists.
        rootPart->_peer = childPart;
        childPart->_peer = rootPart;
        rootPart->_outside = outside;
        rootPart->_root = root->GetTransform();
        // One entry of each kind: inside the tree, outside it and empty.
        rootPart->_list = {child, outside, nullptr};
        rootPart->_link.object = child;
        rootPart->_links = {{child}, {outside}};
        rootPart->_actions.Add(child, "SiCounter", "Hit");
        rootPart->_actions.Add(outside, "SiCounter", "Hit");
        // Adding the parts to active objects has already woken them; those calls must not mix with
        // the ones from the copies.
        gCalls.clear();
    }

    TestWorld w;
    GameObject* outside = nullptr;
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    SiPart* rootPart = nullptr;
    SiPart* childPart = nullptr;
};

TEST_F(SceneInstantiateTest, InternalReferencesGoToTheCopiesAndExternalOnesStay) {
    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->Name(), "Root");  // no suffix
    EXPECT_EQ(copy->Tag(), "Bead");
    EXPECT_EQ(copy->Layer(), LayerNames::kUI);
    ASSERT_EQ(copy->GetTransform()->ChildCount(), 1);
    GameObject* copyChild = copy->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_NE(copyChild, child);
    EXPECT_EQ(copyChild->GetTransform()->LocalPosition(), Vector3(0, 1, 0));

    auto* part = copy->GetComponent<SiPart>();
    auto* partChild = copyChild->GetComponent<SiPart>();
    ASSERT_NE(part, nullptr);
    ASSERT_NE(partChild, nullptr);
    EXPECT_EQ(part->_value, 7);
    EXPECT_EQ(part->_peer.Get(), partChild);
    EXPECT_EQ(partChild->_peer.Get(), part);
    EXPECT_EQ(part->_outside.Get(), outside);
    EXPECT_EQ(part->_root.Get(), copy->GetTransform());
    ASSERT_EQ(part->_list.size(), 3u);
    EXPECT_EQ(part->_list[0].Get(), copyChild);
    EXPECT_EQ(part->_list[1].Get(), outside);
    // The empty entry is copied as empty and keeps its place in the list.
    EXPECT_FALSE(part->_list[2]);
    EXPECT_EQ(part->_link.object.Get(), copyChild);
    ASSERT_EQ(part->_links.size(), 2u);
    EXPECT_EQ(part->_links[0].object.Get(), copyChild);
    EXPECT_EQ(part->_links[1].object.Get(), outside);
    // The original is untouched.
    EXPECT_EQ(rootPart->_peer.Get(), childPart);
    // Moving the references must write to the copy alone, so the original's are checked again.
    EXPECT_EQ(rootPart->_list[0].Get(), child);

    // Wired actions follow the copy too.
    part->_actions.Invoke();
    EXPECT_EQ(copyChild->GetComponent<SiCounter>()->hits, 1);
    EXPECT_EQ(child->GetComponent<SiCounter>()->hits, 0);
    EXPECT_EQ(outside->GetComponent<SiCounter>()->hits, 1);
}

TEST_F(SceneInstantiateTest, TheCopyWakesOnlyOnceEverythingIsCopied) {
    GameObject* copy = Instantiate(root);
    // Each object gets Awake and then OnEnable before its child is woken, so the root runs first,
    // yet it already sees the child's values.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));
    auto* part = copy->GetComponent<SiPart>();
    EXPECT_TRUE(part->peerReadyAtAwake);  // the child's fields were there when the root woke
    gCalls.clear();
    // Waking is finished inside Instantiate; the next frame must not repeat it.
    w.Step();
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(SceneInstantiateTest, InactiveOriginalsAndDisabledComponentsStaySo) {
    child->SetActive(false);
    rootPart->SetEnabled(false);
    // Changing the originals may itself add calls, so the list is cleared after that and before
    // the copy is made.
    gCalls.clear();
    GameObject* copy = Instantiate(root);
    // The root component wakes but is not enabled; the inactive child does not wake at all.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Root.Awake"}));
    EXPECT_FALSE(copy->GetComponent<SiPart>()->Enabled());
    GameObject* copyChild = copy->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_FALSE(copyChild->ActiveSelf());
    gCalls.clear();
    // Activating the copied child makes up for the Awake it missed; the original child had woken
    // long before.
    copyChild->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Child.Awake", "Child.OnEnable"}));
}

TEST_F(SceneInstantiateTest, PlacementUnderAParentWithOrWithoutTheWorldPose) {
    root->GetTransform()->SetPosition({1, 2, 3});
    root->GetTransform()->SetEulerAngles({0, 90, 0});
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});

    GameObject* kept = Instantiate(root, parent->GetTransform(), true);
    EXPECT_EQ(kept->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(kept->GetTransform()->Position(), Vector3(1, 2, 3));
    // The world position is kept, so the local one is the difference from the parent: 1 - 10 = -9.
    EXPECT_EQ(kept->GetTransform()->LocalPosition(), Vector3(-9, 2, 3));

    GameObject* local = Instantiate(root, parent->GetTransform(), false);
    EXPECT_EQ(local->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    // Here the original's local position is kept and the parent is added on top: 10 + 1 = 11.
    EXPECT_EQ(local->GetTransform()->Position(), Vector3(11, 2, 3));

    // The given pose replaces the original's, including its turn of 90 degrees.
    GameObject* placed = Instantiate(root, Vector3(5, 0, 0), Quaternion::identity());
    EXPECT_EQ(placed->GetTransform()->Position(), Vector3(5, 0, 0));
    EXPECT_EQ(placed->GetTransform()->Rotation(), Quaternion::identity());
    EXPECT_EQ(placed->GetScene(), &w.world().Scenes().GetActiveScene());
    EXPECT_EQ(placed->GetTransform()->Parent(), nullptr);
}

TEST_F(SceneInstantiateTest, CopyingAComponentReturnsTheCopysComponent) {
    // Copying a component copies the object it sits on; the result is the matching component on
    // the new object.
    SiPart* copy = Instantiate(childPart);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, childPart);
    EXPECT_EQ(copy->_value, 8);
    EXPECT_EQ(copy->GetGameObject()->Name(), "Child");
    // The child's peer was outside the copied tree (its parent): kept.
    EXPECT_EQ(copy->_peer.Get(), rootPart);
}

TEST_F(SceneInstantiateTest, ANullOriginalIsReportedAndGivesNull) {
    // The cast is needed because a bare nullptr has no type from which to choose between the
    // object and component forms.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(w.log().Contains("Instantiate: the original is null", LogLevel::Error));
}

// Does not use the fixture, because the template file and the root must be ready before the world
// is made.
TEST(SceneInstantiateTemplateTest, CopiesOfATemplateWakeInTheActiveSceneAndTheTemplateDoesNot) {
    RegisterTypes();
    namespace fs = std::filesystem;
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/scene-instantiate-XXXXXX";
    fs::path dir = mkdtemp(pattern);
    fs::create_directories(dir / "templates");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it. The references inside use both a path from the root and "." for
    // the holder itself.
    std::ofstream(dir / "templates" / "piece.json") << R"({"root": {"name": "Piece", "components": [
        {"type": "SiPart", "_value": 3, "_peer": "Piece/Part", "_root": "."}],
        "children": [{"name": "Part", "components": [{"type": "SiPart", "_value": 4, "_peer": "Piece"}]}]}})";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    {
        // The inner block ends the world's life before the old root is restored and the folder
        // removed.
        TestWorld w;
        SceneFiles::Install(w.world());
        gCalls.clear();
        GameObject* piece = SceneFiles::LoadTemplate("templates/piece");
        ASSERT_NE(piece, nullptr);
        // Loading the template creates its parts without waking them, so every call counted below
        // comes from the copies.
        EXPECT_TRUE(gCalls.empty());
        GameObject* a = Instantiate(piece);
        GameObject* b = Instantiate(piece);
        EXPECT_EQ(gCalls.size(), 8u);  // Awake and OnEnable of two parts, twice
        EXPECT_TRUE(a->ActiveInHierarchy());
        EXPECT_EQ(a->GetScene(), &w.world().Scenes().GetActiveScene());
        auto* pa = a->GetComponent<SiPart>();
        auto* pb = b->GetComponent<SiPart>();
        // Both peers are checked against their own copy's root: two copies of one template must
        // not share parts.
        EXPECT_EQ(pa->_peer->GetGameObject()->GetTransform()->Parent(), a->GetTransform());
        EXPECT_EQ(pb->_peer->GetGameObject()->GetTransform()->Parent(), b->GetTransform());
        // Follows the pair of references there and back: root to child to root, all within the
        // first copy.
        EXPECT_EQ(pa->_peer->_peer.Get(), pa);
        EXPECT_EQ(pa->_root.Get(), a->GetTransform());
        EXPECT_TRUE(pa->peerReadyAtAwake);
        EXPECT_FALSE(piece->ActiveInHierarchy());
        EXPECT_EQ(GameObject::Find("Piece"), a);  // the first copy; the template is never found
    }
    Resources::SetRoot(oldRoot);
    fs::remove_all(dir);
}

}  // namespace
