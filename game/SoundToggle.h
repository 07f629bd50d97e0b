// SoundToggle: the sound button of the game screen. A tap mutes or unmutes the sound effects; the
// choice is saved (SaveLoadManager's "SFX"), the icon shows it, and a label beside the button says
// it in words for a moment ("Sound off"), in the player's language.
#pragma once

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace Engine

class SoundToggle : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    // The button's action.
    void Toggle();
    bool Muted() const;

    void Start() override;

    // How long the label stays, in seconds of real time.
    static constexpr double kLabelSeconds = 1.5;

private:
    void Refresh();
    Engine::Routine ShowLabel(bool mute);

    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::Sprite> _onSprite;
    Engine::Ref<Engine::Sprite> _offSprite;
    Engine::Ref<Engine::Text> _label;
    Engine::RoutineHandle labelCo_;
};
