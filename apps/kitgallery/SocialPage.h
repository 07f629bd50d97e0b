// SocialPage: the gallery page of the social screens: a mock post made from a snapshot of the
// page's 3D view (with the camera flash), and a leaderboard whose player row moves to its rank.
#pragma once

namespace KitGallery {

class SocialPage {
public:
    static void Build();
};

}  // namespace KitGallery
