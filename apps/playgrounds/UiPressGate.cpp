#include "apps/playgrounds/UiPressGate.h"

#include "platform/input/Input.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Playgrounds {

void UiPressGate::Update() {
    Bramble::Helper::MouseOnPlane* source = source_.Get();
    if (!source) return;
    if (Engine::Input::GetMouseButtonDown(0)) {
        const Engine::Vector3 at = Engine::Input::MousePosition();
        pressOnUi_ = !Engine::GraphicRaycaster::RaycastAll({at.x, at.y}).empty();
    }
    // The press is the UI's until the frame it is released in, that one included.
    const bool pressed = Engine::Input::GetMouseButton(0) || Engine::Input::GetMouseButtonUp(0);
    if (!pressed) pressOnUi_ = false;
    const bool blocking = pressOnUi_ && pressed;
    if (blocking != blocking_) source->SetActive(!blocking);
    blocking_ = blocking;
}

}  // namespace Playgrounds
