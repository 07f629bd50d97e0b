// RatioBarVertical: a vertical fill bar with a percentage label that reads "%45" for a fill of
// 0.457 (the percent sign first, the fill truncated to whole percent).
#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper::UI {

class RatioBarVertical : public Engine::Component {
public:
    // "_percentText".
    void Fields(Engine::Reflector& r) override;

    // Takes the filled image on its own object. Owners may call it before the first frame; the bar
    // takes the image itself when they do not.
    void Init();
    void SetRatio(float ratio);
    void SetColor(Engine::Color color);
    // The editor field, for bars built in code.
    void SetPercentText(Engine::Text* label) { _percentText = label; }

    void Update() override;

private:
    Engine::Image* Bar();

    Engine::Ref<Engine::Text> _percentText;
    Engine::Ref<Engine::Image> _image;
};

}  // namespace Bramble::Helper::UI
