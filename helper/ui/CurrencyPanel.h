// CurrencyPanel: a currency display (an icon and a counting label) that punches when the amount
// changes and can send a burst of icon copies flying across the screen to its destination (the
// canvas's upper-right corner moved by _particleTargetOffset), raising OnParticleArrived for each.
//
//   panel->GenerateCurrencyParticles(GameUtility::GetCanvasPositionFromWorldPosition(chest, canvas));
//   panel->OnParticleArrived().Add([&] { panel->SetCurrencyAmount(coins += 10, false); });
//
// The icons are made once, beside the panel under its parent, on its first frame or at the first
// burst if that comes sooner, and they go when the panel goes.
#pragma once

#include <vector>

#include "helper/ui/CurrencyParticle.h"
#include "helper/ui/SmoothNumberText.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Bramble::Helper::UI {

class CurrencyPanel : public Engine::Component {
public:
    // "_currencyText", "_currencyIconImage", "_punchIconRate", "_punchTextRate", "_particleEnabled",
    // "_particleCount", "_particleScale", "_particleTargetOffset".
    void Fields(Engine::Reflector& r) override;
    void Start() override;
    void OnDestroy() override;

    // At once (no punch), or counting with a punch of icon and label.
    void SetCurrencyAmount(int amount, bool instantly);
    void PunchIcon();
    void PunchText();
    // Sends every icon flying from spawnPosition, an anchored position in the canvas.
    void GenerateCurrencyParticles(Engine::Vector2 spawnPosition);

    // The editor fields, for panels built in code (before their first frame: the icons are made
    // then, from these).
    void SetParts(SmoothNumberText* currencyText, Engine::Image* currencyIcon) {
        _currencyText = currencyText;
        _currencyIconImage = currencyIcon;
    }
    void SetParticles(bool enabled, int count, Engine::Vector3 scale, Engine::Vector2 targetOffset) {
        _particleEnabled = enabled;
        _particleCount = count;
        _particleScale = scale;
        _particleTargetOffset = targetOffset;
    }
    void SetPunchRates(float icon, float text) {
        _punchIconRate = icon;
        _punchTextRate = text;
    }

    Engine::Event<>& OnParticleArrived() { return _onParticleArrived; }
    // The icons made so far (none before the first frame or burst, or when particles are off).
    const std::vector<Engine::Ref<CurrencyParticle>>& Particles() const { return _particles; }

private:
    void MakeParticles();

    Engine::Ref<SmoothNumberText> _currencyText;
    Engine::Ref<Engine::Image> _currencyIconImage;
    float _punchIconRate = 0.05f;
    float _punchTextRate = 0.1f;
    bool _particleEnabled = true;
    int _particleCount = 20;
    Engine::Vector3 _particleScale{1, 1, 1};
    Engine::Vector2 _particleTargetOffset;
    std::vector<Engine::Ref<CurrencyParticle>> _particles;
    bool _particlesMade = false;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Event<> _onParticleArrived;
};

}  // namespace Bramble::Helper::UI
