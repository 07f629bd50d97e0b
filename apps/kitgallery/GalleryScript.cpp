/*
 * Puts a new script on an object of its own, ready for callbacks.
 */
#include "apps/kitgallery/GalleryScript.h"

#include "platform/scene/GameObject.h"

namespace KitGallery {

GalleryScript* GalleryScript::Make(const char* name) {
    return Engine::GameObject::Create(name)->AddComponent<GalleryScript>();
}

}  // namespace KitGallery
