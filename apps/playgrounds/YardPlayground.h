#pragma once
// YardPlayground: a third-person yard: a character that walks and runs where the on-screen joystick
// points ("Idle", "Walk" and "Run", its stride following its speed) with the camera following, a pen post
// that lets the finger draw a line on the ground, an eraser post that wipes it, and a crate that breaks apart
// when tapped.

#include <string>

#include "platform/scene/SceneManager.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Playgrounds {

// The texts the yard shows, in the caller's language, and how far below the canvas's top edge
// they start.
struct YardTexts {
    std::string hint =
        "Walk with the stick. Tap the green post to draw on the ground, the red one to wipe it, "
        "the crate to break it.";
    float top = 140;
};

class YardPlayground {
public:
    static constexpr const char* kName = "yard";
    // The ground's physics layer, which the drawing pointer is cast against.
    static constexpr const char* kGroundLayer = "MousePlane";
    // The character's speed at full deflection of the stick, in metres a second.
    static constexpr float kMoveSpeed = 3.5f;
    // A scene with a camera and a canvas of its own.
    static Engine::SceneEntry Entry();
    static void Build(Engine::Scene& scene);
    // Fills a scene that already has its main camera (moved behind the character) and a 1080 x 1920
    // canvas.
    static void Populate(Engine::Camera* camera, Engine::Transform* canvas, const YardTexts& texts);
};

}  // namespace Playgrounds
