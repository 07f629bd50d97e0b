/*
 * Runs a small state machine, stepped once per frame, that plays levels by queuing scripted
 * touches for one finger. A GameManager it has not seen before starts a level: the finger goes
 * down, each running frame works out a wanted tilt or sideways offset and drags part of the way
 * there, and the end of the run is reported before a button is tapped. The bot then idles until
 * the next GameManager appears. Nothing new is decided while queued touches are still pending, so
 * each choice starts from what the last drag did. Shape, obstacles and bead tracks belong to one
 * level and are dropped when the next begins.
 */
#include "game/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "base/FloatText.h"
#include "game/BeadStick.h"
#include "game/FencingPlayer.h"
#include "game/GameManager.h"
#include "game/HCLevelManager.h"
#include "game/LevelGeometry.h"
#include "game/StickableBead.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Fingers.h"
#include "platform/input/InputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"
#include "platform/system/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;
using Bramble::Helper::HCLevelManager;

namespace {

// How far a finger moves in a frame at most, in scaled units: quick, but a hand could do it.
constexpr float kMaxDrag = 40.0f;
// Room kept from the edges of the screen; a finger that would leave it is lifted and put down again.
constexpr float kEdge = 40.0f;
// The stick rests at this tilt while no bead is in sight: about where beads come down.
constexpr float kRestTilt = -28.0f;
// Room kept from obstacles: a little more than the level check asks for.
constexpr float kMargin = 0.12f;
// Frames a button is left to settle (its panel pops in) before it is tapped.
constexpr int kSettleFrames = 40;

// Angle in degrees of an offset in the y-z plane: 0 straight ahead along z, positive upwards, so
// (1, 1) gives 45. Stick tilts have the opposite sign, hence the negations in ChooseTilt.
float Angle(float dy, float dz) {
    return std::atan2(dy, dz) * Mathf::Rad2Deg;
}

std::string Seconds(double s) {
    return Base::FloatText::Format(s, Base::FloatText::Form::Fixed, 1);
}

}  // namespace

AutoplayBot* AutoplayBot::Create(World& world, Settings settings, std::shared_ptr<Report> report) {
    GameObject* o = GameObject::Create("Autoplay");
    DontDestroyOnLoad(o);
    auto* bot = o->AddComponent<AutoplayBot>();
    bot->settings_ = settings;
    // The other methods use report_ without a check, so a caller that passes none gets a fresh one
    // here.
    bot->report_ = report ? std::move(report) : std::make_shared<Report>();
    bot->input_ = &InputManager::Of(world).AddSource<ScriptedInput>();
    return bot;
}

void AutoplayBot::OnDestroy() {
    // The world may already be gone when the bot is destroyed; then there is no input manager left
    // to remove the source from.
    if (World* w = World::CurrentOrNull())
        if (input_) InputManager::Of(*w).RemoveSource(input_);
    // Update returns at once when this is null.
    input_ = nullptr;
}

// Lifts a finger that is still held before asking the world to quit, so that no touch is left
// open.
void AutoplayBot::Finish() {
    if (input_ && fingerDown_) input_->TouchUp(0);
    fingerDown_ = false;
    World::Current().Quit();
}

void AutoplayBot::BeginLevel(GameManager& game) {
    game_ = &game;
    player_ = nullptr;
    phase_ = Phase::Pressing;
    beads_ = 0;
    // Makes Drive read the runner's shape, the obstacles and the stick's starting length again for
    // this level.
    shapeKnown_ = false;
    beads_seen_.clear();
    levelStart_ = Time::SinceStartAsDouble();
    levelNumber_ = 0;
    levelName_.clear();
    // The buttons it will tap, found once (they are hidden until they are wanted).
    nextButton_ = retryButton_ = nullptr;
    if (GameObject* canvas = GameObject::Find("Canvas")) {
        if (Transform* t = canvas->GetTransform()->Find("Next Button")) nextButton_ = t->GetGameObject();
        if (Transform* t = canvas->GetTransform()->Find("Try Again Button"))
            retryButton_ = t->GetGameObject();
    }
    if (HCLevelManager* levels = HCLevelManager::InstanceIfExists()) {
        // The index counts from 0, the report from 1.
        levelNumber_ = levels->GetLevelIndex() + 1;
        if (GameObject* level = levels->GetCurrentLevel()) levelName_ = level->Name();
    }
    // Wait a moment on the waiting screen, as a player would, then touch.
    waitFrames_ = 20;
}

