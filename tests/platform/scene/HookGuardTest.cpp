// A hook that throws, of any kind, is logged with the hook, the type and the object, and the frame
// goes on to the next component: in the world's lists and in the overlay alike.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/TestWorld.h"
#include "platform/render/RenderModule.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Throws a std::exception, or a plain int when standard is false.
void Throw(bool standard) {
    if (standard) throw std::runtime_error("boom");
    throw 7;
}

class UpdateThrower : public Component {
public:
    bool standard = true;
    void Update() override { Throw(standard); }
};

class GuiThrower : public Component {
public:
    bool standard = true;
    void OnGUI() override { Throw(standard); }
};

class Counter : public Component {
public:
    int updates = 0;
    int guis = 0;
    void Update() override { ++updates; }
    void OnGUI() override { ++guis; }
};

struct Case {
    const char* hook;
    bool standard;
    const char* logged;
};

class HookGuardTest : public ::testing::TestWithParam<Case> {};

TEST_P(HookGuardTest, TheThrowIsLoggedAndTheNextComponentStillRuns) {
    const Case& c = GetParam();
    TestWorld w;
    w.world().AddModule(std::make_unique<RenderModule>());
    GameObject* faulty = GameObject::Create("faulty");
    if (std::string(c.hook) == "Update")
        faulty->AddComponent<UpdateThrower>()->standard = c.standard;
    else
        faulty->AddComponent<GuiThrower>()->standard = c.standard;
    auto* after = GameObject::Create("after")->AddComponent<Counter>();

    w.Step(3);

    EXPECT_TRUE(w.log().Contains(c.logged, LogLevel::Error)) << c.logged;
    EXPECT_EQ(w.log().Count(LogLevel::Error), 3u);
    EXPECT_EQ(after->updates, 3);
    EXPECT_EQ(after->guis, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, HookGuardTest,
    ::testing::Values(Case{"Update", true, "Update of UpdateThrower on \"faulty\" threw: boom"},
                      Case{"Update", false, "Update of UpdateThrower on \"faulty\" threw"},
                      Case{"OnGUI", true, "OnGUI of GuiThrower on \"faulty\" threw: boom"},
                      Case{"OnGUI", false, "OnGUI of GuiThrower on \"faulty\" threw"}));

}  // namespace
