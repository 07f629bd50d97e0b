// TextPoint: a thin handle on a world-space text label (a floating "+10" over a pick-up).
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper::UI {

class TextPoint : public Engine::Component {
public:
    // "_textComponent".
    void Fields(Engine::Reflector& r) override;

    void SetText(std::string text);
    // Shows or hides the label.
    void SetTextActive(bool active);
    // The editor field, for points built in code.
    void SetLabel(Engine::Text* label) { _textComponent = label; }

private:
    Engine::Ref<Engine::Text> _textComponent;
};

}  // namespace Bramble::Helper::UI
