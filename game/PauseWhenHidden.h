// PauseWhenHidden: pauses the game and silences it while the window is hidden or minimised (or the
// system has sent the game to the background), and lets both go on when it is back.
#pragma once

#include "platform/scene/Component.h"

class PauseWhenHidden : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePause(bool paused);
    bool listening_ = false;
};
