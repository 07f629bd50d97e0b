#pragma once
// ScriptedInput: an input source that plays a script, frame by frame: for tests and the headless
// autoplay.
//
// A script is a timeline that starts at the next frame the world runs. Every step goes into the
// frame at the script's cursor; steps that take time move the cursor on:
//
//   script.Press({270, 480})          // frame 0: pointer to (270, 480), button 0 down
//         .Drag({{270, 600}}, 10)     // frames 1..10: the pointer moves to (270, 600), 10 moves
//         .Release()                  // frame 11: button 0 up where the pointer is
//         .Wait(5)                    // frames 12..16: nothing
//         .Tap({100, 100});           // frame 17 press, frame 18 release
//
// Press, Release, KeyDown, KeyUp, TouchDown, TouchUp and Move take one frame each; Drag takes its
// frame count; Wait takes its count. Touches work the same way with a finger id (TouchDown,
// TouchDrag, TouchUp). Scripting more while the world runs appends after what is still queued.

#include <deque>
#include <vector>

#include "platform/input/InputSource.h"

namespace Engine {

class ScriptedInput final : public InputSource {
public:
    // Pointer (button 0 unless given).
    ScriptedInput& Move(Vector2 position);
    ScriptedInput& Press(Vector2 position, int button = 0);
    ScriptedInput& Release(int button = 0);
    // Moves the pointer along the path (from where it is through each point in turn) over `frames`
    // frames, one move a frame, at an even speed along the path.
    ScriptedInput& Drag(const std::vector<Vector2>& path, int frames);
    // Press, hold for `holdFrames` frames counting the press frame, release.
    ScriptedInput& Tap(Vector2 position, int holdFrames = 1, int button = 0);

    // Keys.
    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    ScriptedInput& KeyTap(KeyCode key, int holdFrames = 1);

    // Touches.
    ScriptedInput& TouchDown(int finger, Vector2 position);
    ScriptedInput& TouchUp(int finger);
    ScriptedInput& TouchDrag(int finger, const std::vector<Vector2>& path, int frames);

    // Frames with no step.
    ScriptedInput& Wait(int frames);
    // Adds a raw event to the frame at the cursor without moving it (several things at once); later
    // steps go on from the position it leaves the pointer or finger at.
    ScriptedInput& Add(const InputEvent& event);

    // Frames still queued (the cursor's distance from the next frame).
    int PendingFrames() const { return cursor_; }
    bool Done() const { return frames_.empty(); }
    Vector2 PointerPosition() const { return pointer_; }

    void Poll(std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent>& FrameAt(int offset);
    Vector2 FingerPosition(int finger) const;
    void SetFingerPosition(int finger, Vector2 p);
    static Vector2 AlongPath(Vector2 from, const std::vector<Vector2>& path, float fraction);

    std::deque<std::vector<InputEvent>> frames_;
    int cursor_ = 0;
    Vector2 pointer_;
    struct FingerAt {
        int id;
        Vector2 position;
    };
    std::vector<FingerAt> fingers_;
};

}  // namespace Engine
