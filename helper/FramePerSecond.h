// FramePerSecond: the frame-time overlay. It smooths the real frame time (an exponential moving
// average, the newest frame weighted 0.1) and draws "16.7 ms (60 fps)" in the overlay's top-left
// corner, dark blue, sized to the screen's height.
//
// Any scene may hold one. The overlay can be switched off for the whole run (SetOverlayShown): the
// shipped game keeps it off unless asked for. When several are present, one label is drawn a frame.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Bramble::Helper {

class FramePerSecond : public Engine::Component {
public:
    void Update() override;
    void OnGUI() override;

    // The text for the smoothed frame time, in the current culture: "16.7 ms (60 fps)".
    std::string Text() const;
    float SmoothedDeltaTime() const { return _deltaTime; }

    // Whether overlays draw (default on).
    static bool OverlayShown() { return shown_; }
    static void SetOverlayShown(bool shown) { shown_ = shown; }
    // The app's switch (--fps-overlay): shown or not for the whole run, and when shown, an overlay
    // kept across scene loads so that every scene has one. Calling it again makes no second one.
    static void ShowOverEveryScene(bool shown);

private:
    float _deltaTime = 0.0f;
    static inline bool shown_ = true;
    static inline Engine::Ref<FramePerSecond> kept_;
    // The overlay that drew last, and in which frame.
    static inline Engine::Ref<FramePerSecond> drawer_;
    static inline long drawnFrame_ = -1;
};

}  // namespace Bramble::Helper
