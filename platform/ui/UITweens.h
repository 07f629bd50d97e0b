#pragma once
// UITweens: the tweens of UI elements, built on the engine's getter/setter tweens: colour and alpha
// fades of UI graphics, moves of an element's anchored position, its size, and fill amounts of
// images. Each names the thing it changes as its target, so Tweens::Kill(thing) ends it and it ends
// quietly once that is destroyed.
//
// A UI element's tweens have two targets: its scale, rotation and punch tweens are its Transform's,
// its anchored-position and size tweens its RectTransform's. Kill(RectTransform*) and
// Complete(RectTransform*) end both kinds, as "every tween on the element" means.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Graphic;
class RectTransform;
class Image;

class UITweens {
public:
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
};

}  // namespace Engine
