// LevelActor: the root of every level template (tagged "LevelActor"). When the level is created it
// hands its camera anchors, bead holder and receiving character to the finale director, takes the
// level's display name as its object's name and shows it in the label "Level Text".
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
class Text;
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

    // The UI table's code of a level's display name: "LEVEL_NAME_" and the name in capitals, each run
    // of other characters one underscore ("Under and Over": "LEVEL_NAME_UNDER_AND_OVER").
    static std::string NameCode(std::string_view name);

    bool startTutorial = false;
    std::string levelName;

private:
    // Makes a name too long for its label's one line smaller, so that it is read whole.
    static void FitOnOneLine(Engine::Text& text);

    Engine::Ref<Engine::GameObject> cameraNecklacePoint;
    Engine::Ref<Engine::GameObject> cameraEndPoint;
    Engine::Ref<Engine::GameObject> objectHolder;
    Engine::Ref<NecklaceCharacter> femaleCharacter;
};
