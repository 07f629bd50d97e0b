// Clicks on colliders end to end: scripted taps on the screen, the main camera's ray, the physics
// pick, and the input layer's press / release / click rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/system/Screen.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

std::vector<std::string> gCalls;

class Clickable : public Component {
public:
    void OnMouseDown() override { gCalls.push_back(Name() + ".down"); }
    void OnMouseUp() override { gCalls.push_back(Name() + ".up"); }
    void OnMouseUpAsButton() override { gCalls.push_back(Name() + ".click"); }
};

TEST(PointerPickTest, TapsOnCollidersUnderTheMainCameraReachTheirObjects) {
    gCalls.clear();
    TestWorld w;
    w.world().AddModule(std::make_unique<RenderModule>());
    ScriptedInput& script = InputManager::Of(w.world()).AddSource<ScriptedInput>();
    GameObject* cam = GameObject::Create("camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* box = GameObject::Create("box");
    box->AddComponent<BoxCollider>();
    box->AddComponent<Clickable>();

    Vector2 centre{float(Screen::Width()) / 2, float(Screen::Height()) / 2};
    script.Tap(centre);                                  // on the box
    script.Press(centre).Drag({{10, 10}}, 2).Release();  // pressed on it, let go beside it
    script.Tap({10, 10});                                // on nothing
    w.Step(2 + 4 + 2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"box.down", "box.up", "box.click", "box.down", "box.up"}));
}

}  // namespace
