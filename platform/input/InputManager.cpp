/*
 * Turns raw input events into a state that stays fixed for the frame. BeginFrame gathers events
 * from the sources, the queue or a replay, applies them, then publishes touches and buttons,
 * updates the finger layer and calls the pointer hooks. A key, button or finger changes at most
 * once per frame; a further change waits in deferred_ and goes first next frame, so quick taps are
 * not lost. The first touch can also drive button 0, which is why physical buttons (mouseHeld_)
 * and reported ones (buttonHeld_) are kept apart.
 */
#include "platform/input/InputManager.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/HookGuard.h"
#include "platform/system/Screen.h"

namespace Engine {

namespace {

// The kind keeps equal numbers apart when changes are tracked: button 1 and finger 1 are different
// items.
enum ItemKind { kKey = 0, kButton = 1, kTouch = 2 };

// Guards the indexing of the key arrays, so a code out of range reads as not held.
bool ValidKey(KeyCode k) {
    return k != KeyCode::None && int(k) > 0 && int(k) < kKeyCodeCount;
}

// Calls the hook on every active and enabled component of the object that overrides it. The list
// is taken first: a callback may add or destroy components.
template <class F>
void CallPointerHook(GameObject* o, uint32_t hook, const char* name, F&& call) {
    // References instead of plain pointers, so a component destroyed by an earlier callback is
    // skipped; the enabled state is tested just before each call for the same reason.
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->Components())
        if (c->HasHook(hook)) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets)
        if (Component* c = r.Get())
            if (c->IsActiveAndEnabled()) HookGuard::Call(c, name, [&] { call(c); });
}

}  // namespace

// Creates the manager on first use, so callers need not set one up.
InputManager& InputManager::Of(World& world) {
    if (auto* m = world.GetModule<InputManager>()) return *m;
    return *static_cast<InputManager*>(world.AddModule(std::make_unique<InputManager>()));
}

InputManager::InputManager() = default;
InputManager::~InputManager() = default;

// The manager owns the source; the returned pointer serves as the handle for RemoveSource. A null
// source is ignored.
InputSource* InputManager::AddSource(std::unique_ptr<InputSource> source) {
    if (!source) return nullptr;
    sources_.push_back(std::move(source));
    return sources_.back().get();
}

// Destroys the source, so the caller's pointer is dead afterwards. A pointer that is not in the
// list changes nothing.
void InputManager::RemoveSource(InputSource* source) {
    std::erase_if(sources_, [source](const auto& s) { return s.get() == source; });
}

// Heard at the next BeginFrame, after the events polled from the sources, or discarded there if a
// replay is running.
void InputManager::Queue(const InputEvent& event) {
    queued_.push_back(event);
}

// A null source ends the replay and lets live input be heard again.
void InputManager::SetReplaySource(std::unique_ptr<InputSource> source) {
    replay_ = std::move(source);
}

int InputManager::ScreenWidth() const {
    return Screen::Width();
}

int InputManager::ScreenHeight() const {
    return Screen::Height();
}

void InputManager::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen: a size of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels was refused; the screen stays " + std::to_string(Screen::Width()) + " x " +
                   std::to_string(Screen::Height()));
        return;
    }
    Screen::SetSize(width, height);
}

// ---- the frame ------------------------------------------------------------------------------------

