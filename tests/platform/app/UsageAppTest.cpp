// The app lets the game set the world up (its modules, layers, collision settings) before the first
// scene's objects wake.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BuildKind.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/data/LayerNames.h"
#include "platform/engine/EngineModule.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Screen.h"

using namespace Engine;

namespace {

// Runs the app for one frame and writes each stage into one shared list: the setUp hook, the
// scene's build function, the Awake of its component and the prepare hook. setUp adds a module,
// names a layer and switches off a collision pair, and Starter reads all three back when it wakes.
// Comparing the whole list at the end checks the order and the values at once.
class GameModule final : public EngineModule {};

std::vector<std::string> gSeen;

class Starter : public Component {
public:
    // Packs the three settings into one line of text, so a setting that came too late shows up in
    // the comparison as "module no", another layer number or "ignored no".
    void Awake() override {
        World& w = World::Current();
        gSeen.push_back(std::string("awake: module ") + (w.GetModule<GameModule>() ? "yes" : "no") +
                        ", layer " + std::to_string(LayerNames::NameToLayer("UsageMousePlane")) +
                        ", ignored " + (Physics::GetIgnoreLayerCollision(27, 28) ? "yes" : "no"));
    }
};

TEST(UsageAppTest, SetUpRunsBeforeTheFirstSceneIsReadAndPrepareAfter) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("br-usage-app-" + TestBuild::ProcessTag());
    // The list is at file scope and would still hold the lines of an earlier run in the same
    // process.
    gSeen.clear();
    LogCapture log;
    std::ostringstream out, err;
    AppConfig config;
    config.out = &out;
    config.err = &err;
    config.buildList = {{"start", "", [](Scene&) {
                             gSeen.push_back("scene 0 built");
                             GameObject::Create("HCStarter")->AddComponent<Starter>();
                         }}};
    config.setUp = [](World& w) {
        // The lookup must answer "no": at this point the object of scene 0 has not been created.
        gSeen.push_back(std::string("setUp: scene 0 loaded ") +
                        (GameObject::Find("HCStarter") ? "yes" : "no"));
        w.AddModule(std::make_unique<GameModule>());
        // The name is set only when it is still unknown, so a repeated run does not set it again.
        // The expected text needs it to be on layer 27.
        if (LayerNames::NameToLayer("UsageMousePlane") < 0) LayerNames::SetName(27, "UsageMousePlane");
        Physics::IgnoreLayerCollision(27, 28);
    };
    config.prepare = [](World&) { gSeen.push_back("prepare"); };
    int code = App(config).Main({"--headless", "--frames", "1", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(code, App::kExitOk) << err.str();
    EXPECT_EQ(gSeen, (std::vector<std::string>{"setUp: scene 0 loaded no", "scene 0 built",
                                               "awake: module yes, layer 27, ignored yes", "prepare"}));
    Screen::Reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
