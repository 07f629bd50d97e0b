#include "game/LevelActor.h"

#include "game/NecklaceCharacter.h"
#include "game/NecklaceGameManager.h"
#include "platform/data/Reflector.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

using namespace Engine;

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
        if (auto* text = label->GetComponent<Text>()) text->SetText(GetGameObject()->Name());
}
