// GameLayers: the physics layers the game names, so that its scene files can put objects on them:
// "Stick" for the runner's stick and "Bead" for the beads. A failure sheds the beads threaded on
// the stick and drops the stick at once, so the two must pass through each other: as solid bodies
// overlapping they would push each other apart instead of the beads bursting off.
#pragma once

class GameLayers {
public:
    static constexpr const char* kStick = "Stick";
    static constexpr const char* kBead = "Bead";

    // Names the game's layers (in the first free layers) unless they are named already.
    static void Register();
    // The layer of that name, or -1.
    static int Stick();
    static int Bead();
    // Stick and beads pass through each other in the current world's physics.
    static void SeparateStickAndBeads();
};
