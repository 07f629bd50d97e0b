#include "apps/kitgallery/LanePage.h"

#include "apps/kitgallery/GalleryUI.h"
#include "apps/kitgallery/RebuildOnLanguageChange.h"
#include "apps/playgrounds/PlaygroundParts.h"
#include "apps/playgrounds/RunnerLanePlayground.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace KitGallery {

void LanePage::Build() {
    Engine::GameObject* canvas = GalleryUI::Stage();
    Playgrounds::LaneTexts texts;
    texts.hint = GalleryUI::Text("LANE_HINT", texts.hint);
    texts.swipes = GalleryUI::Text("LANE_SWIPES", texts.swipes);
    texts.last = GalleryUI::Text("LANE_LAST", texts.last);
    texts.top = 250;  // below the title bar
    Engine::Camera* camera = Playgrounds::PlaygroundParts::SceneCamera(canvas);
    if (!camera) return;
    camera->SetBackgroundColor({0.78f, 0.88f, 0.97f, 1});
    Playgrounds::RunnerLanePlayground::Populate(camera, canvas->GetTransform(), texts);
    // The playground writes its texts once: the page follows a change of language by being built again.
    Engine::GameObject::Create("Language Follower")->AddComponent<RebuildOnLanguageChange>();
    GalleryUI::Frame("lane", "PAGE_LANE", "Runner lane");
}

}  // namespace KitGallery
