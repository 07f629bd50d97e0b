#include "animation/CharactersScene.h"

#include <cmath>

#include "animation/CharacterAnimationRegistration.h"
#include "animation/ClipCycler.h"
#include "animation/SimpleClipAnimator.h"
#include "platform/EngineRegistration.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFiles.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathFollower.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Bramble::Helper {

using namespace Engine;

namespace {

Text* Label(Transform* canvas, const char* name, Vector2 anchor, Vector2 at, int size, Color color) {
    GameObject* o = GameObject::Create(name, canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta({520, 90});
    rt->SetAnchoredPosition(at);
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(size);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(color);
    return text;
}

GameObject* Character(const char* templatePath, Vector3 at, float yaw) {
    GameObject* t = SceneFiles::LoadTemplate(templatePath);
    GameObject* c = Instantiate(t, at, Quaternion::Euler(0, yaw, 0));
    return c;
}

// A closed ring of four points round the origin in the XZ plane.
std::vector<BezierControlPoint> Ring(float rx, float rz) {
    const float k = 0.55191502f;
    return {{{rx, 0, 0}, {0, 0, -k * rz}, {0, 0, k * rz}},
            {{0, 0, rz}, {k * rx, 0, 0}, {-k * rx, 0, 0}},
            {{-rx, 0, 0}, {0, 0, k * rz}, {0, 0, -k * rz}},
            {{0, 0, -rz}, {-k * rx, 0, 0}, {k * rx, 0, 0}}};
}

}  // namespace

SceneEntry CharactersScene::Entry() {
    return {kName, "", [](Scene& scene) { Build(scene); }};
}

void CharactersScene::Build(Scene&) {
    RegisterEngineComponents();
    RegisterCharacterAnimationComponents();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 1.05f, 3.9f});
    cam->GetTransform()->SetEulerAngles({5, 180, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetBackgroundColor({0.80f, 0.90f, 0.98f, 1});
    camera->SetFieldOfView(50);

    GameObject* sun = GameObject::Create("Directional Light");
    sun->GetTransform()->SetEulerAngles({40, 150, 0});
    sun->AddComponent<Light>()->SetIntensity(0.65f);
    RenderSettings::SetAmbientLight({0.62f, 0.63f, 0.68f, 1});

    GameObject* ground = Primitives::Create(PrimitiveType::Plane, "Ground");
    ground->GetTransform()->SetLocalScale({0.6f, 1, 0.6f});
    ground->GetComponent<MeshRenderer>()->GetMaterial()->SetColor({0.93f, 0.91f, 0.86f, 1});

    GameObject* runner = Character("characters/Runner", {0.45f, 0, 0.3f}, -15);
    GameObject* necklace = Character("characters/NecklaceCharacter", {-0.45f, 0, -0.3f}, 15);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    Transform* canvas = canvasObject->GetTransform();
    Label(canvas, "Title", {0.5f, 1}, {0, -150}, 72, {0.16f, 0.2f, 0.33f, 1})->SetText("Characters");

    struct Cast {
        GameObject* character;
        const char* label;
        Vector2 at;
        std::vector<std::string> clips;
    } cast[] = {{runner, "RunnerClip", {-250, 330}, {"Idle", "Running", "Fall", "Run", "Excited"}},
                {necklace, "NecklaceClip", {250, 330}, {"Idle", "Excited", "Walk", "Running", "Fall"}}};
    for (const Cast& c : cast) {
        auto* cycler = c.character->AddComponent<ClipCycler>();
        cycler->SetAnimator(c.character->GetComponent<TPS::SimpleClipAnimator>());
        cycler->SetNames(c.clips);
        cycler->SetSeconds(3.0f);
        cycler->SetLabel(Label(canvas, c.label, {0.5f, 0}, c.at, 56, {0.2f, 0.24f, 0.38f, 1}));
    }

    // A bead going round the necklace character's neck on a closed path.
    if (Transform* neck = necklace->GetTransform()->Find("Model/Hips/Spine/Chest/Neck")) {
        GameObject* ring = GameObject::Create("NeckPath", neck);
        ring->GetTransform()->SetLocalPosition({0, 0.03f, 0.0f});
        auto* path = ring->AddComponent<BezierPath>();
        path->SetControlPoints(Ring(0.085f, 0.085f));
        path->SetClosed(true);
        GameObject* bead = Primitives::Create(PrimitiveType::Sphere, "Bead");
        bead->GetTransform()->SetLocalScale({0.045f, 0.045f, 0.045f});
        bead->GetComponent<MeshRenderer>()->GetMaterial()->SetColor({1.0f, 0.78f, 0.1f, 1});
        auto* follower = bead->AddComponent<PathFollower>();
        follower->SetPath(path);
        follower->SetSpeed(0.35f);
    }
}

}  // namespace Bramble::Helper
