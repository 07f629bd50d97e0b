// IdleIncomeFormat: gives the SimpleIdleButton on its object the words of its income in the current
// language (the UI table's text for its code, such as "{0}/sec" or "{0}/sn") and follows every change
// of language; the button keeps its own format when the table has no such code. In a scene file:
//
//   {"type": "IdleIncomeFormat", "localizedCode": "INCOME_PER_SECOND"}
#pragma once

#include "helper/idle/SimpleIdleButton.h"
#include "localization/LocalizedComponent.h"
#include "platform/core/Ref.h"

namespace KitGallery {

class IdleIncomeFormat : public LocalizedComponent {
public:
    void Start() override;
    void UpdateContent() override;

private:
    Engine::Ref<SimpleIdleButton> button_;
};

}  // namespace KitGallery
