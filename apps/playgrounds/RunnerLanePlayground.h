#pragma once
// RunnerLanePlayground: a runner lane: the runner character stands at the start of a long lane
// between rows of posts until the on-screen joystick is first held, then runs forward for good,
// strafes with the stick (kept on the lane by a position box), faces where it goes, and the camera
// follows; every swipe on the screen is counted and shown at the top.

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
    std::string hint = "Press the stick to start running; it strafes the runner. Swipes are counted.";
    std::string swipes = "swipes";
    std::string last = "last";
    float top = 140;
};

class RunnerLanePlayground {
public:
    static constexpr const char* kName = "runner-lane";
    // Metres a second forward, and sideways at full deflection of the stick.
    static constexpr float kForwardSpeed = 4.5f;
    static constexpr float kStrafeSpeed = 3.5f;
    // A scene with a camera and a canvas of its own.
    static Engine::SceneEntry Entry();
    static void Build(Engine::Scene& scene);
    // Fills a scene that already has its main camera (which is moved behind the runner) and a
    // 1080 x 1920 canvas.
    static void Populate(Engine::Camera* camera, Engine::Transform* canvas, const LaneTexts& texts);
};

}  // namespace Playgrounds
