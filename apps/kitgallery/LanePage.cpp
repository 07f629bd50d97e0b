#include "apps/kitgallery/LanePage.h"

#include "apps/kitgallery/GalleryUI.h"
#include "apps/playgrounds/RunnerLanePlayground.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace KitGallery {

void LanePage::Build() {
    Engine::GameObject* canvas = GalleryUI::Stage();
    Playgrounds::LaneTexts texts;
    texts.hint = GalleryUI::Text("LANE_HINT", texts.hint);
    texts.swipes = GalleryUI::Text("LANE_SWIPES", texts.swipes);
    texts.last = GalleryUI::Text("LANE_LAST", texts.last);
    texts.top = 250;  // below the title bar
    // The stage's camera, among the page's roots: it is found by name (or becomes the main one)
    // only once the page has loaded.
    Engine::Camera* camera = nullptr;
    for (Engine::GameObject* root : canvas->GetScene()->GetRootGameObjects())
        if (auto* c = root->GetComponent<Engine::Camera>()) camera = c;
    if (!camera) return;
    camera->SetBackgroundColor({0.78f, 0.88f, 0.97f, 1});
    Playgrounds::RunnerLanePlayground::Populate(camera, canvas->GetTransform(), texts);
    GalleryUI::Frame("lane", "PAGE_LANE", "Runner lane");
}

}  // namespace KitGallery
