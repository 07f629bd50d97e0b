// BeadStick: the runner's stick. It keeps the threaded beads in order (first = innermost), gives the
// place of the next one, grows at pick-ups, sheds every bead as a loose physics object when the run
// fails, and at the finish sends them all along the necklace path, evenly spaced round the neck;
// when the last of them has arrived it cues the finale.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine
class StickableBead;

class BeadStick : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    void AddBead(StickableBead* bead);
    void RemoveBead(StickableBead* bead);
    // The stick-local place of the next bead.
    Engine::Vector3 GetNextBeadLocalPosition() const;
    // Where beads enter: the tip, in world space.
    Engine::Vector3 GetHeadWorldPosition() const;
    // Lengthens the stick once; the bead places stay.
    void Extend();
    // Hangs every threaded bead under `parent`, keeping its world pose; the list stays.
    void AttachBeads(Engine::Transform* parent);
    // Sheds every bead: each falls off as a loose physics object, scattered from the stick.
    void RemoveLastBead();
    // Sends every bead to the necklace: the k-th sent (from the tip, k from 0) of N goes to the share
    // (N - k) / N of the path, so that they lie evenly round it.
    void ThrowBeadsToPath();
    // A bead sent to the necklace is in its place; once all are, the finale goes on.
    void BeadArrived(StickableBead* bead);

    int BeadCount() const;
    const std::vector<Engine::Ref<StickableBead>>& Beads() const { return _beadList; }
    // Beads sent to the necklace that have not arrived yet.
    int BeadsTravelling() const { return travelling_; }
    // The model's length factor (its local Y scale) and what each lengthening adds to it.
    float Length() const;
    float ExtendAmount() const { return _extendAmount; }
    Engine::Transform* GetModel() const { return _modelParent.Get(); }
    // The pitch of the next "click": higher with every bead of a quick run of catches.
    float ClickPitch();

private:
    Engine::Ref<Engine::Transform> _modelParent;
    Engine::Ref<Engine::Transform> _beadTopCollider;
    Engine::Ref<Engine::ParticleSystem> _extendParticle;
    Engine::Ref<Engine::Transform> _localStartBeadPoint;
    Engine::Ref<Engine::Transform> _localOffsetBeadPoint;
    float _extendAmount = 0.1f;
    std::vector<Engine::Ref<StickableBead>> _beadList;
    int travelling_ = 0;
    int chain_ = 0;
    double lastCatch_ = -1e9;
};
