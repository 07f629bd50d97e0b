#pragma once
// WavReader: the samples of a WAV file as 16-bit PCM at the file's own rate, mono or stereo, the form
// every audio clip takes. It reads RIFF/WAVE files of integer PCM (8, 16, 24 or 32 bits) and 32-bit
// float, plain or in the extensible form; files of more than two channels keep their front left and
// right. One reader for every build, so that a clip holds the same samples everywhere.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class WavReader {
public:
    struct Sound {
        std::vector<int16_t> samples;  // interleaved when stereo
        int frequency = 0;             // frames per second
        int channels = 0;              // 1 or 2
    };

    // The sound in the bytes of a WAV file. False, with what is wrong in `error` ("no data chunk",
    // "24-bit float samples are not supported", ...), for anything else; `out` is then left alone.
    static bool Read(std::string_view bytes, Sound& out, std::string& error);
};

}  // namespace Engine
