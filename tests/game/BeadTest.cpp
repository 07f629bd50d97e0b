// Beads and the stick: places and lengthening, varieties in turn, threading and missing, shedding on
// a failure, and the way to the necklace.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameTestWorld.h"
#include "game/BeadThrower.h"
#include "game/GamePause.h"
#include "game/MaterialReferencer.h"
#include "game/NecklaceGameManager.h"
#include "game/NecklacePath.h"
#include "platform/data/SceneFiles.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/scene/Lifetime.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using GameTesting::GameTestWorld;

namespace {

// The distance along the path of the point nearest p.
float DistanceAlong(const BezierPath& path, Vector3 p) {
    // Samples 2001 evenly spaced points and keeps the nearest, so the answer is good to about
    // 1/2000 of the path's length. On a tie the earlier distance wins. On a closed loop, a point
    // at the seam may come out near 0 or near the full length.
    float best = 0, bestGap = 1e9f;
    const int steps = 2000;
    for (int i = 0; i <= steps; ++i) {
        float d = path.Length() * float(i) / steps;
        float gap = (path.GetPointAtDistance(d, EndOfPathRule::Clamp) - p).Magnitude();
        if (gap < bestGap) {
            bestGap = gap;
            best = d;
        }
    }
    return best;
}

// Gives the index of the first variety child switched on, or -1 if none is. It reads each child's
// own switch, so a hidden parent doesn't change the answer.
int ActiveVariety(const StickableBead& bead) {
    Transform* v = bead.GetVarietyParent();
    for (int i = 0; i < v->ChildCount(); ++i)
        if (v->GetChild(i)->GetGameObject()->ActiveSelf()) return i;
    return -1;
}

TEST(BeadStickTest, PlacesFollowTheStartAndOffsetPointsAndGrowingLeavesThem) {
    GameTestWorld w;
    // The offset point lies 0.1 above the start point, and that gap is the spacing. The first bead
    // goes one gap past the start, at 0.1 and not at 0, and with n beads on the stick the next
    // place is (n + 1) * 0.1.
    SceneFiles::LoadText(R"({"objects": [{"name": "S",
        "components": [{"type": "BeadStick", "_localStartBeadPoint": "S/a", "_localOffsetBeadPoint": "S/b", "_modelParent": "S/m"}],
        "children": [{"name": "a"}, {"name": "b", "position": [0, 0.1, 0]}, {"name": "m"}]}]})",
                         "stick.json");
    auto* stick = GameObject::Find("S")->GetComponent<BeadStick>();
    const Vector3 expected[] = {{0, 0.1f, 0}, {0, 0.2f, 0}, {0, 0.3f, 0}, {0, 0.4f, 0}};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(stick->GetNextBeadLocalPosition(), expected[n]) << n << " beads on the stick";
        stick->AddBead(GameObject::Create("bead")->AddComponent<StickableBead>());
    }
    // Growing stretches the model child only. With four beads on the stick, the next place is
    // still 5 * 0.1 = 0.5.
    stick->Extend();
    stick->Extend();
    EXPECT_NEAR(GameObject::Find("S/m")->GetTransform()->LocalScale().y, 1.2f, 1e-6f);
    EXPECT_EQ(stick->GetNextBeadLocalPosition(), Vector3(0, 0.5f, 0)) << "the places do not move";
    stick->RemoveLastBead();
    // The scene text holds a stick and no necklace. Throwing must still empty the stick, and no
    // bead may stay counted as travelling, or whoever waits for that count would wait for ever.
    stick->ThrowBeadsToPath();
    EXPECT_EQ(stick->BeadCount(), 0);
    stick->RemoveLastBead();  // on an empty stick: nothing
    stick->ThrowBeadsToPath();
    EXPECT_EQ(stick->BeadsTravelling(), 0);
}

