// BarUI: a fill bar (a filled image) coloured by a gradient over its fill, set at once or filled at a
// speed, optionally hidden with its background while empty, and optionally hung over a world object
// (a health bar over a character).
//
// Following a world object: under a screen-space canvas the bar goes to the object's point on the
// screen as the main camera sees it, every frame; under a world-space canvas it goes to the object.
#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Bramble::Helper::UI {

class BarUI : public Engine::Component {
public:
    // "_barImage", "_gradient", "_hideWhileEmpty".
    void Fields(Engine::Reflector& r) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The editor fields, for bars built in code (inside a World::ConstructionScope, as loaders do,
    // so that the bar wakes with them).
    void SetBarImage(Engine::Image* image) { _barImage = image; }
    void SetGradient(Engine::Gradient gradient) { _gradient = std::move(gradient); }
    void SetHideWhileEmpty(bool hide) { _hideWhileEmpty = hide; }

    // Fills (or empties) the bar to ratio at `speed` fill units per second, colouring it from the
    // gradient at every step. With _hideWhileEmpty it shows as soon as it holds anything and hides
    // when it reaches empty.
    void SetRatio(float ratio, float speed);
    // Sets the fill at once, coloured from the gradient; with _hideWhileEmpty an empty bar hides.
    void SetRatio(float ratio);
    float GetRatio() const;

    // Follows the transform (nullptr: stops following).
    void SetTarget(Engine::Transform* target) { _target = target; }
    // Places the bar over a world point once.
    void SetPosition(Engine::Vector3 worldPoint);

    // Alpha 0 for the bar and the image on its own object (the background) when empty, else 1.
    void CheckForEmpty();

private:
    void Colour();

    Engine::Ref<Engine::Image> _barImage;
    Engine::Gradient _gradient;
    bool _hideWhileEmpty = false;
    Engine::Tween barTween;
    Engine::Ref<Engine::Transform> _target;
};

}  // namespace Bramble::Helper::UI
