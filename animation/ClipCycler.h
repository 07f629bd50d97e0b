#pragma once
// ClipCycler: plays a character's clips one after another through its animator, each for a while,
// and shows the name of the one playing on a label: the characters page uses it to show every clip.

#include <string>
#include <vector>

#include "animation/SimpleClipAnimator.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper {

class ClipCycler : public Engine::Component {
public:
    // Editor-set fields: "_animator", "_names" (clip names in order), "_seconds" (how long each
    // plays; a non-looping clip also gets a second after it ends), "_label".
    void Fields(Engine::Reflector& r) override;

    void SetAnimator(TPS::SimpleClipAnimator* animator) { _animator = animator; }
    void SetNames(std::vector<std::string> names) { _names = std::move(names); }
    void SetSeconds(float seconds) { _seconds = seconds; }
    void SetLabel(Engine::Text* label) { _label = label; }
    const std::string& Playing() const;

    // Raised with the clip's name each time the next clip starts.
    Engine::Event<const std::string&> OnNext;

    void Start() override;
    void Update() override;

private:
    void Next();

    Engine::Ref<TPS::SimpleClipAnimator> _animator;
    std::vector<std::string> _names;
    float _seconds = 3;
    Engine::Ref<Engine::Text> _label;
    int index_ = -1;
    float left_ = 0;
};

}  // namespace Bramble::Helper
