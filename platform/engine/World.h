#pragma once
// World: one running engine. It owns the scenes, the clock and frame time, the per-frame component
// lists, routines, the preference store and the plug-in modules (input, tweens, physics, drawing,
// audio ...), and runs the frame:
//
//   modules' BeginFrame (input) -> fixed steps (FixedUpdate, modules' FixedStep, routines waiting for a fixed
//   step)
//   -> Start of new components -> Update -> routines (next frame, timers, conditions)
//   -> modules' AfterUpdate (tweens) -> routines a tween woke -> modules' Animate -> LateUpdate -> modules'
//   Draw
//   -> routines waiting for the end of the frame
//   -> pending destructions -> a requested scene load (the preference store is flushed first)
//
// The engine's static facades (Time, Input, GameObject::Find, Destroy ...) act on the current world:
// the one made last and not yet destroyed. Only one world runs at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace Engine {

class Component;
class GameObject;
class Scene;
class SceneManager;
class RoutineScheduler;
class PreferenceStore;
class EngineModule;

struct WorldOptions {
    // Headless: simulated clock, no window, null drawing and audio.
    bool headless = true;
    // Frame length of the simulated clock.
    double frameSeconds = 1.0 / 60.0;
    // Seed of the shared random generator.
    uint32_t seed = 0x5eed1234u;
    // Replaces the clock (replays); the world takes it.
    std::unique_ptr<Clock> clock;
    // Folder of the preference file; empty: the user's data folder.
    std::string dataDir;
    // Keep the preference store in memory only (tests that do not test persistence).
    bool volatilePreferences = false;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // Runs one frame.
    void Frame();
    void RunFrames(int count);
    // Runs frames until at least `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);

    const WorldOptions& Options() const { return options_; }
    TimeState& TimeData() { return time_; }
    Clock& GetClock() { return *clock_; }
    SceneManager& Scenes() { return *scenes_; }
    RoutineScheduler& Routines() { return *routines_; }
    PreferenceStore& Preferences() { return *prefs_; }

    // Modules run in the order added; the world owns them. A module may be added while the frame
    // runs (the services that are added on first use, such as tweens and input, are).
    EngineModule* AddModule(std::unique_ptr<EngineModule> module);
    // The first module that is an M, or nullptr. Found once per type and world, then read from a
    // slot: the tween and input facades look their module up on every call.
    template <class M>
    M* GetModule() const {
        const size_t slot = ModuleSlot<M>();
        if (slot < found_.size() && found_[slot]) return static_cast<M*>(found_[slot]);
        for (const auto& m : modules_)
            if (auto* p = dynamic_cast<M*>(m.get())) {
                Remember(slot, p);
                return p;
            }
        return nullptr;
    }
    // True for a root object that a module keeps out of scene-wide lookups (the template holder).
    bool HiddenFromLookups(const GameObject& root) const;

    // Loads a scene of the build list now (the app's first scene; tests). On failure the current
    // scene stays, the message is logged and returned through error.
    bool LoadSceneNow(int buildIndex, std::string* error = nullptr);
    // Where GameObject::Create puts new roots: the scene being loaded, else the active scene.
    Scene& CreationScene();

    // A quit request ends the app's main loop after this frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // While a construction scope is open, new components are not woken; closing the outermost scope
    // wakes (Awake, OnEnable) everything made inside it, in creation order. Loaders use it so that
    // every field is set before the first hook runs.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& w);
        ~ConstructionScope();
        // Drops what was made inside instead of waking it (a load that failed).
        void Abandon();

    private:
        World& world_;
        bool abandoned_ = false;
    };
    bool Constructing() const { return constructing_ > 0; }

    // The enabled, started components that draw in the immediate-mode overlay, in the order they
    // were enabled (the drawing module calls their OnGUI).
    std::vector<Component*> GuiComponents() const;

private:
    friend class SceneManager;
    // The lifecycle plumbing that scene objects drive (engine/internal/WorldAccess.h): game code
    // goes through GameObject, Component, Destroy and the loaders instead.
    friend class WorldAccess;
    void OnComponentAttached(Component* c);
    void ActivateComponent(Component* c);    // object became active in hierarchy
    void DeactivateComponent(Component* c);  // object became inactive in hierarchy
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void ScheduleDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    static size_t NextModuleSlot();
    template <class M>
    static size_t ModuleSlot() {
        static const size_t slot = NextModuleSlot();
        return slot;
    }
    void Remember(size_t slot, void* module) const;
    void RunStarts();
    void RunList(int list);
    void CompactLists();
    void ProcessDestructions();
    void DestroyObjectTree(GameObject* o);
    void RunDestroyHooks(GameObject* root, std::vector<ObjectId>& ids);
    void DestroySceneObjects(Scene& scene);
    void DestroyComponentNow(Component* c);

    WorldOptions options_;
    TimeState time_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    mutable std::vector<void*> found_;  // by ModuleSlot: the module GetModule found, or nullptr

    std::vector<Component*> lists_[4];  // Update, FixedUpdate, LateUpdate, OnGUI; nullptr = removed
    bool listsDirty_[4] = {false, false, false, false};
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> destroyQueue_;
    struct DelayedDestroy {
        double due;
        ObjectId id;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    int constructing_ = 0;
    Scene* constructionTarget_ = nullptr;
    std::vector<ObjectId> constructed_;
    bool quitRequested_ = false;
    World* previous_ = nullptr;
};

}  // namespace Engine
