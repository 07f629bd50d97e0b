/*
 * Takes one run from the waiting screen to its outcome and on to the reload that begins the next.
 * Awake resets the panels, Start builds the level, and Update starts the run at the first press
 * outside a button. The runner's trigger volumes then call ObstacleDetection or Finish, which fix
 * the run's end time and bring up the panel for a loss or a win. NextLevel and TryAgain both
 * reload the active scene, and differ in whether the level moves on first.
 */
#include "game/GameManager.h"

#include <string>

#include "base/FloatText.h"
#include "game/BeadStick.h"
#include "game/BeadThrower.h"
#include "game/FencingPlayer.h"
#include "game/GameFeedback.h"
#include "game/GamePause.h"
#include "game/HCLevelManager.h"
#include "helper/AudioPool.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Reflector.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTweens.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"

using namespace Engine;

Ref<GameManager> GameManager::instance;

void GameManager::Fields(Reflector& r) {
    r.Field("youWinImage", youWinImage);
    r.Field("nextLevelButton", nextLevelButton);
    r.Field("youLoseImage", youLoseImage);
    r.Field("tryAgainButton", tryAgainButton);
    r.Field("tapToPlayImage", tapToPlayImage);
    r.Field("confetti", confetti);
    r.Field("failParticleEffect", failParticleEffect);
    r.Field("saveData", saveData);
}

GameManager* GameManager::Instance() {
    return instance.Get();
}

void GameManager::SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

void GameManager::Awake() {
    instance = this;
    firstThrowerActive = true;
    SetShown(tapToPlayImage, true);
    SetShown(nextLevelButton, false);
    SetShown(youWinImage, false);
    SetShown(youLoseImage, false);
    SetShown(tryAgainButton, false);
    // Without saveData every load of the scene wipes all preferences, and does so before Start
    // generates the level.
    if (!saveData) Preferences::DeleteAll();
    // A reload while a tutorial hint held the game at time scale 0 must not leave this scene frozen.
    GamePause::Get().ClearHint();
}

void GameManager::Start() {
    if (BeadThrower* thrower = BeadThrower::Instance()) thrower->SetThrowerActive(false);
    if (GameObject* o = GameObject::Find("HCLevelManager"))
        if (auto* levels = o->GetComponent<Bramble::Helper::HCLevelManager>()) {
            levels->GenerateCurrentLevel();
            // Above the level's name: how many levels the player has come through, counting on past
            // the end of the list.
            if (GameObject* label = GameObject::Find("Level Number"))
                if (auto* text = label->GetComponent<Text>())
                    text->SetText(
                        LocalizationManager::Instance()->GetUIStringFromCode("LEVEL_CAPS", "LEVEL") + " " +
                        std::to_string(levels->GetGlobalLevelIndex() + 1));
        }
}

void GameManager::OnDestroy() {
    // On a reload the next manager may have registered itself already, so only the current one
    // clears the pointer.
    if (instance.Get() == this) instance = nullptr;
}

