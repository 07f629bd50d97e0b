/*
 * Drives the parts of a mock post through references that may be empty: each operation skips a
 * part that is not set and still handles the rest. Show and Hide switch the objects and keep the
 * panel's punch from leaving a wrong scale. The snapshot, the labels and the flash are independent
 * of them, so they can be updated before or after the post is shown.
 */
#include "helper/ui/InstagramPost.h"

#include "helper/GameUtility.h"
#include "platform/data/Reflector.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI {

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetLabel(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (Engine::Text* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace

void InstagramPost::Fields(Engine::Reflector& r) {
    r.Field("_sipsakImage", _sipsakImage);
    r.Field("_rawImage", _rawImage);
    r.Field("_fader", _fader);
    r.Field("_postPanel", _postPanel);
    r.Field("_nameText", _nameText);
    r.Field("_tagText", _tagText);
    r.Field("_likeText", _likeText);
    r.Field("_otherGOs", _otherGOs);
}

void InstagramPost::SetParts(const Parts& parts) {
    _sipsakImage = parts.sipsakImage;
    _rawImage = parts.rawImage;
    _fader = parts.fader;
    _postPanel = parts.postPanel;
    _nameText = parts.nameText;
    _tagText = parts.tagText;
    _likeText = parts.likeText;
    // Replaces the earlier list instead of adding to it, turning each raw pointer into a
    // reference.
    _otherGOs.assign(parts.otherGOs.begin(), parts.otherGOs.end());
}

void InstagramPost::Show() {
    if (Engine::Image* fader = _fader.Get()) fader->GetGameObject()->SetActive(true);
    for (const auto& o : _otherGOs)
        SetActive(o, true);
    // Without a panel the fader and extra objects are still shown, but there is nothing to punch
    // and IsHidden stays true.
    Engine::RectTransform* panel = _postPanel.Get();
    if (!panel) return;
    panel->GetGameObject()->SetActive(true);
    // A punch springs back to where it started: end one still running, or a second Show would
    // start from a swollen post and leave it so.
    Engine::UITweens::Complete(panel);
    Engine::Tweens::PunchScale(panel->GetTransform(), {0.1f, 0.1f, 0.1f}, 0.4f, 10, 1);
}

void InstagramPost::Hide() {
    if (Engine::Image* fader = _fader.Get()) fader->GetGameObject()->SetActive(false);
    for (const auto& o : _otherGOs)
        SetActive(o, false);
    Engine::RectTransform* panel = _postPanel.Get();
    if (!panel) return;
    // Completed before the object is switched off, so that a punch cut short cannot leave its
    // scale behind for the next Show.
    Engine::UITweens::Complete(panel);
    panel->GetGameObject()->SetActive(false);
}

bool InstagramPost::IsHidden() const {
    const Engine::RectTransform* panel = _postPanel.Get();
    // Asks for activity in the hierarchy, so a post under an inactive parent counts as hidden even
    // when its own object is switched on.
    return !panel || !panel->GetGameObject()->ActiveInHierarchy();
}

void InstagramPost::UpdateInstagramImage() {
    Engine::Camera* camera = Engine::Camera::Main();
    Engine::RawImage* picture = _rawImage.Get();
    if (!camera || !picture) return;
    std::unique_ptr<Engine::Texture2D> snapshot = GameUtility::GetCameraTexture(camera);
    // A failed capture keeps the old picture; the height check also guards the division below.
    if (!snapshot || snapshot->Height() <= 0) return;
    // The picture takes the new texture first, since the move below frees the one it was showing.
    picture->SetTexture(snapshot.get());
    _snapshot = std::move(snapshot);  // frees the snapshot it replaces
    if (Engine::RectTransform* rect = picture->GetRectTransform()) {
        // The height stays and the width follows the snapshot: a 1080 x 1920 capture in a picture
        // 400 high becomes 400 * 1080 / 1920 = 225 wide.
        const float height = rect->Size().y;
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal,
                                        height * float(_snapshot->Width()) / float(_snapshot->Height()));
    }
}

void InstagramPost::UpdateInformation(std::string name, std::string tag, std::string like) {
    SetLabel(_nameText, std::move(name));
    SetLabel(_tagText, std::move(tag));
    SetLabel(_likeText, std::move(like));
}

void InstagramPost::SetPictureAnchorPos(Engine::Vector2 position) {
    if (Engine::RawImage* picture = _rawImage.Get())
        if (Engine::RectTransform* rect = picture->GetRectTransform()) rect->SetAnchoredPosition(position);
}

void InstagramPost::Sipsak() {
    // Returns at once while the flash plays over later frames; a routine that must wait for its
    // end can await SipsakCo instead.
    StartRoutine(SipsakCo());
}

Engine::Routine InstagramPost::SipsakCo() {
    if (!_sipsakImage) co_return;
    co_await Engine::UITweens::Fade(_sipsakImage.Get(), 1, 0.1f);
    // Checked again because the image may have been destroyed while the first fade was awaited.
    if (!_sipsakImage) co_return;
    co_await Engine::UITweens::Fade(_sipsakImage.Get(), 0, 0.5f);
}

}  // namespace Bramble::Helper::UI