void InputManager::BeginFrame() {
    ++frameIndex_;
    Gather(incoming_);
    // The observer gets only the events that arrived this frame; deferred ones were already passed
    // to it in the frame they came.
    if (observer_) observer_(incoming_);

    // What waited from the last frame goes first, then this frame's events in the order they came.
    work_.clear();
    // The swap leaves deferred_ empty, so Apply can add to it while it walks work_.
    work_.swap(deferred_);
    work_.insert(work_.end(), incoming_.begin(), incoming_.end());

    // The previous state must be saved before Apply changes anything: the down and up queries
    // compare the two.
    std::copy(std::begin(keyHeld_), std::end(keyHeld_), keyPrev_);
    std::copy(std::begin(mouseHeld_), std::end(mouseHeld_), mousePrev_);
    std::copy(std::begin(buttonHeld_), std::end(buttonHeld_), buttonPrev_);
    // A lifted touch stays visible for exactly one frame. Dropping it before Apply frees its
    // finger id for a new touch.
    std::erase_if(touchStates_, [](const TouchState& t) { return t.touch.phase == TouchPhase::Ended; });
    for (TouchState& t : touchStates_) {
        t.touch.deltaPosition = {};
        // Began lasts one frame too. Each surviving touch starts as Stationary, and Apply marks
        // what happens to it.
        t.touch.phase = TouchPhase::Stationary;
        t.moved = false;
    }

    primaryLifted_ = false;
    Apply(work_);

    for (int b = 0; b < kPointerButtons; ++b)
        buttonHeld_[b] = mouseHeld_[b];
    if (primaryTouch_ >= 0) buttonHeld_[0] = true;

    touches_.clear();
    for (TouchState& t : touchStates_) {
        // Only a Stationary touch becomes Moved, so Began and Ended are not overwritten by a move
        // in the same frame.
        if (t.touch.phase == TouchPhase::Stationary && t.moved) t.touch.phase = TouchPhase::Moved;
        touches_.push_back(t.touch);
    }

    // Both steps read the finished touches and buttons, so they must come after the state is
    // published.
    RunFingers();
    DispatchPointerCallbacks();
}

