// FadesPage: the gallery page of screen effects and the tutorial hand: the hand shows each of its
// gestures over the page's 3D objects (swipe, drag and drop, tap, wave, back-and-forth swipes on
// real time, also while the game is paused).
#pragma once

namespace KitGallery {

class FadesPage {
public:
    static void Build();
};

}  // namespace KitGallery
