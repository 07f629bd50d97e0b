/*
 * Builds objects into a scene's tree, attaches components to them, spreads the active state down
 * the hierarchy and searches the loaded scenes by name, path or tag. Create links a new Transform
 * into the tree before Attach reports it to the world. SetActive goes through RefreshActive, which
 * stores its result in activeInHierarchy_, and the lookups read that flag instead of working it
 * out again. Lookups walk the Transforms depth first and leave out whole subtrees that are
 * inactive or pending destruction.
 */
#include "platform/scene/GameObject.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/internal/WorldAccess.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace Engine {

// Leaves transform_ null, so Create must set it before anything asks for the object's parent or
// children.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Components go in reverse order so that the Transform, the first, goes last.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Current();
    if (parent && parent->GetGameObject()->destroying_) {
        Log::Error("GameObject::Create: \"" + name + "\" cannot go under \"" + parent->Name() +
                   "\", whose tree is being destroyed; it is made at the top level instead");
        parent = nullptr;
    }
    // A child takes its parent's scene, whichever scene is the creation scene at the time.
    Scene& scene = parent ? *parent->GetGameObject()->GetScene() : w.CreationScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
    GameObject* o = owned.get();
    scene.Adopt(std::move(owned));
    auto* t = new Transform();
    o->transform_ = t;
    if (parent) {
        t->parent_ = parent;
        parent->children_.push_back(t);
        // The flag starts out true, so under an inactive parent it has to be corrected before
        // Attach tells the world about the Transform.
        o->activeInHierarchy_ = parent->GetGameObject()->ActiveInHierarchy();
    } else {
        scene.roots_.push_back(t);
    }
    o->Attach(t, TypeOf<Transform>());
    return o;
}

// Takes ownership of c. The back pointer and type are set before the world is told, because
// members such as HasHook and Name dereference them.
void GameObject::Attach(Component* c, const ComponentType& type) {
    c->gameObject_ = this;
    c->type_ = &type;
    components_.emplace_back(c);
    WorldAccess::OnComponentAttached(World::Current(), c);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        Log::Error("AddComponent: the type " + type.name + " cannot be made (it is abstract)");
        return nullptr;
    }
    Component* c = type.create();
    Attach(c, type);
    return c;
}

bool GameObject::IsDestroyPending() const {
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (o->destroyPending_) return true;
    return false;
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->Parent();
    return p ? p->GetGameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

// Works from the top down, since it reads the parent's stored flag. With a parent just switched
// off, a child whose activeSelf_ is true gets true && false = false, differs from its old true and
// passes the change on. A child already off by itself gets false again and returns early, its
// subtree being inactive already.
void GameObject::RefreshActive() {
    GameObject* parent = ParentObject();
    bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World* w = World::CurrentOrNull();
    // While the world is constructing, only the flags change and no hooks run from here. The loop
    // uses an index and rereads the size because a hook that adds a component can reallocate the
    // vector.
    if (w && !w->Constructing()) {
        // Hooks may add components or flip this object again; stop as soon as the state moved on.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (now)
                WorldAccess::ActivateComponent(*w, c);
            else
                WorldAccess::DeactivateComponent(*w, c);
        }
    }
    // A hook that flipped this object ran a nested RefreshActive, which has already dealt with the
    // children for the newer state.
    if (activeInHierarchy_ != now) return;
    // Iterates over a copy because hooks may change the child list; the parent check skips
    // children that were moved elsewhere meanwhile.
    std::vector<Transform*> children = transform_->children_;
    for (Transform* child : children)
        if (child->Parent() == transform_) child->GetGameObject()->RefreshActive();
}

namespace {

bool Findable(const GameObject* o) {
    return o->ActiveInHierarchy() && !o->IsDestroyPending();
}

template <class Pred>
GameObject* FindFirst(Transform* t, Pred& pred) {
    GameObject* o = t->GetGameObject();
    if (!Findable(o)) return nullptr;
    if (pred(o)) return o;
    for (int i = 0; i < t->ChildCount(); ++i)
        if (GameObject* f = FindFirst(t->GetChild(i), pred)) return f;
    return nullptr;
}

// Unlike FindFirst it goes on below a match, so matching objects nested in one another are all
// collected, parents first.
template <class Pred>
void FindAll(Transform* t, Pred& pred, std::vector<GameObject*>& out) {
    GameObject* o = t->GetGameObject();
    if (!Findable(o)) return;
    if (pred(o)) out.push_back(o);
    for (int i = 0; i < t->ChildCount(); ++i)
        FindAll(t->GetChild(i), pred, out);
}

template <class Pred>
GameObject* FindInScenes(Pred pred) {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    for (Scene* s : w->Scenes().LoadedScenes())
        for (Transform* root : s->RootTransforms())
            if (GameObject* f = FindFirst(root, pred)) return f;
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos)
        return FindInScenes([&](GameObject* o) { return o->Name() == nameOrPath; });
    // The search above found a slash, so the view is not empty and front() is valid.
    // "/Level/Player/sword" becomes root "Level" and rest "Player/sword"; "/Level" leaves rest
    // empty, which selects the root itself.
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    for (Scene* s : w->Scenes().LoadedScenes())
        for (Transform* root : s->RootTransforms()) {
            // Roots may share a name, so a root where the path fails does not end the search.
            if (root->GetGameObject()->Name() != rootName || !Findable(root->GetGameObject())) continue;
            Transform* t = rest.empty() ? root : root->Find(rest);
            // Every object on the path must be active, as the last one is.
            if (t && Findable(t->GetGameObject())) return t->GetGameObject();
        }
    return nullptr;
}

namespace {

// False once f asked to stop. A pending or (unless asked for) inactive object is skipped with its
// subtree.
bool VisitLoaded(Transform* t, bool includeInactive, const std::function<bool(GameObject&)>& f) {
    GameObject* o = t->GetGameObject();
    if (o->IsDestroyPending() || (!includeInactive && !o->ActiveInHierarchy())) return true;
    if (!f(*o)) return false;
    for (int i = 0; i < t->ChildCount(); ++i)
        if (!VisitLoaded(t->GetChild(i), includeInactive, f)) return false;
    return true;
}

}  // namespace

void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject&)>& f) {
    World* w = World::CurrentOrNull();
    if (!w) return;
    // Templates are not scene objects: their inactive holder is left out even when inactive
    // objects are asked for (active-only walks skip it anyway).
    for (Scene* s : w->Scenes().LoadedScenes()) {
        // Copied so that f may add or remove roots during the walk.
        std::vector<Transform*> roots = s->RootTransforms();
        for (Transform* root : roots) {
            if (includeInactive && w->HiddenFromLookups(*root->GetGameObject())) continue;
            if (!VisitLoaded(root, includeInactive, f)) return;
        }
    }
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindInScenes([&](GameObject* o) { return o->CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World* w = World::CurrentOrNull();
    if (!w) return out;
    auto pred = [&](GameObject* o) { return o->CompareTag(tag); };
    for (Scene* s : w->Scenes().LoadedScenes())
        for (Transform* root : s->RootTransforms())
            FindAll(root, pred, out);
    return out;
}

}  // namespace Engine
