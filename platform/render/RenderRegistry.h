#pragma once
// RenderRegistry: the enabled renderers, cameras and lights, so that drawing a frame walks short
// lists instead of the scene tree. Components add themselves in OnEnable and leave in OnDisable.

#include <vector>

namespace Engine {

class Renderer;
class Camera;
class Light;

class RenderRegistry {
public:
    static const std::vector<Renderer*>& Renderers();
    // In the order they were enabled.
    static const std::vector<Camera*>& Cameras();
    static const std::vector<Light*>& Lights();

    static void Add(Renderer* r, int& slot);
    static void Remove(Renderer* r, int& slot);
    static void Add(Camera* c);
    static void Remove(Camera* c);
    static void Add(Light* l);
    static void Remove(Light* l);
};

}  // namespace Engine