TEST(MaterialReferencerTest, HandsOutTheMaterialsInTurnAndNothingFromAnEmptyList) {
    GameTestWorld w;
    w.LoadGame();
    MaterialReferencer* materials = MaterialReferencer::Instance();
    ASSERT_NE(materials, nullptr);
    std::vector<std::string> names;
    // Six requests to a list of four show the wrap: the fifth gives the first material again.
    for (int i = 0; i < 6; ++i)
        names.push_back(materials->GetNextBeadMaterial()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"bead_pink", "bead_cyan", "bead_gold", "bead_purple",
                                               "bead_pink", "bead_cyan"}));
    SceneFiles::LoadText(
        R"({"objects": [{"name": "Empty", "components": [{"type": "MaterialReferencer"}]}]})", "empty.json");
    auto* empty = GameObject::Find("Empty")->GetComponent<MaterialReferencer>();
    // With no materials there is nothing to take a turn, so the answer is null, and asking again
    // must not change that.
    EXPECT_EQ(empty->GetNextBeadMaterial(), nullptr);
    EXPECT_EQ(empty->GetNextBeadMaterial(), nullptr);
}

// GoogleTest builds a new fixture, and so a new world, for each test. The game runs without its
// thrower because the tests take the last entry of ThrownBeads() as the bead they have just
// thrown.
class BeadTest : public ::testing::Test {
protected:
    void SetUp() override { w.LoadGameAndRunWithoutThrower(); }
    GameTestWorld w;
};

TEST_F(BeadTest, VarietiesComeInTurnAndGoOnInTheNextLevel) {
    // The index is static and outlives the world, so an earlier test may have moved it; the
    // expected sequence needs it to start at 0.
    StickableBead::currentVarietyIndex = 0;
    FencingPlayer* player = GameTestWorld::Player();
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        player->ThrowBead(10, 2.5f);
        seen.push_back(ActiveVariety(*player->ThrownBeads().back()));
    }
    GameTestWorld::Game()->TryAgain();
    w.Step(2);
    // The player is fetched again after the restart, since the old pointer may belong to the level
    // that was replaced. Six throws ended on variety 1, so the next one must show 2.
    player = GameTestWorld::Player();
    for (int i = 0; i < 4; ++i) {
        player->ThrowBead(10, 2.5f);
        seen.push_back(ActiveVariety(*player->ThrownBeads().back()));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
}

TEST_F(BeadTest, AThreadedBeadIsAttachedOnceAndAMissedOneKilledOnce) {
    int attached = 0, killed = 0;
    StickableBead* caught = w.ThreadBead();
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->GetTransform()->Parent(), GameTestWorld::Stick()->GetTransform());
    // Listen to the next bead thrown, kept away from the stick.
    GameTestWorld::Player()->SetStickActive(false);
    GameTestWorld::Player()->ThrowBead(10, 2.5f);
    StickableBead* missed = GameTestWorld::Player()->ThrownBeads().back().Get();
    missed->OnAttach().Add([&](StickableBead*) { ++attached; });
    missed->OnKill().Add([&](StickableBead*) { ++killed; });
    // The Ref turns false once the bead is destroyed, which the raw pointer can't show.
    Ref<StickableBead> ref(missed);
    // The first 2.5 matches the time given to ThrowBead; the other 1.2 seconds leave room for the
    // second jump and the removal after it.
    w.StepGameSeconds(2.5 + 1.2);
    EXPECT_EQ(attached, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(ref) << "destroyed after its second jump";
    EXPECT_TRUE(GameTestWorld::Player()->ThrownBeads().empty()) << "the runner forgot it";
    // The one bead counted is the one caught earlier.
    EXPECT_EQ(GameTestWorld::Stick()->BeadCount(), 1);
}

