/*
 * Ends or extends the life of scene objects: both destroy calls hand over to the current World
 * through WorldAccess, and null is ignored throughout.
 */
#include "platform/scene/Lifetime.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/internal/WorldAccess.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

void Destroy(Object* object, float delay) {
    if (!object) return;
    WorldAccess::ScheduleDestroy(World::Current(), object, delay);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    WorldAccess::DestroyNow(World::Current(), object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* t = object->GetTransform();
    if (t->Parent()) {
        // Only whole trees can outlive a scene; keep the tree this object belongs to.
        object = t->Root()->GetGameObject();
    }
    // A child is swapped for its root first, so no moved object keeps a parent in the scene left
    // behind.
    Scene::MoveTree(object, &World::Current().Scenes().PersistentScene());
}

}  // namespace Engine
