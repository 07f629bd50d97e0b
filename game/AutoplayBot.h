// AutoplayBot: plays the game through the real input path, as a player would: one finger held on the
// screen and dragged. In the vertical mode it tilts the stick towards the next bead it can catch,
// keeping it low enough for any bar ahead; in the horizontal mode it swerves round the obstacles.
// After a win it taps the next-level button, after a failure the try-again button, and goes on.
// Each level it plays ends in one line on its output:
//
//   level K "Name": won|failed, B beads, T s
//
// (K the level's place in the list from 1, B the beads on the stick at the end of the run, T the
// run's game time). It lives on an object kept across scene loads and asks the world to quit once it
// has played the levels it was asked to.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/LevelGeometry.h"
#include "game/RunnerShape.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
class ScriptedInput;
class World;
}  // namespace Engine
class GameManager;
class FencingPlayer;

class AutoplayBot : public Engine::Component {
public:
    struct Settings {
        int levels = -1;  // levels to play; -1: until the program is stopped
        std::ostream* out = nullptr;
        // A level that has not ended after this much game time counts as failed (and the bot stops).
        double levelTimeout = 300.0;
        // No level to play after this much game time (the game scene did not load, or has no
        // GameManager): the bot reports it as a failed level and stops, instead of waiting for ever.
        double startTimeout = 30.0;
    };
    struct Report {
        std::vector<std::string> lines;
        int won = 0;
        int failed = 0;
        double gameSeconds = 0;  // game time of the runs, summed
        bool AllWon() const { return failed == 0 && won > 0; }
    };

    // Makes the bot on a new object kept across scene loads, with its own scripted input source.
    static AutoplayBot* Create(Engine::World& world, Settings settings, std::shared_ptr<Report> report);

    void Update() override;
    void OnDestroy() override;

    const Report& GetReport() const { return *report_; }

private:
    enum class Phase { Idle, Pressing, Running, Ended, Tapping };

    void BeginLevel(GameManager& game);
    void Drive(GameManager& game, FencingPlayer& player);
    void EndLevel(GameManager& game, bool won);
    void TapObject(Engine::GameObject* button);
    static bool Shown(const Engine::Ref<Engine::GameObject>& button);
    void Finish();
    void WaitForGame();

    float ChooseTilt(FencingPlayer& player, float extra);
    float ChooseOffset(FencingPlayer& player, float extra);
    void MoveFinger(Engine::Vector2 delta);

    Settings settings_;
    std::shared_ptr<Report> report_;
    Engine::ScriptedInput* input_ = nullptr;

    Engine::Ref<GameManager> game_;
    bool gaveUp_ = false;
    double waitingSince_ = -1;  // game time since which no GameManager has been there; -1 while one is
    Engine::Ref<FencingPlayer> player_;
    Engine::Ref<Engine::GameObject> nextButton_;
    Engine::Ref<Engine::GameObject> retryButton_;
    Phase phase_ = Phase::Idle;
    int levelNumber_ = 0;
    std::string levelName_;
    int beads_ = 0;
    double levelStart_ = 0;
    int waitFrames_ = 0;
    bool fingerDown_ = false;
    Engine::Vector2 finger_;
    RunnerShape shape_;
    bool shapeKnown_ = false;
    // The level's obstacles, read once per level: they stand still.
    LevelGeometry geometry_;
    float baseLength_ = 1.0f;
    struct Track {
        Engine::Vector3 position;
        Engine::Vector3 velocity;
        bool hasVelocity = false;
    };
    std::unordered_map<uint64_t, Track> beads_seen_;
};