TEST_F(BeadTest, ShedBeadsScatterFromTheStickAsLooseBodies) {
    std::vector<Ref<StickableBead>> beads;
    for (int i = 0; i < 5; ++i)
        beads.emplace_back(w.ThreadBead());
    // Shedding removes the StickableBead part but keeps its object, so the objects are held here;
    // the Refs to the beads would be empty afterwards.
    std::vector<GameObject*> objects;
    for (auto& b : beads) {
        ASSERT_TRUE(b);
        objects.push_back(b->GetGameObject());
    }
    // How far apart the beads are sideways, and their middle.
    auto spread = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (GameObject* o : objects) {
            lo = std::min(lo, o->GetTransform()->Position().x);
            hi = std::max(hi, o->GetTransform()->Position().x);
        }
        return hi - lo;
    };
    auto middle = [&] {
        Vector3 m;
        for (GameObject* o : objects)
            m = m + o->GetTransform()->Position();
        return m / float(objects.size());
    };
    // The sideways spread, the middle and the farthest reach are measured before the failure, as
    // the later checks compare against them.
    float spreadBefore = spread();
    Vector3 middleBefore = middle();
    float along = 0;  // how far along the stick they reach
    for (GameObject* o : objects)
        along = std::max(along, (o->GetTransform()->Position() - middleBefore).Magnitude());
    GameTestWorld::Game()->ObstacleDetection();
    w.Step();
    for (GameObject* o : objects) {
        auto* body = o->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_TRUE(body->UseGravity());
        EXPECT_EQ(o->GetComponent<StickableBead>(), nullptr) << "the bead part is gone";
        EXPECT_FALSE(Tweens::IsTweening(o->GetTransform())) << "no slide left to fight the physics";
        EXPECT_EQ(o->GetTransform()->Parent(), nullptr);
    }
    w.Step(5);
    // A burst, not a column shot off along the stick: they rise, and fan out sideways and away
    // from the middle of the stick.
    int rising = 0;
    // Each comparison adds 0 or 1, so this counts the beads moving up faster than 0.5. Four of the
    // five are enough.
    for (GameObject* o : objects)
        rising += o->GetComponent<Rigidbody>()->Velocity().y > 0.5f;
    EXPECT_GE(rising, 4);
    w.Step(10);
    EXPECT_GT(spread(), spreadBefore + 0.3f) << "they fan out sideways";
    // Distance is taken from the old middle, not a new one, so it tells how far the beads have
    // left the place where the stick held them.
    float reach = 0;
    for (GameObject* o : objects)
        reach = std::max(reach, (o->GetTransform()->Position() - middleBefore).Magnitude());
    EXPECT_GT(reach, along + 0.3f) << "and away from the stick";
}

TEST_F(BeadTest, BeadsLieEvenlyRoundTheNecklaceAndTheFinaleWaitsForTheLastToArrive) {
    const int n = 4;
    for (int i = 0; i < n; ++i)
        ASSERT_NE(w.ThreadBead(), nullptr);
    // The list is copied before the finish, because throwing the beads to the path empties the
    // stick.
    std::vector<Ref<StickableBead>> beads = GameTestWorld::Stick()->Beads();
    GameObject* stickObject = GameTestWorld::Stick()->GetGameObject();
    // The trigger is called by hand with the finish line's collider, which saves running the level
    // to its end.
    GameTestWorld::Player()->OnTriggerEnter(GameObject::Find("FinishLine")->GetComponent<Collider>());
    EXPECT_EQ(GameTestWorld::Stick()->BeadsTravelling(), n);
    // The finale (the stick hidden) never starts while a bead is still on its way.
    bool early = false;
    // The condition does two jobs: it ends the wait once the necklace is done, and while stepping
    // it notes whether the stick was ever hidden with beads still on their way. A check after the
    // wait would come too late to see that.
    bool done = w.StepUntil(
        [&] {
            if (!stickObject->ActiveSelf() && GameTestWorld::Stick()->BeadsTravelling() > 0) early = true;
            return NecklaceGameManager::Instance()->NecklaceDone();
        },
        10);
    ASSERT_TRUE(done);
    EXPECT_FALSE(early);
    const BezierPath& path = *NecklacePath::Instance()->GetPath();
    std::vector<float> shares;
    for (const Ref<StickableBead>& b : beads) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetTransform()->Parent()->GetGameObject()->Name(), "Object Holder");
        float s = DistanceAlong(path, b->GetTransform()->Position()) / path.Length();
        // Without this, a bead at the seam could measure as 1.0, be sorted last and shift the
        // others against their expected shares.
        shares.push_back(s > 0.99f ? 0.0f : s);  // the closed loop's end is its start
    }
    std::sort(shares.begin(), shares.end());
    // Four beads should lie at 0, 0.25, 0.5 and 0.75 of the length. Sorting first means the test
    // doesn't depend on which bead takes which place. The 0.01 allowed is well above the sampling
    // step of DistanceAlong.
    for (int k = 0; k < n; ++k)
        EXPECT_NEAR(shares[size_t(k)], float(k) / n, 0.01f) << "bead " << k;
}

