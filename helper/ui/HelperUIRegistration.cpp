#include "helper/ui/HelperUIRegistration.h"

#include "helper/ui/FaderUI.h"
#include "helper/ui/GradientRawImage.h"
#include "helper/ui/RandomBlinkFadeLightUI.h"
#include "helper/ui/TutorialHandUI.h"
#include "platform/data/ComponentRegistry.h"

namespace Bramble::Helper::UI {

void RegisterHelperUIComponents() {
    // Each widget registers here under its class name, with the methods scene files may wire.
    Engine::ComponentRegistry::Register<FaderUI>("FaderUI");
    Engine::ComponentRegistry::Register<GradientRawImage>("GradientRawImage")
        .Method("UpdateImage", &GradientRawImage::UpdateImage);
    Engine::ComponentRegistry::Register<RandomBlinkFadeLightUI>("RandomBlinkFadeLightUI");
    Engine::ComponentRegistry::Register<TutorialHandUI>("TutorialHandUI")
        .Method("StopTutorial", &TutorialHandUI::StopTutorial);
}

}  // namespace Bramble::Helper::UI
