#pragma once
// InputRecording: a recorded session - the random seed, the screen size at the start, and for each
// frame its frame time and the raw input events the frame received - read from or written to a
// versioned text file, one item a line:
//
//   beadrunner-input 3
//   seed 1592595001
//   screen 540 960
//   prefs {"HCLevel":2,"name":"Ann"}  (the preference store at the start, as one line of JSON)
//   frame 0.016666666666666666    (the frame's length as the clock gave it, uncapped, in seconds)
//   button down 0 270 480
//   frame 0.01700021
//   move 270 490
//   touch down 3 100 200          (also: touch move, touch up: finger id, x, y)
//   key down Space                (key up: the KeyCode name)
//   resize 1080 1920
//   end 2                         (the number of frames: a file without it is truncated)
//
// A replay starts from the recorded preferences, so a run that reads them (the level reached, the
// settings) happens again; version 1 files have no "prefs" line and start from an empty store.
// Frame times are doubles from version 3 on (the world sums time in double); versions 1 and 2 held
// the float frame time the world then used, and read back as that float. Numbers are written so
// that they read back bit for bit. Blank lines and lines starting with '#'
// are ignored. A file that does not fit is refused with a message naming the file and the line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace Engine {

struct RecordedFrame {
    double deltaTime = 0;  // seconds, as the clock gave them (before the world's cap on game time)
    std::vector<InputEvent> events;
};

class InputRecording {
public:
    static constexpr int kVersion = 3;  // also reads versions 1 and 2
    static constexpr std::string_view kMagic = "beadrunner-input";

    uint32_t seed = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string preferences = "{}";  // the store's JSON text at the start
    std::vector<RecordedFrame> frames;

    // Reads a recording file; throws std::runtime_error naming the file and the line.
    static InputRecording Load(const std::string& path);
    // Parses recording text; `fileName` is what messages call it.
    static InputRecording Parse(std::string_view text, const std::string& fileName);

    std::string ToText() const;
    // Throws std::runtime_error naming the file when it cannot be written.
    void Save(const std::string& path) const;

    // The lines of the format (without line ends).
    static std::string HeaderLines(uint32_t seed, int screenWidth, int screenHeight,
                                   std::string_view preferences);
    static std::string FrameLine(double deltaTime);
    static std::string EventLine(const InputEvent& event);
    static std::string EndLine(size_t frameCount);
};

}  // namespace Engine
