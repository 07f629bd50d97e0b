// Input state per frame: keys, buttons, touches and the pointer, presses spread over frames,
// replays, screen size.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/TestWorld.h"
#include "platform/input/Input.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/system/Screen.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Checks what game code reads through the static Input and Screen queries after each frame. A test
// queues events on the fixture's script, steps the world, and compares held, down and up flags,
// positions or touches with a table that has one row per frame. Script actions mostly take a frame
// of their own, while events given to Add share the frame that the next action ends; the tests on
// presses and releases within one frame are built on that. The last tests cover the order of the
// key list and the pointer callbacks on objects.
class InputStateTest : public ::testing::Test {
protected:
    ~InputStateTest() override { Screen::Reset(); }
    TestWorld w;
    // Members are built in the order they are declared, and each of these needs the one before it:
    // the world, then its input manager, then the script added to that manager.
    InputManager& input = InputManager::Of(w.world());
    ScriptedInput& script = input.AddSource<ScriptedInput>();
};

struct Flags {
    bool held, down, up;
    bool operator==(const Flags&) const = default;
};

// Lets a failed comparison print the three flags by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "{held " << f.held << ", down " << f.down << ", up " << f.up << "}";
}

// Asks all three queries within the same frame, so a table row can be compared in one go. Key does
// the same for keys.
Flags Button(int b) {
    return {Input::GetMouseButton(b), Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b)};
}
Flags Key(KeyCode k) {
    return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
}

// A press held for three frames, frame by frame.
const std::vector<Flags> kThreeFrameTap = {
    {true, true, false},  {true, false, false},  {true, false, false},
    {false, false, true}, {false, false, false},
};

TEST_F(InputStateTest, PointerButtonHeldDownAndUpPerFrame) {
    for (int button = 0; button < 3; ++button) {
        SCOPED_TRACE("button " + std::to_string(button));
        // Three held frames and one for the release; the table's fifth step finds the script empty
        // and checks that the up flag lasts for a single frame.
        script.Tap({10, 20}, 3, button);
        for (size_t f = 0; f < kThreeFrameTap.size(); ++f) {
            w.Step();
            EXPECT_EQ(Button(button), kThreeFrameTap[f]) << "frame " << f;
            // A tap on one button must not show on the other two, which have been released by then
            // or not yet pressed.
            for (int other = 0; other < 3; ++other)
                if (other != button) {
                    EXPECT_FALSE(Input::GetMouseButton(other));
                }
        }
    }
}

TEST_F(InputStateTest, KeysHeldDownAndUpPerFrameAndMouseKeysMirrorButtons) {
    script.KeyTap(KeyCode::Space, 3);
    for (size_t f = 0; f < kThreeFrameTap.size(); ++f) {
        w.Step();
        EXPECT_EQ(Key(KeyCode::Space), kThreeFrameTap[f]) << "frame " << f;
        EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    }
    // A tap on pointer button 1 and no key event at all: Mouse1 has to follow the button by
    // itself.
    script.Tap({5, 5}, 3, 1);
    for (size_t f = 0; f < kThreeFrameTap.size(); ++f) {
        w.Step();
        EXPECT_EQ(Key(KeyCode::Mouse1), kThreeFrameTap[f]) << "frame " << f;
        EXPECT_EQ(Key(KeyCode::Mouse1), Button(1));
    }
}

