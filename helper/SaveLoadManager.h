// The kit's saved settings and its one save game, kept in the engine's preference store: the tutorial
// flag, the music and sound-effect mute flags, the chosen language, the time of the last save, the
// offline income collected so far, and the save-game document.
//
// Keys and values:
//   "SAVED_DATA"              string   the JSON text of the object last passed to SaveGame
//   "LAST_QUIT_TIME"          string   the local clock at that SaveGame, decimal ticks (100 ns since
//                                      1 January of year 1, local time)
//   "COLLECTED_OFFLINE_GOLD"  string   a huge number with three decimals in the invariant culture
//                                      (HugeNumberSerializer's text); "0" after a reset
//   "TUTORIAL", "SFX", "MUSIC" int     1 when finished / muted; any other value reads as false
//   "LANGUAGE"                int      0 = EN, 1 = TR
// Setting the tutorial flag, a mute flag, the language (also the first default), or the collected
// gold flushes the store at once; SaveGame, DeleteSavedGame and ResetCollectedOfflineGold leave the
// writes to the store's next flush.
//
// A stored value that is not of its form fails, and nothing is written: a "LAST_QUIT_TIME" that is
// no decimal 64-bit integer raises FormatException, a "COLLECTED_OFFLINE_GOLD" that is no number the
// huge-number parser's error. Nothing here reads "SAVED_DATA" back: a game that loads its save
// reads the text and hands it to SerializationManager::DeserializeObject.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "helper/SerializationManager.h"
#include "helper/idle/HugeNumber.h"
#include "platform/engine/Preferences.h"
#include "platform/system/SystemInfo.h"

namespace Bramble::Helper {

class SaveLoadManager {
public:
    static constexpr std::string_view SAVED_DATA = "SAVED_DATA";
    static constexpr std::string_view LAST_QUIT_TIME = "LAST_QUIT_TIME";
    static constexpr std::string_view COLLECTED_OFFLINE_GOLD = "COLLECTED_OFFLINE_GOLD";
    static constexpr std::string_view TUTORIAL = "TUTORIAL";
    static constexpr std::string_view SFX = "SFX";
    static constexpr std::string_view MUSIC = "MUSIC";
    static constexpr std::string_view LANGUAGE = "LANGUAGE";

    SaveLoadManager(const SaveLoadManager&) = delete;
    SaveLoadManager& operator=(const SaveLoadManager&) = delete;

    // The one manager, made on first use. It holds nothing: everything is in the store.
    static SaveLoadManager& Instance();

    // Nothing to set up.
    void Init();

    // The object's JSON under "SAVED_DATA", then the local tick count under "LAST_QUIT_TIME". An
    // object the serializer refuses writes neither.
    template <class T>
    void SaveGame(const T& obj) {
        const std::string text = SerializationManager::SerializeObject(obj);
        Engine::Preferences::SetString(SAVED_DATA, text);
        Engine::Preferences::SetString(LAST_QUIT_TIME, std::to_string(Engine::SystemInfo::LocalTicks()));
    }
    // Deletes "SAVED_DATA" when there is one; "LAST_QUIT_TIME" stays.
    void DeleteSavedGame();

    bool IsTutorialFinished();
    void FinishTutorial();
    void ResetTutorial();

    // CheckForLanguage, then the stored language.
    int GetLanguage();
    void SetLanguage(int value);
    // On the first call of a fresh installation stores the device's language: 1 (TR) for Turkish,
    // 0 (EN) for any other; afterwards the stored value stays, whatever the device says.
    void CheckForLanguage();

    void SetMusicMute(bool mute);
    bool GetMusicMute();
    void SetSFXMute(bool mute);
    bool GetSFXMute();

    // Seconds of the local clock since the last SaveGame (negative if the clock was set back); 0 when
    // no game was saved.
    double GetOfflineSeconds();

    // The stored collected gold; when there is none, stores "0" (ResetCollectedOfflineGold) and
    // returns 0.
    Idle::HugeNumber GetCollectedOfflineGold();
    void ResetCollectedOfflineGold();
    void SetCollectedOfflineGold(const Idle::HugeNumber& gold);

private:
    SaveLoadManager() = default;

    static inline std::unique_ptr<SaveLoadManager> instance;
};

}  // namespace Bramble::Helper
