#pragma once
// UiPressGate: keeps a MouseOnPlane deaf to a press that began on the screen's UI (the on-screen
// stick, a button): that press belongs to the UI, so the pointer it moves is not a stroke on the
// ground behind it. Presses that begin elsewhere reach the plane as before. It must wake before the
// MouseOnPlane it guards (add it first), so that it has decided by the time that one reads the
// pointer in the same frame.

#include "helper/world/MouseOnPlane.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Playgrounds {

class UiPressGate : public Engine::Component {
public:
    void Setup(Bramble::Helper::MouseOnPlane* source) { source_ = source; }
    bool Blocking() const { return blocking_; }

    void Update() override;

private:
    Engine::Ref<Bramble::Helper::MouseOnPlane> source_;
    bool pressOnUi_ = false;
    bool blocking_ = false;
};

}  // namespace Playgrounds
