#pragma once
// CollisionParticle: plays particle effects when something touches its object: through its trigger
// or, with _isTrigger off, a solid collision. Only objects whose tag is listed count (an empty list
// accepts all). With _oneTime (the default) its collider is switched off after the first contact,
// so the effects play once.

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper::World {

class CollisionParticle : public Engine::Component {
public:
    // "_particles", "_oneTime", "_collider", "_tags", "_isTrigger".
    void Fields(Engine::Reflector& r) override;

    void Setup(std::vector<Engine::Ref<Engine::ParticleSystem>> particles, Engine::Collider* collider,
               std::vector<std::string> tags = {}, bool oneTime = true, bool isTrigger = true) {
        _particles = std::move(particles);
        _collider = collider;
        _tags = std::move(tags);
        _oneTime = oneTime;
        _isTrigger = isTrigger;
    }

    void OnTriggerEnter(Engine::Collider* other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    void React(const Engine::GameObject& other);

    std::vector<Engine::Ref<Engine::ParticleSystem>> _particles;
    bool _oneTime = true;
    Engine::Ref<Engine::Collider> _collider;
    std::vector<std::string> _tags;
    bool _isTrigger = true;
};

}  // namespace Bramble::Helper::World
