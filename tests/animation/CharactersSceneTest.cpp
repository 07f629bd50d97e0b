// The characters page, run headless for a whole cycle of clips: the runner's hand stays on the
// swinging stick while it holds it and lets go for the fall, both faces blink and change with the
// clips, and the bead goes round the neck.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "AnimationTestWorld.h"
#include "animation/CharactersScene.h"
#include "animation/ClipCycler.h"
#include "animation/StickHoldDemo.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Screen.h"

using namespace Engine;
using Bramble::Helper::CharactersScene;
using Bramble::Helper::ClipCycler;
using Bramble::Helper::StickHoldDemo;

namespace {

// The path starts at a character's root object and serves both characters, so the two rigs must
// keep the same chain of bones down to the face.
constexpr const char* kFace = "Model/Hips/Spine/Chest/Neck/Head/Face";

// What is followed of one character over the whole run; closed carries the eyes' state from one
// frame to the next, so that a blink spanning several frames counts once.
struct Watched {
    SkinnedMeshRenderer* face = nullptr;
    ClipCycler* cycler = nullptr;
    int blinks = 0;
    bool closed = false;
    float widestSmileInCheer = 0;
    float Weight(const char* shape) const {
        return face->GetBlendShapeWeight(face->SharedMesh()->GetBlendShapeIndex(shape));
    }
};

TEST(CharactersSceneTest, HandsOnTheStickFacesThatBlinkAndABeadRoundTheNeck) {
    // The counts below take sixtieths of a second: 60 * 16 frames are 16 seconds, which at the
    // helper's default step of 0.05 s would be 48.
    AnimationTesting::AnimationTestWorld w(1.0 / 60.0);
    w.World().Scenes().SetBuildList({CharactersScene::Entry()});
    std::string error;
    ASSERT_TRUE(w.World().LoadSceneNow(0, &error)) << error;
    GameObject* runner = GameObject::Find("Runner");
    GameObject* necklace = GameObject::Find("NecklaceCharacter");
    ASSERT_TRUE(runner && necklace);
    auto* demo = runner->GetComponent<StickHoldDemo>();
    Transform* grip = GameObject::Find("Grip")->GetTransform();
    GameObject* stick = GameObject::Find("Stick");
    Transform* handGrip = runner->GetTransform()->Find(
        "Model/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/RightHandGrip");
    Transform* bead = GameObject::Find("Bead")->GetTransform();
    Transform* neck = necklace->GetTransform()->Find("Model/Hips/Spine/Chest/Neck");
    ASSERT_TRUE(demo && grip && stick && handGrip && bead && neck);
    Watched faces[] = {
        {runner->GetTransform()->Find(kFace)->GetGameObject()->GetComponent<SkinnedMeshRenderer>(),
         runner->GetComponent<ClipCycler>()},
        {necklace->GetTransform()->Find(kFace)->GetGameObject()->GetComponent<SkinnedMeshRenderer>(),
         necklace->GetComponent<ClipCycler>()}};

    int heldFrames = 0, fallFrames = 0;
    float lowestGrip = 1e9f, highestGrip = -1e9f, beadTravel = 0;
    Vector3 lastBead = bead->Position();
    std::string lastClip;
    int framesInClip = 0;
    for (int frame = 0; frame < 60 * 16; ++frame) {
        w.Step();
        const std::string& clip = faces[0].cycler->Playing();
        // Zero on the frame the clip changes, so the test for more than 30 first passes on the
        // clip's 32nd frame, a little over half a second in.
        framesInClip = clip == lastClip ? framesInClip + 1 : 0;
        lastClip = clip;
        // Once the clip has faded in (and the runner is up again after a fall), the hand is on the
        // grip wherever the stick has swung.
        if (demo->Holding() && framesInClip > 30) {
            ++heldFrames;
            ASSERT_LT(Vector3::Distance(handGrip->Position(), grip->Position()), 3e-3f)
                << clip << " at frame " << frame;
            // Taken only from frames in which the hand was checked, so the range proves that the
            // grip moved while it was held.
            lowestGrip = std::min(lowestGrip, grip->Position().y);
            highestGrip = std::max(highestGrip, grip->Position().y);
        }
        if (clip == "Fall") {
            ++fallFrames;
            EXPECT_FALSE(stick->ActiveSelf());
        }
        for (Watched& f : faces) {
            bool closed = f.Weight("EyeClosedLeft") > 50;
            // Counts only the step from open to closed: weights of 0, 60, 80, 10, 70 make two
            // blinks, not three.
            f.blinks += closed && !f.closed ? 1 : 0;
            f.closed = closed;
            if (f.cycler->Playing() == "Excited")
                f.widestSmileInCheer = std::max(f.widestSmileInCheer, f.Weight("Smile"));
        }
        EXPECT_LT(Vector3::Distance(bead->Position(), neck->Position() + neck->Up() * 0.03f), 0.1f);
        // Adds up the path frame by frame, since a bead that has gone full circle is back where it
        // began; movement of the body itself counts too.
        beadTravel += Vector3::Distance(bead->Position(), lastBead);
        lastBead = bead->Position();
    }
    // Guards the checks inside the loop, which would pass unseen if the stick were never held:
    // over 360 of the 960 frames must have reached them.
    EXPECT_GT(heldFrames, 60 * 6);
    EXPECT_GT(fallFrames, 60);
    EXPECT_GT(highestGrip - lowestGrip, 0.1f);  // the target moved, and the hand with it
    for (const Watched& f : faces) {
        EXPECT_GE(f.blinks, 4);
        EXPECT_GT(f.widestSmileInCheer, 90.0f);
    }
    // The bound is 5.04 units in 16 seconds, an average of 0.315 a second.
    EXPECT_GT(beadTravel, 0.35f * 16 * 0.9f);
    EXPECT_EQ(w.Log().Count(LogLevel::Error), 0u);
    EXPECT_EQ(w.Log().Count(LogLevel::Warning), 0u);
}

// beadrunner --scene characters: the app starts the page from its build list, headless too.
TEST(CharactersSceneTest, TheAppStartsItByName) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("br-characters-page-" + std::to_string(::getpid()));
    LogCapture log;
    std::ostringstream out, err;
    AppConfig config;
    config.out = &out;
    config.err = &err;
    // The game stands first in the list, so the characters page can only come up by being asked
    // for by name.
    config.buildList = {{"game", "", [](Scene&) { GameObject::Create("Game"); }}, CharactersScene::Entry()};
    // Both start at the opposite of what is expected, so the test also fails if prepare is never
    // called.
    bool runnerThere = false, gameThere = true;
    config.prepare = [&](World&) {
        runnerThere = GameObject::Find("Runner") != nullptr;
        gameThere = GameObject::Find("Game") != nullptr;
    };
    const int code = App(config).Main({"--headless", "--frames", "30", "--scene", CharactersScene::kName,
                                       "--data-dir", (dir / "data").string()});
    EXPECT_EQ(code, App::kExitOk) << err.str();
    EXPECT_TRUE(runnerThere);
    EXPECT_FALSE(gameThere);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    Screen::Reset();
    std::error_code ec;
    // With the error code this overload reports failure instead of throwing, and a directory that
    // was never made is no error, so cleaning up cannot fail the test.
    fs::remove_all(dir, ec);
}

}  // namespace
