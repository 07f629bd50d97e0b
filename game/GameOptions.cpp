/*
 * Splits the command line into the game's own options and everything else, checking each value as
 * it goes. One pass over the arguments fills the options and the list of leftovers. Rules that
 * involve two options wait until the pass is over, so the order of the arguments doesn't matter.
 * The first error stops the parse, and whatever was read before it stays in the outputs.
 */
#include "game/GameOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

// A whole number from 1 up, nothing else in the text.
bool PositiveInt(const std::string& text, int& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Where long is wider than int, the INT_MAX test keeps the cast below from cutting the value
    // short.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < 1 || v > INT_MAX) return false;
    out = int(v);
    return true;
}

}  // namespace

bool GameOptions::Parse(const std::vector<std::string>& args, GameOptions& out,
                        std::vector<std::string>& rest, std::string& error) {
    bool seenLevels = false, seenLevel = false, seenAutoplay = false, seenSandbox = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string name = a, value;
        bool inlineValue = false;
        // "--levels=3" splits into "--levels" and "3". "--levels=" counts as an inline empty
        // value, which PositiveInt refuses, so the next argument isn't taken instead.
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        auto once = [&](bool& seen) {
            if (seen) {
                error = name + " is given twice";
                return false;
            }
            seen = true;
            return true;
        };
        if (name == "--autoplay" || name == "--sandbox") {
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            if (!once(name == "--autoplay" ? seenAutoplay : seenSandbox)) return false;
            (name == "--autoplay" ? out.autoplay : out.sandbox) = true;
        } else if (name == "--levels" || name == "--level") {
            if (!once(name == "--levels" ? seenLevels : seenLevel)) return false;
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    error = name + " needs a number";
                    return false;
                }
                // Stepping i here consumes the value, so the loop doesn't read it again as an
                // option or pass it on.
                value = args[++i];
            }
            int n = 0;
            if (!PositiveInt(value, n)) {
                error = name + " " + value + ": expected a whole number from 1 up";
                return false;
            }
            (name == "--levels" ? out.levels : out.level) = n;
        } else {
            // The whole argument goes on, not the split name, so an unknown "--x=1" keeps its
            // value.
            rest.push_back(a);
        }
    }
    if (seenLevels && !out.autoplay) {
        error = "--levels counts the levels the bot plays: it needs --autoplay";
        return false;
    }
    // A lone --levels has already failed above, so testing autoplay covers it here.
    if (out.sandbox && (out.autoplay || seenLevel)) {
        error = "--sandbox runs the engine's sandbox scene: --autoplay, --levels and --level play the game";
        return false;
    }
    return true;
}

std::string GameOptions::Usage() {
    return "  --autoplay        a bot plays the game through finger drags and taps\n"
           "  --levels N        with --autoplay: stop after N levels; the exit code is 0 only if each was "
           "won\n"
           "  --level K         start at level K (1-based) without changing the stored progress\n"
           "  --sandbox         run the engine's sandbox scene instead of the game\n";
}
