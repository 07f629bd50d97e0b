// GameManager: the game scene's run controller. It shows the tap-to-play picture, creates the
// current level, starts the run on the first touch, and ends it: the lose screen with a camera shake
// when an obstacle is hit, the win screen 5 s of real time after the finish line. Its next-level and
// try-again operations are the actions of the two buttons.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
}

class GameManager : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    // The game scene's GameManager, or nullptr (none, or destroyed with its scene).
    static GameManager* Instance();

    void NextLevel();
    void TryAgain();
    void Fail();
    void ObstacleDetection();
    void Finish();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The run has failed: movement and input stop. The win path does not set it.
    bool isFinish = false;
    // The run has started.
    bool isStarted = false;
    // Cleared in the game scene's file only for tests and tools: the store is then emptied each time
    // the scene starts.
    bool saveData = false;
    Engine::Ref<Engine::GameObject> failParticleEffect;

    // Seconds of game time since the run started (0 before), until it failed or reached the finish.
    float RunSeconds() const;
    // Whether the run reached the finish line.
    bool Finished() const { return finished_; }

private:
    Engine::Routine EnableUi();
    // Whether a key, mouse button or touch is held that did not come down on a button of the screen.
    bool HoldingOutsideButtons();
    static bool OverButton(Engine::Vector2 screenPoint);
    static void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);
    void ReloadScene();

    Engine::Ref<Engine::GameObject> youWinImage;
    Engine::Ref<Engine::GameObject> nextLevelButton;
    Engine::Ref<Engine::GameObject> youLoseImage;
    Engine::Ref<Engine::GameObject> tryAgainButton;
    Engine::Ref<Engine::GameObject> tapToPlayImage;
    Engine::Ref<Engine::GameObject> confetti;
    bool firstThrowerActive = true;

    // Presses that came down on a button: they neither start the run nor count as a hold.
    bool mouseOnButton_[3] = {false, false, false};
    struct TouchStart {
        int fingerId;
        bool onButton;
    };
    std::vector<TouchStart> touchStarts_;
    bool leaving_ = false;  // NextLevel or TryAgain asked for the reload
    bool finished_ = false;
    double runStart_ = -1;
    double runEnd_ = -1;

    static Engine::Ref<GameManager> instance;
};
