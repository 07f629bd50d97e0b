/*
 * Drives an image's fill, and derives the bar's colour and visibility from that fill. Both
 * SetRatio forms stop the running tween, change the fill, recolour and then check for empty; the
 * timed form repeats the last two at each tween step. Separately, Update moves the bar to its
 * target every frame while one is set.
 */
#include "helper/ui/BarUI.h"

#include "helper/GameUtility.h"
#include "platform/data/Reflector.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI {

void BarUI::Fields(Engine::Reflector& r) {
    r.Field("_barImage", _barImage);
    r.Field("_gradient", _gradient);
    r.Field("_hideWhileEmpty", _hideWhileEmpty);
}

void BarUI::Awake() {
    if (_hideWhileEmpty) CheckForEmpty();
}

void BarUI::Update() {
    if (Engine::Transform* target = _target.Get()) SetPosition(target->Position());
}

void BarUI::OnDestroy() {
    barTween.Kill();
}

void BarUI::SetPosition(Engine::Vector3 worldPoint) {
    Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>();
    // The canvas found may be nested in another, so the render mode is taken from the root.
    if (canvas) canvas = canvas->RootCanvas();
    if (canvas && canvas->RenderMode() == Engine::CanvasRenderMode::ScreenSpaceOverlay) {
        // Under a screen-space canvas world positions are screen pixels: the world point has to be
        // seen through the camera first.
        Engine::Camera* camera = Engine::Camera::Main();
        if (!camera) return;
        const Engine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
        if (screen.z < 0) return;  // behind the camera: it has no place on the screen
        // Only x and y come from the screen point; the bar keeps its own z, since screen.z is a
        // depth from the camera.
        GetTransform()->SetPosition({screen.x, screen.y, GetTransform()->Position().z});
    } else {
        GetTransform()->SetPosition(worldPoint);
    }
}

float BarUI::GetRatio() const {
    const Engine::Image* bar = _barImage.Get();
    return bar ? bar->FillAmount() : 0;
}

void BarUI::Colour() {
    // Reads the fill the image has now, not the ratio asked for, so the colour passes through the
    // gradient as a timed fill advances.
    if (Engine::Image* bar = _barImage.Get()) bar->SetColor(_gradient.Evaluate(bar->FillAmount()));
}

void BarUI::SetRatio(float ratio, float speed) {
    barTween.Kill();
    Engine::Image* bar = _barImage.Get();
    if (!bar) return;
    // The tween's callback holds a Ref instead of a bare this, and does nothing once the bar no
    // longer exists.
    Engine::Ref<BarUI> self(this);
    barTween = Engine::UITweens::FillAmount(bar, ratio, speed).SetSpeedBased().OnUpdate([self] {
        if (BarUI* b = self.Get()) {
            b->Colour();
            if (b->_hideWhileEmpty) b->CheckForEmpty();
        }
    });
}

void BarUI::SetRatio(float ratio) {
    barTween.Kill();
    Engine::Image* bar = _barImage.Get();
    if (!bar) return;
    bar->SetFillAmount(ratio);
    Colour();
    // Must follow Colour, which writes a whole gradient colour, alpha included; in the other order
    // an empty bar would get the gradient's alpha back and could show again.
    if (_hideWhileEmpty) CheckForEmpty();
}

void BarUI::CheckForEmpty() {
    // Only a fill of exactly 0 hides: 0.001 already shows at full alpha. With no bar image
    // GetRatio gives 0, so the background hides too.
    const float alpha = GetRatio() == 0 ? 0.0f : 1.0f;
    if (Engine::Image* background = GetComponent<Engine::Image>())
        GameUtility::ChangeAlphaImage(background, alpha);
    if (Engine::Image* bar = _barImage.Get()) GameUtility::ChangeAlphaImage(bar, alpha);
}

}  // namespace Bramble::Helper::UI
