#pragma once
// PlaygroundParts: the pieces every playground scene is made of: flat-coloured shapes, the camera
// and the sun, a canvas with labels, and an on-screen joystick in the bottom middle.

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/PrimitiveType.h"

namespace Engine {
class Camera;
class GameObject;
class Joystick;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Playgrounds {

class PlaygroundParts {
public:
    // A shape with its own material in a flat colour; no collider.
    static Engine::GameObject* Shape(Engine::PrimitiveType type, const std::string& name, Engine::Vector3 at,
                                     Engine::Color color, Engine::Vector3 scale = {1, 1, 1},
                                     Engine::Transform* parent = nullptr);
    // The main camera, looking down at `pitch` degrees, and a soft sun.
    static Engine::Camera* CameraAndSun(Engine::Vector3 at, float pitch, Engine::Color sky);
    // The camera among the roots of the scene `inScene` belongs to: while a scene is being built its
    // camera is not yet the main one, nor found by name.
    static Engine::Camera* SceneCamera(const Engine::GameObject* inScene);
    // A screen-space canvas for a 1080 x 1920 layout that catches pointer rays.
    static Engine::GameObject* Canvas();
    static Engine::RectTransform* UiObject(const std::string& name, Engine::Transform* parent,
                                           Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 at);
    // A label centred at `at`, tall enough for `lines` lines.
    static Engine::Text* Label(Engine::Transform* canvas, const std::string& name, Engine::Vector2 anchor,
                               Engine::Vector2 at, int fontSize, const std::string& text, int lines = 2);
    // A joystick 360 units wide in the bottom middle of the canvas, with its knob.
    static Engine::Joystick* Joystick(Engine::Transform* canvas);
};

}  // namespace Playgrounds
