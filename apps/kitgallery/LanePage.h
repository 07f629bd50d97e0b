// LanePage: the gallery page of the runner controllers: a runner that runs down a lane and strafes
// with the on-screen joystick while the camera follows, and a swipe source whose swipes are counted.
#pragma once

namespace KitGallery {

class LanePage {
public:
    static void Build();
};

}  // namespace KitGallery
