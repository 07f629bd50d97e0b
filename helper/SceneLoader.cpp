#include "helper/SceneLoader.h"

#include "helper/ScreenFader.h"
#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneManager.h"

namespace Bramble::Helper {

// Ends a change however its routine ends: normally, or stopped part way (its caller's object was
// destroyed, say). A change that never asked for its scene leaves no closed fader behind.
struct PassingScene {
    explicit PassingScene(SceneLoader* loader) : loader_(loader) { loader->_passingScene = true; }
    ~PassingScene() {
        SceneLoader* loader = loader_.Get();
        if (!loader) return;
        loader->_passingScene = false;
        if (!requested) loader->ReopenFader();
    }
    PassingScene(const PassingScene&) = delete;
    PassingScene& operator=(const PassingScene&) = delete;

    bool requested = false;

private:
    Engine::Ref<SceneLoader> loader_;
};

void SceneLoader::Awake() {
    if (!RegisterInstance()) return;
    sceneLoadedListener_ =
        Engine::World::Current().Scenes().sceneLoaded.Add([this](Engine::Scene& s) { OnSceneLoaded(s); });
}

void SceneLoader::OnDestroy() {
    if (sceneLoadedListener_ == 0) return;
    if (Engine::World* world = Engine::World::CurrentOrNull())
        world->Scenes().sceneLoaded.Remove(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    StartRoutine(LoadSceneCo(sceneName));
}

Engine::Routine SceneLoader::LoadSceneCo(std::string sceneName) {
    if (_passingScene) co_return;
    Engine::SceneManager& scenes = Engine::World::Current().Scenes();
    if (scenes.BuildIndexOf(sceneName) < 0) {
        Engine::Log::Warning("SceneLoader: no scene named \"" + sceneName +
                             "\" in the build list; the current scene stays");
        co_return;
    }
    PassingScene passing(this);
    if (ScreenFader* fader = ScreenFader::Current()) {
        faderClosed_ = true;
        co_await fader->CloseTheater(kFadeSeconds);
    } else {
        co_await Engine::NextFrame();
    }
    scenes.LoadScene(sceneName);
    passing.requested = true;
    _passingScene = false;
    // The load happens at the end of this frame; by the next one the new scene has opened the
    // fader. If the fader is still closed then, the load failed and the old scene stays: open it.
    co_await Engine::NextFrame();
    ReopenFader();
}

void SceneLoader::OnSceneLoaded(Engine::Scene&) {
    ReopenFader();
}

void SceneLoader::ReopenFader() {
    // A change asked for while the last one's scene was still loading has closed the fader again
    // and opens it after its own load.
    if (!faderClosed_ || _passingScene) return;
    faderClosed_ = false;
    if (ScreenFader* fader = ScreenFader::Current()) StartRoutine(fader->OpenTheater(kFadeSeconds, 0.0f));
}

}  // namespace Bramble::Helper
