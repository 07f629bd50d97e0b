#pragma once
// VerticalLayoutGroup: a LayoutGroup that stacks its children from the top down (a list of rows).

#include "platform/ui/LayoutGroup.h"

namespace Engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace Engine
