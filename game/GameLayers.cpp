/*
 * Register comes first: until both names have a layer the lookups give -1 and
 * SeparateStickAndBeads does nothing.
 */
#include "game/GameLayers.h"

#include "platform/data/LayerNames.h"
#include "platform/physics/Physics.h"

using Engine::LayerNames;

namespace {

// A name that exists keeps its layer, so a repeated call changes nothing; with no free layer left
// it stays unregistered.
void Name(const char* name) {
    if (LayerNames::NameToLayer(name) >= 0) return;
    // Layers below 8 are left to the engine.
    for (int l = 8; l < LayerNames::kCount; ++l)
        if (LayerNames::LayerToName(l).empty() && LayerNames::SetName(l, name)) return;
}

}  // namespace

void GameLayers::Register() {
    Name(kStick);
    Name(kBead);
}

int GameLayers::Stick() {
    return LayerNames::NameToLayer(kStick);
}

int GameLayers::Bead() {
    return LayerNames::NameToLayer(kBead);
}

void GameLayers::SeparateStickAndBeads() {
    if (Stick() >= 0 && Bead() >= 0) Engine::Physics::IgnoreLayerCollision(Stick(), Bead());
}
