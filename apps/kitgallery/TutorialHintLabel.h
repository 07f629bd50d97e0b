// TutorialHintLabel: a localized label for the tutorial table's texts (the hints shown while the
// game pauses), where LocalizedTextComponent reads the UI table: the same set-up and change
// handling, another table.
#pragma once

#include "localization/LocalizedComponent.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace KitGallery {

class TutorialHintLabel : public LocalizedComponent {
public:
    void Start() override;
    void UpdateContent() override;

private:
    Engine::Ref<Engine::Text> label_;
};

}  // namespace KitGallery
