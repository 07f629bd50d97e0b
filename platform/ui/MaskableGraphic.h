#pragma once
// MaskableGraphic: a graphic that masks can clip; the common base of images, raw images and
// labels, and the type the kit's fades and blinking lights work on.

#include "platform/ui/Graphic.h"

namespace Engine {

class MaskableGraphic : public Graphic {
protected:
    MaskableGraphic() = default;
};

}  // namespace Engine
