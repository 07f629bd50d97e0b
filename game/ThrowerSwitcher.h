// ThrowerSwitcher: marks a trigger volume of a level that switches the bead thrower on or off.
#pragma once

#include "platform/scene/Component.h"

class ThrowerSwitcher : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    bool GetActivateValue() const { return _activate; }
    void SetActivateValue(bool activate) { _activate = activate; }

private:
    bool _activate = false;
};
