/*
 * Builds the visible part of the sandbox and returns pointers to its main pieces. Shape makes the
 * coloured meshes and UiObject the placed interface nodes; Build combines them with endless tweens
 * that need no per-frame code here. The button's click handler counts on the label and then runs
 * the caller's callback, and it outlives Build, so what it uses is captured by value.
 */
#include "apps/sandbox/SandboxVisuals.h"

#include <memory>
#include <string>

#include "platform/EngineRegistration.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine {

namespace {

// Relies on Primitives::Create giving the object a MeshRenderer with a material; the colour is set
// on that material.
GameObject* Shape(PrimitiveType type, const char* name, Vector3 at, Color color) {
    GameObject* o = Primitives::Create(type, name);
    o->GetTransform()->SetPosition(at);
    o->GetComponent<MeshRenderer>()->GetMaterial()->SetColor(color);
    return o;
}

// Uses one anchor for both corners, so the element is pinned to a point of its parent instead of
// stretching with it.
RectTransform* UiObject(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 at) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

}  // namespace

SandboxVisuals::Parts SandboxVisuals::Build(std::function<void()> onClick) {
    RegisterEngineComponents();  // the sprite and material loaders
    Parts parts;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 4, -9});
    cam->GetTransform()->SetEulerAngles({20, 0, 0});
    parts.camera = cam->AddComponent<Camera>();
    parts.camera->SetBackgroundColor({0.78f, 0.88f, 0.97f, 1});

    GameObject* sun = GameObject::Create("Directional Light");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->SetColor({1.0f, 0.97f, 0.92f, 1});
    sun->GetComponent<Light>()->SetIntensity(0.6f);

    GameObject* ground = Shape(PrimitiveType::Plane, "Ground", {0, -0.5f, 2}, {0.93f, 0.93f, 0.9f, 1});
    (void)ground;

    parts.spinner = Shape(PrimitiveType::Box, "Spinner", {-2, 0.6f, 0}, {0.95f, 0.35f, 0.35f, 1});
    // A third of a turn per cycle: rotations go the short way, so a whole turn would be none.
    Tweens::Rotate(parts.spinner->GetTransform(), Vector3{0, 120, 0}, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);

    parts.bouncer = Shape(PrimitiveType::Sphere, "Bouncer", {0, 0.5f, 0}, {0.3f, 0.65f, 1.0f, 1});
    // Relative to the start height of 0.5, the move of 1.5 peaks at 2.0; yoyo then plays it back,
    // so a full bounce takes 0.9 s.
    Tweens::LocalMoveY(parts.bouncer->GetTransform(), 1.5f, 0.45f)
        .SetRelative()
        .SetEase(Ease::OutQuad)
        .SetLoops(-1, LoopType::Yoyo);

    parts.fader = Shape(PrimitiveType::Torus, "Fader", {2, 0.6f, 0}, {0.55f, 0.85f, 0.4f, 1});
    parts.fader->GetTransform()->SetEulerAngles({-60, 0, 0});
    // The fade goes down to 0.1 rather than 0, so the torus stays faintly visible.
    RenderTweens::Fade(parts.fader->GetComponent<MeshRenderer>()->GetMaterial(), 0.1f, 1.2f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<GraphicRaycaster>();

    // Hangs 180 below the top centre, while the button sits 260 above the bottom centre.
    RectTransform* labelRt = UiObject("Label", canvas->GetTransform(), {0.5f, 1}, {1000, 160}, {0, -180});
    parts.label = labelRt->GetGameObject()->AddComponent<Text>();
    parts.label->SetText("Bead Runner sandbox");
    parts.label->SetFontSize(64);
    parts.label->SetAlignment(TextAnchor::MiddleCenter);
    parts.label->SetColor({0.15f, 0.2f, 0.35f, 1});

    RectTransform* buttonRt = UiObject("Button", canvas->GetTransform(), {0.5f, 0}, {520, 180}, {0, 260});
    auto* panel = buttonRt->GetGameObject()->AddComponent<Image>();
    // The panel sprite is optional: if it does not load, the button is a plain image in the colour
    // set below.
    if (Sprite* s = AssetDatabase::Load<Sprite>("sprites/panel")) {
        panel->SetSprite(s);
        panel->SetType(ImageType::Sliced);
    }
    panel->SetColor({0.25f, 0.55f, 0.95f, 1});
    parts.button = buttonRt->GetGameObject()->AddComponent<Button>();
    RectTransform* captionRt =
        UiObject("Caption", buttonRt->GetTransform(), {0.5f, 0.5f}, {520, 180}, {0, 0});
    auto* caption = captionRt->GetGameObject()->AddComponent<Text>();
    caption->SetText("Tap me");
    caption->SetFontSize(60);
    caption->SetAlignment(TextAnchor::MiddleCenter);
    caption->SetColor(Color::white());
    // It covers the whole button, so leaving it out of raycasts lets presses reach the panel
    // underneath.
    caption->SetRaycastTarget(false);

    Ref<Text> label(parts.label);
    // Shared ownership keeps the counter alive after Build returns and makes copies of the handler
    // count together.
    auto clicks = std::make_shared<int>(0);
    parts.button->OnClick().Add([label, clicks, onClick] {
        ++*clicks;
        // One click gives "Clicked 1 time", two give "Clicked 2 times"; without a label the count
        // still goes up.
        if (label) label->SetText("Clicked " + std::to_string(*clicks) + (*clicks == 1 ? " time" : " times"));
        // The default callback is empty, and calling an empty std::function throws.
        if (onClick) onClick();
    });
    return parts;
}

}  // namespace Engine
