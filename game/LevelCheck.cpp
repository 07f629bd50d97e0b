/*
 * Walks a level's object tree and returns a list of problems, empty when none was found. Check
 * looks first at the root, its LevelActor and the necklace path, then has LevelGeometry read the
 * trigger volumes into lists sorted by z, and judges hints and obstacles from those. Obstacles are
 * taken in groups by rising z, and the runner's shape is tried against a group at sampled offsets
 * and tilts. A problem found does not end the check, but tests that need a missing object are
 * skipped.
 */
#include "game/LevelCheck.h"

#include <cmath>
#include <cstdio>

#include "game/LevelActor.h"
#include "game/LevelGeometry.h"
#include "game/NecklaceCharacter.h"
#include "game/NecklacePath.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace Engine;

namespace {

std::string At(float z) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(z));
    return buf;
}

// The null test must come first, since the other two use the pointer. The root itself counts as
// inside.
bool Inside(const GameObject* o, const GameObject& root) {
    return o && (o == &root || o->GetTransform()->IsChildOf(root.GetTransform()));
}

// Whether the runner placed so gets past every box.
bool Clears(const RunnerShape& r, const std::vector<WorldBox>& boxes, float x, float tilt, float extra) {
    // The box is tested with kMargin of room round it, so a near miss counts as a hit here. An
    // empty list clears.
    for (const WorldBox& b : boxes)
        if (r.Hits(b, x, tilt, LevelCheck::kMargin, extra)) return false;
    return true;
}

// A sideways offset that gets past every box at this tilt.
bool SomeOffsetClears(const RunnerShape& r, const std::vector<WorldBox>& boxes, float tilt, float extra) {
    // Adding the step over and over gathers rounding error; the 1e-4 of slack keeps the last
    // offset, at +clampX, from being dropped. With clampX 1 the loop tries 41 offsets, from -1 to
    // 1.
    for (float x = -r.clampX; x <= r.clampX + 1e-4f; x += LevelCheck::kOffsetStep)
        if (Clears(r, boxes, x, tilt, extra)) return true;
    return false;
}

// Whether some sideways offset of `offsets` and some tilt would touch one of the boxes.
bool SomethingHits(const RunnerShape& r, const std::vector<WorldBox>& boxes,
                   const std::vector<float>& offsets, float extra) {
    // Unlike Clears this uses no margin: the runner has to touch a box for real, so an obstacle it
    // would merely pass closely does not count as being in its way.
    for (float x : offsets)
        for (float tilt = r.minTilt; tilt <= r.maxTilt + 1e-4f; tilt += LevelCheck::kTiltStep)
            for (const WorldBox& b : boxes)
                if (r.Hits(b, x, tilt, 0.0f, extra)) return true;
    return false;
}

// A tilt that gets past every box at this offset.
bool SomeTiltClears(const RunnerShape& r, const std::vector<WorldBox>& boxes, float x, float extra) {
    for (float tilt = r.minTilt; tilt <= r.maxTilt + 1e-4f; tilt += LevelCheck::kTiltStep)
        if (Clears(r, boxes, x, tilt, extra)) return true;
    return false;
}

}  // namespace

