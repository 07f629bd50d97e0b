#include "apps/playgrounds/YardPlayground.h"

#include "animation/CharacterAnimationRegistration.h"
#include "animation/SimpleClipAnimator.h"
#include "apps/playgrounds/GaitMatcher.h"
#include "apps/playgrounds/PlaygroundParts.h"
#include "apps/playgrounds/UiPressGate.h"
#include "helper/world/ColliderButton.h"
#include "helper/world/DestructibleObject.h"
#include "helper/world/LineOnPlane.h"
#include "helper/world/MouseOnPlane.h"
#include "helper/world/Rotator.h"
#include "helper/world/TPSCamera.h"
#include "helper/world/TPSCharacter.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/data/Instantiate.h"
#include "platform/data/LayerNames.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/SceneFiles.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Joystick.h"

namespace Playgrounds {

using namespace Engine;
namespace Kit = Bramble::Helper;

namespace {

// The layer named kGroundLayer, naming the first free one so when nothing has yet.
int GroundLayer() {
    int layer = LayerNames::NameToLayer(YardPlayground::kGroundLayer);
    for (int l = 8; layer < 0 && l < LayerNames::kCount; ++l)
        if (LayerNames::LayerToName(l).empty() && LayerNames::SetName(l, YardPlayground::kGroundLayer))
            layer = l;
    return layer < 0 ? 0 : layer;
}

GameObject* Post(const char* name, Vector3 at, Color color) {
    GameObject* post = PlaygroundParts::Shape(PrimitiveType::Cylinder, name, at, color, {0.5f, 0.7f, 0.5f});
    post->AddComponent<SphereCollider>()->SetRadius(0.9f);
    return post;
}

// A crate of eight pieces that breaks when tapped. Broken, its own collider goes too: it would stand
// in the yard as an invisible wall where the crate was.
void Crate(Vector3 at) {
    GameObject* crate = GameObject::Create("Crate");
    crate->GetTransform()->SetPosition(at);
    auto* box = crate->AddComponent<BoxCollider>();
    box->SetSize({1.2f, 1.2f, 1.2f});
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    for (float x : {-0.3f, 0.3f})
        for (float y : {-0.3f, 0.3f})
            for (float z : {-0.3f, 0.3f}) {
                GameObject* piece = PlaygroundParts::Shape(PrimitiveType::Box, "Piece", at + Vector3{x, y, z},
                                                           {0.85f, 0.6f, 0.3f, 1}, {0.58f, 0.58f, 0.58f},
                                                           crate->GetTransform());
                piece->AddComponent<BoxCollider>();
            }
    auto* destructible = crate->AddComponent<Kit::World::DestructibleObject>();
    destructible->Setup({}, {}, 4.0f, 3.0f, nullptr);
    Ref<BoxCollider> own = box;
    destructible->OnDestructed.Add([own] {
        if (BoxCollider* collider = own.Get()) collider->SetEnabled(false);
    });
    crate->AddComponent<ColliderButton>()->OnClick.Add(crate, "DestructibleObject", "Destruct");
}

}  // namespace

SceneEntry YardPlayground::Entry() {
    return {kName, "", [](Scene& scene) { Build(scene); }};
}

void YardPlayground::Build(Scene&) {
    Kit::RegisterCharacterAnimationComponents();  // the character's template names the clip player
    Camera* camera = PlaygroundParts::CameraAndSun({0, 7, -8}, 38, {0.8f, 0.9f, 0.98f, 1});
    Populate(camera, PlaygroundParts::Canvas()->GetTransform(), YardTexts{});
}

void YardPlayground::Populate(Camera* camera, Transform* canvas, const YardTexts& texts) {
    camera->GetTransform()->SetPosition({0, 7, -8});
    camera->GetTransform()->SetEulerAngles({38, 0, 0});

    GameObject* ground = PlaygroundParts::Shape(PrimitiveType::Box, "Ground", {0, -0.1f, 6},
                                                {0.78f, 0.88f, 0.62f, 1}, {30, 0.2f, 30});
    ground->SetLayer(GroundLayer());
    ground->AddComponent<BoxCollider>();

    // The character: the runner model with its clips, under a body that moves over the ground.
    GameObject* player = GameObject::Create("Player");
    auto* body = player->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);  // smooth under the following camera
    player->AddComponent<SphereCollider>()->SetRadius(0.35f);
    Kit::TPS::SimpleClipAnimator* animator = nullptr;
    try {
        GameObject* character =
            Instantiate(SceneFiles::LoadTemplate("characters/Runner"), player->GetTransform());
        animator = character->GetComponent<Kit::TPS::SimpleClipAnimator>();
    } catch (const SceneFileError& e) {
        // The yard still works without the character: the body moves, only nothing animates.
        Log::Warning(std::string("yard: no character (") + e.what() + "); the player is a capsule");
        PlaygroundParts::Shape(PrimitiveType::Capsule, "Model", {0, 0.9f, 0}, {0.3f, 0.65f, 1, 1},
                               {0.6f, 0.9f, 0.6f}, player->GetTransform());
    }

