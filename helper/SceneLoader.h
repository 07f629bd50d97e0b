// SceneLoader: changes scene behind the screen fader. One for the whole run (kept across loads). A
// change closes the registered fader (ScreenFader::Current(), the UI kit's FaderUI) over 0.25 s, or
// waits one frame without one, then loads the scene; once the new scene has loaded, the fader is
// opened again over 0.25 s. A request made while a change is under way is dropped.
//
// The fader's fades run on real time, so a change asked for while the game is paused (time scale
// 0) still happens. An unknown scene name is reported and leaves the screen as it is; a load that
// fails, or a change cut short (its routine stopped), opens the fader again, so the screen is never
// left covered with taps blocked.
#pragma once

#include <string>

#include "helper/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/routine/Routine.h"

namespace Engine {
class Scene;
}

namespace Bramble::Helper {

class SceneLoader : public GenericSingleton<SceneLoader> {
public:
    static constexpr float kFadeSeconds = 0.25f;

    void Awake() override;
    void OnDestroy() override;

    // Starts LoadSceneCo on the loader and returns at once.
    void LoadScene(const std::string& sceneName);
    // The scene change itself; callers may also await it inside their own routines.
    Engine::Routine LoadSceneCo(std::string sceneName);

    // A change is under way (from the request until the new scene has been asked for).
    bool IsPassingScene() const { return _passingScene; }

private:
    friend struct PassingScene;
    void OnSceneLoaded(Engine::Scene& scene);
    // Opens the fader this loader closed, if it is still waiting to be opened.
    void ReopenFader();

    bool _passingScene = false;
    bool faderClosed_ = false;  // this loader closed the fader and has not opened it yet
    Engine::ListenerId sceneLoadedListener_ = 0;
};

}  // namespace Bramble::Helper
