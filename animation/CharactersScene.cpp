/*
 * Builds the page in code: component types first, then camera, light, ground, two characters made
 * from templates, and a canvas with labels. Each character gets a ClipCycler, which drives its
 * animator and label and, through OnNext, the mood of its face; Stick and NeckBead then add one
 * extra to one character each. The helpers find bones by their path under the character and return
 * quietly when a bone or component is missing, so a renamed bone costs that part and not the page.
 * Face and Stick take the cycler, so it must exist before they are called.
 */
#include "animation/CharactersScene.h"

#include <cmath>

#include "animation/BSFaceAnimator.h"
#include "animation/BlinkEyeAnimationBlendShape.h"
#include "animation/CharacterAnimationRegistration.h"
#include "animation/ClipCycler.h"
#include "animation/FBIKAnimator.h"
#include "animation/SimpleClipAnimator.h"
#include "animation/StickHoldDemo.h"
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
#include "platform/render/SkinnedMeshRenderer.h"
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
    // Both anchors are the same point, so the label keeps its fixed size and its position is an
    // offset from that point: with anchor (0.5, 1), a y of -120 lies 120 canvas units below the
    // top edge.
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
    // The page works on a copy of the template, so the components and children added later belong
    // to this character alone.
    GameObject* c = Instantiate(t, at, Quaternion::Euler(0, yaw, 0));
    return c;
}

// A closed ring of four points round the origin in the XZ plane.
std::vector<BezierControlPoint> Ring(float rx, float rz) {
    // Handle length, as a share of the radius, with which a cubic Bezier curve comes very close to
    // a quarter circle. For a radius of 0.085 each handle is about 0.047 long.
    const float k = 0.55191502f;
    // Each entry is a point, the handle towards the point before it and the handle towards the
    // next, both as offsets from the point. The two handles are opposite, which keeps the ring
    // smooth where its quarters meet.
    return {{{rx, 0, 0}, {0, 0, -k * rz}, {0, 0, k * rz}},
            {{0, 0, rz}, {k * rx, 0, 0}, {-k * rx, 0, 0}},
            {{-rx, 0, 0}, {0, 0, k * rz}, {0, 0, -k * rz}},
            {{0, 0, -rz}, {-k * rx, 0, 0}, {k * rx, 0, 0}}};
}

// Closes and opens the face with the mood of each clip: a grin for the cheer, an open mouth for a
// run or a fall, a small smile standing.
void FaceFor(World::BSFaceAnimator* face, const std::string& clip) {
    struct Mood {
        const char* clip;
        float smile, mouthOpen;
    } static const moods[] = {{"Excited", 100, 55}, {"Running", 20, 45}, {"Run", 20, 35},
                              {"Fall", 0, 90},      {"Walk", 45, 0},     {"Idle", 45, 0}};
    // The match is exact, so "Run" and "Running" keep separate moods, and a clip that is not in
    // the table leaves the face as it is.
    for (const Mood& m : moods)
        if (clip == m.clip) {
            face->MoveBSValueTo("Smile", m.smile, 0.3f);
            face->MoveBSValueTo("MouthOpen", m.mouthOpen, 0.3f);
        }
}

// A close-up camera that rides on a character's head, so the face stays framed whatever the clip
// does, drawn into a panel of the screen.
void FaceCamera(GameObject* character, const char* name, Rect panel) {
    // The path must match the bone names of the template; Face and NeckBead search along the same
    // chain.
    Transform* head = character->GetTransform()->Find("Model/Hips/Spine/Chest/Neck/Head");
    if (!head) return;
    GameObject* o = GameObject::Create(name, head);
    // The camera sits 0.9 in front of the head along its local z axis, and the half turn makes it
    // look back at the face. At that distance a 26 degree view spans about 0.42 units.
    o->GetTransform()->SetLocalPosition({0, 0.15f, 0.9f});
    o->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    auto* camera = o->AddComponent<Camera>();
    camera->SetFieldOfView(26);
    camera->SetNearClipPlane(0.05f);
    camera->SetViewportRect(panel);
    // The main camera sets no depth, so this higher one is what puts the panel over the main view.
    camera->SetDepth(1);
    camera->SetBackgroundColor({0.99f, 0.95f, 0.86f, 1});
}

// The face blinks by itself and changes with the clips.
void Face(GameObject* character, ClipCycler* cycler) {
    Transform* faceBone = character->GetTransform()->Find("Model/Hips/Spine/Chest/Neck/Head/Face");
    auto* smr = faceBone ? faceBone->GetGameObject()->GetComponent<SkinnedMeshRenderer>() : nullptr;
    if (!smr) return;
    auto* blinker = faceBone->GetGameObject()->AddComponent<World::BlinkEyeAnimationBlendShape>();
    blinker->SetRenderer(smr);
    // The blinker writes these two shapes in every frame, while FaceFor moves only "Smile" and
    // "MouthOpen", so the two never compete for a weight.
    blinker->SetEyeNames({"EyeClosedLeft", "EyeClosedRight"});
    // It has to sit on the object with the skinned mesh renderer, because BSFaceAnimator looks for
    // the renderer on its own object.
    Ref<World::BSFaceAnimator> face(faceBone->GetGameObject()->AddComponent<World::BSFaceAnimator>());
    // The cycler keeps this handler for as long as it lives, so the face is captured as a Ref and
    // tested on each call.
    cycler->OnNext.Add([face](const std::string& clip) {
        if (World::BSFaceAnimator* f = face.Get()) FaceFor(f, clip);
    });
}

