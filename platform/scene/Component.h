#pragma once
// Component: the base of everything attached to a GameObject. The engine calls its hooks; only the
// hooks a component type overrides are called for it (the type's hook mask, worked out when the
// type is first used).
//
// Order for one component: Awake (when made, or when its object first becomes active) -> OnEnable
// -> Start (before its first Update) -> Update / FixedUpdate / LateUpdate each frame -> OnDisable
// -> OnDestroy. Hooks are public virtuals: override them in the public section.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Reflector;
class Routine;
class RoutineHandle;
struct RoutineState;

namespace Hook {
enum : uint32_t {
    Awake = 1u << 0,
    OnEnable = 1u << 1,
    Start = 1u << 2,
    Update = 1u << 3,
    FixedUpdate = 1u << 4,
    LateUpdate = 1u << 5,
    OnDisable = 1u << 6,
    OnDestroy = 1u << 7,
    OnTriggerEnter = 1u << 8,
    OnTriggerExit = 1u << 9,
    OnCollisionEnter = 1u << 10,
    OnMouseDown = 1u << 11,
    OnMouseUp = 1u << 12,
    OnMouseUpAsButton = 1u << 13,
    OnGUI = 1u << 14,
};
}

class Component;

// What the engine knows of a component type: its name in scene files and the hooks it overrides.
struct ComponentType {
    std::string name;
    uint32_t hooks = 0;
    Component* (*create)() = nullptr;  // null for abstract types
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;

    // Disabled components get no per-frame hooks; their routines keep running.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    const ComponentType& Type() const { return *type_; }
    // Destroy() has taken hold of it, of its object or of an ancestor (see
    // GameObject::IsDestroyPending: a delayed Destroy still waiting does not count), or it is gone.
    bool IsDestroyPending() const;
    // Made by a scene or template loader or by Instantiate, which set its fields from data, rather
    // than added by code (AddComponent outside a construction scope). Components that size
    // themselves to their object when code adds them (colliders) leave data-made ones alone.
    bool FromData() const { return fromData_; }

    // The same lookups as on the component's GameObject.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine owned by this component: it runs at once up to its first co_await and ends
    // when this component's object is destroyed or deactivated, or when stopped.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Editor-set fields, listed once for loading, saving, copying and dumping.
    virtual void Fields(Reflector&) {}

    // State made at run time that a copy must carry although no file holds it (a renderer's own
    // material, coloured in code). Instantiate calls it on each copy after the fields are copied,
    // with the original, which has the same type.
    virtual void CopyRuntimeStateFrom(const Component& original) { (void)original; }

    // The local bounds of the mesh a component draws, which a collider added in code fits itself
    // to. Mesh renderers answer (found); the collider takes the first that does, and fits nothing
    // when that one's mesh is missing or has no vertices (empty).
    struct MeshFit {
        bool found = false;
        bool empty = true;
        Vector3 center;
        Vector3 extents;
    };
    virtual MeshFit FitForColliders() const { return {}; }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnGUI() {}

    bool HasHook(uint32_t hook) const { return (type_->hooks & hook) != 0; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool fromData_ = false;
    int slots_[4] = {-1, -1, -1,
                     -1};  // positions in the world's Update / FixedUpdate / LateUpdate / OnGUI lists
    RoutineState* routines_ = nullptr;   // routines this component owns (intrusive list)
    RoutineState* runningOn_ = nullptr;  // others' routines whose code is this component's
};

// Works out at compile time which hooks T overrides: &T::Update names Component's own member
// exactly when no class between Component and T declares it.
template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t m = 0;
#define ENGINE_HOOK_BIT(name, ...) \
    if constexpr (!std::is_same_v<decltype(&T::name), void (Component::*)(__VA_ARGS__)>) m |= Hook::name;
    ENGINE_HOOK_BIT(Awake)
    ENGINE_HOOK_BIT(OnEnable)
    ENGINE_HOOK_BIT(Start)
    ENGINE_HOOK_BIT(Update)
    ENGINE_HOOK_BIT(FixedUpdate)
    ENGINE_HOOK_BIT(LateUpdate)
    ENGINE_HOOK_BIT(OnDisable)
    ENGINE_HOOK_BIT(OnDestroy)
    ENGINE_HOOK_BIT(OnTriggerEnter, Collider*)
    ENGINE_HOOK_BIT(OnTriggerExit, Collider*)
    ENGINE_HOOK_BIT(OnCollisionEnter, const Collision&)
    ENGINE_HOOK_BIT(OnMouseDown)
    ENGINE_HOOK_BIT(OnMouseUp)
    ENGINE_HOOK_BIT(OnMouseUpAsButton)
    ENGINE_HOOK_BIT(OnGUI)
#undef ENGINE_HOOK_BIT
    return m;
}

// Demangled-ish C++ name without namespaces: the default name of an unregistered type.
std::string ShortTypeName(const char* mangled);

// The one ComponentType record of T. Registering T in the ComponentRegistry gives it its file name.
template <class T>
ComponentType& TypeOf() {
    static ComponentType type = [] {
        ComponentType t;
        t.name = ShortTypeName(typeid(T).name());
        t.hooks = HookMaskOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = []() -> Component* { return new T(); };
        return t;
    }();
    return type;
}

}  // namespace Engine
