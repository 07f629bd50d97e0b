/*
 * Assembles the lane scene in code. Build makes a camera and canvas and hands them to Populate,
 * which adds the lane, rows, runner, following camera and on-screen controls. Parts are wired
 * through pointers given to their setters, so each is created before whatever refers to it. While
 * running, the stick feeds the input component, which drives the runner character; swipes take a
 * separate path from their own source to a label.
 */
#include "apps/playgrounds/RunnerLanePlayground.h"

#include "animation/CharacterAnimationRegistration.h"
#include "animation/SimpleClipAnimator.h"
#include "apps/playgrounds/GaitMatcher.h"
#include "apps/playgrounds/PlaygroundParts.h"
#include "apps/playgrounds/RunOnFirstPress.h"
#include "apps/playgrounds/SwipeReadout.h"
#include "helper/world/BounceAnimation.h"
#include "helper/world/LinearLoopSpawner.h"
#include "helper/world/PlayerSwerve.h"
#include "helper/world/PositionClamper.h"
#include "helper/world/Rotator.h"
#include "helper/world/RunnerCharacter.h"
#include "helper/world/RunnerInput.h"
#include "helper/world/TPSCamera.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/SceneFiles.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"

namespace Playgrounds {

using namespace Engine;
namespace Kit = Bramble::Helper;

namespace {

constexpr float kLaneHalfWidth = 3.5f;
constexpr float kLaneLength = 3000.0f;

// Lays a row of copies of the template along the lane (the spawner works when created, so its
// fields are set inside a construction scope first).
void Row(GameObject* original, Vector3 interval, int count) {
    Engine::World::ConstructionScope scope(Engine::World::Current());
    GameObject* row = GameObject::Create(original->Name() + " row");
    row->AddComponent<Kit::World::LinearLoopSpawner>()->Setup(original, row->GetTransform(), interval, count);
}

}  // namespace

SceneEntry RunnerLanePlayground::Entry() {
    return {kName, "", [](Scene& scene) { Build(scene); }};
}

void RunnerLanePlayground::Build(Scene&) {
    // Has to happen before Populate loads the template. Populate registers nothing itself, so code
    // that calls it directly must see to this first.
    Kit::RegisterCharacterAnimationComponents();  // the character's template names the clip player
    Camera* camera = PlaygroundParts::CameraAndSun({0, 5, -8}, 22, {0.78f, 0.88f, 0.97f, 1});
    Populate(camera, PlaygroundParts::Canvas()->GetTransform(), LaneTexts{});
}

void RunnerLanePlayground::Populate(Camera* camera, Transform* canvas, const LaneTexts& texts) {
    // Sets the pose again because a caller may pass a camera of its own, standing anywhere.
    camera->GetTransform()->SetPosition({0, 5, -8});
    camera->GetTransform()->SetEulerAngles({22, 0, 0});

    // The centre at z = 3000 / 2 - 10 = 1490 makes the slab start at z = -10, behind the runner.
    // Its top lies at y = -0.1 + 0.1 = 0, the runner's level, and it is 2 * 3.5 + 1 = 8 wide.
    PlaygroundParts::Shape(PrimitiveType::Box, "Lane", {0, -0.1f, kLaneLength / 2 - 10},
                           {0.93f, 0.93f, 0.9f, 1}, {2 * kLaneHalfWidth + 1, 0.2f, kLaneLength});
    GameObject* post = PlaygroundParts::Shape(PrimitiveType::Cylinder, "Post", {-kLaneHalfWidth - 1, 0.5f, 0},
                                              {0.55f, 0.6f, 0.7f, 1}, {0.3f, 1, 0.3f});
    // This side starts at z = 0 and the other at z = 3, both with steps of 6, so posts alternate
    // left and right every 3 metres.
    Row(post, {0, 0, 6}, 400);
    Row(PlaygroundParts::Shape(PrimitiveType::Cylinder, "Post", {kLaneHalfWidth + 1, 0.5f, 3},
                               {0.55f, 0.6f, 0.7f, 1}, {0.3f, 1, 0.3f}),
        {0, 0, 6}, 400);
    // Beads to run past: spinning and bobbing, from the kit's behaviours.
    for (float side : {-1.5f, 1.5f}) {
        // The left bead stands at z = 12 and the right one at 12 + 6 * 3 = 30. With rows stepping
        // by 36, beads come every 18 metres on alternating sides: 12, 30, 48, 66.
        GameObject* bead =
            PlaygroundParts::Shape(PrimitiveType::Torus, "Bead", {side, 1.2f, 12 + 6 * (side + 1.5f)},
                                   {0.95f, 0.4f, 0.55f, 1}, {0.6f, 0.6f, 0.6f});
        bead->AddComponent<Kit::World::Rotator>()->SetVelocity({0, 120, 0});
        bead->AddComponent<Kit::World::BounceAnimation>();
        // Comes after the behaviours are added, so that the copies spin and bob too.
        Row(bead, {0, 0, 36}, 80);
    }

    GameObject* runnerObject = GameObject::Create("Runner");
    auto* body = runnerObject->AddComponent<Rigidbody>();
    // The lane shape has no collider to stand on, so gravity is off and the height is frozen;
    // otherwise the runner would fall through.
    body->SetUseGravity(false);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);  // smooth under the following camera
    runnerObject->AddComponent<SphereCollider>()->SetRadius(0.5f);
    // The runner character with its clips; without it, a capsule with a nose shows the heading.
    Transform* model = nullptr;
    // Set only from a loaded character; after the capsule fallback it is still null when passed to
    // GaitMatcher.
    Kit::TPS::SimpleClipAnimator* animator = nullptr;
    try {
        GameObject* character =
            Instantiate(SceneFiles::LoadTemplate("characters/Runner"), runnerObject->GetTransform());
        model = character->GetTransform();
        animator = character->GetComponent<Kit::TPS::SimpleClipAnimator>();
    } catch (const SceneFileError& e) {
        Log::Warning(std::string("lane: no character (") + e.what() + "); the runner is a capsule");
        GameObject* capsule =
            PlaygroundParts::Shape(PrimitiveType::Capsule, "Model", {0, 0.9f, 0}, {0.3f, 0.65f, 1.0f, 1},
                                   {0.8f, 0.9f, 0.8f}, runnerObject->GetTransform());
        // A child of the capsule, so it turns with the model and points along its forward z axis.
        // The parent's scale applies to it: 0.3 * 0.8 = 0.24 wide.
        PlaygroundParts::Shape(PrimitiveType::Box, "Nose", {0, 1.3f, 0.45f}, {0.15f, 0.2f, 0.35f, 1},
                               {0.3f, 0.2f, 0.4f}, capsule->GetTransform());
        model = capsule->GetTransform();
    }
    auto* runner = runnerObject->AddComponent<Kit::Runner::RunnerCharacter>();
    runner->SetModel(model);
    runner->SetRotateSpeed(8);
    auto* clamp = runnerObject->AddComponent<Kit::World::PositionClamper>();
    // Limits the runner's centre, not its edge: at x = 3.5 the collider of radius 0.5 reaches x =
    // 4, exactly the side of the slab.
    clamp->SetBox({-kLaneHalfWidth, 0, -20}, {kLaneHalfWidth, 0, kLaneLength});
    clamp->SetActive(true);

