#pragma once
// CanvasRenderer: marks an object whose graphic is drawn by its canvas. Graphics draw without it
// too; it exists so that UI built in code (and scene files) can say what it is.

#include "platform/scene/Component.h"

namespace Engine {

class CanvasRenderer : public Component {};

}  // namespace Engine
