#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag and an ordered list of
// components, the first always its Transform. Scenes own their objects; objects own their components.
// Changes that would invalidate iteration (destruction) wait for the end of the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace Engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // Makes an empty active object in the active scene, under parent when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    // Destroy() has taken hold of it or of an ancestor (called without a delay, or the delay has run
    // out) and the frame has not ended yet. Lookups skip such objects. While a delayed Destroy still
    // waits, the object is as live as any other: lookups find it, and this reads false.
    bool IsDestroyPending() const;

    template <class T>
    T* AddComponent() {
        T* c = new T();
        Attach(c, TypeOf<T>());
        return c;
    }
    // Adds a component of a type known only at run time (scene files).
    Component* AddComponent(const ComponentType& type);

    // First component that is a T, or nullptr. Components pending destruction are skipped.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyPending_)
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyPending_)
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects are skipped unless asked for, and descendants
    // pending destruction always.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        auto visit = [&](const GameObject& o) { return (found = o.GetComponent<T>()) == nullptr; };
        VisitTree(includeInactive, visit);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        auto visit = [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        };
        VisitTree(includeInactive, visit);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->ParentObject())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Active objects only, across every loaded scene. A name with "/" is a path from a root
    // ("Level/Player/sword"); a leading "/" is allowed.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class Component;

    GameObject(std::string name, Scene* scene);
    void Attach(Component* c, const ComponentType& type);
    GameObject* ParentObject() const;
    // Calls f on this object and its descendants, depth first, until f returns false.
    template <class F>
    bool VisitTree(bool includeInactive, F& f) const;
    // Recomputes activeInHierarchy for this subtree and runs the enable / disable hooks.
    void RefreshActive();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    // Its tree's destruction hooks are running: the tree's shape is fixed (it is freed as it was
    // when they began) and nothing in it switches on again.
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    size_t sceneSlot_ = 0;  // position in the scene's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine

#include "platform/scene/Transform.h"

namespace Engine {

// Calls f on every object of the loaded scenes (roots in sibling order, then depth first) until it
// returns false. Objects pending destruction are left out, and inactive ones unless asked for;
// templates (TemplateLibrary) are never visited.
void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject&)>& f);

// The first component that is a T on an object of the loaded scenes (an active one unless
// includeInactive), or nullptr. Disabled components count; those pending destruction do not.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachLoadedObject(includeInactive,
                        [&](GameObject& o) { return (found = o.GetComponent<T>()) == nullptr; });
    return found;
}

// Every such component, in the same order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachLoadedObject(includeInactive, [&](GameObject& o) {
        for (T* t : o.GetComponents<T>())
            out.push_back(t);
        return true;
    });
    return out;
}

template <class F>
bool GameObject::VisitTree(bool includeInactive, F& f) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!f(*this)) return false;
    for (int i = 0; i < transform_->ChildCount(); ++i) {
        const GameObject* child = transform_->GetChild(i)->GetGameObject();
        if (child->destroyPending_) continue;  // gone at the end of the frame: not found any more
        if (!child->VisitTree(includeInactive, f)) return false;
    }
    return true;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace Engine