void InputManager::Gather(std::vector<InputEvent>& incoming) {
    incoming.clear();
    if (replay_) {
        // The live sources still advance, so that a script runs in step with the recording, but what
        // they say is not heard.
        std::vector<InputEvent> dropped;
        for (auto& s : sources_)
            s->Poll(dropped);
        // Queued events count as live input and are dropped too; otherwise they would pile up and
        // burst out when the replay ends.
        queued_.clear();
        replay_->Poll(incoming);
        return;
    }
    for (auto& s : sources_)
        s->Poll(incoming);
    incoming.insert(incoming.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

// Applies events in order and puts off those that would change an item twice. Down, up, down of
// one key in a single frame takes three frames: the first press now, the release next frame, the
// second press in the one after.
void InputManager::Apply(const std::vector<InputEvent>& events) {
    changed_.clear();
    waiting_.clear();
    for (const InputEvent& e : events) {
        // Kind -1 marks events about no item, pointer moves and resizes; these are never put off.
        Item item{-1, 0};
        switch (e.type) {
            case InputEventType::KeyDown:
            case InputEventType::KeyUp:
                item = {kKey, int(e.key)};
                break;
            case InputEventType::ButtonDown:
            case InputEventType::ButtonUp:
                item = {kButton, e.index};
                break;
            case InputEventType::TouchDown:
            case InputEventType::TouchMove:
            case InputEventType::TouchUp:
                item = {kTouch, e.index};
                break;
            default:
                break;
        }
        // Once one event about a key or finger waits, the later ones about it wait too, in order.
        if (item.kind >= 0 && std::find(waiting_.begin(), waiting_.end(), item) != waiting_.end()) {
            deferred_.push_back(e);
            continue;
        }
        if (!ApplyOne(e)) {
            waiting_.push_back(item);
            deferred_.push_back(e);
        }
    }
}

// Also finds a touch that ended this frame, so callers check the phase.
InputManager::TouchState* InputManager::FindTouch(int id) {
    for (TouchState& t : touchStates_)
        if (t.touch.fingerId == id) return &t;
    return nullptr;
}

// Returns false only when the event must wait for the next frame. True means it is done with,
// whether it took effect or was ignored as malformed or redundant.
bool InputManager::ApplyOne(const InputEvent& e) {
    if (!IsWellFormed(e)) return true;
    auto changedAlready = [this](Item item) {
        return std::find(changed_.begin(), changed_.end(), item) != changed_.end();
    };
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            bool down = e.type == InputEventType::KeyDown;
            bool& held = keyHeld_[int(e.key)];
            if (held == down) return true;  // key repeat, or a release never pressed
            Item item{kKey, int(e.key)};
            // A second change in one frame would cancel the first in the held/previous comparison,
            // and neither would be seen.
            if (changedAlready(item)) return false;
            held = down;
            changed_.push_back(item);
            return true;
        }
        case InputEventType::ButtonDown:
        case InputEventType::ButtonUp: {
            bool down = e.type == InputEventType::ButtonDown;
            bool& held = mouseHeld_[e.index];
            if (held == down) {
                // A redundant press or release still tells where the pointer is.
                pointer_ = e.position;
                return true;
            }
            Item item{kButton, e.index};
            if (changedAlready(item)) return false;
            // Button 0 pressed in the frame the touch standing in for it was lifted would hide both
            // the release and the press: the press waits a frame.
            if (e.index == 0 && down && primaryLifted_) return false;
            held = down;
            pointer_ = e.position;
            changed_.push_back(item);
            return true;
        }
        case InputEventType::PointerMove:
            pointer_ = e.position;
            return true;
        case InputEventType::TouchDown: {
            TouchState* t = FindTouch(e.index);
            if (t && t->touch.phase != TouchPhase::Ended) return true;  // already down
            Item item{kTouch, e.index};
            if (t || changedAlready(item)) return false;  // lifted this very frame: next frame
            TouchState s;
            s.touch.fingerId = e.index;
            s.touch.position = e.position;
            s.touch.phase = TouchPhase::Began;
            touchStates_.push_back(s);
            changed_.push_back(item);
            // The first finger on an otherwise untouched screen stands in for the mouse. Not in the
            // frame button 0 was released, which would hide both the release and the new press.
            bool othersDown =
                std::any_of(touchStates_.begin(), touchStates_.end() - 1,
                            [](const TouchState& o) { return o.touch.phase != TouchPhase::Ended; });
            if (primaryTouch_ < 0 && !mouseHeld_[0] && !othersDown && !changedAlready({kButton, 0}) &&
                !primaryLifted_) {
                primaryTouch_ = e.index;
                pointer_ = e.position;
            }
            return true;
        }
        case InputEventType::TouchMove: {
            TouchState* t = FindTouch(e.index);
            if (!t || t->touch.phase == TouchPhase::Ended) return true;
            // A touch's first frame has no previous one to measure from: its delta stays zero.
            if (t->touch.phase != TouchPhase::Began) {
                t->touch.deltaPosition += e.position - t->touch.position;
                t->moved = true;
            }
            t->touch.position = e.position;
            if (primaryTouch_ == e.index) pointer_ = e.position;
            return true;
        }
        case InputEventType::TouchUp: {
            TouchState* t = FindTouch(e.index);
            if (!t || t->touch.phase == TouchPhase::Ended) return true;
            Item item{kTouch, e.index};
            if (changedAlready(item)) return false;  // went down this frame: held for one frame first
            // The release may be at a new position; this last stretch is added to the frame's
            // delta.
            t->touch.deltaPosition += e.position - t->touch.position;
            t->touch.position = e.position;
            t->touch.phase = TouchPhase::Ended;
            changed_.push_back(item);
            if (primaryTouch_ == e.index) {
                primaryTouch_ = -1;
                // Remembered until the next frame, so that neither a mouse press nor another touch
                // takes over button 0 before its release has been seen.
                primaryLifted_ = true;
                pointer_ = e.position;
            }
            return true;
        }
        case InputEventType::Resize:
            SetScreenSize(e.width, e.height);
            return true;
    }
    return true;
}

void InputManager::RunFingers() {
    contacts_.clear();
    for (const Touch& t : touches_)
        contacts_.push_back({t.fingerId, false, t.position, t.phase == TouchPhase::Ended});
    // The previous state keeps the mouse in the contacts for its release frame, where it is passed
    // on as lifted.
    if (contacts_.empty() && (mouseHeld_[0] || mousePrev_[0]))
        contacts_.push_back({0, true, pointer_, !mouseHeld_[0]});
    World* w = World::CurrentOrNull();
    // Without a current world no time passes, and the fingers do not age.
    float dt = w ? w->TimeData().unscaledDeltaTime : 0.0f;
    fingers_.Update(contacts_, Screen::Height(), dt);
}

