#pragma once
// InputManager: the input service of one world, an engine module added on first use (Of). At the
// start of each frame (BeginFrame) it polls its
// sources, turns the frame's raw events into the frame's state - keys, pointer buttons 0 to 2, the
// pointer position, touches, screen resizes - and then runs the touch-input layer (FingerTracker)
// and the pointer callbacks on colliders. The state stays fixed for the rest of the frame; the Input
// and Fingers facades read it. Resize events set the Screen's size.
//
// Rules that keep short presses visible to code that polls once a frame:
//  - a key, button or finger changes at most once a frame; a release (or a second press) arriving
//    in the frame that already changed it waits for the next frame, so every press is seen held
//    for at least one frame, and the events after it for the same key wait with it;
//  - the first finger to touch a screen while no pointer button is held also drives pointer
//    button 0 and the pointer position (phones have no mouse);
//  - the touch-input layer sees the real touches, or the mouse as finger 0 while button 0 is held
//    and no real touch is present.
//
// Replays: a replay source, once set, is the only one heard. The other sources are still polled
// (so that scripts move on exactly as they did while recording) but their events, and queued ones,
// are dropped.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/engine/EngineModule.h"
#include "platform/input/FingerTracker.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

namespace Engine {

class GameObject;
class World;

class InputManager final : public EngineModule {
public:
    static constexpr int kPointerButtons = 3;

    // The world's input service, added to it on first use.
    static InputManager& Of(World& world);

    InputManager();
    ~InputManager() override;
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // Called by the world at the start of each frame.
    void BeginFrame() override;

    // Sources are polled in the order added; the manager owns them.
    InputSource* AddSource(std::unique_ptr<InputSource> source);
    template <class T, class... A>
    T& AddSource(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        AddSource(std::move(s));
        return ref;
    }
    void RemoveSource(InputSource* source);
    // Delivers an event with the next frame's events (after the sources' events).
    void Queue(const InputEvent& event);
    // Makes `source` the only source heard from now on (see above); null ends the replay.
    void SetReplaySource(std::unique_ptr<InputSource> source);
    bool Replaying() const { return replay_ != nullptr; }
    // Sees the raw events of every frame, as polled and before they are applied (recording).
    using FrameObserver = std::function<void(const std::vector<InputEvent>&)>;
    void SetFrameObserver(FrameObserver observer) { observer_ = std::move(observer); }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // Some key, pointer button or touch is held.
    bool AnyKey() const;
    // Some key, pointer button or touch went down this frame.
    bool AnyKeyDown() const;

    // Buttons 0 (left, or the first touch), 1 (right), 2 (middle); others read as not pressed.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Screen pixels, origin bottom-left, y up; z is 0.
    Vector3 MousePosition() const { return {pointer_.x, pointer_.y, 0.0f}; }

    // Touches held this frame and those lifted this frame, in the order they went down.
    int TouchCount() const { return int(touches_.size()); }
    // Touch i, or an empty one (finger id -1) when out of range.
    Touch GetTouch(int i) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    // The screen (see Screen; headless runs keep its 540 x 960 default).
    int ScreenWidth() const;
    int ScreenHeight() const;
    // Sets the Screen's size; sizes of 0 or less are refused (logged) and change nothing.
    void SetScreenSize(int width, int height);

    FingerTracker& Fingers() { return fingers_; }
    const FingerTracker& Fingers() const { return fingers_; }

    // Finds the object whose collider is under a screen point (the camera and physics provide it).
    // With a picker set, a press of button 0 calls OnMouseDown on the object under the pointer, its
    // release calls OnMouseUp on that same object wherever the pointer then is, and OnMouseUpAsButton
    // too when it is released over the same object.
    using PointerPicker = std::function<GameObject*(Vector3 screenPoint)>;
    void SetPointerPicker(PointerPicker picker) { picker_ = std::move(picker); }

    // BeginFrame calls so far.
    long FrameIndex() const { return frameIndex_; }

private:
    struct TouchState {
        Touch touch;
        bool moved = false;
    };
    struct Item {  // what a deferred event is about
        int kind;
        int id;
        bool operator==(const Item&) const = default;
    };

    void Gather(std::vector<InputEvent>& incoming);
    void Apply(const std::vector<InputEvent>& events);
    bool ApplyOne(const InputEvent& e);  // false: it changes an item already changed this frame
    TouchState* FindTouch(int id);
    void RunFingers();
    void DispatchPointerCallbacks();

    std::vector<std::unique_ptr<InputSource>> sources_;
    std::unique_ptr<InputSource> replay_;
    std::vector<InputEvent> queued_;
    std::vector<InputEvent> deferred_;
    std::vector<InputEvent> incoming_;
    std::vector<InputEvent> work_;
    std::vector<Item> changed_;
    std::vector<Item> waiting_;
    FrameObserver observer_;

    bool keyHeld_[kKeyCodeCount] = {};
    bool keyPrev_[kKeyCodeCount] = {};
    bool mouseHeld_[kPointerButtons] = {};  // the mouse itself, without the touch that may stand in
    bool mousePrev_[kPointerButtons] = {};
    bool buttonHeld_[kPointerButtons] = {};  // what code reads: the mouse or the primary touch
    bool buttonPrev_[kPointerButtons] = {};
    Vector2 pointer_;
    std::vector<TouchState> touchStates_;
    std::vector<Touch> touches_;
    int primaryTouch_ = -1;       // the touch standing in for pointer button 0, or -1
    bool primaryLifted_ = false;  // ... and it was lifted this frame

    FingerTracker fingers_;
    std::vector<FingerTracker::Contact> contacts_;
    PointerPicker picker_;
    Ref<GameObject> pressed_;
    long frameIndex_ = 0;
};

}  // namespace Engine
