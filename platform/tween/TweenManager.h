#pragma once
// Placeholder until the tween engine lands.

namespace Engine {

class TweenManager {
public:
    void Update(float deltaTime, float unscaledDeltaTime) {
        (void)deltaTime;
        (void)unscaledDeltaTime;
    }
};

}  // namespace Engine
