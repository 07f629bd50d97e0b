/*
 * Runs the start-up steps as a routine, so the wait suspends only this sequence and doesn't block
 * the engine's loop.
 */
#include "game/HCStarter.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/PublisherSdk.h"

using namespace Engine;

void HCStarter::Start() {
    StartRoutine(StartGame());
}

Routine HCStarter::StartGame() {
    PublisherSdk::Current().Initialize();
    co_await WaitForSeconds(0.25);
    Log::Info("start-up done: loading the game scene");
    World::Current().Scenes().LoadScene(1);
}
