#include "apps/playgrounds/PlaygroundParts.h"

#include <memory>

#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Playgrounds {

using namespace Engine;

GameObject* PlaygroundParts::Shape(PrimitiveType type, const std::string& name, Vector3 at, Color color,
                                   Vector3 scale, Transform* parent) {
    GameObject* o = Primitives::Create(type, name, parent);
    o->GetTransform()->SetPosition(at);
    o->GetTransform()->SetLocalScale(scale);
    // A shared material of its own rather than the renderer's copy: copies of the shape made from it
    // as a template keep the colour.
    auto material = std::make_unique<Material>(name);
    material->SetColor(color);
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(AssetDatabase::Keep(std::move(material)));
    return o;
}

Camera* PlaygroundParts::CameraAndSun(Vector3 at, float pitch, Color sky) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition(at);
    cam->GetTransform()->SetEulerAngles({pitch, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetBackgroundColor(sky);
    GameObject* sun = GameObject::Create("Directional Light");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->SetColor({1.0f, 0.97f, 0.92f, 1});
    sun->GetComponent<Light>()->SetIntensity(0.6f);
    return camera;
}

GameObject* PlaygroundParts::Canvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<GraphicRaycaster>();
    return canvas;
}

RectTransform* PlaygroundParts::UiObject(const std::string& name, Transform* parent, Vector2 anchor,
                                         Vector2 size, Vector2 at) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

Text* PlaygroundParts::Label(Transform* canvas, const std::string& name, Vector2 anchor, Vector2 at,
                             int fontSize, const std::string& text) {
    RectTransform* rt = UiObject(name, canvas, anchor, {1000, float(fontSize) * 2.5f}, at);
    auto* label = rt->GetGameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor({0.15f, 0.2f, 0.35f, 1});
    label->SetRaycastTarget(false);
    return label;
}

Joystick* PlaygroundParts::Joystick(Transform* canvas) {
    Sprite* circle = AssetDatabase::Load<Sprite>("sprites/circle");
    RectTransform* base = UiObject("Joystick", canvas, {0.5f, 0}, {360, 360}, {0, 330});
    auto* baseImage = base->GetGameObject()->AddComponent<Image>();
    baseImage->SetSprite(circle);
    baseImage->SetColor({0.15f, 0.2f, 0.35f, 0.25f});
    RectTransform* knob = UiObject("Knob", base->GetTransform(), {0.5f, 0.5f}, {160, 160}, {0, 0});
    auto* knobImage = knob->GetGameObject()->AddComponent<Image>();
    knobImage->SetSprite(circle);
    knobImage->SetColor({0.25f, 0.55f, 0.95f, 0.9f});
    knobImage->SetRaycastTarget(false);
    auto* stick = base->GetGameObject()->AddComponent<Engine::Joystick>();
    stick->SetKnob(knob);
    return stick;
}

}  // namespace Playgrounds