    auto* follow = camera->GetGameObject()->AddComponent<Kit::TPS::TPSCamera>();
    follow->SetTarget(player->GetTransform());
    follow->SetFollow(true, false, true);
    follow->SetSmooth(true, 6);

    // Drawing on the ground, switched on and off by the two posts.
    GameObject* pen = GameObject::Create("Pen");
    auto* gate = pen->AddComponent<UiPressGate>();  // first: it runs before the source each frame
    auto* source = pen->AddComponent<Kit::MouseOnPlane>();
    source->Setup(ground->GetTransform(), kGroundLayer);
    gate->Setup(source);
    auto* lineRenderer = pen->AddComponent<LineRenderer>();
    lineRenderer->SetWidth(0.12f);
    lineRenderer->SetStartColor({0.15f, 0.2f, 0.5f, 1});
    lineRenderer->SetEndColor({0.25f, 0.52f, 0.96f, 1});
    auto* line = pen->AddComponent<Kit::LineOnPlane>();
    line->Setup(lineRenderer, source, 0.15f, 200, {0, 0.03f, 0});
    GameObject* draw = Post("Draw Post", {-4, 0.7f, 6}, {0.2f, 0.75f, 0.45f, 1});
    draw->AddComponent<ColliderButton>()->OnClick.Add(pen, "LineOnPlane", "SetActive",
                                                      ActionArgument::Bool(true));
    GameObject* wipe = Post("Wipe Post", {4, 0.7f, 6}, {0.92f, 0.3f, 0.32f, 1});
    auto* wipeButton = wipe->AddComponent<ColliderButton>();
    wipeButton->OnClick.Add(pen, "LineOnPlane", "Clear");
    wipeButton->OnClick.Add(pen, "LineOnPlane", "SetActive", ActionArgument::Bool(false));
    // A spinning marker on each post.
    for (GameObject* post : {draw, wipe}) {
        GameObject* top = PlaygroundParts::Shape(PrimitiveType::Torus, "Marker",
                                                 post->GetTransform()->Position() + Vector3{0, 1.1f, 0},
                                                 {1.0f, 0.78f, 0.2f, 1}, {0.5f, 0.5f, 0.5f});
        top->GetTransform()->SetEulerAngles({90, 0, 0});
        top->AddComponent<Kit::World::Rotator>()->SetVelocity({0, 90, 0});
    }
    Crate({0, 0.6f, 8});

    PlaygroundParts::Label(canvas, "Hint", {0.5f, 1}, {0, -texts.top - 30}, 40, texts.hint, 3);
    Joystick* stick = PlaygroundParts::Joystick(canvas);
    player->AddComponent<Kit::TPS::TPSCharacter>()->Setup(stick, animator, kMoveSpeed);
    // The character plays "Run" at twice its speed whatever its pace: the stride follows the ground
    // instead, walking below a brisk pace, so that the feet do not slide.
    player->AddComponent<GaitMatcher>()->Setup(animator, body, {{"Idle", 0}, {"Walk", 0.36f}, {"Run", 1.6f}});
}

}  // namespace Playgrounds
