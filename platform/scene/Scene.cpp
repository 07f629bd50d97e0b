/*
 * Keeps the objects a scene owns in a flat list and its root transforms in a separate, ordered
 * list. Each object stores its scene and its slot in the flat list, which Adopt and Release keep
 * in step. MoveTree uses both to hand over a subtree one object at a time.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex, std::string path)
    : name_(std::move(name)), buildIndex_(buildIndex), path_(std::move(path)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_)
        out.push_back(t->GetGameObject());
    return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    size_t slot = object->sceneSlot_;
    if (object->scene_ != this || slot >= objects_.size() || objects_[slot].get() != object) return nullptr;
    std::unique_ptr<GameObject> out = std::move(objects_[slot]);
    // Swap-remove: the order of the flat list does not matter, sibling order lives in roots_.
    if (slot + 1 != objects_.size()) {
        // Releasing slot 1 of 4 moves the object in slot 3 into slot 1 and rewrites its
        // sceneSlot_; with the old slot kept, its own later Release would return null.
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    if (!object->GetTransform()->Parent()) std::erase(roots_, object->GetTransform());
    out->scene_ = nullptr;
    return out;
}

void Scene::MoveTree(GameObject* o, Scene* to) {
    Scene* from = o->GetScene();
    if (from && from != to) {
        bool root = o->GetTransform()->Parent() == nullptr;
        if (root) std::erase(from->roots_, o->GetTransform());
        std::unique_ptr<GameObject> owned = from->Release(o);
        if (owned) to->Adopt(std::move(owned));
        if (root) to->roots_.push_back(o->GetTransform());
    }
    // Parent links stay as they are, so below the top object root is false and only ownership
    // changes.
    Transform* t = o->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        MoveTree(t->GetChild(i)->GetGameObject(), to);
}

}  // namespace Engine
