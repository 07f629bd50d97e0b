/*
 * Flips the saved sound-effects mute and brings the icon, a click and a passing label into line
 * with it. The component keeps no copy of the choice: Muted asks the save manager each time, so
 * Toggle stores the new value before Refresh picks the sprite.
 */
#include "game/SoundToggle.h"

#include "helper/AudioPool.h"
#include "helper/SaveLoadManager.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/data/Reflector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Engine;
using Bramble::Helper::SaveLoadManager;

void SoundToggle::Fields(Reflector& r) {
    r.Field("_icon", _icon);
    r.Field("_onSprite", _onSprite);
    r.Field("_offSprite", _offSprite);
    r.Field("_label", _label);
}

void SoundToggle::Start() {
    Refresh();
    if (Text* label = _label.Get()) label->GetGameObject()->SetActive(false);
}

bool SoundToggle::Muted() const {
    return SaveLoadManager::Instance().GetSFXMute();
}

void SoundToggle::Toggle() {
    bool mute = !Muted();
    // Stored before the click as well: the pool reads this flag when it starts a clip, and a sound
    // effect played earlier would start muted.
    SaveLoadManager::Instance().SetSFXMute(mute);
    Refresh();
    // Sound coming back says so.
    if (!mute)
        if (auto* pool = Bramble::Helper::Audio::AudioPool::Instance())
            pool->PlayClipByName("click", false, 1.0f, 1.0f);
    // Without this, a second tap after 1 second would see its label hidden by the first routine
    // 0.5 seconds later.
    if (labelCo_) StopRoutine(labelCo_);
    labelCo_ = StartRoutine(ShowLabel(mute));
    Log::Info(mute ? "sound effects off" : "sound effects on");
}

Routine SoundToggle::ShowLabel(bool mute) {
    Text* label = _label.Get();
    if (!label) co_return;
    label->SetText(mute ? LocalizationManager::Instance()->GetUIStringFromCode("SOUND_OFF", "Sound off")
                        : LocalizationManager::Instance()->GetUIStringFromCode("SOUND_ON", "Sound on"));
    label->GetGameObject()->SetActive(true);
    co_await WaitForSecondsRealtime(kLabelSeconds);
    // Looked up again, as the label may have gone during the wait.
    if (Text* l = _label.Get()) l->GetGameObject()->SetActive(false);
}

void SoundToggle::Refresh() {
    if (Image* icon = _icon.Get()) icon->SetSprite(Muted() ? _offSprite.Get() : _onSprite.Get());
}
