/*
 * Plays looping hand gestures on a canvas, one at a time. Each public gesture method stops the
 * current one, converts world points to canvas positions where needed, and hands a routine to
 * Play. The routine repeats a cycle of placing the hand, tweening its position or scale, hiding it
 * and pausing. StopGesture can cut in at any point of that cycle, so it also ends the tweens and
 * restores the resting scale taken in Awake or Setup.
 */
#include "helper/ui/TutorialHandUI.h"

#include "helper/GameUtility.h"
#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

namespace Bramble::Helper::UI {

namespace {

// A press shrinks the hand to this share of its scale; a release grows it back.
constexpr float kPressScale = 0.8f;
constexpr float kPressSeconds = 0.3f;

// The sine stroke: up (or down) by kSineRise while moving right by kSineRun, twice.
constexpr float kSineRise = 150.0f;
constexpr float kSineRun = 120.0f;

// The target is a share of the current scale, so each Press needs one finished Release after it: 1
// goes to 0.8, and 0.8 / 0.8 gives 1 again. Two presses in a row would shrink the hand to 0.64.
Engine::Tween Press(Engine::Transform* t, float timeOrSpeed) {
    return Engine::Tweens::Scale(t, t->LocalScale() * kPressScale, timeOrSpeed);
}

Engine::Tween Release(Engine::Transform* t, float timeOrSpeed) {
    return Engine::Tweens::Scale(t, t->LocalScale() / kPressScale, timeOrSpeed);
}

// A move of the hand along one axis by `by` canvas units at `speed` units per second.
Engine::Tween MoveBy(Engine::RectTransform* r, int axis, float by, float speed) {
    Engine::Tween move =
        axis == 0 ? Engine::UITweens::AnchorPosX(r, by, speed) : Engine::UITweens::AnchorPosY(r, by, speed);
    // Relative makes `by` an offset from where the hand stands, and speed-based turns the duration
    // argument into a rate: 150 units at 300 per second take 0.5 s.
    return move.SetRelative().SetSpeedBased();
}

}  // namespace

void TutorialHandUI::Fields(Engine::Reflector& r) {
    r.Field("_canvasRect", _canvasRect);
    r.Field("_image", _image);
}

// Does for an image assigned from code what Awake does for one already in the field. Call it while
// no gesture plays: the scale read here becomes the resting scale, and a half-pressed hand would
// pass on its smaller one.
void TutorialHandUI::Setup(Engine::RectTransform* canvasRect, Engine::Image* image) {
    _canvasRect = canvasRect;
    _image = image;
    if (image) {
        _firstScale = image->GetTransform()->LocalScale();
        image->SetEnabled(false);
    }
}

void TutorialHandUI::Awake() {
    RegisterInstance();
    if (Engine::Image* image = _image.Get()) {
        _firstScale = image->GetTransform()->LocalScale();
        image->SetEnabled(false);
    }
}

void TutorialHandUI::OnDisable() {
    if (!GetGameObject()->ActiveInHierarchy()) StopGesture();
}

Engine::RectTransform* TutorialHandUI::HandRect() const {
    Engine::Image* image = _image.Get();
    return image ? image->GetRectTransform() : nullptr;
}

bool TutorialHandUI::CanvasPosition(Engine::Vector3 worldPos, Engine::Vector2& out) const {
    const Engine::RectTransform* canvas = _canvasRect.Get();
    if (!canvas) return false;
    out = GameUtility::GetCanvasPositionFromWorldPosition(worldPos, canvas);
    return true;
}

// Safe to call with nothing playing. The order matters: the routine stops first so that it starts
// no further tween, then the tweens are killed, and the scale is written last because a live press
// or release would overwrite it.
void TutorialHandUI::StopGesture() {
    if (_handCo.IsRunning()) StopRoutine(_handCo);
    if (_paintBucketCo.IsRunning()) StopRoutine(_paintBucketCo);
    _handCo = {};
    Engine::Image* image = _image.Get();
    if (!image) return;
    // Killed where they stand, not completed: a completed press would leave the hand at 0.8.
    if (Engine::RectTransform* rect = image->GetRectTransform()) Engine::UITweens::Kill(rect);
    Engine::Tweens::Kill(image);
    image->SetEnabled(false);
    image->GetTransform()->SetLocalScale(_firstScale);
}

void TutorialHandUI::StopTutorial() {
    StopGesture();
    _paintBucketTutorialActive = false;
}

// Does not stop an earlier routine itself. Callers run StopGesture first; otherwise the older
// routine would lose its handle here and go on moving the hand beside the new one.
void TutorialHandUI::Play(Engine::Routine gesture) {
    _handCo = StartRoutine(std::move(gesture));
}

void TutorialHandUI::ShowSwipe(Engine::Vector2 startAnchorPos, Engine::Vector2 deltaAnchorPos, float speed) {
    StopGesture();
    if (!HandRect()) return;
    Play(PressMoveReleaseCo(startAnchorPos, deltaAnchorPos, true, speed));
}

void TutorialHandUI::ShowDragDrop(Engine::Vector3 worldStart, Engine::Vector3 worldEnd, float speed) {
    StopGesture();
    Engine::Vector2 start, end;
    // The old gesture has already been stopped, so a request that fails here leaves the hand
    // hidden.
    if (!HandRect() || !CanvasPosition(worldStart, start) || !CanvasPosition(worldEnd, end)) return;
    Play(PressMoveReleaseCo(start, end, false, speed));
}

void TutorialHandUI::ShowHorizontalSwipe(Engine::Vector3 worldPos, float speed) {
    StopGesture();
    Engine::Vector2 p;
    if (!HandRect() || !CanvasPosition(worldPos, p)) return;
    // The lead-in goes 100 left of the point and each swing covers 200, so the hand sweeps from
    // 100 left to 100 right of it.
    Play(BackAndForthCo(p, 0, -100.0f, 200.0f, speed));
}

void TutorialHandUI::ShowVerticalSwipe(Engine::Vector3 worldPos, float speed) {
    StopGesture();
    Engine::Vector2 p;
    if (!HandRect() || !CanvasPosition(worldPos, p)) return;
    // The same pattern on y: 200 to one side of the point, then swings of 400 centred on it.
    Play(BackAndForthCo(p, 1, -200.0f, 400.0f, speed));
}

void TutorialHandUI::ShowSineDraw(Engine::Vector3 worldPos, float speed) {
    StopGesture();
    Engine::Vector2 p;
    if (!HandRect() || !CanvasPosition(worldPos, p)) return;
    Play(SineDrawCo(p, speed));
}

void TutorialHandUI::ShowClick(Engine::Vector3 worldPos, float speed) {
    StopGesture();
    Engine::Vector2 p;
    if (!HandRect() || !CanvasPosition(worldPos, p)) return;
    Play(ClickCo(p, speed));
}

void TutorialHandUI::Show(Engine::Vector2 anchorPos) {
    if (Engine::RectTransform* rect = HandRect()) rect->SetAnchoredPosition(anchorPos);
    if (Engine::Image* image = _image.Get()) image->SetEnabled(true);
}

void TutorialHandUI::Hide() {
    if (Engine::Image* image = _image.Get()) image->SetEnabled(false);
}

// Each routine re-reads the hand every cycle: once it is destroyed the gesture ends quietly.

Engine::Routine TutorialHandUI::PressMoveReleaseCo(Engine::Vector2 start, Engine::Vector2 to, bool relative,
                                                   float speed) {
    while (Engine::RectTransform* rect = HandRect()) {
        Engine::Transform* t = rect->GetTransform();
        // Placing the hand at the start again in each cycle keeps relative moves from adding up
        // across cycles.
        Show(start);
        co_await Engine::WaitForSeconds(0.2);
        co_await Press(t, kPressSeconds);
        // From (100, 50) with `to` at (300, 0), a swipe ends at (400, 50) and a drag at (300, 0).
        co_await Engine::UITweens::AnchorPos(rect, to, speed).SetRelative(relative).SetSpeedBased();
        co_await Release(t, kPressSeconds);
        Hide();
        co_await Engine::WaitForSeconds(1.0);
    }
}

Engine::Routine TutorialHandUI::ClickCo(Engine::Vector2 point, float speed) {
    while (Engine::RectTransform* rect = HandRect()) {
        Engine::Transform* t = rect->GetTransform();
        Show(point);
        co_await Engine::WaitForSeconds(0.1);
        // Here the caller's speed sets the pace of the scaling, unlike the fixed press time of the
        // swipes.
        co_await Press(t, speed).SetSpeedBased();
        co_await Release(t, speed).SetSpeedBased();
        Hide();
        co_await Engine::WaitForSeconds(1.0);
    }
}

Engine::Routine TutorialHandUI::SineDrawCo(Engine::Vector2 point, float speed) {
    while (Engine::RectTransform* rect = HandRect()) {
        Show(point);
        co_await Engine::WaitForSeconds(0.1);
        // The rise and the run start together; only the shorter run is waited for, so the fall
        // starts while the rise is still going and the two bend into one wave.
        MoveBy(rect, 1, kSineRise, speed).SetEase(Engine::Ease::OutSine);
        // At speed 300 this run takes 0.4 s and the rise 0.5 s, so rise and fall overlap for 0.1
        // s.
        co_await MoveBy(rect, 0, kSineRun, speed);
        MoveBy(rect, 1, -kSineRise, speed).SetEase(Engine::Ease::InSine);
        co_await MoveBy(rect, 0, kSineRun, speed);
        // Gives the fall time to finish after the last run: at speed 300 it has just 0.1 s left.
        co_await Engine::WaitForSeconds(0.1);
        Hide();
        co_await Engine::WaitForSeconds(1.0);
    }
}

Engine::Routine TutorialHandUI::BackAndForthCo(Engine::Vector2 point, int axis, float lead, float swing,
                                               float speed) {
    while (Engine::RectTransform* rect = HandRect()) {
        Show(point);
        // The lead-in runs once per cycle. With a lead of 100 and swings of 200 the hand travels
        // 100 + 6 x 200 = 1300 units, which is 2 s at speed 650.
        co_await MoveBy(rect, axis, lead, speed).SetUnscaled();
        for (int i = 0; i < 3; ++i) {
            co_await MoveBy(rect, axis, swing, speed).SetUnscaled();
            co_await MoveBy(rect, axis, -swing, speed).SetUnscaled();
        }
        // Real time like the moves; a game-time wait would leave the hand visible for as long as
        // the game is paused.
        co_await Engine::WaitForSecondsRealtime(0.2);
        Hide();
        // Game time: while the game stays paused the hand waits here, hidden.
        co_await Engine::WaitForSeconds(1.0);
    }
}

}  // namespace Bramble::Helper::UI