TEST_F(InputStateTest, KeyRepeatDoesNotPressAgain) {
    // Each call takes its own frame. The second down finds the key already held and the second up
    // finds it already released, so neither sets a flag.
    script.KeyDown(KeyCode::A).KeyDown(KeyCode::A).KeyUp(KeyCode::A).KeyUp(KeyCode::A);
    std::vector<Flags> want = {
        {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (size_t f = 0; f < want.size(); ++f) {
        w.Step();
        EXPECT_EQ(Key(KeyCode::A), want[f]) << "frame " << f;
    }
}

// A press and its release inside one frame: code that polls once a frame still sees it held once.
TEST_F(InputStateTest, PressAndReleaseInOneFrameAreSpreadOverTwoFrames) {
    struct Case {
        const char* name;
        InputEvent press, release;
        std::function<Flags()> read;
    };
    std::vector<Case> cases = {
        {"button", InputEvent::ButtonDown(0, {1, 1}), InputEvent::ButtonUp(0, {1, 1}),
         [] { return Button(0); }},
        {"key", InputEvent::KeyDown(KeyCode::Z), InputEvent::KeyUp(KeyCode::Z),
         [] { return Key(KeyCode::Z); }},
        {"touch", InputEvent::TouchDown(4, {1, 1}), InputEvent::TouchUp(4, {1, 1}),
         [] { return Button(0); }},  // the first touch is pointer button 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three events arrive in the first frame, but only the first press shows there. The
        // release waits for frame 1 and the second press for frame 2, so their order is kept; in
        // frame 3 the button is simply held.
        script.Add(c.press).Add(c.release).Add(c.press).Wait(1);
        std::vector<Flags> want = {
            {true, true, false}, {false, false, true}, {true, true, false}, {true, false, false}};
        for (size_t f = 0; f < want.size(); ++f) {
            w.Step();
            EXPECT_EQ(c.read(), want[f]) << "frame " << f;
        }
        // Leaves nothing held for the next case, since the button and touch cases both read
        // pointer button 0. The first of the two steps shows the release and the second is clear.
        script.Add(c.release).Wait(1);
        w.Step(2);
        EXPECT_EQ(c.read(), (Flags{false, false, false}));
    }
}

TEST_F(InputStateTest, PointerPositionFollowsPressDragAndRelease) {
    // The path is 100 pixels up and 100 across. Spread over four frames that is 50 a frame, so the
    // corner is reached after two and the end after four, with the button still held.
    script.Press({100, 200}).Drag({{100, 300}, {200, 300}}, 4).Release();
    w.Step();
    EXPECT_EQ(Input::MousePosition(), Vector3(100, 200, 0));
    w.Step(2);  // halfway along a path of 200 pixels
    EXPECT_EQ(Input::MousePosition(), Vector3(100, 300, 0));
    w.Step(2);
    EXPECT_EQ(Input::MousePosition(), Vector3(200, 300, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(200, 300, 0));
}

TEST_F(InputStateTest, AnyKeyCoversKeysButtonsAndTouches) {
    w.Step();
    EXPECT_FALSE(Input::AnyKey());
    script.KeyTap(KeyCode::Q).Wait(1).Tap({1, 1}, 1, 2).Wait(1).TouchDown(7, {3, 3}).TouchUp(7);
    // Each press is held for one frame only, so the held and the newly pressed query give the same
    // row. The true entries are the key in frame 0, button 2 in frame 3 and the touch in frame 6.
    std::vector<bool> want = {true, false, false, true, false, false, true, false};
    for (size_t f = 0; f < want.size(); ++f) {
        w.Step();
        EXPECT_EQ(Input::AnyKey(), want[f]) << "frame " << f;
        EXPECT_EQ(Input::AnyKeyDown(), want[f]) << "frame " << f;
    }
}

TEST_F(InputStateTest, OutOfRangeQueriesAndBrokenEventsReadAsNothing) {
    // All the broken events go into one frame: a button outside 0 to 2, no key, a key number
    // outside the list, a negative finger id and a position that is not a number.
    script.Add(InputEvent::ButtonDown(7, {1, 1}))
        .Add(InputEvent::KeyDown(KeyCode::None))
        .Add(InputEvent::KeyDown(KeyCode(9999)))
        .Add(InputEvent::TouchDown(-2, {1, 1}))
        .Add(InputEvent::PointerMove({NAN, 3}))
        .Wait(1);
    w.Step();
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Count_));
    EXPECT_EQ(Input::TouchCount(), 0);
    // Asking for a touch that is not there gives one with finger id -1, so a caller can test for
    // it.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::MousePosition(), Vector3(0, 0, 0));
}

TEST_F(InputStateTest, TouchPhasesDeltasAndThePrimaryTouchAsPointer) {
    // A move in the frame a touch began is no movement since a previous frame.
    script.Add(InputEvent::TouchDown(5, {100, 90})).Add(InputEvent::TouchMove(5, {100, 100})).Wait(1);
    // The delta is measured from where the touch ended the frame before, (100, 100), and not from
    // where it went down, so it is 30 and not 40.
    script.TouchDrag(5, {{100, 130}}, 1).Wait(1);
    // The second finger goes down in the same frame in which the first is lifted, so both are
    // listed in frame 3. In frame 4 finger 8 has moved to index 0 and is itself ending.
    script.Add(InputEvent::TouchDown(8, {400, 400})).TouchUp(5).TouchUp(8);
    struct Want {
        int count;
        TouchPhase phase0;
        Vector2 delta0;
        bool button0;
    };
    std::vector<Want> want = {
        {1, TouchPhase::Began, {0, 0}, true},      {1, TouchPhase::Moved, {0, 30}, true},
        {1, TouchPhase::Stationary, {0, 0}, true}, {2, TouchPhase::Ended, {0, 0}, false},
        {1, TouchPhase::Ended, {0, 0}, false},     {0, TouchPhase::Ended, {0, 0}, false},
    };
    for (size_t f = 0; f < want.size(); ++f) {
        w.Step();
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_EQ(Input::TouchCount(), want[f].count);
        EXPECT_EQ(Input::GetMouseButton(0), want[f].button0);
        // Without a touch there is no phase or delta to compare; the values in the last row are
        // only fillers.
        if (want[f].count == 0) continue;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, want[f].phase0);
        EXPECT_EQ(t.deltaPosition, want[f].delta0);
        if (f >= 1 && f <= 3) {
            EXPECT_EQ(Input::MousePosition(), Vector3(100, 130, 0)) << "the first touch is the pointer";
        }
        if (f == 3) {
            EXPECT_EQ(t.fingerId, 5);
            EXPECT_EQ(Input::GetTouch(1).fingerId, 8);
            EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
            EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "a second finger does not hold the pointer";
        }
    }
    // Finger 8 was at (400, 400), but it was not the first touch, so the pointer stays where
    // finger 5 left it.
    EXPECT_EQ(Input::MousePosition(), Vector3(100, 130, 0));
}

