// NecklaceGameManager: the scene's finale director. It receives the level's camera anchors, bead
// holder and receiving character, pauses the game for the tutorial hints, swings the camera to the
// necklace at the finish line, and once the last bead has arrived fastens the necklace to the
// character's neck, lets the character cheer and moves the camera to its end view.
#pragma once

#include <string_view>

#include "helper/LocalSingleton.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Transform.h"

namespace Engine {
class GameObject;
class Text;
class Transform;
}  // namespace Engine
namespace Bramble::Helper::UI {
class TutorialHandUI;
}
class FencingPlayer;
class NecklaceCharacter;

class NecklaceGameManager : public Bramble::Helper::LocalSingleton<NecklaceGameManager> {
public:
    void Fields(Engine::Reflector& r) override;

    // Chained setters through which the level hands over its anchors.
    NecklaceGameManager& SetCameraNecklacePoint(Engine::GameObject* point);
    NecklaceGameManager& SetCameraEndPoint(Engine::GameObject* point);
    NecklaceGameManager& SetObjectHolder(Engine::GameObject* holder);
    NecklaceGameManager& SetFemaleCharacter(NecklaceCharacter* character);

    // The tutorial pause for "Vertical" or "Horizontal" (exact text); anything else does nothing.
    void EnableTutorial(std::string_view mode);
    Engine::Routine VerticalSwipeTutorial();
    Engine::Routine HorizontalSwipeTutorial();
    // The camera swings to the necklace.
    void Finish();
    // The last bead has arrived: stick hidden, necklace fastened, cheer, camera to its end view.
    void CameraMovement();

    void Start() override;

    Engine::Transform* GetObjectHolder() const { return _objectHolder.Get(); }
    Engine::Transform* GetCameraNecklacePoint() const { return _cameraNecklacePoint.Get(); }
    Engine::Transform* GetCameraEndPoint() const { return _cameraEndPoint.Get(); }
    NecklaceCharacter* GetFemaleCharacter() const;
    // The finale has reached its end view (CameraMovement ran).
    bool NecklaceDone() const { return necklaceDone_; }

    bool startTutorial = false;

private:
    Engine::Routine FirstFrame();
    Engine::Routine MoveCameraToNecklace();
    Engine::Routine FinishNecklace();
    // Freezes the game for the hint after `leadIn` seconds of game time (after one frame).
    Engine::Routine SwipeHint(bool vertical, double leadIn);
    static bool RunFailed();
    void ShowHintText(bool vertical);

    Engine::Ref<FencingPlayer> _player;
    Engine::Ref<NecklaceCharacter> _femaleCharacter;
    Engine::Ref<Engine::Transform> _objectHolder;
    Engine::Ref<Engine::Transform> _cameraNecklacePoint;
    Engine::Ref<Engine::Transform> _cameraEndPoint;
    Engine::Ref<Bramble::Helper::UI::TutorialHandUI> _handUI;
    // Shown with the hand during a hint: what to do, in the player's language.
    Engine::Ref<Engine::GameObject> _hintPanel;
    Engine::Ref<Engine::Text> _hintText;
    bool necklaceDone_ = false;
    bool finaleStarted_ = false;
};
