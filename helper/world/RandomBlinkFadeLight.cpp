/*
 * Swings a sprite's alpha between 0 and 1 from one endless routine. Start finds the sprite, draws
 * the two times and launches Blink; OnEnable launches it again after a deactivation. Blink stores
 * each tween in _fade, so that OnEnable can kill a leftover one first.
 */
#include "helper/world/RandomBlinkFadeLight.h"

#include "helper/GameUtility.h"
#include "platform/core/Random.h"
#include "platform/data/Reflector.h"
#include "platform/render/RenderTweens.h"

namespace Bramble::Helper::World {

namespace {

constexpr float kShortest = 0.3f;
constexpr float kLongest = 1.0f;

}  // namespace

void RandomBlinkFadeLight::Fields(Engine::Reflector& r) {
    r.Field("_instantChange", _instantChange);
}

void RandomBlinkFadeLight::Start() {
    _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    // Without a sprite _started stays false, so OnEnable starts no routine either.
    if (!_spriteRenderer) return;
    GameUtility::ChangeAlphaSprite(_spriteRenderer.Get(), 0);
    _fadeSeconds = Engine::Random::Range(kShortest, kLongest);
    _waitSeconds = Engine::Random::Range(kShortest, kLongest);
    _started = true;
    _blinkCo = StartRoutine(Blink());
}

void RandomBlinkFadeLight::OnEnable() {
    Engine::SpriteRenderer* sprite = _spriteRenderer.Get();
    if (!_started || !sprite || _blinkCo.IsRunning()) return;
    // A fade may have outlived the routine that waited for it.
    _fade.Kill();
    GameUtility::ChangeAlphaSprite(sprite, 0);
    _blinkCo = StartRoutine(Blink());
}

Engine::Routine RandomBlinkFadeLight::Blink() {
    for (;;) {
        // With a wait of 0.5 and a fade time of 0.4, a cycle lasts 1.3 s when fading (0.5 + 0.4 +
        // 0.4) and 0.9 s when instant.
        co_await Engine::WaitForSeconds(_waitSeconds);
        Engine::SpriteRenderer* sprite = _spriteRenderer.Get();
        if (!sprite) co_return;
        if (_instantChange) {
            GameUtility::ChangeAlphaSprite(sprite, 1);
            co_await Engine::WaitForSeconds(_fadeSeconds);
            // The sprite may be destroyed during the wait, so the reference is checked again
            // before the raw pointer is used.
            if (!_spriteRenderer) co_return;
            GameUtility::ChangeAlphaSprite(sprite, 0);
        } else {
            co_await (_fade = Engine::RenderTweens::Fade(sprite, 1, _fadeSeconds));
            if (!_spriteRenderer) co_return;
            co_await (_fade = Engine::RenderTweens::Fade(sprite, 0, _fadeSeconds));
        }
    }
}

}  // namespace Bramble::Helper::World
