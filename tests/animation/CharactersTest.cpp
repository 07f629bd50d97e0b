// The game's characters as shipped: both templates load with every clip their callers name, and
// each clip does what its name says (a run moves the legs, a fall ends lying down, a cheer raises
// the arms), at a natural pace.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AnimationTestWorld.h"
#include "animation/SimpleClipAnimator.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/ClipState.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneFiles.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Lifetime.h"

using namespace Engine;
using Bramble::Helper::TPS::SimpleClipAnimator;

namespace {

class CharactersTest : public ::testing::TestWithParam<const char*> {
protected:
    GameObject* Make() {
        GameObject* c = Instantiate(SceneFiles::LoadTemplate(GetParam()));
        w.Step();
        return c;
    }
    Transform* Bone(GameObject* c, const char* path) {
        return c->GetTransform()->Find(std::string("Model/Hips/") + path);
    }
    AnimationTesting::AnimationTestWorld w{1.0 / 60.0};
};

TEST_P(CharactersTest, CarriesTheClipsItsCallersNameAndAFaceWithBlendShapes) {
    GameObject* c = Make();
    auto* animator = c->GetComponent<SimpleClipAnimator>();
    ASSERT_NE(animator, nullptr);
    for (const char* name : {"Idle", "Running", "Fall", "Excited", "Run"}) {
        SCOPED_TRACE(name);
        animator->PlayAnimation(name);
        auto* s = dynamic_cast<ClipState*>(animator->CurrentState());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Clip()->Name(), name);
    }
    // Every curve of every clip finds its bone on this rig.
    for (const auto& clip : animator->Clips())
        for (const BoneCurve& curve : clip->Curves())
            EXPECT_NE(c->GetTransform()->Find("Model/" + curve.path), nullptr)
                << clip->Name() << " " << curve.path;
    Transform* neck = Bone(c, "Spine/Chest/Neck");
    ASSERT_NE(neck, nullptr);
    auto* face = c->GetTransform()
                     ->Find("Model/Hips/Spine/Chest/Neck/Head/Face")
                     ->GetGameObject()
                     ->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(face, nullptr);
    for (const char* shape : {"EyeClosedLeft", "EyeClosedRight", "Smile", "MouthOpen"})
        EXPECT_GE(face->SharedMesh()->GetBlendShapeIndex(shape), 0) << shape;
    EXPECT_EQ(w.Log().Count(LogLevel::Error), 0u);
}