void AutoplayBot::Update() {
    if (!input_) return;
    GameManager* game = GameManager::Instance();
    if (!game) {
        WaitForGame();
        return;
    }
    // A GameManager is there, so the next gap without one is timed from its own start.
    waitingSince_ = -1;
    // The only way out of Idle: after a tap, the bot rests until a different GameManager replaces
    // the one held in game_.
    if (game != game_.Get()) BeginLevel(*game);
    // Touches already queued play out first; deciding now would stack a second drag computed from
    // a position the first has yet to change.
    if (input_->PendingFrames() > 0) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (!player_)
        if (GameObject* p = GameObject::Find("Player")) player_ = p->GetComponent<FencingPlayer>();
    FencingPlayer* player = player_.Get();

    switch (phase_) {
        case Phase::Pressing: {
            finger_ = {float(Screen::Width()) * 0.5f, float(Screen::Height()) * 0.35f};
            input_->TouchDown(0, finger_);
            fingerDown_ = true;
            phase_ = Phase::Running;
            return;
        }
        case Phase::Running: {
            if (!player) return;
            // Counted only while the run is on: the stick empties its list when the beads are
            // thrown to the path or shed, so a later count would read 0.
            if (!game->Finished() && !game->isFinish) {
                if (BeadStick* stick = player->GetStick()) beads_ = stick->BeadCount();
            }
            if (game->Finished() || game->isFinish) {
                if (fingerDown_) input_->TouchUp(0);
                fingerDown_ = false;
                phase_ = Phase::Ended;
                return;
            }
            // Neither won nor lost by now: EndLevel sees that the run is still open and stops the
            // bot.
            if (Time::SinceStartAsDouble() - levelStart_ > settings_.levelTimeout) {
                EndLevel(*game, false);
                return;
            }
            Drive(*game, *player);
            return;
        }
        case Phase::Ended: {
            if (game->Finished() && Shown(nextButton_)) {
                EndLevel(*game, true);
            } else if (game->isFinish && Shown(retryButton_)) {
                EndLevel(*game, false);
            } else if (Time::SinceStartAsDouble() - levelStart_ > settings_.levelTimeout) {
                EndLevel(*game, false);
            }
            return;
        }
        case Phase::Tapping: {
            // Reached once the settling frames set by EndLevel have run out. The button follows
            // the game's own state, not the reported result.
            TapObject(game->Finished() ? nextButton_.Get() : retryButton_.Get());
            phase_ = Phase::Idle;
            return;
        }
        case Phase::Idle:
            return;
    }
}

// Called on each frame without a GameManager. The first call notes the time, later ones compare
// against it, and gaveUp_ keeps the failure from being reported twice.
void AutoplayBot::WaitForGame() {
    if (gaveUp_) return;
    double now = Time::SinceStartAsDouble();
    if (waitingSince_ < 0) waitingSince_ = now;
    if (now - waitingSince_ <= settings_.startTimeout) return;
    gaveUp_ = true;
    report_->failed += 1;
    std::string line = "no level to play: the game scene has not started after " +
                       Seconds(now - waitingSince_) + " s (see the log)";
    report_->lines.push_back(line);
    if (settings_.out) *settings_.out << line << std::endl;
    Log::Error("autoplay: " + line);
    phase_ = Phase::Idle;
    Finish();
}

void AutoplayBot::EndLevel(GameManager& game, bool won) {
    double t = game.RunSeconds();
    report_->gameSeconds += t;
    (won ? report_->won : report_->failed) += 1;
    std::string line = "level " + std::to_string(levelNumber_) + " \"" + levelName_ +
                       "\": " + (won ? "won" : "failed") + ", " + std::to_string(beads_) + " beads, " +
                       Seconds(t) + " s";
    report_->lines.push_back(line);
    if (settings_.out) *settings_.out << line << std::endl;
    Log::Info("autoplay: " + line);
    bool stuck = !game.Finished() && !game.isFinish;
    // The total comes from the report, so results already in one handed to Create count too. With
    // levels = 3, two wins and one failure end the session; zero or less sets no limit.
    int played = report_->won + report_->failed;
    if (stuck || (settings_.levels > 0 && played >= settings_.levels)) {
        phase_ = Phase::Idle;
        Finish();
        return;
    }
    phase_ = Phase::Tapping;
    waitFrames_ = kSettleFrames;
}

bool AutoplayBot::Shown(const Ref<GameObject>& button) {
    GameObject* o = button.Get();
    return o && o->ActiveInHierarchy();
}

