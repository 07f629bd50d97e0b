/*
 * Binds the kit's classes to the names by which scene files and saved records refer to them.
 * Registering the components ends by registering the records, so one call covers both. The records
 * can also be registered alone, which is how the serialization manager gets them before it hands
 * out a serializer.
 */
#include "helper/HelperRegistration.h"

#include "helper/AudioPool.h"
#include "helper/FramePerSecond.h"
#include "helper/ParticleGenerator.h"
#include "helper/PrefabReferencer.h"
#include "helper/SceneLoader.h"
#include "helper/idle/CurrencyData.h"
#include "helper/idle/GrowingCurrencyData.h"
#include "helper/idle/IdleExample.h"
#include "helper/idle/PaidValueData.h"
#include "helper/idle/RewardValueData.h"
#include "helper/idle/SimpleIdleButton.h"
#include "helper/idle/ValueData.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SerializableTypes.h"

namespace Bramble::Helper {

namespace {

// The kit's fixed assembly name in "$type" members.
constexpr const char* kAssembly = "Bramble.Helper";

}  // namespace

void RegisterHelperComponents() {
    using Engine::ComponentRegistry;
    // The strings are what scene data refers to, so a C++ method that is renamed must keep its old
    // string here, or clicks already wired to it no longer find it.
    ComponentRegistry::Register<Audio::AudioPool>("AudioPool")
        .Method("StopClipByName", &Audio::AudioPool::StopClipByName)
        .Method("StopManualLoop", &Audio::AudioPool::StopManualLoop);
    ComponentRegistry::Register<SceneLoader>("SceneLoader").Method("LoadScene", &SceneLoader::LoadScene);
    ComponentRegistry::Register<PrefabReferencer>("PrefabReferencer");
    ComponentRegistry::Register<Particle::ParticleGenerator>("ParticleGenerator");
    ComponentRegistry::Register<FramePerSecond>("FramePerSecond");
    Engine::ComponentRegistry::Register<IdleExample>("IdleExample");
    Engine::ComponentRegistry::Register<SimpleIdleButton>("SimpleIdleButton")
        .Method("OnClick", &SimpleIdleButton::OnClick);
    RegisterHelperRecords();
}

void RegisterHelperRecords() {
    using namespace Idle;
    using Engine::SerializableTypes;
    SerializableTypes::Register<CurrencyData>(kAssembly);
    // The types after the first are the bases through which the record may be held: a
    // GrowingCurrencyData can stand where a CurrencyData is expected.
    SerializableTypes::Register<GrowingCurrencyData, CurrencyData>(kAssembly);
    SerializableTypes::Register<ValueData>(kAssembly);
    SerializableTypes::Register<PaidValueData, ValueData>(kAssembly);
    SerializableTypes::Register<RewardValueData, ValueData>(kAssembly);
}

}  // namespace Bramble::Helper
