#include "helper/ui/FaderUI.h"

#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI {

FaderUI* FaderUI::Instance() {
    return dynamic_cast<FaderUI*>(ScreenFader::Current());
}

void FaderUI::Fields(Engine::Reflector& r) {
    r.Field("faderImage", faderImage);
}

void FaderUI::Awake() {
    if (ScreenFader* current = ScreenFader::Current(); current && current != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    SetCurrent(this);
    LeaveParentCanvas();
    Engine::DontDestroyOnLoad(GetGameObject());
    // A clear image is an open theater: it must not block taps before anything has faded it.
    if (Engine::Image* image = faderImage.Get(); image && image->GetColor().a <= 0.0f)
        image->SetRaycastTarget(false);
}

void FaderUI::LeaveParentCanvas() {
    Engine::Transform* t = GetTransform();
    if (!t->Parent()) return;
    Engine::Canvas* above = t->Parent()->GetGameObject()->GetComponentInParent<Engine::Canvas>();
    Engine::Canvas* root = above ? above->RootCanvas() : nullptr;
    t->SetParent(nullptr, true);
    if (!root || GetGameObject()->GetComponent<Engine::Canvas>()) return;

    Engine::GameObject* self = GetGameObject();
    Engine::RectTransform* rect = self->GetComponent<Engine::RectTransform>();
    if (!rect) rect = self->AddComponent<Engine::RectTransform>();
    // A root canvas's rectangle is the screen, centred on its pivot.
    rect->SetPivot({0.5f, 0.5f});
    Engine::Canvas* own = self->AddComponent<Engine::Canvas>();
    own->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
    own->SetSortingOrder(kSortingOrder);
    if (const Engine::CanvasScaler* from = root->GetComponent<Engine::CanvasScaler>()) {
        Engine::CanvasScaler* scaler = self->AddComponent<Engine::CanvasScaler>();
        scaler->SetScaleMode(from->ScaleMode());
        scaler->SetReferenceResolution(from->ReferenceResolution());
        scaler->SetMatchWidthOrHeight(from->MatchWidthOrHeight());
        scaler->SetConstantScaleFactor(from->ConstantScaleFactor());
    }
    if (!self->GetComponent<Engine::GraphicRaycaster>()) self->AddComponent<Engine::GraphicRaycaster>();
}

Engine::Tween FaderUI::FadeAlpha(float alpha, float time, float delay) {
    Engine::Image* image = faderImage.Get();
    if (!image) return {};
    ++fades_;
    // The fade before (a close still running when the open starts) would fight this one.
    Engine::Tweens::Kill(image);
    return Engine::UITweens::Fade(image, alpha, time).SetDelay(delay).SetUnscaled();
}

Engine::Routine FaderUI::CloseTheater(float time) {
    if (Engine::Image* image = faderImage.Get()) image->SetRaycastTarget(true);
    const Engine::Tween fade = FadeAlpha(1.0f, time, 0.0f);
    co_await Engine::WaitForSecondsRealtime(time);
    // Waits resume before the frame's tweens step: the fade's last step is still to come. Whoever
    // awaited the close sees the screen covered.
    fade.Complete();
}

Engine::Routine FaderUI::OpenTheater(float time, float delay) {
    const Engine::Tween fade = FadeAlpha(0.0f, time, delay);
    const int fades = fades_;
    co_await Engine::WaitForSecondsRealtime(double(time) + double(delay));
    if (fades != fades_) co_return;  // a later fade (a close) has the image now
    fade.Complete();
    if (Engine::Image* image = faderImage.Get()) image->SetRaycastTarget(false);
}

}  // namespace Bramble::Helper::UI
