/*
 * Turns a template name into a timed effect in the scene. A spawn looks the name up in the
 * template list, copies the match, moves the copy's particle system and schedules the copy's
 * destruction. The template itself is left where it is.
 */
#include "helper/ParticleGenerator.h"

#include "platform/data/Instantiate.h"
#include "platform/data/Reflector.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Lifetime.h"

namespace Bramble::Helper::Particle {

void ParticleGenerator::Fields(Engine::Reflector& r) {
    r.Field("_particlePrefabs", _particlePrefabs);
}

Engine::GameObject* ParticleGenerator::GetParticleByName(const std::string& particleName) const {
    // Empty slots in the list are skipped rather than asked for a name.
    for (const Engine::Ref<Engine::GameObject>& prefab : _particlePrefabs)
        if (prefab && prefab->Name() == particleName) return prefab.Get();
    return nullptr;
}

Engine::GameObject* ParticleGenerator::SpawnParticle(const std::string& particleName,
                                                     Engine::Vector3 position, float deathDuration) {
    const Engine::GameObject* prefab = GetParticleByName(particleName);
    if (!prefab) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(prefab);
    if (!copy) return nullptr;
    Engine::ParticleSystem* particles = copy->GetComponent<Engine::ParticleSystem>();
    if (!particles) particles = copy->GetComponentInChildren<Engine::ParticleSystem>(true);
    // When the system sits on a child, only that child is moved; the copy's root, which is what
    // the caller gets back, stays where it was made.
    Engine::Transform* placed = particles ? particles->GetTransform() : copy->GetTransform();
    placed->SetPosition(position);
    Engine::Destroy(copy, deathDuration);
    return copy;
}

}  // namespace Bramble::Helper::Particle