// The mouse pressed in the frame the first touch is lifted: code reading button 0 sees the release,
// then the new press, in that order, whichever of the two comes first in the frame.
TEST_F(InputStateTest, TheFirstTouchHandingButtonZeroToTheMouseShowsBothChanges) {
    struct Case {
        const char* name;
        std::vector<InputEvent> handOver;
        std::vector<Flags> want;  // from the frame of the hand-over
    };
    // The order inside the frame decides the outcome. If the touch lets go first, the button is
    // really released, and the new press has to wait a frame to be seen. If the mouse presses
    // first, something holds the button all the time, so neither a release nor a second press is
    // shown.
    std::vector<Case> cases = {
        {"lifted, then pressed",
         {InputEvent::TouchUp(3, {5, 5}), InputEvent::ButtonDown(0, {6, 6})},
         {{false, false, true}, {true, true, false}, {true, false, false}}},
        {"pressed, then lifted: held throughout",
         {InputEvent::ButtonDown(0, {6, 6}), InputEvent::TouchUp(3, {5, 5})},
         {{true, false, false}, {true, false, false}, {true, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.TouchDown(3, {5, 5});
        for (const InputEvent& e : c.handOver)
            script.Add(e);
        // The first of the three frames also carries the hand-over events added above; the other
        // two let a change that was put off appear.
        script.Wait(3);
        w.Step();
        ASSERT_EQ(Button(0), (Flags{true, true, false}));
        for (size_t f = 0; f < c.want.size(); ++f) {
            w.Step();
            EXPECT_EQ(Button(0), c.want[f]) << "frame " << f;
        }
        // Lets go of the mouse, which holds the button at the end of both cases, so that the next
        // touch starts as a new press.
        script.Release().Wait(1);
        w.Step(2);
        ASSERT_FALSE(Input::GetMouseButton(0));
    }
}

TEST_F(InputStateTest, ScreenSizeDefaultsToPortraitFollowsResizesAndRefusesNonsense) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    input.SetScreenSize(1080, 1920);
    EXPECT_EQ(Screen::Width(), 1080);
    // A size with a zero in it is refused as a whole: the error is logged and the old width stays.
    input.SetScreenSize(0, 100);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_TRUE(w.log().Contains("0 x 100", LogLevel::Error));
    // A resize can also arrive as an event, which takes effect with the frame that delivers it.
    script.Add(InputEvent::Resize(800, 600)).Wait(1);
    w.Step();
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
}

TEST_F(InputStateTest, AReplaySourceIsTheOnlyOneHeard) {
    class Fixed : public InputSource {
    public:
        void Poll(std::vector<InputEvent>& out) override { out.push_back(InputEvent::KeyDown(KeyCode::R)); }
    };
    // The manager takes ownership of the source, which then presses R in each frame it is polled.
    input.SetReplaySource(std::make_unique<Fixed>());
    script.KeyDown(KeyCode::L);
    // Queue is a second way in beside the sources, and it has to be silenced by the replay too.
    input.Queue(InputEvent::KeyDown(KeyCode::Q));
    w.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::L));
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    // The script is still polled and its events are dropped, so it does not keep old actions
    // waiting.
    EXPECT_TRUE(script.Done()) << "the script still moves on";
}