TEST(BeadPathTest, BeadsTravelAtTheSameSpeedAtAnyFrameRateAndStopWhilePaused) {
    std::vector<double> arrivals;
    // Each rate gets a world of its own, so the runs start alike and differ only in frame length.
    for (double fps : {30.0, 60.0, 120.0}) {
        GameTestWorld::Options o;
        o.frameSeconds = 1.0 / fps;
        GameTestWorld w(o);
        w.LoadGame();
        StickableBead* bead = w.ThreadBead();
        ASSERT_NE(bead, nullptr);
        Ref<StickableBead> ref(bead);
        GameTestWorld::Stick()->ThrowBeadsToPath();
        double start = Time::SinceStartAsDouble();
        ASSERT_TRUE(w.StepUntil([&] { return !ref->IsTravelling(); }, 10));
        arrivals.push_back(Time::SinceStartAsDouble() - start);
    }
    // An arrival is only noticed at the end of a frame, and a frame at 30 fps lasts about 0.033 s.
    // The 0.04 s allowed covers that, but not a speed that depends on the frame rate.
    EXPECT_NEAR(arrivals[0], arrivals[1], 1.0 / 25);
    EXPECT_NEAR(arrivals[2], arrivals[1], 1.0 / 25);

    GameTestWorld w;
    w.LoadGame();
    Ref<StickableBead> ref(w.ThreadBead());
    GameTestWorld::Stick()->ThrowBeadsToPath();
    w.StepSeconds(0.9);  // on the path by now
    // Guards the pause check: a bead that had already arrived would stand still anyway and prove
    // nothing.
    ASSERT_TRUE(ref->IsTravelling());
    Vector3 at = ref->GetTransform()->Position();
    GamePause::Get().SetHintPaused(true);
    w.StepSeconds(1.0);
    EXPECT_EQ(ref->GetTransform()->Position(), at) << "paused, it waits";
    GamePause::Get().SetHintPaused(false);
    // The bead must also finish its way once the pause is lifted, not merely hold its place.
    EXPECT_TRUE(w.StepUntil([&] { return !ref->IsTravelling(); }, 5));
}

TEST(BeadPathTest, ABeadWhosePathGoesAwayStopsThereAndStillArrives) {
    GameTestWorld w;
    w.LoadGame();
    Ref<StickableBead> ref(w.ThreadBead());
    ASSERT_TRUE(ref);
    GameTestWorld::Stick()->ThrowBeadsToPath();
    w.StepSeconds(0.9);  // on the path by now
    ASSERT_TRUE(ref->IsTravelling());
    // The level, with the path round the neck, goes while the bead is on it.
    Ref<BezierPath> path(NecklacePath::Instance()->GetPath());
    Destroy(GameTestWorld::Levels()->GetCurrentLevel());
    // Destroying takes effect as the world steps, so the path is checked after this step.
    w.Step();
    ASSERT_FALSE(path);
    // Read after the path has gone: from here on the bead must stay where it is, without jumping
    // to the path's start or end.
    Vector3 at = ref->GetTransform()->Position();
    w.Step(3);
    EXPECT_FALSE(ref->IsTravelling()) << "nothing left to travel along";
    EXPECT_EQ(ref->GetTransform()->Position(), at);
    // The finale waits for this count to reach 0, so a bead that stopped without being counted
    // would hold it up for good.
    EXPECT_EQ(GameTestWorld::Stick()->BeadsTravelling(), 0) << "its arrival was counted";
}

}  // namespace
