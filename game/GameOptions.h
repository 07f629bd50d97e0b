// GameOptions: the game's own command-line options, taken out of the arguments before the engine
// reads the rest:
//
//   --autoplay   a bot plays the game through the real input path (finger drags and taps)
//   --levels N   with --autoplay: stop after N levels (N >= 1)
//   --level K    start at level K (1-based) without changing the stored progress
//   --sandbox    run the engine's sandbox scene instead of the game
//
// Values follow their option as the next argument or after '=' (--levels=3); each option may be
// given once.
#pragma once

#include <string>
#include <vector>

struct GameOptions {
    bool autoplay = false;
    int levels = -1;  // -1: no limit
    int level = -1;   // 1-based; -1: the stored progress decides
    bool sandbox = false;

    // Takes the game's options out of args, leaving the others in `rest` in their order. False, with
    // a message naming the argument, for a game option that is wrong.
    static bool Parse(const std::vector<std::string>& args, GameOptions& out, std::vector<std::string>& rest,
                      std::string& error);
    static std::string Usage();
};