    auto* follow = camera->GetGameObject()->AddComponent<Kit::TPS::TPSCamera>();
    follow->SetTarget(runnerObject->GetTransform());
    follow->SetFollow(true, false, true);
    follow->SetSmooth(true, 10);

    PlaygroundParts::Label(canvas, "Hint", {0.5f, 1}, {0, -texts.top}, 48, texts.hint);
    // The initial text has the same form as the start of what SwipeReadout writes, so the label
    // reads properly before the first swipe.
    Text* readout =
        PlaygroundParts::Label(canvas, "Swipes", {0.5f, 1}, {0, -texts.top - 100}, 44, texts.swipes + ": 0");
    Joystick* stick = PlaygroundParts::Joystick(canvas);
    auto* input = runnerObject->AddComponent<Kit::Runner::RunnerInput>();
    input->Setup(runner, stick, kForwardSpeed, kStrafeSpeed);
    // The runner waits standing until the stick is first held, then runs for good.
    input->SetEnabled(false);
    // A component apart from the input, so it goes on polling the stick while the input is
    // disabled.
    runnerObject->AddComponent<RunOnFirstPress>()->Setup(input, stick);
    runnerObject->AddComponent<GaitMatcher>()->Setup(animator, body, {{"Idle", 0}, {"Run", 0.5f}});

    // Independent of the runner and its input, so swipes count even while the runner is still
    // waiting.
    GameObject* swipes = GameObject::Create("Swipe source");
    auto* swerve = swipes->AddComponent<Kit::Runner::PlayerSwerve>();
    swipes->AddComponent<SwipeReadout>()->Setup(swerve, readout, texts.swipes, texts.last);
}

}  // namespace Playgrounds
