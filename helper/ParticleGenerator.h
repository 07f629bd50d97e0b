// ParticleGenerator: spawns the scene's particle effects by name: copies of the templates in
// _particlePrefabs (set in the editor), found by their object name (exact), placed at a world
// position and destroyed after a given time. One per scene (ParticleGenerator::Instance()).
#pragma once

#include <string>
#include <vector>

#include "helper/LocalSingleton.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"

namespace Bramble::Helper::Particle {

class ParticleGenerator : public LocalSingleton<ParticleGenerator> {
public:
    // "_particlePrefabs".
    void Fields(Engine::Reflector& r) override;

    // A copy of the first template named particleName with its particle system moved to position,
    // destroyed after deathDuration seconds of game time; nullptr when no template has the name. A
    // template without a particle system is placed by its root instead.
    Engine::GameObject* SpawnParticle(const std::string& particleName, Engine::Vector3 position,
                                      float deathDuration);

private:
    Engine::GameObject* GetParticleByName(const std::string& particleName) const;

    std::vector<Engine::Ref<Engine::GameObject>> _particlePrefabs;
};

}  // namespace Bramble::Helper::Particle
