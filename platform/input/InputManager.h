#pragma once
// Placeholder until the input layer lands.

namespace Engine {

class InputManager {
public:
    void BeginFrame() {}
};

}  // namespace Engine
