// ScreenFader: the base of a full-screen cover that a scene change closes before it loads the next
// scene and opens again once that scene is there. The UI kit's FaderUI is the one the kit ships; it
// registers itself here, so that SceneLoader, below the UI layer, can find it without knowing it.
#pragma once

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper {

class ScreenFader : public Engine::Component {
public:
    // The registered fader, or nullptr (none, or it has been destroyed).
    static ScreenFader* Current() { return current_.Get(); }

    // Covers the screen over `time` seconds and blocks taps; ends once covered.
    virtual Engine::Routine CloseTheater(float time) = 0;
    // After `delay` seconds uncovers the screen over `time` seconds; ends once taps pass again.
    virtual Engine::Routine OpenTheater(float time, float delay) = 0;

protected:
    ScreenFader() = default;
    static void SetCurrent(ScreenFader* fader) { current_ = fader; }

private:
    static inline Engine::Ref<ScreenFader> current_;
};

}  // namespace Bramble::Helper
