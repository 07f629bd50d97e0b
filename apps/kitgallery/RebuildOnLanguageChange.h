// RebuildOnLanguageChange: builds its page again (behind the screen fader) after every change of
// language, for pages whose texts are written once into components that do not follow the language
// themselves (the playgrounds' hints and readouts).
#pragma once

#include "localization/LocalizedComponent.h"

namespace KitGallery {

class RebuildOnLanguageChange : public LocalizedComponent {
public:
    // Listens to the changes only: the page was just built in the language shown.
    void Start() override;
    // Loads the page showing again.
    void UpdateContent() override;
};

}  // namespace KitGallery
