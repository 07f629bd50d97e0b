#pragma once
// Input: the current world's key, pointer and touch state for this frame (see InputManager for how
// a frame's events become its state). Everything here is fixed for the frame once it has begun.

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

namespace Engine {

class InputManager;

class Input {
public:
    static InputManager& Manager();

    // Held now / went down this frame / went up this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Some key, pointer button or touch is held / went down this frame.
    static bool AnyKey();
    static bool AnyKeyDown();

    // Pointer buttons 0 (left, or the first touch), 1 (right) and 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left, y up; z is 0.
    static Vector3 MousePosition();

    static int TouchCount();
    // Touch i of this frame, or an empty one (finger id -1) when out of range.
    static Touch GetTouch(int index);
};

}  // namespace Engine
