#include "apps/kitgallery/YardPage.h"

#include "apps/kitgallery/GalleryUI.h"
#include "apps/playgrounds/PlaygroundParts.h"
#include "apps/playgrounds/YardPlayground.h"
#include "platform/render/Camera.h"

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
    GalleryUI::Frame("yard", "PAGE_YARD", "Third-person yard");
}

}  // namespace KitGallery
