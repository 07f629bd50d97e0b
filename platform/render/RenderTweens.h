#pragma once
// RenderTweens: the tweens of what gets drawn, built on the engine's getter/setter tweens: colour
// and alpha fades of materials and sprites, and the camera's position shake. Each names the thing it
// changes as its target, so Tweens::Kill(thing) ends it and it ends quietly once that is destroyed.
// Settings chain on the handle as for every tween (ease, delay, loops, speed-based, relative). The
// UI's own tweens are UITweens'.

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Material;
class SpriteRenderer;
class Camera;

class RenderTweens {
public:
    // "_Color" of a material (alpha included) / its alpha only.
    static Tween Color(Material* m, Engine::Color to, float duration);
    static Tween Fade(Material* m, float alpha, float duration);
    static Tween Color(SpriteRenderer* s, Engine::Color to, float duration);
    static Tween Fade(SpriteRenderer* s, float alpha, float duration);

    // Shakes the camera's local position (see Tweens::ShakePosition).
    static Tween ShakePosition(Camera* camera, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Camera* camera, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
};

}  // namespace Engine
