#pragma once
// RunnerLanePlayground: a runner lane: the runner runs forward down a long lane between rows of
// posts, strafes with the on-screen joystick (kept on the lane by a position box), faces where it
// goes, and the camera follows; every swipe on the screen is counted and shown at the top.

#include <string>

#include "platform/scene/SceneManager.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Playgrounds {

// The texts the lane shows, in the caller's language, and how far below the canvas's top edge
// they start (a page with a title bar of its own puts them under it).
struct LaneTexts {
    std::string hint = "The stick strafes the runner; swipes are counted";
    std::string swipes = "swipes";
    std::string last = "last";
    float top = 140;
};

class RunnerLanePlayground {
public:
    static constexpr const char* kName = "runner-lane";
    // A scene with a camera and a canvas of its own.
    static Engine::SceneEntry Entry();
    static void Build(Engine::Scene& scene);
    // Fills a scene that already has its main camera (which is moved behind the runner) and a
    // 1080 x 1920 canvas.
    static void Populate(Engine::Camera* camera, Engine::Transform* canvas, const LaneTexts& texts);
};

}  // namespace Playgrounds