// A hit on a button's child, such as its label, counts through the parent lookup; a button that is
// disabled or not interactable doesn't block the press.
bool GameManager::OverButton(Vector2 screenPoint) {
    for (const RaycastResult& hit : GraphicRaycaster::RaycastAll(screenPoint)) {
        if (!hit.gameObject) continue;
        if (Button* b = hit.gameObject->GetComponentInParent<Button>())
            if (b->Interactable() && b->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Where a press began decides for as long as it lasts: one that starts on a button and slides off
// still counts as on it, and one that starts outside and slides over a button still counts as
// outside.
bool GameManager::HoldingOutsideButtons() {
    InputManager& in = Input::Manager();
    bool pointer = false;
    bool anyButton = false;
    for (int b = 0; b < 3; ++b) {
        // Taken before the held test, which would otherwise read the flag left by this mouse
        // button's previous press.
        if (in.GetMouseButtonDown(b)) {
            Vector3 p = in.MousePosition();
            mouseOnButton_[b] = OverButton({p.x, p.y});
        }
        if (in.GetMouseButton(b)) {
            // Set for presses on buttons too, so that the key test below doesn't take them for a
            // key.
            anyButton = true;
            if (!mouseOnButton_[b]) pointer = true;
        }
    }
    bool touch = false;
    std::vector<TouchStart> kept;
    for (const Touch& t : in.Touches()) {
        bool onButton = false;
        bool known = false;
        for (const TouchStart& s : touchStarts_)
            if (s.fingerId == t.fingerId) {
                onButton = s.onButton;
                known = true;
            }
        // A new touch may reuse the id of an earlier one, so Began tests the position again.
        if (!known || t.phase == TouchPhase::Began) onButton = OverButton(t.position);
        // An ended touch is neither counted nor remembered; rebuilding the list from the current
        // touches drops vanished ones too.
        if (t.phase != TouchPhase::Ended) {
            kept.push_back({t.fingerId, onButton});
            if (!onButton) touch = true;
        }
    }
    touchStarts_ = std::move(kept);
    // Keys: whatever is held beyond the pointer buttons and the touches.
    bool key = in.AnyKey() && !anyButton && in.TouchCount() == 0;
    return pointer || touch || key;
}

void GameManager::Update() {
    // Escape (a phone's back key comes as it too) leaves the game.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Log::Info("Escape: quitting");
        World::Current().Quit();
        return;
    }
    // From here on the code repeats each frame while a press is held, so the one-time steps have
    // their own flags.
    if (!HoldingOutsideButtons() || isFinish) return;
    if (!isStarted) {
        if (GameObject* p = GameObject::Find("Player"))
            if (auto* player = p->GetComponent<FencingPlayer>()) player->PlayAnimation("Running", 1.5f);
        // The runner turns to face the track once, when the run starts.
        if (GameObject* model = GameObject::Find("characterMedium@Idle"))
            Tweens::LocalRotate(model->GetTransform(), Vector3{0, 0, 0}, 0.5f);
        runStart_ = Time::SinceStartAsDouble();
        Log::Info("run started");
    }
    isStarted = true;
    SetShown(tapToPlayImage, false);
    // A later press must not switch the thrower back on after a trigger volume or the finish line
    // has switched it off.
    if (firstThrowerActive) {
        firstThrowerActive = false;
        if (BeadThrower* thrower = BeadThrower::Instance()) thrower->SetThrowerActive(true);
    }
}

// A negative mark means not set: the result is 0 before the start, counts up during the run, and
// stays fixed once the end is set. A start at 3 s and an end at 15.5 s give 12.5.
float GameManager::RunSeconds() const {
    if (runStart_ < 0) return 0.0f;
    double end = runEnd_ >= 0 ? runEnd_ : Time::SinceStartAsDouble();
    return float(end - runStart_);
}

void GameManager::Fail() {
    // This keeps Update from starting another run and, through RunFailed, makes the runner ignore
    // further obstacles and stick pick-ups.
    isFinish = true;
    isStarted = false;
    if (runEnd_ < 0 && runStart_ >= 0) runEnd_ = Time::SinceStartAsDouble();
    if (BeadThrower* thrower = BeadThrower::Instance()) thrower->SetThrowerActive(false);
    if (Camera* cam = Camera::Main()) RenderTweens::ShakePosition(cam, 1.0f, 1.0f, 5, 90.0f, false, true);
    GameObject* player = GameObject::Find("Player");
    if (GameObject* effect = failParticleEffect.Get(); effect && player) {
        GameObject* fx = Instantiate(effect, player->GetTransform()->Position(), Quaternion::identity());
        Destroy(fx, 2.0f);
    }
    SetShown(youLoseImage, true);
    SetShown(tryAgainButton, true);
    if (GameObject* stick = GameObject::FindWithTag("Stick")) {
        // It leaves its parent before it gets a body, so that it falls by itself instead of
        // following the runner.
        stick->GetTransform()->SetParent(nullptr, true);
        stick->AddComponent<Rigidbody>();
        stick->AddComponent<BoxCollider>();
    }
    GameFeedback::Pulse(GameFeedback::Kind::Failure);
    if (auto* pool = Bramble::Helper::Audio::AudioPool::Instance())
        pool->PlayClipByName("fail", false, 0.8f, 1.0f);
    Log::Info("run failed after " + Base::FloatText::Format(RunSeconds(), Base::FloatText::Form::Fixed, 1) +
              " s");
}

void GameManager::ObstacleDetection() {
    Fail();
    if (GameObject* sword = GameObject::Find("sword"))
        if (auto* stick = sword->GetComponent<BeadStick>()) stick->RemoveLastBead();
    if (GameObject* p = GameObject::Find("Player"))
        if (auto* player = p->GetComponent<FencingPlayer>()) player->Fail();
}

void GameManager::Finish() {
    // isFinish is left alone here, since the runner reads it as a failure.
    finished_ = true;
    if (runEnd_ < 0 && runStart_ >= 0) runEnd_ = Time::SinceStartAsDouble();
    if (GameObject* c = confetti.Get())
        if (GameObject* character = GameObject::Find("NecklaceCharacter")) {
            float z = character->GetTransform()->Position().z;
            // Five units short of the character along the track: with the character at z 40 the
            // confetti appears at z 35.
            GameObject* fx = Instantiate(c, Vector3{5, 0, z - 5}, Quaternion::identity());
            Destroy(fx, 7.0f);
        }
    StartRoutine(EnableUi());
    GameFeedback::Pulse(GameFeedback::Kind::Win);
    if (auto* pool = Bramble::Helper::Audio::AudioPool::Instance())
        pool->PlayClipByName("win", false, 0.8f, 1.0f);
    Log::Info("run finished after " + Base::FloatText::Format(RunSeconds(), Base::FloatText::Form::Fixed, 1) +
              " s");
}

Routine GameManager::EnableUi() {
    // Real seconds, so the panel comes even while the time scale is 0.
    co_await WaitForSecondsRealtime(5);
    SetShown(youWinImage, true);
    SetShown(nextLevelButton, true);
}

void GameManager::ReloadScene() {
    SceneManager& scenes = World::Current().Scenes();
    // No level is passed on here: the reloaded scene's Start generates the current one.
    scenes.LoadScene(scenes.GetActiveScene().BuildIndex());
}

void GameManager::NextLevel() {
    // A second tap before the reload must not skip a level.
    if (leaving_) return;
    leaving_ = true;
    if (GameObject* o = GameObject::Find("HCLevelManager"))
        if (auto* levels = o->GetComponent<Bramble::Helper::HCLevelManager>()) levels->LevelUp();
    Log::Info("next level");
    ReloadScene();
}

void GameManager::TryAgain() {
    if (leaving_) return;
    // Shared with NextLevel, so whichever button is tapped first decides.
    leaving_ = true;
    Log::Info("trying the level again");
    ReloadScene();
}