TEST(KeyCodeTest, TheListIsInItsFixedOrderWithUniqueNames) {
    auto all = AllKeyCodes();
    ASSERT_EQ(all.size(), size_t(kKeyCodeCount - 1));
    EXPECT_EQ(all.front(), KeyCode::Backspace);
    EXPECT_EQ(all.back(), KeyCode::Mouse2);
    // is_sorted lets equal neighbours pass; the set of names below is what catches an entry listed
    // twice.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    std::set<std::string_view> names;
    for (KeyCode k : all) {
        std::string_view name = KeyCodeName(k);
        EXPECT_TRUE(names.insert(name).second) << name;
        // A name has to lead back to the same key, or text that stores keys by name could not be
        // read again.
        EXPECT_EQ(KeyCodeFromName(name), k) << name;
    }
    // Printable keys in character order, then the rest.
    EXPECT_LT(KeyCode::Space, KeyCode::Alpha0);
    EXPECT_LT(KeyCode::Alpha9, KeyCode::A);
    EXPECT_LT(KeyCode::Z, KeyCode::UpArrow);
    EXPECT_LT(KeyCode::F12, KeyCode::LeftShift);
    // Names are matched with their exact case. A number outside the list gets the name "None"
    // rather than failing.
    EXPECT_FALSE(KeyCodeFromName("space").has_value());
    EXPECT_EQ(KeyCodeName(KeyCode(5000)), "None");
}

TEST_F(InputStateTest, WalkingTheKeyListFindsTheFirstKeyDownInListOrder) {
    auto firstDown = [] {
        for (KeyCode k : AllKeyCodes())
            if (Input::GetKeyDown(k)) return k;
        return KeyCode::None;
    };
    // Z is sent first, but Alpha3 stands before it in the list, so the walk has to find Alpha3.
    script.Add(InputEvent::KeyDown(KeyCode::Z)).Add(InputEvent::KeyDown(KeyCode::Alpha3)).Wait(1);
    w.Step();
    EXPECT_EQ(firstDown(), KeyCode::Alpha3);
    w.Step();
    // Both keys are still held here; only the down flags of the frame before are gone.
    EXPECT_EQ(firstDown(), KeyCode::None);
    script.Tap({1, 1});
    w.Step();
    // Z and Alpha3 are still held and come earlier in the list, but only the button is newly
    // pressed.
    EXPECT_EQ(firstDown(), KeyCode::Mouse0);
}

// ---- pointer callbacks on colliders ---------------------------------------------------------------

std::vector<std::string> gPointerCalls;

// Writes the object's name with the callback's name into the shared list, so the test can check
// who was called and in which order.
class Clickable : public Component {
public:
    void OnMouseDown() override { gPointerCalls.push_back(Name() + ".down"); }
    void OnMouseUp() override { gPointerCalls.push_back(Name() + ".up"); }
    void OnMouseUpAsButton() override { gPointerCalls.push_back(Name() + ".click"); }
};

TEST_F(InputStateTest, PointerCallbacksGoToTheObjectPressed) {
    // The list is global, so it is emptied before the first callback can write to it.
    gPointerCalls.clear();
    GameObject* left = GameObject::Create("left");
    GameObject* right = GameObject::Create("right");
    left->AddComponent<Clickable>();
    right->AddComponent<Clickable>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Clickable>()->SetEnabled(false);
    // Left half of the screen is "left", the right half "right", a strip at the top "off".
    input.SetPointerPicker([&](Vector3 p) -> GameObject* {
        if (p.y > 900) return off;
        return p.x < 270 ? left : right;
    });

    script.Tap({100, 100});                                    // a click on left
    script.Press({100, 100}).Drag({{400, 100}}, 2).Release();  // pressed on left, let go on right
    script.Tap({400, 950});                                    // on a disabled component
    // Two frames for the tap, one press, two drag and one release frame for the drag, and two for
    // the last tap.
    w.Step(2 + 4 + 2);
    // After the drag the release goes to left, where the press began, even though the pointer is
    // over right by then. There is no click, since press and release were on different objects.
    // The disabled component hears nothing.
    EXPECT_EQ(gPointerCalls,
              (std::vector<std::string>{"left.down", "left.up", "left.click", "left.down", "left.up"}));
}

}  // namespace
