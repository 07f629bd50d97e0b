/*
 * Makes the stage first, then loads the idle scene file into the current creation scene and adds
 * the page frame last.
 */
#include "apps/kitgallery/IdlePage.h"

#include "apps/kitgallery/GalleryUI.h"
#include "platform/data/SceneFiles.h"
#include "platform/engine/World.h"

namespace KitGallery {

void IdlePage::Build() {
    GalleryUI::Stage();
    Engine::SceneFiles::Load(Engine::World::Current().CreationScene(), "scenes/gallery/idle");
    GalleryUI::Frame("idle", "PAGE_IDLE", "Idle economy");
}

}  // namespace KitGallery
