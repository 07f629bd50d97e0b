/*
 * Decodes in two steps: Read first walks the chunks, noting the format and where the samples lie,
 * then checks that format and converts frame by frame through Sample. The format and data chunks
 * may come in either order, since nothing is decoded until the walk ends. Each rejection fills
 * error and returns before out is touched.
 */
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

// Builds the value byte by byte, so neither alignment nor the machine's byte order matters: the
// bytes 44 AC 00 00 give 44100.
uint32_t U32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

uint16_t U16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(b[0] | b[1] << 8);
}

// One sample of the given encoding as a value in [-1, 1) scaled to 16 bits.
int16_t Sample(const char* p, uint16_t encoding, int bits) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    if (encoding == kFloat) {
        float f;
        std::memcpy(&f, p, 4);  // the file is little-endian, as every machine we build for
        if (!std::isfinite(f)) f = 0;
        // Clamping first keeps the product within 16 bits: 0.5 gives 16384, and 3.0 gives 32767.
        return int16_t(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    }
    switch (bits) {
        case 8:
            // Centres on 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
            return int16_t((int(b[0]) - 128) << 8);  // 8-bit WAV samples are unsigned
        case 16:
            return int16_t(U16(p));
        case 24:
            // Keeps the top two of the three bytes: 56 34 12 gives hex 1234.
            return int16_t(uint16_t(b[1] | b[2] << 8));
        default:
            return int16_t(uint16_t(b[2] | b[3] << 8));
    }
}

}  // namespace

bool WavReader::Read(std::string_view bytes, Sound& out, std::string& error) {
    const char* data = bytes.data();
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    bool haveFormat = false;
    uint16_t encoding = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t frequency = 0;
    const char* samples = nullptr;
    size_t sampleBytes = 0;
    for (size_t at = 12; at + 8 <= size;) {
        const char* chunk = data + at;
        const uint32_t length = U32(chunk + 4);
        const size_t body = at + 8;
        // The subtraction cannot wrap, because the loop condition keeps body within size; adding a
        // huge length to body could, where size_t has 32 bits.
        if (length > size - body) {
            error = "the \"" + std::string(chunk, 4) + "\" chunk at byte " + std::to_string(at) +
                    " declares " + std::to_string(length) + " bytes, but the file ends " +
                    std::to_string(size - body) + " bytes after its header";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) {
                error = "the format chunk is " + std::to_string(length) + " bytes long, less than 16";
                return false;
            }
            encoding = U16(data + body);
            channels = U16(data + body + 2);
            frequency = U32(data + body + 4);
            blockAlign = U16(data + body + 12);
            bits = U16(data + body + 14);
            if (encoding == kExtensible) {
                // The real encoding is the first two bytes of the sub-format's GUID.
                if (length < 40) {
                    error = "the extensible format chunk is " + std::to_string(length) +
                            " bytes long, less than 40";
                    return false;
                }
                encoding = U16(data + body + 24);
            }
            // A later format chunk replaces this one, whereas only the first data chunk counts.
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !samples) {
            samples = data + body;
            sampleBytes = length;
        }
        // An odd body is followed by a padding byte: a length of 5 moves on by 6.
        at = body + length + (length & 1);  // chunks start on even bytes
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!samples) {
        error = "no data chunk";
        return false;
    }
    if (encoding != kPcm && encoding != kFloat) {
        error = "encoding " + std::to_string(encoding) + " is not supported (only PCM and 32-bit float)";
        return false;
    }
    const bool bitsOk =
        encoding == kFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) {
        error = std::to_string(bits) + "-bit " + (encoding == kFloat ? "float" : "PCM") +
                " samples are not supported";
        return false;
    }
    // The upper limit also keeps the frequency within int for the cast at the end.
    if (channels == 0 || frequency == 0 || frequency > 1000000) {
        error = "the format has " + std::to_string(channels) + " channels at " + std::to_string(frequency) +
                " frames per second";
        return false;
    }
    const size_t sampleSize = bits / 8;
    // 16-bit stereo needs 2 * 2 = 4 bytes. Passing this also proves blockAlign is not zero, as
    // channels and sampleSize are not, so the division below is defined.
    if (blockAlign != channels * sampleSize) {
        error = "frames of " + std::to_string(blockAlign) + " bytes do not hold " + std::to_string(channels) +
                " samples of " + std::to_string(bits) + " bits";
        return false;
    }
    const int kept = channels >= 2 ? 2 : 1;
    // Drops an incomplete last frame: 10 bytes in frames of 4 give 2 frames.
    const size_t frames = sampleBytes / blockAlign;
    std::vector<int16_t> pcm;
    pcm.reserve(frames * size_t(kept));
    for (size_t f = 0; f < frames; ++f) {
        // Stepping by the whole frame skips the channels that are not kept: with six 16-bit
        // channels, frame 2 starts at byte 24 and only bytes 24 to 27 are read.
        const char* frame = samples + f * blockAlign;
        for (int c = 0; c < kept; ++c)
            pcm.push_back(Sample(frame + size_t(c) * sampleSize, encoding, bits));
    }
    out.samples = std::move(pcm);
    out.frequency = int(frequency);
    out.channels = kept;
    return true;
}

}  // namespace Engine
