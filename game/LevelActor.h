// LevelActor: the root of every level template (tagged "LevelActor"). When the level is created it
// hands its camera anchors, bead holder and receiving character to the finale director, takes the
// level's display name as its object's name and shows it in the label "Level Text".
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
}
class NecklaceCharacter;

class LevelActor : public Engine::Component {
public:
    void Fields(Engine::Reflector& r) override;

    Engine::GameObject* GetObjectHolder() const;
    bool GetStartTutorial() const { return startTutorial; }
    Engine::GameObject* GetCameraNecklacePoint() const;
    Engine::GameObject* GetCameraEndPoint() const;
    NecklaceCharacter* GetFemaleCharacter() const;

    void Awake() override;

    bool startTutorial = false;
    std::string levelName;

private:
    Engine::Ref<Engine::GameObject> cameraNecklacePoint;
    Engine::Ref<Engine::GameObject> cameraEndPoint;
    Engine::Ref<Engine::GameObject> objectHolder;
    Engine::Ref<NecklaceCharacter> femaleCharacter;
};
