/*
 * Builds ready-made objects for playground scenes: coloured shapes, a camera with its sun, and
 * canvas widgets. The functions hold no state of their own; what carries over between calls is the
 * set of colour materials, kept in the asset database under paths derived from the colour.
 * UiObject is the common base of Label and Joystick, which add their components to the object it
 * returns.
 */
#include "apps/playgrounds/PlaygroundParts.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/data/AssetDatabase.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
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

namespace {

// One shared material per colour for the whole run, rather than each renderer's own copy: copies of
// a shape made from it as a template keep its colour, and pages built again make no new ones.
Material* ColourMaterial(Color c) {
    // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, written as 80. Without
    // the clamp a channel above 1 could need more than two hex digits.
    auto byte = [](float v) { return int(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    char path[64];
    std::snprintf(path, sizeof path, "playgrounds/materials/%02x%02x%02x%02x", byte(c.r), byte(c.g),
                  byte(c.b), byte(c.a));
    std::string error;
    // Colours that round to the same four bytes share one material, which keeps the exact colour
    // of the first request.
    if (auto* found = dynamic_cast<Material*>(AssetDatabase::Find(typeid(Material), path, &error)))
        return found;
    auto material = std::make_unique<Material>(path);
    material->SetColor(c);
    material->SetPath(path);
    return AssetDatabase::Keep(std::move(material));
}

}  // namespace

GameObject* PlaygroundParts::Shape(PrimitiveType type, const std::string& name, Vector3 at, Color color,
                                   Vector3 scale, Transform* parent) {
    GameObject* o = Primitives::Create(type, name, parent);
    // The position is in world space while the scale is relative to the parent, so a child shape
    // is placed absolutely but sized by its parent's scale.
    o->GetTransform()->SetPosition(at);
    o->GetTransform()->SetLocalScale(scale);
    // The material is shared, so recolouring it through one shape recolours every shape of that
    // colour.
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(ColourMaterial(color));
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

Camera* PlaygroundParts::SceneCamera(const GameObject* inScene) {
    if (!inScene || !inScene->GetScene()) return nullptr;
    // Looks at the root objects themselves and not their children: a camera parented under
    // something else is not found, and the first root with one wins.
    for (GameObject* root : inScene->GetScene()->GetRootGameObjects())
        if (auto* camera = root->GetComponent<Camera>()) return camera;
    return nullptr;
}

GameObject* PlaygroundParts::Canvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    // Qualified because inside this class plain Canvas names the function, not the component.
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<GraphicRaycaster>();
    return canvas;
}

RectTransform* PlaygroundParts::UiObject(const std::string& name, Transform* parent, Vector2 anchor,
                                         Vector2 size, Vector2 at) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // With both anchors on one point the rectangle does not stretch with its parent, so the size
    // delta is its full size and `at` is an offset from that point.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

Text* PlaygroundParts::Label(Transform* canvas, const std::string& name, Vector2 anchor, Vector2 at,
                             int fontSize, const std::string& text, int lines) {
    // Allows 1.3 font sizes a line: size 48 with two lines gives 124.8 units.
    RectTransform* rt = UiObject(name, canvas, anchor, {1000, float(fontSize) * 1.3f * float(lines)}, at);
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
    // Presses on the knob fall through to the base image, whose object carries the joystick
    // component.
    knobImage->SetRaycastTarget(false);
    auto* stick = base->GetGameObject()->AddComponent<Engine::Joystick>();
    stick->SetKnob(knob);
    return stick;
}

}  // namespace Playgrounds
