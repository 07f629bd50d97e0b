// SoundToggle: the sound button of the game screen. A tap mutes or unmutes the sound effects; the
// choice is saved (SaveLoadManager's "SFX") and the icon shows it.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

class SoundToggle : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    // The button's action.
    void Toggle();
    bool Muted() const;

    void Start() override;

private:
    void Refresh();

    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::Sprite> _onSprite;
    Engine::Ref<Engine::Sprite> _offSprite;
};
