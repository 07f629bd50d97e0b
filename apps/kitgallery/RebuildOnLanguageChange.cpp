/*
 * Loads the active scene again by its name when the language changes, so the page's texts are
 * written anew rather than edited in place.
 */
#include "apps/kitgallery/RebuildOnLanguageChange.h"

#include "helper/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace KitGallery {

void RebuildOnLanguageChange::Start() {
    ListenForLanguageChanges();
}

void RebuildOnLanguageChange::UpdateContent() {
    Bramble::Helper::SceneLoader::Instance()->LoadScene(
        Engine::World::Current().Scenes().GetActiveScene().Name());
}

}  // namespace KitGallery
