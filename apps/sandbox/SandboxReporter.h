#pragma once
// SandboxReporter: the sandbox scene's narrator. It prints to its stream what happens, one line per
// happening, each starting with the frame count: pointer presses and releases, keys going down,
// fingers going down, dragging and lifting (with their scaled deltas), and once a second where the
// spinner and the hopper are and how big the pulser is. Escape asks the world to quit.

#include <ostream>
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {

class Finger;
class Transform;

class SandboxReporter : public Component {
public:
    void SetOutput(std::ostream* out) { out_ = out; }
    void Watch(Transform* spinner, Transform* hopper, Transform* pulser);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Say(const std::string& line);
    void HandleFingerDown(const Finger& finger);
    void HandleFingerUpdate(const Finger& finger);
    void HandleFingerUp(const Finger& finger);

    std::ostream* out_ = nullptr;
    Ref<Transform> spinner_;
    Ref<Transform> hopper_;
    Ref<Transform> pulser_;
    bool listening_ = false;
};

}  // namespace Engine