void InputManager::DispatchPointerCallbacks() {
    // Without a picker nothing can be hit, so no pointer hooks are called.
    if (!picker_) return;
    if (GetMouseButtonDown(0)) {
        GameObject* hit = picker_(MousePosition());
        // Stored before the hooks run, and stored even when null, so a press on empty space
        // forgets the last object.
        pressed_ = hit;
        if (hit)
            CallPointerHook(hit, Hook::OnMouseDown, "OnMouseDown", [](Component* c) { c->OnMouseDown(); });
    } else if (GetMouseButtonUp(0)) {
        // A local reference outlives the reset of pressed_ and shows whether OnMouseUp destroyed
        // the object.
        Ref<GameObject> pressed = pressed_;
        pressed_ = nullptr;
        GameObject* o = pressed.Get();
        if (!o) return;
        CallPointerHook(o, Hook::OnMouseUp, "OnMouseUp", [](Component* c) { c->OnMouseUp(); });
        if (!pressed) return;
        // The release counts as a click only when the pointer is still over the pressed object, so
        // the pick is made again after OnMouseUp has run.
        GameObject* hit = picker_(MousePosition());
        if (hit && Ref<GameObject>(hit) == pressed)
            CallPointerHook(hit, Hook::OnMouseUpAsButton, "OnMouseUpAsButton",
                            [](Component* c) { c->OnMouseUpAsButton(); });
    }
}

// ---- reading the state ----------------------------------------------------------------------------

bool InputManager::GetKey(KeyCode key) const {
    // Pointer keys are read as buttons: the code after Mouse0 becomes button 1. A touch standing
    // in for button 0 therefore answers here as well.
    if (IsPointerKey(key)) return GetMouseButton(int(key) - int(KeyCode::Mouse0));
    return ValidKey(key) && keyHeld_[int(key)];
}

bool InputManager::GetKeyDown(KeyCode key) const {
    if (IsPointerKey(key)) return GetMouseButtonDown(int(key) - int(KeyCode::Mouse0));
    return ValidKey(key) && keyHeld_[int(key)] && !keyPrev_[int(key)];
}

bool InputManager::GetKeyUp(KeyCode key) const {
    if (IsPointerKey(key)) return GetMouseButtonUp(int(key) - int(KeyCode::Mouse0));
    return ValidKey(key) && !keyHeld_[int(key)] && keyPrev_[int(key)];
}

bool InputManager::AnyKey() const {
    // Index 0 is skipped because no event can set it.
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (keyHeld_[k]) return true;
    for (int b = 0; b < kPointerButtons; ++b)
        if (buttonHeld_[b]) return true;
    // Catches touches that do not drive button 0, such as one that began while the mouse was held.
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended) return true;
    return false;
}

bool InputManager::AnyKeyDown() const {
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (keyHeld_[k] && !keyPrev_[k]) return true;
    for (int b = 0; b < kPointerButtons; ++b)
        if (buttonHeld_[b] && !buttonPrev_[b]) return true;
    // A second finger counts as a new press even though button 0 was already held.
    for (const Touch& t : touches_)
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

bool InputManager::GetMouseButton(int button) const {
    return button >= 0 && button < kPointerButtons && buttonHeld_[button];
}

bool InputManager::GetMouseButtonDown(int button) const {
    // True for one frame only: in the next, buttonPrev_ holds the press too.
    return button >= 0 && button < kPointerButtons && buttonHeld_[button] && !buttonPrev_[button];
}

bool InputManager::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kPointerButtons && !buttonHeld_[button] && buttonPrev_[button];
}

Touch InputManager::GetTouch(int i) const {
    // An index out of range gives a default touch, so a loop with a stale count reads no foreign
    // memory.
    if (i < 0 || i >= int(touches_.size())) return {};
    return touches_[size_t(i)];
}

}  // namespace Engine
