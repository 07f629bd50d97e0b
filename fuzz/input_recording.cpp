// Feeds bytes to the input-recording reader (the --input file of a replay). A file may be refused,
// but only with std::runtime_error; one that is accepted must write a text that reads back to the
// same recording, bit for bit.

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/input/InputRecording.h"

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    InputRecording first;
    try {
        first = InputRecording::Parse(text, "fuzz.rec");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string written = first.ToText();
    InputRecording again = InputRecording::Parse(written, "written.rec");
    bool same = again.seed == first.seed && again.screenWidth == first.screenWidth &&
                again.screenHeight == first.screenHeight && again.preferences == first.preferences &&
                again.frames.size() == first.frames.size();
    for (size_t i = 0; same && i < first.frames.size(); ++i)
        same = again.frames[i].deltaTime == first.frames[i].deltaTime &&
               again.frames[i].events == first.frames[i].events;
    if (!same || again.ToText() != written) std::abort();
    return 0;
}
