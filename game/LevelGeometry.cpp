/*
 * Flattens a level's object tree into lists of positions along z and answers questions about them.
 * Read visits the objects once, sorts what it found and returns it; the queries then scan the
 * lists for what lies before a given z. They compare strictly, so a mark exactly at z has not
 * taken effect there yet.
 */
#include "game/LevelGeometry.h"

#include <algorithm>
#include <functional>

#include "game/CollectibleStick.h"
#include "game/HorizontalTutorialTrigger.h"
#include "game/ModeChanger.h"
#include "game/ThrowerSwitcher.h"
#include "game/VerticalTutorialTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace Engine;

namespace {

// The box of the object's trigger colliders, if it has any.
std::optional<WorldBox> TriggerBox(const GameObject& o) {
    std::optional<WorldBox> box;
    for (Collider* c : o.GetComponents<Collider>()) {
        // Solid colliders add nothing to the box; an object that has no other kind yields no box
        // at all.
        if (!c->IsTrigger()) continue;
        WorldBox b = WorldBox::Around(*c);
        if (box)
            box->Include(b);
        else
            box = b;
    }
    return box;
}

// Calls f on the parent before its children and does not ask whether an object is active.
void Visit(const GameObject& o, const std::function<void(const GameObject&)>& f) {
    f(o);
    Transform* t = o.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        Visit(*t->GetChild(i)->GetGameObject(), f);
}

}  // namespace

LevelGeometry LevelGeometry::Read(const GameObject& root) {
    LevelGeometry g;
    Visit(root, [&g](const GameObject& o) {
        std::optional<WorldBox> box = TriggerBox(o);
        if (o.CompareTag("Obstacle")) {
            if (box)
                g.obstacles.push_back({*box, o.Name()});
            else
                g.untriggeredObstacles.push_back(o.Name());
        }
        // Without a trigger volume there is no z to record, so whatever else the object carries is
        // ignored.
        if (!box) return;
        float z = box->min.z;
        // An object with both components is recorded as a mode change only. The z is the near side
        // of its box.
        if (auto* m = o.GetComponent<ModeChanger>())
            g.modes.push_back({z, m->GetPlayerMode()});
        else if (auto* s = o.GetComponent<ThrowerSwitcher>())
            g.throwers.push_back({z, s->GetActivateValue()});
        if (o.GetComponent<CollectibleStick>()) g.pickups.push_back(z);
        if (o.Name() == "FinishLine") {
            ++g.finishLines;
            // With lines at z 95 and 80 the count is 2 and finishZ is 80, whichever is visited
            // first.
            g.finishZ = g.finishZ ? std::min(*g.finishZ, z) : z;
        }
        // Either the name or the component will do, and an object with both still gives a single
        // hint.
        if (o.Name() == "VerticalTutorialTrigger" || o.Name() == "HorizontalTutorialTrigger" ||
            o.GetComponent<VerticalTutorialTrigger>() || o.GetComponent<HorizontalTutorialTrigger>())
            g.hints.push_back(z);
    });
    std::sort(g.obstacles.begin(), g.obstacles.end(),
              [](const Obstacle& a, const Obstacle& b) { return a.box.min.z < b.box.min.z; });
    // ModeAt and LastModeChangeBefore keep the last mark that matches, which is the nearest one
    // only in sorted order.
    std::sort(g.modes.begin(), g.modes.end(), [](const ModeMark& a, const ModeMark& b) { return a.z < b.z; });
    std::sort(g.throwers.begin(), g.throwers.end(),
              [](const SwitchMark& a, const SwitchMark& b) { return a.z < b.z; });
    std::sort(g.pickups.begin(), g.pickups.end());
    std::sort(g.hints.begin(), g.hints.end());
    return g;
}

PlayerMode LevelGeometry::ModeAt(float z) const {
    // With a horizontal mark at 20 and a vertical one at 50, z 20 is still vertical, 30 is
    // horizontal and 60 is vertical again.
    PlayerMode mode = PlayerMode::VerticalSwerve;
    for (const ModeMark& m : modes)
        if (m.z < z) mode = m.mode;
    return mode;
}

// With horizontal from 20, vertical from 50 and a thrower switched on at 55, the answer is true at
// 15, false at 40 and 52, and true at 60.
bool LevelGeometry::CentredAt(float z) const {
    // Only a horizontal stretch moves the runner sideways; a thrower switched on after it (in the
    // vertical stretch that follows) brings it back to the centre.
    std::optional<float> lastHorizontal;
    for (const ModeMark& m : modes)
        if (m.z < z && m.mode == PlayerMode::HorizontalSwerve) lastHorizontal = m.z;
    if (!lastHorizontal) return true;
    std::optional<float> verticalAgain;
    for (const ModeMark& m : modes)
        if (m.z > *lastHorizontal && m.z < z && m.mode == PlayerMode::VerticalSwerve) {
            verticalAgain = m.z;
            break;
        }
    // The horizontal stretch is still running at z.
    if (!verticalAgain) return false;
    // A thrower at the very z of the vertical mark counts; one switched on earlier, during the
    // horizontal stretch, does not.
    for (const SwitchMark& sw : throwers)
        if (sw.on && sw.z >= *verticalAgain && sw.z < z) return true;
    return false;
}

std::optional<float> LevelGeometry::LastModeChangeBefore(float z) const {
    std::optional<float> last;
    for (const ModeMark& m : modes)
        if (m.z < z) last = m.z;
    return last;
}

int LevelGeometry::PickupsBefore(float z) const {
    return int(std::count_if(pickups.begin(), pickups.end(), [z](float p) { return p < z; }));
}
