// GradientRawImage: a background of two colours blended top to bottom, shown by the raw image on its
// own object through a 1 x 2 texture that bilinear filtering stretches into a vertical gradient:
// the lowest quarter shows the bottom colour, the highest quarter the top colour, the half between
// blends linearly. The texture is made when the component is created (from its editor colours) and
// again on SetColors or UpdateImage; each new one frees the one it replaces.
#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"
#include "platform/ui/RawImage.h"

namespace Bramble::Helper::UI {

class GradientRawImage : public Engine::Component {
public:
    // "_topColor", "_bottomColor".
    void Fields(Engine::Reflector& r) override;
    // Shows the editor colours at once.
    void Awake() override;

    // Stores both colours and shows them.
    void SetColors(Engine::Color top, Engine::Color bottom);
    // Makes the gradient texture from the stored colours and shows it in the raw image on this
    // object (nothing is shown without one).
    void UpdateImage();
    Engine::Color GetTopColor() const { return _topColor; }
    Engine::Color GetBottomColor() const { return _bottomColor; }

    // The current gradient texture, owned by this component; nullptr before the first one.
    Engine::Texture2D* BackgroundTexture() const { return backgroundTexture.get(); }

private:
    Engine::Color _topColor = Engine::Color::white();
    Engine::Color _bottomColor = Engine::Color::black();
    std::unique_ptr<Engine::Texture2D> backgroundTexture;
    Engine::Ref<Engine::RawImage> _image;
};

}  // namespace Bramble::Helper::UI
