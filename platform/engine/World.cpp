/*
 * Drives the frame from clock to fixed steps, Update, routines, modules, LateUpdate and drawing,
 * then carries out queued destructions and a pending scene load. Enabled components sit in
 * per-hook lists; disabling leaves a null that is closed up at the end of the frame, so hooks may
 * switch components while a list is walked. Queues hold object ids and look them up again, because
 * a hook may have destroyed the object meanwhile. Destruction runs hooks first and frees
 * afterwards, and a scene load keeps the old scene until the new one is built.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineModule.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/internal/RoutineSchedulerAccess.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/HookGuard.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

World* gCurrent = nullptr;

enum List { kUpdate = 0, kFixed = 1, kLate = 2, kGui = 3, kListCount = 4 };
constexpr uint32_t kListHooks[kListCount] = {Hook::Update, Hook::FixedUpdate, Hook::LateUpdate, Hook::OnGUI};
// A frame runs at most 20 fixed steps; if a 21st is due, it is skipped and the backlog is cleared.
constexpr int kMaxFixedStepsPerFrame = 20;

}  // namespace

// Becomes current before its parts are made and remembers the world it displaced, which the
// destructor puts back. Worlds must therefore end in the reverse order of their making.
World::World(WorldOptions options) : options_(std::move(options)) {
    previous_ = gCurrent;
    gCurrent = this;
    if (options_.clock)
        clock_ = std::move(options_.clock);
    else if (options_.headless)
        clock_ = std::make_unique<SimulatedClock>(options_.frameSeconds);
    else
        clock_ = std::make_unique<RealClock>();
    Random::InitState(options_.seed);
    scenes_ = std::make_unique<SceneManager>();
    routines_ = std::make_unique<RoutineScheduler>(time_);
    prefs_ = std::make_unique<PreferenceStore>(options_.dataDir, !options_.volatilePreferences);
}

// Makes itself current again, since the hooks and module destructors run below may ask for
// World::Current.
World::~World() {
    gCurrent = this;
    routines_->StopAll();
    // Objects go first (their OnDisable / OnDestroy may still talk to modules), then the modules.
    for (Scene* s : scenes_->LoadedScenes()) {
        std::vector<Transform*> roots = s->RootTransforms();
        for (Transform* r : roots)
            DestroyObjectTree(r->GetGameObject());
    }
    // Stops what the OnDisable and OnDestroy hooks above started. The flush comes after those
    // hooks too, so preferences they set are still written.
    routines_->StopAll();
    prefs_->Flush();
    // Last added goes first. A module is out of the list (and the lookup slots) before it is freed,
    // so that what its destructor looks up is still alive.
    while (!modules_.empty()) {
        std::unique_ptr<EngineModule> last = std::move(modules_.back());
        modules_.pop_back();
        found_.clear();
        last.reset();
    }
    scenes_.reset();
    routines_.reset();
    gCurrent = previous_;
}

World& World::Current() {
    if (!gCurrent) {
        Log::Error("no World: make one before using the engine (tests: construct a World first)");
        std::terminate();
    }
    return *gCurrent;
}

World* World::CurrentOrNull() {
    return gCurrent;
}

// The world owns the module. The returned pointer survives later additions, as the list moves only
// the unique_ptrs.
EngineModule* World::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    return modules_.back().get();
}

// The counter is shared by all worlds, so a slot number means the same in each of them; Remember
// fills the gaps in a world's own table with null.
size_t World::NextModuleSlot() {
    static size_t next = 0;
    return next++;
}

void World::Remember(size_t slot, void* module) const {
    if (slot >= found_.size()) found_.resize(slot + 1, nullptr);
    found_[slot] = module;
}

bool World::HiddenFromLookups(const GameObject& root) const {
    for (const auto& m : modules_)
        if (m->HidesFromLookups(root)) return true;
    return false;
}

// ---- the frame ------------------------------------------------------------------------------------

void World::Frame() {
    World* previous = gCurrent;
    gCurrent = this;

    time_.inFrame = true;
    // Real time stays real (uncapped); game time takes at most the longest frame (see Time.h).
    double real = clock_->NextFrameDelta();
    // Written as a negated comparison so that NaN counts as 0 too, along with negative and
    // infinite deltas.
    if (!(real >= 0) || !std::isfinite(real)) real = 0;
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    // With a longest frame of 0.1 and a time scale of 0.5, a stall of 2 seconds adds 2 to unscaled
    // time but only 0.05 to game time.
    time_.deltaTime = std::min(real, time_.maximumDeltaTime) * double(time_.timeScale);
    time_.time += time_.deltaTime;

    // By index: a module may add another (a first tween made in a trigger callback adds the tweens).
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->BeginFrame();
    // Lets components made since the last frame start before the fixed steps, as RunList passes
    // over those that have not started.
    RunStarts();

    if (time_.timeScale > 0) {
        time_.fixedAccumulator += time_.deltaTime;
        int steps = 0;
        // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next
        // frame; the fraction given to AfterFixedSteps is then 0.5.
        while (Time::Reached(time_.fixedAccumulator, time_.fixedDeltaTime)) {
            time_.fixedAccumulator -= time_.fixedDeltaTime;
            if (++steps > kMaxFixedStepsPerFrame) {
                time_.fixedAccumulator = 0;  // a long stall: drop the backlog rather than spiral
                break;
            }
            time_.fixedTime += time_.fixedDeltaTime;
            time_.inFixedStep = true;
            RunList(kFixed);
            for (size_t i = 0; i < modules_.size(); ++i)
                modules_[i]->FixedStep(time_.fixedDeltaTime);
            RoutineSchedulerAccess::ResumeFixedStep(*routines_);
            time_.inFixedStep = false;
        }
        const double fraction = std::clamp(time_.fixedAccumulator / time_.fixedDeltaTime, 0.0, 1.0);
        for (size_t i = 0; i < modules_.size(); ++i)
            modules_[i]->AfterFixedSteps(fraction);
    }

    // Catches components enabled during the fixed steps, so they get their Start before this
    // frame's Update.
    RunStarts();
    RunList(kUpdate);
    RoutineSchedulerAccess::ResumeFrame(*routines_);
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->AfterUpdate(time_.deltaTime, time_.unscaledDeltaTime);
    RoutineSchedulerAccess::ResumeSignalled(*routines_);
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->Animate(time_.deltaTime, time_.unscaledDeltaTime);
    RunList(kLate);
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->Draw();
    RoutineSchedulerAccess::ResumeEndOfFrame(*routines_);
    // Destruction waits until here, so an object destroyed in Update is still drawn this frame and
    // its memory stays valid for the hooks that follow.
    ProcessDestructions();
    if (scenes_->LoadPending()) scenes_->PerformPendingLoad();
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->EndFrame();
    CompactLists();
    ++time_.frameCount;
    time_.inFrame = false;

    // A frame run inside another world's frame hands the engine back to that world.
    gCurrent = previous ? previous : this;
}

void World::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

// Counts unscaled time, so it also ends while the time scale is 0. Runs whole frames and may
// overshoot by part of one; the clock must give deltas above 0.
void World::RunSeconds(double seconds) {
    double end = time_.unscaledTime + seconds;
    while (!Time::Reached(time_.unscaledTime, end))
        Frame();
}

void World::RunStarts() {
    // Takes the queue in batches, because a Start may enable components and so add to it.
    while (!pendingStart_.empty()) {
        std::vector<ObjectId> work;
        work.swap(pendingStart_);
        for (ObjectId id : work) {
            auto* c = static_cast<Component*>(Object::FromId(id));
            // A component disabled before its turn is dropped here and queued again by
            // EnableComponent. One switched off and on again is queued twice; started_, set before
            // the call, keeps Start to one run.
            if (!c || c->started_ || !c->enabledCalled_) continue;
            c->started_ = true;
            if (c->HasHook(Hook::Start)) HookGuard::Call(c, "Start", [c] { c->Start(); });
        }
        // Components made by a Start get theirs before the first Update too.
    }
}

// Walks by index because a hook may enable components and make the vector reallocate. Disabled
// ones turn null in place, so a component switched off by an earlier hook is skipped in the same
// pass.
void World::RunList(int list) {
    std::vector<Component*>& l = lists_[list];
    size_t n = l.size();  // components added meanwhile start next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = l[i];
        if (!c || !c->started_) continue;
        switch (list) {
            case kUpdate:
                HookGuard::Call(c, "Update", [c] { c->Update(); });
                break;
            case kFixed:
                HookGuard::Call(c, "FixedUpdate", [c] { c->FixedUpdate(); });
                break;
            default:
                HookGuard::Call(c, "LateUpdate", [c] { c->LateUpdate(); });
                break;
        }
    }
}

// Returns a copy, so the caller's list does not shift when components are enabled later; it holds
// bare pointers and should not be kept beyond a destruction.
std::vector<Component*> World::GuiComponents() const {
    std::vector<Component*> out;
    out.reserve(lists_[kGui].size());
    for (Component* c : lists_[kGui])
        if (c && c->started_) out.push_back(c);
    return out;
}

// Closes the gaps without changing the order and rewrites the slots: A, null, B becomes A, B, and
// B's slot goes from 2 to 1. Must not run while RunList walks a list.
void World::CompactLists() {
    for (int k = 0; k < kListCount; ++k) {
        if (!listsDirty_[k]) continue;
        auto& l = lists_[k];
        size_t out = 0;
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i]) {
                l[i]->slots_[k] = int(out);
                l[out++] = l[i];
            }
        l.resize(out);
        listsDirty_[k] = false;
    }
}

// ---- lifecycle ------------------------------------------------------------------------------------

World::ConstructionScope::ConstructionScope(World& w) : world_(w) {
    ++world_.constructing_;
}

World::ConstructionScope::~ConstructionScope() {
    // Scopes nest; only the outermost wakes the components, once the whole construction is
    // complete.
    if (--world_.constructing_ > 0) return;
    // Emptied before any hook runs, since an Awake may open a scope of its own and fill the list
    // anew.
    std::vector<ObjectId> made;
    made.swap(world_.constructed_);
    if (abandoned_) return;
    for (ObjectId id : made) {
        auto* c = static_cast<Component*>(Object::FromId(id));
        // Checked again for each component: an earlier Awake may have destroyed, woken or
        // deactivated it. Components on inactive objects stay asleep.
        if (c && !c->awoken_ && !c->destroyPending_ && c->GetGameObject()->ActiveInHierarchy())
            world_.ActivateComponent(c);
    }
}

void World::ConstructionScope::Abandon() {
    abandoned_ = true;
    world_.constructed_.clear();
}

// While a scope is open the component is only noted by id; otherwise Awake and OnEnable run at
// once, before this returns, if its object is active.
void World::OnComponentAttached(Component* c) {
    if (constructing_ > 0) {
        c->fromData_ = true;
        constructed_.push_back(c->Id());
        return;
    }
    if (c->GetGameObject()->ActiveInHierarchy()) ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
    ObjectId id = c->Id();
    if (!c->awoken_) {
        c->awoken_ = true;
        if (c->HasHook(Hook::Awake)) HookGuard::Call(c, "Awake", [c] { c->Awake(); });
        // Awake may destroy the component or deactivate its object, so the id taken beforehand is
        // looked up before c is touched again. enabled_ is read after this, which lets Awake
        // switch its own component off.
        if (!Object::FromId(id) || c->destroyed_ || !c->GetGameObject()->ActiveInHierarchy()) return;
    }
    if (c->enabled_) EnableComponent(c);
}

// Routines stop after OnDisable, so those started in that hook end too. DisableComponent alone
// leaves the component's routines running.
void World::DeactivateComponent(Component* c) {
    DisableComponent(c);
    routines_->StopOwnedBy(c);
}

void World::EnableComponent(Component* c) {
    // In a tree whose destruction hooks run, nothing switches on: it would get no OnDisable.
    if (c->enabledCalled_ || c->destroyed_ || !c->awoken_ || c->GetGameObject()->destroying_) return;
    // Set before the hook, as are the list slots, so that an OnEnable which disables its own
    // component finds consistent state to undo.
    c->enabledCalled_ = true;
    for (int k = 0; k < kListCount; ++k)
        if (c->HasHook(kListHooks[k])) {
            c->slots_[k] = int(lists_[k].size());
            lists_[k].push_back(c);
        }
    if (!c->started_) pendingStart_.push_back(c->Id());
    if (c->HasHook(Hook::OnEnable)) HookGuard::Call(c, "OnEnable", [c] { c->OnEnable(); });
}

// Does nothing unless the component was enabled, which pairs each OnDisable with an earlier
// enabling. The flag falls before the hook, so a nested call returns at once.
void World::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    for (int k = 0; k < kListCount; ++k)
        if (c->slots_[k] >= 0) {
            // Nulled rather than erased: erasing would shift the entries under a running RunList
            // and falsify the slots of later components.
            lists_[k][size_t(c->slots_[k])] = nullptr;
            c->slots_[k] = -1;
            listsDirty_[k] = true;
        }
    if (c->HasHook(Hook::OnDisable)) HookGuard::Call(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::ScheduleDestroy(Object* object, float delay) {
    // The delay runs on game time, so it stands still while the time scale is 0. destroyPending_
    // is not set until the delay is over, and an earlier destruction can still overtake it.
    if (delay > 0.0f) {
        delayedDestroys_.push_back({time_.time + double(delay), object->Id()});
        return;
    }
    if (auto* o = dynamic_cast<GameObject*>(object)) {
        // A second request in the same frame ends here, so the object is queued once.
        if (o->destroyPending_) return;
        o->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyPending_) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Error(
                "Destroy: a Transform cannot be destroyed on its own; destroy its GameObject instead (\"" +
                c->Name() + "\")");
            return;
        }
        c->destroyPending_ = true;
    }
    destroyQueue_.push_back(object->Id());
}

void World::ProcessDestructions() {
    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> keep;
        std::vector<DelayedDestroy> due;
        for (const auto& d : delayedDestroys_)
            (Time::Reached(time_.time, d.due) ? due : keep).push_back(d);
        delayedDestroys_.swap(keep);
        for (const auto& d : due)
            if (Object* o = Object::FromId(d.id)) ScheduleDestroy(o, 0.0f);
    }
    // Hooks run here may destroy more: keep going until nothing is left.
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (Object* o = Object::FromId(destroyQueue_[i])) DestroyNow(o);
    destroyQueue_.clear();
}

void World::DestroyNow(Object* object) {
    if (auto* o = dynamic_cast<GameObject*>(object))
        DestroyObjectTree(o);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
    else
        Log::Warning("Destroy: only scene objects and components are destroyed this way");
}

namespace {

// Lists parents before their children; DestroyObjectTree relies on this order when it walks the
// ids backwards.
void CollectTree(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    Transform* t = o->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        CollectTree(t->GetChild(i)->GetGameObject(), out);
}

}  // namespace

// Disables components across the whole tree before the first OnDestroy, and frees nothing itself.
// Ids are appended, so one list can serve several roots: with 3 ids present and a tree of 2, this
// call handles entries 3 and 4. Component counts are read anew on each turn, as hooks may add
// some.
void World::RunDestroyHooks(GameObject* root, std::vector<ObjectId>& ids) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    size_t first = ids.size();
    for (GameObject* o : tree) {
        o->destroyPending_ = true;
        o->destroying_ = true;
        ids.push_back(o->Id());
    }
    auto alive = [](ObjectId id) { return static_cast<GameObject*>(Object::FromId(id)); };
    for (size_t k = first; k < ids.size(); ++k)
        if (GameObject* o = alive(ids[k]))
            for (size_t i = 0; i < o->components_.size(); ++i)
                DeactivateComponent(o->components_[i].get());
    for (size_t k = first; k < ids.size(); ++k)
        if (GameObject* o = alive(ids[k]))
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->destroyed_) continue;
                // Set before the hook, so a destruction requested from within OnDestroy cannot run
                // it twice. Components that never woke get no OnDestroy.
                c->destroyed_ = true;
                routines_->StopOwnedBy(c);
                routines_->StopRunningOn(c);
                if (c->awoken_ && c->HasHook(Hook::OnDestroy))
                    HookGuard::Call(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
}

void World::DestroyObjectTree(GameObject* root) {
    std::vector<ObjectId> ids;
    RunDestroyHooks(root, ids);
    auto alive = [](ObjectId id) { return static_cast<GameObject*>(Object::FromId(id)); };
    // Unlink the root from its parent, then free children before parents.
    if (!alive(root->Id())) return;
    Transform* t = root->GetTransform();
    if (Transform* p = t->Parent()) {
        std::erase(p->children_, t);
        t->parent_ = nullptr;
        t->MarkDirty();
    }
    // Backwards through a parents-first list: root, A, A1, B is freed as B, A1, A, root.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        GameObject* o = alive(*it);
        if (!o) continue;
        Scene* s = o->GetScene();
        // Freed here. Release leaves the parent's child list alone: the parent goes next (children
        // are freed first), or it is the root's old parent, unlinked above.
        std::unique_ptr<GameObject> owned = s ? s->Release(o) : nullptr;
    }
}

// Runs the hooks of all roots before freeing anything, so an OnDestroy can still reach objects
// elsewhere in the scene. The root list is copied because hooks may change it, and a root moved to
// another scene is left alone.
void World::DestroySceneObjects(Scene& scene) {
    std::vector<Transform*> roots = scene.roots_;
    std::vector<ObjectId> ids;
    for (Transform* r : roots)
        if (Object::FromId(r->GetGameObject()->Id()) && r->GetGameObject()->GetScene() == &scene)
            RunDestroyHooks(r->GetGameObject(), ids);
    // Everything still in the scene goes at once: freeing the roots one by one would search the
    // root list for each of them.
    std::vector<std::unique_ptr<GameObject>> doomed;
    // Moved out first, so the scene's own lists are already empty while the objects are being
    // freed.
    doomed.swap(scene.objects_);
    scene.roots_.clear();
    doomed.clear();
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    if (dynamic_cast<Transform*>(c)) return;
    DeactivateComponent(c);
    c->destroyed_ = true;
    routines_->StopOwnedBy(c);
    routines_->StopRunningOn(c);
    ObjectId id = c->Id();
    if (c->awoken_ && c->HasHook(Hook::OnDestroy)) HookGuard::Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    // OnDestroy may have brought down the whole object, and this component with it; then nothing
    // is left to erase.
    if (!Object::FromId(id)) return;
    GameObject* o = c->GetGameObject();
    auto& comps = o->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

}  // namespace Engine

namespace Engine {

// ---- scene loading --------------------------------------------------------------------------------

Scene& World::CreationScene() {
    // While a scene is being built, new objects go into it and not into the scene still active.
    return constructionTarget_ ? *constructionTarget_ : scenes_->GetActiveScene();
}

// Builds the new scene beside the old one, so a bad index or a reported build error returns false
// and leaves the active scene as it was.
bool World::LoadSceneNow(int buildIndex, std::string* error) {
    const auto& list = scenes_->buildList_;
    if (buildIndex < 0 || buildIndex >= int(list.size())) {
        std::string m = "build index " + std::to_string(buildIndex) + " is not in the build list";
        if (error) *error = m;
        Log::Error("LoadScene: " + m);
        return false;
    }
    prefs_->Flush();
    // A copy, so that name and path stay valid if the build code changes the build list.
    const SceneEntry entry = list[size_t(buildIndex)];
    auto scene = std::make_unique<Scene>(entry.name, buildIndex, entry.path);
    {
        ConstructionScope scope(*this);
        Scene* previousTarget = constructionTarget_;
        constructionTarget_ = scene.get();
        try {
            if (entry.build)
                entry.build(*scene);
            else if (scenes_->fileLoader_)
                scenes_->fileLoader_(*scene, entry.path);
            else
                throw std::runtime_error("no scene file loader is installed");
        } catch (const std::exception& e) {
            constructionTarget_ = previousTarget;
            // Forgets the components noted so far, so closing the scope wakes none of the failed
            // scene's.
            scope.Abandon();
            std::string m = "scene \"" + entry.name + "\"" +
                            (entry.path.empty() ? "" : " (" + entry.path + ")") +
                            " was not loaded: " + e.what();
            if (error) *error = m;
            Log::Error(m);
            return false;  // the half-built scene goes with `scene`; the old one stays
        }
        // Restored before the old scene's last hooks run, so that objects they create do not land
        // in the new scene.
        constructionTarget_ = previousTarget;
        Scene& old = scenes_->GetActiveScene();
        for (size_t i = 0; i < modules_.size(); ++i)
            modules_[i]->BeforeSceneUnload(old);
        DestroySceneObjects(old);
        // Whatever the old scene's last hooks queued for destruction is gone with it.
        ProcessDestructions();
        // Swapped in while the scope is still open, so that Awake and OnEnable find the new scene
        // active.
        scenes_->active_ = std::move(scene);
        // Closing the scope wakes the new scene's objects.
    }
    // Listeners are called after Awake and OnEnable of the new objects, but before their Start,
    // which waits for the next RunStarts.
    scenes_->sceneLoaded(scenes_->GetActiveScene());
    return true;
}

}  // namespace Engine
