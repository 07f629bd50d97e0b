// IdlePage: the gallery page of the idle economy: the kit's demo (IdleExample with its
// SimpleIdleButton) read from a scene file, assets/scenes/gallery/idle.json, as a game would place
// it: gold that grows every second and an income upgrade to buy.
#pragma once

namespace KitGallery {

class IdlePage {
public:
    static void Build();
};

}  // namespace KitGallery
