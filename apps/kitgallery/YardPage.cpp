#include "apps/kitgallery/YardPage.h"

#include "apps/kitgallery/GalleryUI.h"
#include "apps/kitgallery/RebuildOnLanguageChange.h"
#include "apps/playgrounds/PlaygroundParts.h"
#include "apps/playgrounds/YardPlayground.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace KitGallery {

void YardPage::Build() {
    Engine::GameObject* canvas = GalleryUI::Stage();
    Playgrounds::YardTexts texts;
    texts.hint = GalleryUI::Text("YARD_HINT", texts.hint);
    texts.top = 260;  // below the title bar
    Engine::Camera* camera = Playgrounds::PlaygroundParts::SceneCamera(canvas);
    if (!camera) return;
    camera->SetBackgroundColor({0.8f, 0.9f, 0.98f, 1});
    Playgrounds::YardPlayground::Populate(camera, canvas->GetTransform(), texts);
    // The playground writes its texts once: the page follows a change of language by being built again.
    Engine::GameObject::Create("Language Follower")->AddComponent<RebuildOnLanguageChange>();
    GalleryUI::Frame("yard", "PAGE_YARD", "Third-person yard");
}

}  // namespace KitGallery
