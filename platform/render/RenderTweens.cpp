/*
 * Wraps materials, sprite renderers and cameras as targets for the shared tween helpers. The
 * colour overloads pass ColorTween a getter and a setter, so it reads and writes the colour
 * through the target's own accessors. The shakes forward to Tweens::ShakePosition with the
 * camera's transform. No state is kept here; the returned handle is all the caller gets.
 */
#include "platform/render/RenderTweens.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/ColorTween.h"
#include "platform/tween/Tweens.h"

namespace Engine {

Tween RenderTweens::Color(Material* m, Engine::Color to, float duration) {
    return ColorTween(
        m, to, duration, false, [](Material& x) { return x.GetColor(); },
        [](Material& x, Engine::Color c) { x.SetColor(c); }, "material");
}

// Black in the target colour is only filler: a fade changes alpha alone, and the true flag, false
// in Color, is what tells ColorTween so.
Tween RenderTweens::Fade(Material* m, float alpha, float duration) {
    return ColorTween(
        m, Engine::Color(0, 0, 0, alpha), duration, true, [](Material& x) { return x.GetColor(); },
        [](Material& x, Engine::Color c) { x.SetColor(c); }, "material");
}

Tween RenderTweens::Color(SpriteRenderer* s, Engine::Color to, float duration) {
    return ColorTween(
        s, to, duration, false, [](SpriteRenderer& x) { return x.GetColor(); },
        [](SpriteRenderer& x, Engine::Color c) { x.SetColor(c); }, "sprite renderer");
}

Tween RenderTweens::Fade(SpriteRenderer* s, float alpha, float duration) {
    return ColorTween(
        s, Engine::Color(0, 0, 0, alpha), duration, true, [](SpriteRenderer& x) { return x.GetColor(); },
        [](SpriteRenderer& x, Engine::Color c) { x.SetColor(c); }, "sprite renderer");
}

Tween RenderTweens::ShakePosition(Camera* camera, float duration, float strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    // A null camera becomes a null transform, so the camera is not dereferenced here and
    // Tweens::ShakePosition handles the missing target.
    return Tweens::ShakePosition(camera ? camera->GetTransform() : nullptr, duration, strength, vibrato,
                                 randomness, snapping, fadeOut);
}

Tween RenderTweens::ShakePosition(Camera* camera, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    return Tweens::ShakePosition(camera ? camera->GetTransform() : nullptr, duration, strength, vibrato,
                                 randomness, snapping, fadeOut);
}

}  // namespace Engine
