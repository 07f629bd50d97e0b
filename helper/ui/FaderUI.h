// FaderUI: a full-screen image that fades the view to its colour (closing the theater) and back
// (opening it), kept across scene loads. The first fader made is the one for the whole run
// (FaderUI::Instance(), also the ScreenFader that SceneLoader closes and opens); later ones destroy
// their object at once.
//
// Open: the image is clear and taps pass through it. Closed: opaque, and taps stop at it. Fades run
// on real time, so the fader works while the game is paused. Each fade replaces the one before, and
// an open that a later close overtakes leaves taps blocked.
//
// A fader placed inside a canvas leaves that canvas when it is kept across loads (only whole trees
// outlive a scene, and the canvas must not go with it): it becomes a canvas of its own, scaled as
// the one it left and drawn above every other.
#pragma once

#include "helper/ScreenFader.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Bramble::Helper::UI {

class FaderUI : public Bramble::Helper::ScreenFader {
public:
    // The sorting order of the canvas a fader makes for itself: above every other canvas.
    static constexpr int kSortingOrder = 32767;

    // The fader kept across loads, or nullptr.
    static FaderUI* Instance();

    // "faderImage".
    void Fields(Engine::Reflector& r) override;
    void Awake() override;

    // Blocks taps, fades the image's alpha to 1 over `time` seconds, ends once opaque.
    Engine::Routine CloseTheater(float time) override;
    // After `delay` seconds fades the alpha to 0 over `time` seconds; ends then and lets taps pass.
    Engine::Routine OpenTheater(float time, float delay) override;

    // The full-screen image, set in the editor; its colour is the fade colour.
    Engine::Ref<Engine::Image> faderImage;

private:
    void LeaveParentCanvas();
    // The new fade of the image's alpha, on real time; an inactive handle without an image.
    Engine::Tween FadeAlpha(float alpha, float time, float delay);

    int fades_ = 0;  // counts fades, so that an open overtaken by a later fade leaves taps alone
};

}  // namespace Bramble::Helper::UI
