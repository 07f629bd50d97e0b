// LocalizedTextComponent: keeps the UI label on its object in the current language: when it is
// shown, on its first frame and after every change of language the label shows the "CONTENT" of
// its code in the UI table, or keeps its own text when the table has no such code (with the
// localization warning).
//
// In a scene file, put it beside the label and name the code; the label's own text is the fallback:
//
//   {"name": "Next Level Text",
//    "components": [
//      {"type": "RectTransform", "sizeDelta": [600, 120]},
//      {"type": "Text", "text": "Next level", "fontSize": 56, "alignment": "MiddleCenter"},
//      {"type": "LocalizedTextComponent", "localizedCode": "NEXT_LEVEL"}]}
//
// The app (and a test world) calls RegisterLocalizationComponents() before loading such a file.
// The codes the game and the gallery use are those of assets/Localization/EN/UI.csv.
#pragma once

#include "localization/LocalizedComponent.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class LocalizedTextComponent : public LocalizedComponent {
public:
    void Start() override;
    // A label shown in the middle of a frame (a panel that pops up) is drawn that same frame, before
    // its first frame's set-up: it takes its text as it is shown, not a frame later.
    void OnEnable() override;
    void UpdateContent() override;

    Engine::Text* Label() const { return textComponent.Get(); }

private:
    Engine::Ref<Engine::Text> textComponent;
};
