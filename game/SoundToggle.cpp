#include "game/SoundToggle.h"

#include "helper/AudioPool.h"
#include "helper/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/data/Reflector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

using namespace Engine;
using Bramble::Helper::SaveLoadManager;

void SoundToggle::Fields(Reflector& r) {
    r.Field("_icon", _icon);
    r.Field("_onSprite", _onSprite);
    r.Field("_offSprite", _offSprite);
}

void SoundToggle::Start() {
    Refresh();
}

bool SoundToggle::Muted() const {
    return SaveLoadManager::Instance().GetSFXMute();
}

void SoundToggle::Toggle() {
    bool mute = !Muted();
    SaveLoadManager::Instance().SetSFXMute(mute);
    Refresh();
    // Sound coming back says so.
    if (!mute)
        if (auto* pool = Bramble::Helper::Audio::AudioPool::Instance())
            pool->PlayClipByName("click", false, 1.0f, 1.0f);
    Log::Info(mute ? "sound effects off" : "sound effects on");
}

void SoundToggle::Refresh() {
    if (Image* icon = _icon.Get()) icon->SetSprite(Muted() ? _offSprite.Get() : _onSprite.Get());
}
