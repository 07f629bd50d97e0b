/*
 * Runs one looping routine that moves a graphic's alpha between 0 and 1, in jumps or in fades.
 * Start and OnEnable both lead to Begin, which replaces the running loop and goes back to dark.
 * OnDisable ends the loop together with a fade in progress.
 */
#include "helper/ui/RandomBlinkFadeLightUI.h"

#include "helper/GameUtility.h"
#include "platform/core/Random.h"
#include "platform/data/Reflector.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI {

void RandomBlinkFadeLightUI::Fields(Engine::Reflector& r) {
    r.Field("_instantChange", _instantChange);
    r.Field("_randomized", _randomized);
    r.Field("_fadeDuration", _fadeDuration);
    r.Field("_waitDuration", _waitDuration);
}

void RandomBlinkFadeLightUI::Start() {
    started_ = true;
    _image = GetComponent<Engine::MaskableGraphic>();
    Begin();
}

void RandomBlinkFadeLightUI::OnEnable() {
    // The first start waits for the first frame; later ones follow the object switching on again.
    if (started_) Begin();
}

void RandomBlinkFadeLightUI::OnDisable() {
    // A disabled component's routines would run on: the light stops with it, as with its object.
    StopRoutine(blink_);
    if (Engine::MaskableGraphic* image = _image.Get()) Engine::Tweens::Kill(image);
}

void RandomBlinkFadeLightUI::Begin() {
    StopRoutine(blink_);
    GameUtility::ChangeAlphaMaskableGraphic(_image.Get(), 0.0f);
    blink_ = StartRoutine(Blink());
}

Engine::Routine RandomBlinkFadeLightUI::Blink() {
    // drawn_ outlives a disable, so a restart keeps the durations of the first run. The draw
    // overwrites the values the fields held.
    if (_randomized && !drawn_) {
        _fadeDuration = Engine::Random::Range(0.3f, 1.0f);
        _waitDuration = Engine::Random::Range(0.3f, 1.0f);
    }
    drawn_ = true;
    co_await Engine::WaitForSeconds(_waitDuration);
    while (true) {
        Engine::MaskableGraphic* image = _image.Get();
        if (!image) co_return;
        if (_instantChange) {
            GameUtility::ChangeAlphaMaskableGraphic(image, 1.0f);
            co_await Engine::WaitForSeconds(_fadeDuration);
            GameUtility::ChangeAlphaMaskableGraphic(_image.Get(), 0.0f);
        } else {
            // With a fade of 0.5 and a wait of 1, a fading cycle lasts 0.5 + 0.5 + 1 = 2 s, an
            // instant one 0.5 + 1 = 1.5 s.
            co_await Engine::UITweens::Fade(image, 1.0f, _fadeDuration);
            // Read again because the graphic may have been destroyed during the fade.
            if (Engine::MaskableGraphic* again = _image.Get())
                co_await Engine::UITweens::Fade(again, 0.0f, _fadeDuration);
        }
        co_await Engine::WaitForSeconds(_waitDuration);
    }
}

}  // namespace Bramble::Helper::UI
