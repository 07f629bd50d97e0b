#pragma once
// TutorialHandUI: the animated tutorial hand, a picture on the UI canvas that shows the player a
// gesture (a swipe, a drag, a back-and-forth swipe, a wave-like stroke or a tap), looping until it
// is stopped or replaced. One per scene.
//
// The back-and-forth swipes move on real time, so they play while the game is paused at a time
// scale of 0: one cycle, then the hand waits hidden for a second of game time. Every other gesture
// runs on game time and freezes with it.

#include "helper/LocalSingleton.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Bramble::Helper::UI {

class TutorialHandUI : public LocalSingleton<TutorialHandUI> {
public:
    // "_canvasRect" (the canvas world points are placed on), "_image" (the hand).
    void Fields(Engine::Reflector& r) override;

    void Setup(Engine::RectTransform* canvasRect, Engine::Image* image);

    // Each gesture first stops whatever plays. Speeds are canvas units per second for the moves;
    // for a tap, scale units per second. World points are placed on the canvas once, at the start.
    void ShowSwipe(Engine::Vector2 startAnchorPos, Engine::Vector2 deltaAnchorPos, float speed);
    void ShowDragDrop(Engine::Vector3 worldStart, Engine::Vector3 worldEnd, float speed);
    void ShowHorizontalSwipe(Engine::Vector3 worldPos, float speed);
    void ShowVerticalSwipe(Engine::Vector3 worldPos, float speed);
    void ShowSineDraw(Engine::Vector3 worldPos, float speed);
    void ShowClick(Engine::Vector3 worldPos, float speed);
    // Stops the gesture, hides the hand and puts its scale back to its resting scale.
    void StopTutorial();

    bool IsPaintBucketTutorialActive() const { return _paintBucketTutorialActive; }
    // A gesture routine is running (the hand may be between cycles, hidden).
    bool IsPlaying() const { return _handCo.IsRunning(); }

    // Registers the hand, takes its resting scale and hides it: taken here rather than on the first
    // frame, so that a gesture started or stopped before then never leaves the hand scaled to zero.
    void Awake() override;
    // Deactivated, the object's routines end: the gesture is stopped with them, so that the hand is
    // not left shown half-way through a press. (Only the component disabled, the gesture plays on,
    // as every routine of a disabled component does.)
    void OnDisable() override;

private:
    // Stops the gesture and restores the hand, leaving the paint-bucket flag alone.
    void StopGesture();
    // Starts a gesture routine in the hand slot, after stopping the one before.
    void Play(Engine::Routine gesture);
    // The canvas position of a world point; false without a canvas to place it on.
    bool CanvasPosition(Engine::Vector3 worldPos, Engine::Vector2& out) const;

    // The swipe (a move by `to`) and the drag (a move to `to`): press, move, release.
    Engine::Routine PressMoveReleaseCo(Engine::Vector2 start, Engine::Vector2 to, bool relative, float speed);
    Engine::Routine ClickCo(Engine::Vector2 point, float speed);
    Engine::Routine SineDrawCo(Engine::Vector2 point, float speed);
    // The horizontal (axis 0) and vertical (axis 1) back-and-forth swipes: a lead-in of `lead`,
    // then three swings of `swing` there and back, on real time.
    Engine::Routine BackAndForthCo(Engine::Vector2 point, int axis, float lead, float swing, float speed);

    void Show(Engine::Vector2 anchorPos);
    void Hide();
    Engine::RectTransform* HandRect() const;

    Engine::Ref<Engine::RectTransform> _canvasRect;
    Engine::Ref<Engine::Image> _image;
    Engine::RoutineHandle _handCo;
    Engine::RoutineHandle _paintBucketCo;  // a second slot, stopped with the gesture; unused here
    bool _paintBucketTutorialActive = false;
    Engine::Vector3 _firstScale{1, 1, 1};
};

}  // namespace Bramble::Helper::UI
