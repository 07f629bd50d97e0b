// --scene NAME: the app starts the build-list scene of that name instead of scene 0, and refuses a
// name the list does not have, naming the ones it has, before any scene is built.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BuildKind.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"

using namespace Engine;

namespace {

// Runs the whole app headless for two frames per case, on a build list of three recording scenes.
// Building a scene appends its name to this list and creates a root object, and the prepare hook
// then looks for that root. Together they show which scene was built and that its objects are
// there. The list is shared by the runs, so it is cleared before each one.
std::vector<std::string> gBuilt;

// The lambda keeps the bare pointer, so the name must outlive the entry; the callers pass string
// literals. The root of "second" is called "second root", the name the prepare hook searches for.
SceneEntry Recording(const char* name) {
    return {name, "", [name](Scene&) {
                gBuilt.push_back(name);
                GameObject::Create(std::string(name) + " root");
            }};
}

TEST(SceneOptionAppTest, StartsTheNamedSceneAndRefusesAnUnknownName) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("br-scene-option-" + TestBuild::ProcessTag());
    LogCapture log;
    struct Case {
        std::string scene;
        int code;
        std::vector<std::string> built;
        std::string says;
    } cases[] = {
        {"", App::kExitOk, {"first"}, ""},
        {"second", App::kExitOk, {"second"}, ""},
        {"third", App::kExitOk, {"third"}, ""},
        {"Second",
         App::kExitUsage,
         {},
         "--scene: no scene is named \"Second\" (there are \"first\", \"second\", \"third\")"},
    };
    // The refused row differs from a listed scene only in its capital letter, so names must match
    // exactly, case included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        gBuilt.clear();
        std::ostringstream out, err;
        AppConfig config;
        config.out = &out;
        config.err = &err;
        // The order counts: the row without a name expects "first", the entry at index 0.
        config.buildList = {Recording("first"), Recording("second"), Recording("third")};
        std::string found;
        // The hook holds references to locals of this loop pass, so it may only run while Main is
        // running below.
        config.prepare = [&found, &c](World&) {
            found = GameObject::Find(c.scene.empty() ? "first root" : c.scene + " root") ? "yes" : "no";
        };
        std::vector<std::string> args = {"--headless", "--frames", "2", "--data-dir",
                                         (dir / "data").string()};
        if (!c.scene.empty()) {
            args.push_back("--scene");
            args.push_back(c.scene);
        }
        EXPECT_EQ(App(config).Main(args), c.code) << err.str();
        // For the refused name the expected list is empty, so the name has to be checked before a
        // scene is built.
        EXPECT_EQ(gBuilt, c.built);
        if (c.code == App::kExitOk) {
            EXPECT_EQ(found, "yes");
            EXPECT_TRUE(err.str().empty()) << err.str();
        } else {
            EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        }
    }
    Screen::Reset();
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be removed does not fail the
    // test.
    fs::remove_all(dir, ec);
}

}  // namespace