// The stick in the runner's right hand, on a pivot that swings it up and down: the hand follows
// its grip through the runner's FBIKAnimator, and lets go for the clips that want both hands.
void Stick(GameObject* runner, ClipCycler* cycler) {
    auto* fbik = runner->GetComponent<FBIKAnimator>();
    if (!fbik) return;
    GameObject* pivot = GameObject::Create("Hand Pivot", runner->GetTransform());
    pivot->GetTransform()->SetLocalPosition({0.3f, 1.1f, 0.3f});
    GameObject* grip = GameObject::Create("Grip", pivot->GetTransform());
    // The grip lies 0.06 behind the pivot and the stick's centre 0.34 ahead of the grip, so the
    // stick is centred 0.28 ahead of the point it swings about.
    grip->GetTransform()->SetLocalPosition({0, 0, -0.06f});
    GameObject* stick = Primitives::Create(PrimitiveType::Cylinder, "Stick");
    stick->GetTransform()->SetParent(grip->GetTransform(), false);
    stick->GetTransform()->SetLocalPosition({0, 0, 0.34f});
    // A cylinder stands along y; the quarter turn about x lays it along the grip's z axis, the
    // direction in which it was moved out.
    stick->GetTransform()->SetLocalEulerAngles({90, 0, 0});
    stick->GetTransform()->SetLocalScale({0.03f, 0.45f, 0.03f});
    stick->GetComponent<MeshRenderer>()->GetMaterial()->SetColor({0.55f, 0.36f, 0.2f, 1});
    // The listed names are the clips during which the hand lets go, so they must be spelled as in
    // the runner's clip list in Build.
    runner->AddComponent<StickHoldDemo>()->SetUp(fbik, cycler, pivot->GetTransform(), grip->GetTransform(),
                                                 stick, {"Fall", "Excited"});
}

// A bead going round the necklace character's neck on a closed path.
void NeckBead(GameObject* necklace) {
    Transform* neck = necklace->GetTransform()->Find("Model/Hips/Spine/Chest/Neck");
    if (!neck) return;
    GameObject* ring = GameObject::Create("NeckPath", neck);
    ring->GetTransform()->SetLocalPosition({0, 0.03f, 0.0f});
    auto* path = ring->AddComponent<BezierPath>();
    path->SetControlPoints(Ring(0.085f, 0.085f));
    // Closing joins the fourth point to the first; an open path would lack the last quarter of the
    // ring.
    path->SetClosed(true);
    // The bead gets no parent: its follower places it on the path, and the path hangs from the
    // neck bone, so it moves with the clips.
    GameObject* bead = Primitives::Create(PrimitiveType::Sphere, "Bead");
    bead->GetTransform()->SetLocalScale({0.045f, 0.045f, 0.045f});
    bead->GetComponent<MeshRenderer>()->GetMaterial()->SetColor({1.0f, 0.78f, 0.1f, 1});
    auto* follower = bead->AddComponent<PathFollower>();
    follower->SetPath(path);
    follower->SetSpeed(0.35f);
}

}  // namespace

SceneEntry CharactersScene::Entry() {
    // Build runs when the entry's function is called, not when the entry is made.
    return {kName, "", [](Scene& scene) { Build(scene); }};
}

void CharactersScene::Build(Scene&) {
    // Both registrations come before the templates are loaded, since those name components that
    // must be known by then.
    RegisterEngineComponents();
    RegisterCharacterAnimationComponents();

    // The main view takes the upper part of a portrait screen; the two faces sit in panels below.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0.62f, 3.9f});
    cam->GetTransform()->SetEulerAngles({-2, 180, 0});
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

    // The camera looks along -z, which puts +x on the left of the screen: the runner at x 0.55
    // stands on the left, above its label at -250 and its face panel at 0.04.
    GameObject* runner = Character("characters/Runner", {0.55f, 0, -0.1f}, -28);
    GameObject* necklace = Character("characters/NecklaceCharacter", {-0.4f, 0, -0.3f}, 15);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    Transform* canvas = canvasObject->GetTransform();
    Label(canvas, "Title", {0.5f, 1}, {0, -120}, 72, {0.16f, 0.2f, 0.33f, 1})->SetText("Characters");

    struct Cast {
        GameObject* character;
        const char* label;
        const char* faceCamera;
        Vector2 at;
        // Panels are in shares of the screen: the left one covers 0.04 to 0.48 and the right one
        // 0.52 to 0.96, which leaves equal margins of 0.04 and a gap of the same width.
        Rect panel;
        std::vector<std::string> clips;
    } cast[] = {{runner,
                 "RunnerClip",
                 "RunnerFaceCamera",
                 {-250, -250},
                 {0.04f, 0.035f, 0.44f, 0.2f},
                 {"Idle", "Running", "Fall", "Run", "Excited"}},
                {necklace,
                 "NecklaceClip",
                 "NecklaceFaceCamera",
                 {250, -250},
                 {0.52f, 0.035f, 0.44f, 0.2f},
                 {"Idle", "Excited", "Walk", "Running", "Fall"}}};
    for (const Cast& c : cast) {
        // The cycler plays its first clip in Start, so animator, names and label are all set here,
        // before the first frame.
        auto* cycler = c.character->AddComponent<ClipCycler>();
        // This is null for a character without the animator; the cycler then still changes the
        // label and the face.
        cycler->SetAnimator(c.character->GetComponent<TPS::SimpleClipAnimator>());
        cycler->SetNames(c.clips);
        cycler->SetSeconds(3.0f);
        cycler->SetLabel(Label(canvas, c.label, {0.5f, 1}, c.at, 56, {0.2f, 0.24f, 0.38f, 1}));
        Face(c.character, cycler);
        FaceCamera(c.character, c.faceCamera, c.panel);
    }
    // This comes after the loop because the loop is what adds the cycler fetched here.
    Stick(runner, runner->GetComponent<ClipCycler>());
    NeckBead(necklace);
}

}  // namespace Bramble::Helper
