// BarsPage: the gallery page of bars, cursors and timers: a gradient bar with its target cursor, a
// timing sweep to stop in the green, a vertical percentage bar with a marker riding its top, a
// countdown timer, the start counter, and a health bar hung over a moving 3D object.
#pragma once

namespace KitGallery {

class BarsPage {
public:
    static void Build();
};

}  // namespace KitGallery