std::vector<std::string> LevelCheck::Check(const GameObject& root, const RunnerShape& runner,
                                           const std::string& label) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) { problems.push_back(label + ": " + what); };

    if (!root.CompareTag("LevelActor"))
        problem("the root \"" + root.Name() + "\" is not tagged \"LevelActor\"");
    // May be null from here on; the finish line test further down has to check it again.
    const LevelActor* actor = root.GetComponent<LevelActor>();
    if (!actor) {
        problem("the root \"" + root.Name() + "\" has no LevelActor");
    } else {
        if (actor->levelName.empty()) problem("the LevelActor has no levelName");
        if (!Inside(actor->GetCameraNecklacePoint(), root))
            problem("cameraNecklacePoint is not set to an object of the level");
        if (!Inside(actor->GetCameraEndPoint(), root))
            problem("cameraEndPoint is not set to an object of the level");
        const GameObject* holder = actor->GetObjectHolder();
        if (!Inside(holder, root))
            problem("objectHolder is not set to an object of the level");
        else if (holder->Name() != "Object Holder")
            problem("objectHolder is \"" + holder->Name() + "\", not the object named \"Object Holder\"");
        // The tests run from the most basic to the least, and the first that fails is the one
        // reported: the later ones use a pointer that the earlier ones have checked.
        const NecklaceCharacter* character = actor->GetFemaleCharacter();
        if (!character || !Inside(character->GetGameObject(), root))
            problem("femaleCharacter is not set to a NecklaceCharacter of the level");
        else if (!character->GetNeckTransform())
            problem("the NecklaceCharacter has no neck bone (_neckTransform)");
        else if (character->GetGameObject()->Name() != "NecklaceCharacter")
            problem("the NecklaceCharacter's object is \"" + character->GetGameObject()->Name() +
                    "\", not \"NecklaceCharacter\"");
    }

    const NecklacePath* path = root.GetComponentInChildren<NecklacePath>(true);
    // The length is tested as "not greater than 0", so a length that is not a number is reported
    // as well.
    if (!path)
        problem("no NecklacePath");
    else if (!path->GetPath() || !(path->GetPath()->Length() > 0))
        problem("the NecklacePath has no path round the neck (or one of length 0)");

    LevelGeometry g = LevelGeometry::Read(root);
    if (g.finishLines == 0) problem("no trigger volume named \"FinishLine\"");
    if (g.finishLines > 1) problem(std::to_string(g.finishLines) + " finish lines");
    for (const std::string& name : g.untriggeredObstacles)
        problem("the obstacle \"" + name + "\" has no trigger collider");
    // finishZ is the nearest finish line when there are several. A character exactly on the line
    // is reported too.
    if (g.finishZ && actor && actor->GetFemaleCharacter() &&
        actor->GetFemaleCharacter()->GetTransform()->Position().z <= *g.finishZ)
        problem("the NecklaceCharacter stands before the finish line");

    // A hint freezes the picture: the camera, some metres behind the runner, must be through the
    // gate before it, or the frozen picture is the gate's panel.
    for (float hint : g.hints)
        if (auto change = g.LastModeChangeBefore(hint); change && hint - *change < kHintAfterGate)
            problem("the hint at z " + At(hint) + " is " + At(hint - *change) +
                    " m after a mode change: the camera is still in the gate when the picture freezes");

    // Obstacles close together are passed in one go: group those less than a metre apart.
    size_t i = 0;
    // The list is sorted by front, so one forward pass finds the groups. With boxes at z 10 to
    // 10.5, 11.2 to 11.8 and 13 to 13.5, the second joins the first (11.2 < 11.5), and the third
    // starts a new group (13 is not below 12.8).
    while (i < g.obstacles.size()) {
        std::vector<WorldBox> group{g.obstacles[i].box};
        std::string name = g.obstacles[i].name;
        float back = g.obstacles[i].box.max.z;
        size_t j = i + 1;
        while (j < g.obstacles.size() && g.obstacles[j].box.min.z < back + 1.0f) {
            group.push_back(g.obstacles[j].box);
            // A long box can end behind a later, shorter one: after 10 to 14, a box at 11 to 12
            // must leave the back at 14.
            back = std::max(back, g.obstacles[j].box.max.z);
            ++j;
        }
        // The first member has the lowest front of the group, and the mode, the pick-ups and the
        // distances below are all taken at that z.
        float front = group.front().min.z;
        std::string where = "obstacle \"" + name + "\" at z " + At(front);
        if (g.finishZ && front >= *g.finishZ) problem(where + " stands past the finish line");
        // Assumes that every pick-up before the group was collected: with 3 of them and a growth
        // of 0.2 each, the stick is 0.6 longer.
        float extra = float(g.PickupsBefore(front)) * runner.growthPerPickup;
        // How far ahead of the runner the stick ends, plus a metre to spare. With stickEnd 1.5 and
        // 0.6 of growth the reach is 3.1, so an obstacle 3 m after a mode change is reported.
        float reach = runner.stickEnd + extra + 1.0f;
        if (auto change = g.LastModeChangeBefore(front); change && front - *change < reach)
            problem(where + " is " + At(front - *change) +
                    " m after a mode change: the stick is still passing the gate");
        // Where the runner can be as it reaches the group: anywhere across the track after a
        // sideways stretch, else on the centre line.
        std::vector<float> reachable;
        if (g.ModeAt(front) == PlayerMode::VerticalSwerve && g.CentredAt(front))
            reachable.push_back(0.0f);
        else
            for (float x = -runner.clampX; x <= runner.clampX + 1e-4f; x += kOffsetStep)
                reachable.push_back(x);
        // All the group's boxes are tried together, so one that can be touched is enough for the
        // whole group to pass.
        if (!SomethingHits(runner, group, reachable, extra))
            problem(where + " is out of the runner's way: nothing it can do touches it");
        // In horizontal mode the offset is the free choice and the tilt is taken as given: at each
        // tilt sampled there must be an offset that gets past the whole group.
        if (g.ModeAt(front) == PlayerMode::HorizontalSwerve) {
            for (float tilt = runner.minTilt; tilt <= runner.maxTilt + 1e-4f; tilt += kTiltStep)
                if (!SomeOffsetClears(runner, group, tilt, extra)) {
                    problem(where + " blocks every lane (horizontal mode, the stick at " + At(tilt) +
                            " degrees)");
                    // One blocked tilt is enough; going on would report the same group again for
                    // the tilts next to it.
                    break;
                }
        } else {
            // In vertical mode the roles are swapped: the offset is given, and at each one the
            // runner may have there must be a tilt that gets past.
            std::vector<float> offsets;
            if (g.CentredAt(front))
                offsets.push_back(0.0f);
            else
                for (float x = -runner.clampX; x <= runner.clampX + 1e-4f; x += kOffsetStep)
                    offsets.push_back(x);
            for (float x : offsets)
                if (!SomeTiltClears(runner, group, x, extra)) {
                    problem(where + " blocks every lane (vertical mode, the runner " + At(x) +
                            " m to the side)");
                    break;
                }
        }
        // j is at least i + 1, so the loop moves on even when an obstacle stands alone.
        i = j;
    }
    return problems;
}
