#include "game/LevelActor.h"

#include <algorithm>

#include "game/NecklaceCharacter.h"
#include "game/NecklaceGameManager.h"
#include "localization/LocalizationManager.h"
#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;

std::string LevelActor::NameCode(std::string_view name) {
    std::string code = "LEVEL_NAME_";
    for (char c : name) {
        if (c >= 'a' && c <= 'z') code += char(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) code += c;
        else if (code.back() != '_') code += '_';
    }
    return code;
}

void LevelActor::Fields(Reflector& r) {
    r.Field("cameraNecklacePoint", cameraNecklacePoint);
    r.Field("cameraEndPoint", cameraEndPoint);
    r.Field("objectHolder", objectHolder);
    r.Field("femaleCharacter", femaleCharacter);
    r.Field("startTutorial", startTutorial);
    r.Field("levelName", levelName);
}

GameObject* LevelActor::GetObjectHolder() const {
    return objectHolder.Get();
}

GameObject* LevelActor::GetCameraNecklacePoint() const {
    return cameraNecklacePoint.Get();
}

GameObject* LevelActor::GetCameraEndPoint() const {
    return cameraEndPoint.Get();
}

NecklaceCharacter* LevelActor::GetFemaleCharacter() const {
    return femaleCharacter.Get();
}

void LevelActor::FitOnOneLine(Text& text) {
    auto* rect = text.GetGameObject()->GetComponent<RectTransform>();
    // Room is kept: drawn at the screen's scale, letters snap to whole pixels and a line
    // comes out a few per cent wider or narrower than measured here.
    float width = rect ? rect->Size().x * 0.9f : 0;
    if (!(width > 0)) return;
    // A few sizes smaller than the scene's is as far as it goes (a longer name wraps onto a second line).
    int size = text.FontSize();
    text.SetFontSize(std::max(text.FontSizeToFit(width, size), size * 3 / 5));
}

void LevelActor::Awake() {
    if (!cameraNecklacePoint || !cameraEndPoint || !objectHolder) return;
    if (GameObject* o = GameObject::Find("NecklaceGameManager"))
        if (auto* director = o->GetComponent<NecklaceGameManager>())
            director->SetCameraEndPoint(cameraEndPoint.Get())
                .SetCameraNecklacePoint(cameraNecklacePoint.Get())
                .SetObjectHolder(objectHolder.Get())
                .SetFemaleCharacter(femaleCharacter.Get());
    GetGameObject()->SetName(levelName);
    if (GameObject* label = GameObject::Find("Level Text"))
        if (auto* text = label->GetComponent<Text>()) {
            // The object keeps the name the level file gives (the log and the bot go by it); the
            // player reads it in their language, from the UI table's "LEVEL_NAME_..." rows.
            const std::string& name = GetGameObject()->Name();
            LocalizationManager* words = LocalizationManager::Instance();
            text->SetText(words ? words->GetUIStringFromCode(NameCode(name), name) : name);
            FitOnOneLine(*text);
        }
}
