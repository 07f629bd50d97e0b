/*
 * Runs the tutorial hints and the finale as routines over references that the level hands in
 * through the setters. EnableTutorial leads to SwipeHint, which pauses the game, shows the hand
 * and the text, and releases the pause. At the end Finish moves the camera to the necklace, and
 * CameraMovement later starts FinishNecklace, which needs the character and holder set by then.
 * Missing references are skipped, so the routines do as much as they can without them.
 */
#include "game/NecklaceGameManager.h"

#include "game/FencingPlayer.h"
#include "game/GameManager.h"
#include "game/GamePause.h"
#include "game/LevelActor.h"
#include "game/NecklaceCharacter.h"
#include "helper/ui/TutorialHandUI.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/data/Reflector.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

using namespace Engine;

void NecklaceGameManager::Fields(Reflector& r) {
    r.Field("_player", _player);
    r.Field("_femaleCharacter", _femaleCharacter);
    r.Field("_objectHolder", _objectHolder);
    r.Field("_cameraNecklacePoint", _cameraNecklacePoint);
    r.Field("_cameraEndPoint", _cameraEndPoint);
    r.Field("_handUI", _handUI);
    r.Field("_hintPanel", _hintPanel);
    r.Field("_hintText", _hintText);
    r.Field("startTutorial", startTutorial);
}

// Passing null clears the anchor, and the camera move that needs it is then left out.
NecklaceGameManager& NecklaceGameManager::SetCameraNecklacePoint(GameObject* point) {
    _cameraNecklacePoint = point ? point->GetTransform() : nullptr;
    return *this;
}

NecklaceGameManager& NecklaceGameManager::SetCameraEndPoint(GameObject* point) {
    _cameraEndPoint = point ? point->GetTransform() : nullptr;
    return *this;
}

NecklaceGameManager& NecklaceGameManager::SetObjectHolder(GameObject* holder) {
    _objectHolder = holder ? holder->GetTransform() : nullptr;
    return *this;
}

NecklaceGameManager& NecklaceGameManager::SetFemaleCharacter(NecklaceCharacter* character) {
    _femaleCharacter = character;
    return *this;
}

NecklaceCharacter* NecklaceGameManager::GetFemaleCharacter() const {
    return _femaleCharacter.Get();
}

void NecklaceGameManager::Start() {
    StartRoutine(FirstFrame());
}

Routine NecklaceGameManager::FirstFrame() {
    co_await WaitForSeconds(0.1);
    // The level's root: looked up for its tutorial flag, which nothing uses.
    if (GameObject* root = GameObject::FindWithTag("LevelActor")) (void)root->GetComponent<LevelActor>();
    // Clears the flag whatever it was set to before this moment.
    startTutorial = false;
}

void NecklaceGameManager::EnableTutorial(std::string_view mode) {
    if (mode == "Vertical")
        StartRoutine(VerticalSwipeTutorial());
    else if (mode == "Horizontal")
        StartRoutine(HorizontalSwipeTutorial());
}

bool NecklaceGameManager::RunFailed() {
    GameManager* game = GameManager::Instance();
    // Without a GameManager the run counts as not failed, and the hint goes ahead.
    return game && game->isFinish;
}

Routine NecklaceGameManager::SwipeHint(bool vertical, double leadIn) {
    co_await NextFrame();
    if (leadIn > 0) co_await WaitForSeconds(leadIn);
    // A run that failed in the meantime gets no hint: freezing the lose screen would help nobody.
    if (RunFailed()) co_return;
    GamePause::Get().SetHintPaused(true);
    // Without a player the hand is shown at the origin.
    Vector3 at = _player ? _player->GetTransform()->Position() : Vector3::zero();
    if (auto* hand = _handUI.Get()) {
        if (vertical)
            hand->ShowVerticalSwipe(at, 600);
        else
            hand->ShowHorizontalSwipe(at, 600);
    }
    ShowHintText(vertical);
    // Counted in real time, because the game itself stands still during the hint.
    co_await WaitForSecondsRealtime(2);
    if (auto* hand = _handUI.Get()) hand->StopTutorial();
    if (GameObject* panel = _hintPanel.Get()) panel->SetActive(false);
    // Has to follow every SetHintPaused(true) above, or the game would stay frozen; the routine
    // has no exit between the two.
    GamePause::Get().SetHintPaused(false);
}

void NecklaceGameManager::ShowHintText(bool vertical) {
    GameObject* panel = _hintPanel.Get();
    if (!panel) return;
    // The text is set before the panel is shown, so the last hint's words do not appear first.
    // Without a text object the panel is shown as it is.
    if (Text* text = _hintText.Get())
        text->SetText(vertical ? LocalizationManager::Instance()->GetTutorialFromCode(
                                     "TUTORIAL_TILT", "Drag up and down to tilt the stick")
                               : LocalizationManager::Instance()->GetTutorialFromCode(
                                     "TUTORIAL_SWERVE", "Drag left and right to move"));
    panel->SetActive(true);
}

Routine NecklaceGameManager::VerticalSwipeTutorial() {
    // The vertical hint lets a second of game time pass first; the horizontal one comes after a
    // single frame.
    co_await SwipeHint(true, 1.0);
}

Routine NecklaceGameManager::HorizontalSwipeTutorial() {
    co_await SwipeHint(false, 0.0);
}

void NecklaceGameManager::Finish() {
    StartRoutine(MoveCameraToNecklace());
}

Routine NecklaceGameManager::MoveCameraToNecklace() {
    Camera* cam = Camera::Main();
    Transform* point = _cameraNecklacePoint.Get();
    if (!cam || !point) co_return;
    Transform* t = cam->GetTransform();
    // Taken off its parent first; otherwise a parent that moves would carry the camera along while
    // the tweens steer it.
    t->SetParent(nullptr, true);
    Tweens::Move(t, point->Position(), 0.5f);
    Tweens::Rotate(t, point->Rotation(), 0.5f);
}

void NecklaceGameManager::CameraMovement() {
    // Once per finale: every bead that arrives after the cue would otherwise start it again.
    if (finaleStarted_) return;
    // Set before the routine starts and not reset here, so further calls return at once.
    finaleStarted_ = true;
    StartRoutine(FinishNecklace());
}

Routine NecklaceGameManager::FinishNecklace() {
    NecklaceCharacter* character = _femaleCharacter.Get();
    Transform* neck = character ? character->GetNeckTransform() : nullptr;
    if (FencingPlayer* player = _player.Get()) {
        player->SetStickActive(false);
        // Without a neck the beads stay where they are, but the stick is hidden and the finale
        // goes on.
        if (neck) player->AttachBeads(neck);
    }
    if (Transform* holder = _objectHolder.Get(); holder && neck) holder->SetParent(neck, true);
    // The necklace is seen on the neck for a second of real time before the cheer and the camera
    // move.
    co_await WaitForSecondsRealtime(1);
    if (NecklaceCharacter* c = _femaleCharacter.Get()) c->PlayWin();
    Camera* cam = Camera::Main();
    Transform* end = _cameraEndPoint.Get();
    if (cam && end) {
        Tweens::Move(cam->GetTransform(), end->Position(), 0.5f);
        Tweens::Rotate(cam->GetTransform(), end->Rotation(), 0.5f);
    }
    // Set as the half-second camera tweens start, without waiting for them, and also when there is
    // no camera or end point.
    necklaceDone_ = true;
    Log::Info("necklace finished");
}
