/*
 * Shows an amount through a counting label and flies a reusable pool of icons to a corner of the
 * canvas. MakeParticles builds the pool once, from Start or from the first burst, and each burst
 * sends the same icons off again. Arrivals pass from each icon through the panel's own event; the
 * panel does not change the amount itself, so the listener calls SetCurrencyAmount.
 */
#include "helper/ui/CurrencyPanel.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI {

void CurrencyPanel::Fields(Engine::Reflector& r) {
    r.Field("_currencyText", _currencyText);
    r.Field("_currencyIconImage", _currencyIconImage);
    r.Field("_punchIconRate", _punchIconRate);
    r.Field("_punchTextRate", _punchTextRate);
    r.Field("_particleEnabled", _particleEnabled);
    r.Field("_particleCount", _particleCount);
    r.Field("_particleScale", _particleScale);
    r.Field("_particleTargetOffset", _particleTargetOffset);
}

void CurrencyPanel::Start() {
    MakeParticles();
}

void CurrencyPanel::OnDestroy() {
    // The icons live beside the panel, not under it: without this they would outlive it and report
    // their arrivals to a panel that is gone.
    for (const Engine::Ref<CurrencyParticle>& p : _particles)
        if (CurrencyParticle* particle = p.Get()) Engine::Destroy(particle->GetGameObject());
    _particles.clear();
}

void CurrencyPanel::MakeParticles() {
    // A panel with particles off returns before the flag is set, so turning them on later still
    // lets the next burst build the icons. Once they are built, changes to count, scale or offset
    // no longer reach them.
    if (_particlesMade || !_particleEnabled) return;
    _particlesMade = true;
    _rectTransform = GetComponent<Engine::RectTransform>();
    Engine::Image* icon = _currencyIconImage.Get();
    const Engine::RectTransform* iconRect = icon ? icon->GetRectTransform() : nullptr;
    Engine::Vector2 canvasSize;
    if (Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>()) {
        const auto* canvasRect = canvas->GetComponent<Engine::RectTransform>();
        canvasSize = canvasRect ? canvasRect->Size() : canvas->CanvasSize();
    }
    // Half the canvas size is the upper-right corner measured from the centre: a 1920 by 1080
    // canvas with offset (-100, -50) gives (860, 490).
    const Engine::Vector2 destination(canvasSize.x * 0.5f + _particleTargetOffset.x,
                                      canvasSize.y * 0.5f + _particleTargetOffset.y);
    Engine::Ref<CurrencyPanel> self(this);
    // A negative count would turn into a huge unsigned size here; as 0 it reserves nothing, and
    // the loop below does not run.
    _particles.reserve(_particleCount > 0 ? _particleCount : 0);
    for (int i = 0; i < _particleCount; ++i) {
        Engine::GameObject* o = Engine::GameObject::Create("currencyParticle", GetTransform()->Parent());
        auto* rect = o->AddComponent<Engine::RectTransform>();
        o->AddComponent<Engine::CanvasRenderer>();
        if (iconRect) rect->SetSizeDelta(iconRect->Size());
        o->GetTransform()->SetLocalScale(_particleScale);
        auto* image = o->AddComponent<Engine::Image>();
        if (icon) {
            image->SetSprite(icon->GetSprite());
            image->SetColor(icon->GetColor());
        }
        // The icons fly over other UI and must not catch clicks meant for what lies beneath them.
        image->SetRaycastTarget(false);
        auto* particle = o->AddComponent<CurrencyParticle>();
        // Init looks up the rectangle and the image on the object, so both have to be added before
        // it. It also hides the image, which keeps the new icon unseen until its first flight.
        particle->Init();
        // The icon's handler reaches the panel through a Ref, so an arrival after the panel is
        // gone raises nothing.
        particle->OnArrived().Add([self] {
            if (CurrencyPanel* panel = self.Get()) panel->_onParticleArrived.Invoke();
        });
        particle->SetTargetPosition(destination);
        _particles.emplace_back(particle);
    }
}

void CurrencyPanel::SetCurrencyAmount(int amount, bool instantly) {
    SmoothNumberText* text = _currencyText.Get();
    if (instantly) {
        if (text) text->SetPointsInstantly(amount);
        return;
    }
    if (text) text->SetPoints(amount);
    PunchIcon();
    PunchText();
}

void CurrencyPanel::PunchIcon() {
    Engine::Image* icon = _currencyIconImage.Get();
    if (!icon) return;
    if (Engine::RectTransform* rect = icon->GetRectTransform()) Engine::UITweens::Complete(rect);
    Engine::Tweens::PunchScale(icon->GetTransform(), Engine::Vector3(1, 1, 1) * _punchIconRate, 0.3f, 6, 1);
}

void CurrencyPanel::PunchText() {
    SmoothNumberText* text = _currencyText.Get();
    if (!text) return;
    // Finishes a punch still under way, so that quick changes of the amount each start from the
    // label's resting scale and do not add up to a lasting change of size.
    Engine::Tweens::Complete(text->GetTransform());
    Engine::Tweens::PunchScale(text->GetTransform(), Engine::Vector3(1, 1, 1) * _punchTextRate, 0.6f, 6, 1);
}

void CurrencyPanel::GenerateCurrencyParticles(Engine::Vector2 spawnPosition) {
    if (!_particleEnabled) return;
    MakeParticles();
    // Icons still in the air are started again, not added to: with 20 icons, a second burst before
    // any has landed brings 20 arrivals in all, not 40.
    for (const Engine::Ref<CurrencyParticle>& p : _particles)
        if (CurrencyParticle* particle = p.Get()) particle->Travel(spawnPosition);
}

}  // namespace Bramble::Helper::UI