// The skin of the face as it is lit: flat four-sided facets (a lone triangle among them is lit
// apart from its neighbours and reads as a dark or light triangle across the cheek), and nothing of
// the hair lying on it within a few millimetres (two surfaces that close fight over the same pixels).
TEST_P(CharactersTest, TheFaceIsCleanFacetsThatTheHairDoesNotCutThrough) {
    GameObject* c = Make();
    Transform* head = Bone(c, "Spine/Chest/Neck/Head");
    ASSERT_NE(head, nullptr);
    auto* skin = head->GetGameObject()->GetComponent<MeshRenderer>();
    Transform* hairObject = head->Find("Hair");
    ASSERT_TRUE(skin && skin->GetMesh() && hairObject);
    auto* hairRenderer = hairObject->GetGameObject()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(hairRenderer && hairRenderer->GetMesh());
    const Mesh& headMesh = *skin->GetMesh();
    const Mesh& hairMesh = *hairRenderer->GetMesh();

    struct Tri {
        Vector3 a, b, c, n;
    };
    auto triangles = [](const Mesh& m, Vector3 inside) {
        std::vector<Tri> out;
        const auto& v = m.Vertices();
        const auto& t = m.Triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            Tri k{v[t[i]], v[t[i + 1]], v[t[i + 2]], {}};
            k.n = Vector3::Cross(k.b - k.a, k.c - k.a);
            if (k.n.SqrMagnitude() < 1e-14f) continue;
            k.n = k.n.Normalized();
            if (Vector3::Dot(k.n, (k.a + k.b + k.c) / 3.0f - inside) < 0) k.n = k.n * -1.0f;
            out.push_back(k);
        }
        return out;
    };
    Vector3 centre;
    for (const Vector3& p : headMesh.Vertices())
        centre = centre + p;
    centre = centre / float(headMesh.Vertices().size());
    std::vector<Tri> skinTris = triangles(headMesh, centre);
    std::vector<Tri> face;
    for (const Tri& k : skinTris)
        if (k.n.z > 0.5f) face.push_back(k);
    ASSERT_GT(face.size(), 8u);

    auto shared = [](const Tri& x, const Tri& y) {
        int same = 0;
        for (Vector3 p : {x.a, x.b, x.c})
            for (Vector3 q : {y.a, y.b, y.c})
                same += (p - q).SqrMagnitude() < 1e-10f;
        return same >= 2;
    };
    int lone = 0;
    for (const Tri& k : face) {
        bool paired = false;
        for (const Tri& o : skinTris)
            if (&o != &k && !(o.a == k.a && o.b == k.b && o.c == k.c) && shared(k, o) &&
                Vector3::Dot(k.n, o.n) > 0.9998f)
                paired = true;
        lone += !paired;
    }
    EXPECT_EQ(lone, 0) << "triangles of the face lit apart from every neighbour";

    // Points of the hair (corners, middles, edge middles) that lie over a facet of the face, nearly
    // parallel to it and within 4 mm of it.
    int fighting = 0;
    for (const Tri& h : triangles(hairMesh, centre)) {
        const Vector3 samples[] = {h.a,
                                   h.b,
                                   h.c,
                                   (h.a + h.b + h.c) / 3.0f,
                                   (h.a + h.b) * 0.5f,
                                   (h.b + h.c) * 0.5f,
                                   (h.c + h.a) * 0.5f};
        for (const Tri& k : face) {
            if (std::fabs(Vector3::Dot(h.n, k.n)) < 0.9f) continue;
            for (Vector3 p : samples) {
                float d = Vector3::Dot(p - k.a, k.n);
                if (std::fabs(d) > 0.004f) continue;
                Vector3 q = p - k.n * d;
                // Inside the facet: on the inner side of each of its edges.
                bool inside = true;
                for (auto [e0, e1] : {std::pair{k.a, k.b}, std::pair{k.b, k.c}, std::pair{k.c, k.a}})
                    if (Vector3::Dot(Vector3::Cross(e1 - e0, q - e0), k.n) *
                            Vector3::Dot(Vector3::Cross(k.b - k.a, k.c - k.a), k.n) <
                        0)
                        inside = false;
                fighting += inside;
            }
        }
    }
    EXPECT_EQ(fighting, 0) << "points of the hair lying on the skin of the face";
}

