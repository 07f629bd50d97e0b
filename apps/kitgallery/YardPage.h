// YardPage: the gallery page of the third-person controllers and the pointer on the ground: a
// character that walks and runs with the joystick while the camera follows, posts that start and
// wipe a line drawn on the ground, and a crate that breaks when tapped.
#pragma once

namespace KitGallery {

class YardPage {
public:
    static void Build();
};

}  // namespace KitGallery
