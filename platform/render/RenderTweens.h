#pragma once
// RenderTweens: the tweens of what gets drawn, built on the engine's getter/setter tweens: colour
// and alpha fades of materials, sprites and UI graphics, moves of a UI element's anchored
// position, fill amounts of images, and the camera's position shake. Each names the thing it
// changes as its target, so Tweens::Kill(thing) ends it and it ends quietly once that is destroyed.
// Settings chain on the handle as for every tween (ease, delay, loops, speed-based, relative).
//
// A UI element's tweens have two targets: its scale, rotation and punch tweens are its Transform's,
// its anchored-position and size tweens its RectTransform's. Kill(RectTransform*) and
// Complete(RectTransform*) end both kinds, as "every tween on the element" means.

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

    // Ends every tween of the UI element: those targeting the RectTransform and those targeting its
    // Transform; complete: at their end values, with their OnComplete. Returns how many were ended.
    static int Kill(RectTransform* r, bool complete = false);
    static int Complete(RectTransform* r) { return Kill(r, true); }
    static bool IsTweening(RectTransform* r);

    // An image's fill amount (0..1).
    static Tween FillAmount(Image* image, float to, float duration);

    // Shakes the camera's local position (see Tweens::ShakePosition).
    static Tween ShakePosition(Camera* camera, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Camera* camera, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
};

}  // namespace Engine