TEST_P(CharactersTest, EachClipLooksLikeItsName) {
    GameObject* c = Make();
    auto* animator = c->GetComponent<SimpleClipAnimator>();
    animator->SetFadeDuration(0);
    Transform* hips = Bone(c, "");
    Transform* leftLeg = Bone(c, "LeftUpperLeg");
    Transform* leftHand = Bone(c, "Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    Transform* head = Bone(c, "Spine/Chest/Neck/Head");
    ASSERT_TRUE(hips && leftLeg && leftHand && head);

    // A run swings the thigh well forward and back, about three strides in two seconds.
    animator->PlayAnimation("Running");
    float lo = 1e9f, hi = -1e9f;
    int swings = 0;
    float last = 0;
    for (int i = 0; i < 120; ++i) {
        w.Step();
        float z = (leftLeg->Rotation() * Vector3::down()).z;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
        if (i > 0 && (last < 0) != (z < 0)) ++swings;
        last = z;
    }
    EXPECT_GT(hi, 0.5f);
    EXPECT_LT(lo, -0.3f);
    EXPECT_GE(swings, 4);  // forward and back at least twice a second: a run, not a stroll
    EXPECT_LE(swings, 8);

    // A cheer raises both hands above the head.
    animator->PlayAnimation("Excited");
    w.Step(15);
    EXPECT_GT(leftHand->Position().y, head->Position().y);

    // A fall ends face down near the ground and stays there.
    animator->PlayAnimation("Fall");
    w.Step(90);
    EXPECT_LT(hips->Position().y, 0.3f);
    EXPECT_LT(head->Position().y, 0.4f);
    EXPECT_GT(head->Position().z, hips->Position().z);  // fell forward
    Vector3 lying = hips->Position();
    w.Step(60);
    EXPECT_EQ(hips->Position(), lying);

    // Standing idle: upright, the head over the hips.
    animator->PlayAnimation("Idle");
    w.Step(30);
    EXPECT_GT(head->Position().y, 1.4f);  // the head bone sits on the neck
    EXPECT_NEAR(head->Position().x, hips->Position().x, 0.1f);
}

// A character moved at a gait's ground speed times the clip's speed must not slide its feet: the
// foot on the ground moves back under the body at that speed and stays at one height, and the
// swinging foot clears the ground.
TEST_P(CharactersTest, TheWalkAndTheJogPlantTheirFeetAtTheirGroundSpeed) {
    GameObject* c = Make();
    auto* animator = c->GetComponent<SimpleClipAnimator>();
    animator->SetFadeDuration(0);
    Transform* feet[2] = {Bone(c, "LeftUpperLeg/LeftLowerLeg/LeftFoot"),
                          Bone(c, "RightUpperLeg/RightLowerLeg/RightFoot")};
    ASSERT_TRUE(feet[0] && feet[1]);
    for (const char* name : {"Walk", "Run"}) {
        SCOPED_TRACE(name);
        animator->PlayAnimation(name);
        animator->SetSpeed(1);
        auto* state = dynamic_cast<ClipState*>(animator->CurrentState());
        ASSERT_NE(state, nullptr);
        const float speed = state->Clip()->GroundSpeed();
        EXPECT_GT(speed, 0.5f);
        const int frames = int(state->Clip()->Length() * 60.0f + 0.5f);
        w.Step(frames);  // into the cycle
        std::vector<Vector3> at[2];
        for (int i = 0; i <= frames; ++i) {
            for (int f = 0; f < 2; ++f)
                at[f].push_back(feet[f]->Position());
            w.Step();
        }
        float ground = 1e9f;
        for (const auto& foot : at)
            for (const Vector3& p : foot)
                ground = std::min(ground, p.y);
        // Moved at the ground speed, a planted foot would slide over the ground by how far it moves
        // under the body otherwise: a centimetre or two in a cycle, at its strike and lift, does
        // not show.
        int plantedSteps = 0;
        float slide = 0, clearance = 0;
        for (int f = 0; f < 2; ++f)
            for (int i = 1; i <= frames; ++i) {
                const Vector3 a = at[f][i - 1], b = at[f][i];
                if (a.y < ground + 0.005f && b.y < ground + 0.005f) {
                    ++plantedSteps;
                    slide += std::fabs(b.z - a.z + speed / 60.0f) + std::fabs(b.x - a.x);
                } else {
                    clearance = std::max(clearance, b.y - ground);
                }
            }
        EXPECT_LT(slide, 0.03f);
        // The feet are down for a good part of the cycle, and lifted well clear in their swing.
        EXPECT_GT(plantedSteps, frames / 4);
        EXPECT_GT(clearance, 0.07f);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CharactersTest,
                         ::testing::Values("characters/Runner", "characters/NecklaceCharacter"),
                         [](const auto& info) {
                             return std::string(info.param).find("Runner") != std::string::npos ? "Runner"
                                                                                                : "Necklace";
                         });

}  // namespace
