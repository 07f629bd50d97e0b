// NecklaceCharacter: the character who waits at the end of a level for the necklace: frozen in the
// pose its default clip reaches after 0.1 s, it cheers when the necklace is done. Its neck bone is
// where the necklace hangs.
#pragma once

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Engine {
class Transform;
}
namespace Bramble::Helper::TPS {
class SimpleClipAnimator;
}

class NecklaceCharacter : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    Engine::Transform* GetNeckTransform() const { return _neckTransform.Get(); }
    void PlayWin();

    void Start() override;

private:
    Engine::Routine Freeze();

    Engine::Ref<Bramble::Helper::TPS::SimpleClipAnimator> _animator;
    Engine::Ref<Engine::Transform> _neckTransform;
};
