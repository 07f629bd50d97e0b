#pragma once
// RaycastResult: one UI graphic under a screen point; results come topmost first.

namespace Engine {

class GameObject;
class Graphic;
class Canvas;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0;  // drawing order: higher is on top
};

}  // namespace Engine
