#pragma once
// SandboxVisuals: what makes the engine sandbox visible: a camera and a light, a ground plane, a
// box that turns, a sphere that bounces, a torus that fades in and out (all by endless tweens), and
// a screen-space canvas with a label and a button on a rounded panel. The button's click runs the
// given callback (the app plays a sound there) and counts on the label.
//
//   SandboxVisuals::Parts parts = SandboxVisuals::Build([] { /* play "click" */ });
//
// Call it while the sandbox scene is being built (inside its SceneEntry's build function).

#include <functional>

namespace Engine {

class Camera;
class Button;
class Text;
class GameObject;

class SandboxVisuals {
public:
    struct Parts {
        Camera* camera = nullptr;
        GameObject* spinner = nullptr;
        GameObject* bouncer = nullptr;
        GameObject* fader = nullptr;
        Button* button = nullptr;
        Text* label = nullptr;
    };
    static Parts Build(std::function<void()> onClick = {});
};

}  // namespace Engine