void AutoplayBot::TapObject(GameObject* o) {
    if (!o) return;
    Vector2 at{float(Screen::Width()) * 0.5f, float(Screen::Height()) * 0.5f};
    if (auto* rect = o->GetComponent<RectTransform>()) {
        Vector3 c[4];
        rect->GetWorldCorners(c);
        // Corners 0 and 2 are diagonal, so their mean is the middle of the button.
        at = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    input_->TouchDown(0, at).Wait(2).TouchUp(0);
}

// Takes a drag in scaled units and turns it into pixels: with a factor of 0.5, 40 units become 80
// pixels.
void AutoplayBot::MoveFinger(Vector2 scaled) {
    float factor = Fingers::ScalingFactor();
    // Written as a negation so that NaN, as well as zero and negatives, falls back to 1 before the
    // division.
    if (!(factor > 0)) factor = 1.0f;
    Vector2 pixels{scaled.x / factor, scaled.y / factor};
    Vector2 next = finger_ + pixels;
    float w = float(Screen::Width()), h = float(Screen::Height());
    if (next.x < kEdge || next.x > w - kEdge || next.y < kEdge || next.y > h - kEdge) {
        // Out of room: lift the finger and put it down again in the middle (the drag goes on from
        // there; nothing moves in between).
        input_->TouchUp(0);
        // This frame's drag is dropped; the next Drive works it out afresh from where the runner
        // then is.
        finger_ = {w * 0.5f, h * 0.5f};
        input_->TouchDown(0, finger_);
        return;
    }
    finger_ = next;
    input_->TouchDrag(0, {finger_}, 1);
}

void AutoplayBot::Drive(GameManager&, FencingPlayer& player) {
    if (!shapeKnown_) {
        if (auto shape = RunnerShape::FromPlayer(player)) {
            shape_ = *shape;
            shapeKnown_ = true;
            HCLevelManager* levels = HCLevelManager::InstanceIfExists();
            GameObject* level = levels ? levels->GetCurrentLevel() : nullptr;
            geometry_ = level ? LevelGeometry::Read(*level) : LevelGeometry{};
            // The floor keeps the division below finite for a stick of zero length.
            if (BeadStick* stick = player.GetStick()) baseLength_ = std::max(1e-3f, stick->Length());
        } else {
            return;
        }
    }
    // How far the tip has moved out since the level's first reading: with stickEnd 2 and a length
    // grown from 1 to 1.5, extra is 1.
    float extra = 0;
    if (BeadStick* stick = player.GetStick())
        extra = shape_.stickEnd * (stick->Length() / baseLength_ - 1.0f);
    if (!player.CanAct()) {
        input_->Wait(1);
        return;
    }
    if (player.GetPlayerMode() == PlayerMode::VerticalSwerve) {
        float want = ChooseTilt(player, extra);
        float speed = player.HandRotateSpeed();
        // Dragging up lowers the tilt value, hence current minus wanted. From tilt 10 to -28 at
        // speed 0.5 the finger needs 76 units; the clamp allows 40, and later frames do the rest.
        float dy = speed > 0 ? (player.StickTilt() - want) / speed : 0.0f;
        MoveFinger({0, std::clamp(dy, -kMaxDrag, kMaxDrag)});
    } else {
        float want = ChooseOffset(player, extra);
        Transform* mover = player.GetLocalMover();
        float x = mover ? mover->LocalPosition().x : 0.0f;
        float speed = player.SwerveSpeed();
        float dx = speed > 0 ? (want - x) / speed : 0.0f;
        MoveFinger({std::clamp(dx, -kMaxDrag, kMaxDrag), 0});
    }
}

// Predicts where each thrown bead will be over the next 0.6 s, aims at the one catchable soonest,
// then shifts that tilt if an obstacle is in the way.
float AutoplayBot::ChooseTilt(FencingPlayer& player, float extra) {
    Transform* pivot = player.GetHandPivot();
    if (!pivot) return kRestTilt;
    Vector3 hand = pivot->Position();
    float reach = shape_.stickEnd + extra;
    float dt = Time::DeltaTime();

    // The bead that comes within reach first, and the angle it will be at then.
    float bestTime = 1e9f, bestAngle = -kRestTilt;
    for (const Ref<StickableBead>& ref : player.ThrownBeads()) {
        StickableBead* bead = ref.Get();
        if (!bead || bead->IsThreaded()) continue;
        Vector3 rel = bead->GetTransform()->Position() - hand;
        // Index and generation together, so that a bead in a reused slot does not inherit another
        // bead's track.
        uint64_t key = (uint64_t(bead->Id().index) << 32) | bead->Id().generation;
        Track& track = beads_seen_[key];
        // A zero position marks a track just created; a velocity taken from it would be a huge
        // false jump.
        if (dt > 0 && track.position.SqrMagnitude() > 0) {
            // Measured relative to the hand, so the runner's own motion is already included.
            track.velocity = (rel - track.position) / dt;
            track.hasVelocity = true;
        }
        track.position = rel;
        // Too far to the side for the stick to meet it. The track was updated first, so its
        // velocity is ready if the bead comes closer.
        if (std::fabs(rel.x) > 0.6f) continue;
        Vector3 v = track.hasVelocity ? track.velocity : Vector3::zero();
        // Steps of 0.025 s along a straight line. The first one inside the tip and within the tilt
        // range, with a few degrees to spare, is this bead's catch time.
        for (int step = 0; step <= 24; ++step) {
            float t = float(step) / 40.0f;
            float y = rel.y + v.y * t, z = rel.z + v.z * t;
            float r = std::sqrt(y * y + z * z);
            float a = Angle(y, z);
            if (r <= reach - 0.15f && a >= -shape_.maxTilt - 3.0f && a <= -shape_.minTilt + 2.0f) {
                if (t < bestTime) {
                    bestTime = t;
                    bestAngle = a;
                }
                break;
            }
        }
    }
    // A bead at 45 degrees above the hand asks for tilt -45, held within the stick's limits.
    float want = bestTime < 1e8f ? std::clamp(-bestAngle, shape_.minTilt, shape_.maxTilt) : kRestTilt;

    // Keep clear of what is ahead: the safe tilt nearest the wanted one.
    float z = player.GetTransform()->Position().z;
    Transform* mover = player.GetLocalMover();
    float x = mover ? mover->LocalPosition().x : 0.0f;
    std::vector<WorldBox> ahead;
    for (const LevelGeometry::Obstacle& o : geometry_.obstacles)
        if (o.box.max.z > z - 0.6f && o.box.min.z < z + reach + 2.5f) ahead.push_back(o.box);
    if (ahead.empty()) return want;
    float best = want, bestGap = 1e9f;
    bool found = false;
    // Tries whole-degree steps from the lowest tilt; the small addition keeps rounding from losing
    // the last one. If every tilt hits something, the wanted one is returned unchanged.
    for (float tilt = shape_.minTilt; tilt <= shape_.maxTilt + 1e-4f; tilt += 1.0f) {
        bool clear = true;
        for (const WorldBox& b : ahead)
            if (shape_.Hits(b, x, tilt, kMargin, extra)) {
                clear = false;
                break;
            }
        if (!clear) continue;
        float gap = std::fabs(tilt - want);
        if (gap < bestGap) {
            bestGap = gap;
            best = tilt;
            found = true;
        }
    }
    return found ? best : want;
}

// Picks the sideways position nearest the current one that clears the coming obstacles at the
// present tilt; with none ahead, or no way past the first group, it stays where it is.
float AutoplayBot::ChooseOffset(FencingPlayer& player, float extra) {
    float z = player.GetTransform()->Position().z;
    Transform* mover = player.GetLocalMover();
    float x = mover ? mover->LocalPosition().x : 0.0f;
    float tilt = player.StickTilt();
    float reach = shape_.stickEnd + extra;
    // The next two groups of obstacles ahead: the first must be cleared, the second is preferred.
    std::vector<std::vector<WorldBox>> groups;
    float groupBack = -1e9f;
    for (const LevelGeometry::Obstacle& o : geometry_.obstacles) {
        if (o.box.max.z < z - 0.6f || o.box.min.z > z + reach + 9.0f) continue;
        // Relies on obstacles ordered by z. After a box ending at 11, one spanning 11.8 to 12.2
        // joins its group, and one starting at 13.5 opens the next.
        if (groups.empty() || o.box.min.z > groupBack + 1.0f) {
            if (groups.size() == 2) break;
            groups.emplace_back();
        }
        groups.back().push_back(o.box);
        groupBack = std::max(groupBack, o.box.max.z);
    }
    if (groups.empty()) return x;
    auto clears = [&](const std::vector<WorldBox>& boxes, float at) {
        for (const WorldBox& b : boxes)
            if (shape_.Hits(b, at, tilt, kMargin + 0.08f, extra)) return false;
        return true;
    };
    float best = x, bestCost = 1e9f;
    for (float at = -shape_.clampX; at <= shape_.clampX + 1e-4f; at += 0.05f) {
        if (!clears(groups[0], at)) continue;
        float cost = std::fabs(at - x);
        // A penalty, not a ban: from x = 0, a spot at 0.5 blocked by the second group costs 3.5
        // and loses to a fully clear one at -1.2, but still wins if nothing clears both.
        if (groups.size() > 1 && !clears(groups[1], at)) cost += 3.0f;
        if (cost < bestCost) {
            bestCost = cost;
            best = at;
        }
    }
    return best;
}
