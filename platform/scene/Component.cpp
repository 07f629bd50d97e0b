#include "platform/scene/Component.h"

#include <cxxabi.h>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/engine/World.h"
#include "platform/engine/internal/WorldAccess.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/GameObject.h"

namespace Engine {

Component::~Component() {
    // Switched back on while its object was being destroyed (by a sibling's OnDestroy, say): it
    // must not stay in the world's per-frame lists once freed. Only the world's bookkeeping runs
    // here; the derived part, and with it any OnDisable override, is already gone.
    World* w = World::CurrentOrNull();
    if (!w) return;
    if (enabledCalled_) WorldAccess::DisableComponent(*w, this);
    // Likewise routines started on it after its own were ended (from a hook of that destruction).
    if (routines_) w->Routines().StopOwnedBy(this);
    if (runningOn_) w->Routines().StopRunningOn(this);
}

Transform* Component::GetTransform() const {
    return gameObject_->GetTransform();
}
const std::string& Component::Name() const {
    return gameObject_->Name();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::IsDestroyPending() const {
    return destroyPending_ || destroyed_ || gameObject_->IsDestroyPending();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World* w = World::CurrentOrNull();
    if (!w || !awoken_ || destroyed_) return;
    if (enabled && gameObject_->ActiveInHierarchy())
        WorldAccess::EnableComponent(*w, this);
    else if (!enabled)
        WorldAccess::DisableComponent(*w, this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    World::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (World* w = World::CurrentOrNull()) w->Routines().StopOwnedBy(this);
}

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop template arguments and namespaces: "Bramble::Helper::AudioPool" -> "AudioPool".
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace Engine
