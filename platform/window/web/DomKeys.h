#pragma once
// DomKeys: the engine's key code of a browser key, by the key's place on the keyboard (the DOM's
// KeyboardEvent.code: "KeyA", "Digit1", "ArrowUp", "ShiftLeft"); KeyCode::None for keys the engine
// does not report.

#include <string_view>

#include "platform/input/KeyCode.h"

namespace Engine {

class DomKeys {
public:
    static KeyCode FromCode(std::string_view code);
};

}  // namespace Engine
