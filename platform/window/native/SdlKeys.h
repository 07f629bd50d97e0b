#pragma once
// The engine's key code of an SDL key code (KeyCode::None for keys the engine does not report).

#include "platform/input/KeyCode.h"

namespace Engine {

KeyCode KeyCodeFromSdl(int sdlKeyCode);

}  // namespace Engine
