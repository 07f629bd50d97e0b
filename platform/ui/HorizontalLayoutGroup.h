#pragma once
// HorizontalLayoutGroup: a LayoutGroup that lines its children up from left to right (a row of
// buttons).

#include "platform/ui/LayoutGroup.h"

namespace Engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace Engine
