#pragma once
// RenderTweens: the tweens of what gets drawn, built on the engine's getter/setter tweens: colour
// and alpha fades of materials, sprites and UI graphics, moves of a UI element's anchored
// position, fill amounts of images, and the camera's position shake. Each names the thing it
// changes as its target, so Tweens::Kill(thing) ends it and it ends quietly once that is destroyed.
// Settings chain on the handle as for every tween (ease, delay, loops, speed-based, relative).

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Material;
class SpriteRenderer;
class Graphic;
class RectTransform;
class Image;
class Camera;

class RenderTweens {
public:
    // "_Color" of a material (alpha included) / its alpha only.
    static Tween Color(Material* m, Engine::Color to, float duration);
    static Tween Fade(Material* m, float alpha, float duration);
    static Tween Color(SpriteRenderer* s, Engine::Color to, float duration);
    static Tween Fade(SpriteRenderer* s, float alpha, float duration);
    // A UI graphic's colour (images, raw images, labels).
    static Tween Color(Graphic* g, Engine::Color to, float duration);
    static Tween Fade(Graphic* g, float alpha, float duration);

    // A UI element's anchored position, whole or one axis.
    static Tween AnchorPos(RectTransform* r, Vector2 to, float duration);
    static Tween AnchorPosX(RectTransform* r, float to, float duration);
    static Tween AnchorPosY(RectTransform* r, float to, float duration);
    static Tween SizeDelta(RectTransform* r, Vector2 to, float duration);

    // An image's fill amount (0..1).
    static Tween FillAmount(Image* image, float to, float duration);

    // Shakes the camera's local position (see Tweens::ShakePosition).
    static Tween ShakePosition(Camera* camera, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Camera* camera, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
};

}  // namespace Engine
