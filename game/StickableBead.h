// StickableBead: a bead thrown up ahead of the runner. It flies along a jump arc; touching the
// stick threads it at the stick's next free place with a short flash; missed, it makes a second,
// far jump and disappears. At the finish it travels from the stick to its place on the necklace.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Engine {
class Collider;
class Renderer;
class Transform;
}  // namespace Engine
namespace Bramble::Helper::World {
class Rotator;
}
class BeadStick;

class StickableBead : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    // Shows the variety for this bead (varieties cycle bead after bead, across levels too) and keeps
    // the jump's height and duration.
    void Setup(float jumpPower, float jumpDuration);
    // Starts the flight; once per bead.
    void Jump();
    // Sends the threaded bead along the necklace path to the share `ratio` of its length; it reports
    // its arrival to `stick`. `isLast` marks the bead the stick sends last.
    void GoToNecklace(BeadStick* stick, float ratio, bool isLast);

    // Raised when the bead is threaded, and when a missed bead is about to be destroyed.
    Engine::Event<StickableBead*>& OnAttach() { return onAttach_; }
    Engine::Event<StickableBead*>& OnKill() { return onKill_; }

    void OnTriggerEnter(Engine::Collider* other) override;

    bool IsThreaded() const { return threaded_; }
    // Still on its way to the necklace.
    bool IsTravelling() const { return travelling_; }
    float JumpPower() const { return _jumpPower; }
    float JumpDuration() const { return _jumpDuration; }
    Engine::Transform* GetVarietyParent() const { return _varietyParent.Get(); }

    // The variety the next bead shows: shared by all beads, kept for the whole run of the program.
    static int currentVarietyIndex;

private:
    Engine::Routine JumpRoutine();
    Engine::Routine NecklaceRoutine(Engine::Ref<BeadStick> stick, float ratio, bool isLast);
    void ThreadOnto(BeadStick& stick);
    void Flash();

    Engine::Ref<Engine::Transform> _varietyParent;
    Engine::Ref<Engine::Transform> _jumpEndPoint;
    Engine::Ref<Engine::Transform> _modelTransform;
    Engine::Ref<Bramble::Helper::World::Rotator> _rotator;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<Engine::Renderer> _fakeRenderer;
    float _pathTravelSpeed = 1.0f;
    float _jumpPower = 5.0f;
    float _jumpDuration = 1.5f;
    bool _jumping = false;
    Engine::RoutineHandle _jumpCo;
    bool threaded_ = false;
    bool travelling_ = false;
    Engine::Event<StickableBead*> onAttach_;
    Engine::Event<StickableBead*> onKill_;
};
