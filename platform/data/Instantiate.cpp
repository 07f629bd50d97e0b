/*
 * Both overloads refuse a null original with a logged error, then let TreeCopier build the copy
 * while a construction scope on the current world is open.
 */
#include "platform/data/Instantiate.h"

#include "platform/core/Log.h"
#include "platform/data/TreeCopier.h"
#include "platform/engine/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Engine {

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original is null (destroyed, or a template field left empty)");
        return nullptr;
    }
    // The scope lasts until the function returns, so it spans the whole copy.
    World::ConstructionScope scope(World::Current());
    // Without a parent the copy stands where the original stands in the world.
    return TreeCopier::Copy(*original, parent, worldPositionStays || !parent);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is null (destroyed, or a template field left empty)");
        return nullptr;
    }
    World::ConstructionScope scope(World::Current());
    // Copied with the world pose kept, then position and rotation are overwritten, so where the
    // original stands does not decide where the copy ends up.
    GameObject* copy = TreeCopier::Copy(*original, parent, true);
    copy->GetTransform()->SetPositionAndRotation(position, rotation);
    return copy;
}

}  // namespace Engine
