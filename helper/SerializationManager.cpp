/*
 * Keeps one shared serializer in step with the settings it was built from; Init and Reset replace
 * both together. The kit's records are registered before a serializer is handed out.
 */
#include "helper/SerializationManager.h"

#include "helper/HelperRegistration.h"

namespace Bramble::Helper {

namespace {

// The serializer made from the settings, rebuilt when they change.
Engine::JsonSerializer& Current() {
    static Engine::JsonSerializer serializer;
    return serializer;
}

void RegisterOnce() {
    // A local static runs its initializer once, so later calls register nothing again.
    static const bool registered = (RegisterHelperRecords(), true);
    (void)registered;
}

}  // namespace

void SerializationManager::Init() {
    Engine::JsonSerializerSettings s;
    s.typeNameHandling = Engine::TypeNameHandling::All;
    settings = s;
    Current() = Engine::JsonSerializer(s);
}

void SerializationManager::Reset() {
    settings.reset();
    Current() = Engine::JsonSerializer();
}

const Engine::JsonSerializer& SerializationManager::Serializer() {
    RegisterOnce();
    return Current();
}

Engine::JsonSerializer SerializationManager::CopySerializer() {
    RegisterOnce();
    Engine::JsonSerializerSettings s = settings.value_or(Engine::JsonSerializerSettings{});
    // Without type names a record held through a base would lose its own type, so None becomes
    // Auto. The change is made to a copy, and the shared settings stay as they are.
    if (s.typeNameHandling == Engine::TypeNameHandling::None)
        s.typeNameHandling = Engine::TypeNameHandling::Auto;
    return Engine::JsonSerializer(std::move(s));
}

}  // namespace Bramble::Helper
