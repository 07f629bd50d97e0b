/*
 * Turns command-line words into an AppOptions, or into one message about the first thing found
 * wrong. Parse walks the arguments once: it splits name from value, refuses unknown names and
 * repeats, then stores a flag or a checked value. Rules about combinations run after the loop, so
 * they hold in whatever order the options came. The result is built in a local copy and reaches
 * the caller only on success.
 */
#include "platform/app/AppOptions.h"

#include <charconv>
#include <filesystem>

namespace Engine {

namespace {

bool SameFile(const std::string& a, const std::string& b) {
    // Another spelling of an existing file (an absolute path, "dir/../"), or a link to it.
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    // A recording that does not exist yet cannot be matched on disk, so the names are compared as
    // text, without leading "./": "././a.txt" matches "a.txt".
    auto strip = [](std::string s) {
        while (s.size() > 2 && s.compare(0, 2, "./") == 0)
            s.erase(0, 2);
        return s;
    };
    return strip(a) == strip(b);
}

}  // namespace

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    AppOptions o;
    std::vector<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            // Only the first '=' splits, so --input=a=b.txt gives the value "a=b.txt".
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        // Keep this list in step with the branches below: the last else takes any name left over
        // as --record, so an option added only here would set recordFile.
        bool known = arg == "--headless" || arg == "--help" || arg == "--fps-overlay" || arg == "--frames" ||
                     arg == "--data-dir" || arg == "--input" || arg == "--record" || arg == "--screenshot" ||
                     arg == "--scene" || arg == "--fps";
        if (!known) {
            error = arg.rfind("-", 0) == 0 ? "unknown option \"" + args[i] + "\" (see --help)"
                                           : "unexpected argument \"" + args[i] + "\" (see --help)";
            return false;
        }
        // The name has lost its "=value" by now, so --fps=30 and --fps 60 count as a repeat.
        for (const std::string& s : seen)
            if (s == arg) {
                error = arg + " is given twice";
                return false;
            }
        seen.push_back(arg);

        bool* flag = arg == "--headless"      ? &o.headless
                     : arg == "--help"        ? &o.help
                     : arg == "--fps-overlay" ? &o.fpsOverlay
                                              : nullptr;
        if (flag) {
            if (inlineValue) {
                error = arg + " takes no value (\"" + args[i] + "\")";
                return false;
            }
            *flag = true;
            // Parsing goes on after --help too, so a mistake later on the line is reported instead
            // of the usage text.
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            value = args[++i];
        }
        // Catches "--scene=" as well as an empty next argument. An empty string in AppOptions
        // stands for an option not given, so it cannot also be a value.
        if (value.empty()) {
            error = arg + " needs a value, not an empty one";
            return false;
        }
        if (arg == "--frames") {
            long n = 0;
            auto r = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops at the first character that does not fit, so the end pointer is
            // checked as well: "12x" reads 12 and leaves the x. A number too large for the type
            // shows in ec.
            if (r.ec != std::errc() || r.ptr != value.data() + value.size() || n < 0) {
                error = "--frames: \"" + value + "\" is not a frame count (a whole number, 0 or more)";
                return false;
            }
            o.frames = n;
        } else if (arg == "--fps") {
            int n = 0;
            auto r = std::from_chars(value.data(), value.data() + value.size(), n);
            if (r.ec != std::errc() || r.ptr != value.data() + value.size() || n < 0 || n > kMaxFps) {
                error = "--fps: \"" + value + "\" is not a frame rate (a whole number from 0, uncapped, to " +
                        std::to_string(kMaxFps) + ")";
                return false;
            }
            o.fps = n;
        } else if (arg == "--data-dir") {
            o.dataDir = value;
        } else if (arg == "--input") {
            o.inputFile = value;
        } else if (arg == "--screenshot") {
            o.screenshotFile = value;
        } else if (arg == "--scene") {
            o.scene = value;
        } else {
            o.recordFile = value;
        }
    }
    if (!o.inputFile.empty() && !o.recordFile.empty() && SameFile(o.inputFile, o.recordFile)) {
        error = "--input and --record name the same file \"" + o.inputFile +
                "\": recording would overwrite the session being replayed";
        return false;
    }
    // The unset value is -1, so this also refuses an explicit --fps 0.
    if (o.fps >= 0 && o.headless) {
        error =
            "--fps paces the window: it cannot go with --headless (whose simulated clock steps 1/60 s a "
            "frame)";
        return false;
    }
    if (!o.screenshotFile.empty() && o.headless) {
        error = "--screenshot draws in a window: it cannot go with --headless";
        return false;
    }
    out = o;
    return true;
}

// Nothing ties this text to the names Parse accepts; an option added there has to be added here by
// hand.
std::string AppOptions::Usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless        simulated clock, no window, null drawing and audio\n"
           "  --frames N        stop after N frames\n"
           "  --data-dir DIR    folder of the preference file (default: the user's data folder)\n"
           "  --input FILE      replay a recorded session (frame times, input, random seed and\n"
           "                    preferences; the preference file is left alone)\n"
           "  --record FILE     record this session to FILE\n"
           "  --screenshot FILE write frame N (--frames N, default 1) as a PNG and quit\n"
           "  --fps N           frames a second of the window (0: uncapped; default: the display's\n"
           "                    refresh, at most 60 when vsync is not honoured)\n"
           "  --fps-overlay     show the frame-time overlay\n"
           "  --scene NAME      start the scene of that name instead of the first one\n"
           "  --help            print this text and exit\n";
}

}  // namespace Engine
