// CaptionFitter: keeps a label's text on one line inside its rectangle by lowering its font size
// (never below a floor): button captions whose Turkish text runs longer than the English one.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace KitGallery {

class CaptionFitter : public Engine::Component {
public:
    void Awake() override;
    // After the language switch and the labels' own updates of the frame.
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Text> label_;
    int largest_ = 0;
    std::string fitted_;
};

}  // namespace KitGallery
