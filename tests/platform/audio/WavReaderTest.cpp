// WAV files: every sample encoding reads as the same 16-bit samples, chunks are walked with their
// padding, channels past the front pair are dropped, and broken files are refused saying what is wrong.

#include "platform/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Engine::WavReader;

namespace {

// A WAV file made in code: the format, the chunks before the data, the data itself.
struct WavFile {
    // The defaults describe a plain mono 16-bit PCM file, so each test sets only the fields it is
    // about. Encoding 1 is integer PCM and 3 is float.
    uint16_t encoding = 1;
    uint16_t channels = 1;
    uint32_t frequency = 22050;
    uint16_t bits = 16;
    // When set, the format tag becomes 0xFFFE and the real encoding moves into an extension at the
    // end of the format chunk.
    bool extensible = false;
    std::string before;  // whole chunks placed between the format and the data
    std::string samples;

    // The body is put together first because the RIFF header in front carries its size. That size
    // counts "WAVE" and the chunks, but not the eight bytes of the header itself.
    std::string Bytes() const {
        std::string fmt;
        Put16(fmt, extensible ? 0xFFFE : encoding);
        Put16(fmt, channels);
        Put32(fmt, frequency);
        // Bytes per second: 22050 * 1 * 16 / 8 = 44100 for the defaults.
        Put32(fmt, frequency * channels * bits / 8);
        // Bytes in one frame across all channels: four 16-bit channels make 8.
        Put16(fmt, uint16_t(channels * bits / 8));
        Put16(fmt, bits);
        if (extensible) {
            // The size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and
            // 16 of format id make 22.
            Put16(fmt, 22);
            Put16(fmt, bits);
            Put32(fmt, 3);  // front left and right
            Put16(fmt, encoding);
            // The id is the two encoding bytes above plus these 14. The explicit length is needed
            // because the text starts with a zero byte, where a plain literal would end.
            fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
        std::string body = "WAVE" + Chunk("fmt ", fmt) + before + Chunk("data", samples);
        std::string out = "RIFF";
        Put32(out, uint32_t(body.size()));
        return out + body;
    }
    // The id must have four characters. The length field holds the size without padding, and an
    // odd chunk then gets one zero byte: "odd" is written with length 3 but takes 4 bytes after
    // its header.
    static std::string Chunk(const char* id, const std::string& content) {
        std::string c(id, 4);
        Put32(c, uint32_t(content.size()));
        c += content;
        if (content.size() % 2) c += '\0';
        return c;
    }
    static void Put16(std::string& s, uint16_t v) {
        s += char(v & 0xFF);
        s += char(v >> 8);
    }
    // The low half goes first, so with Put16 the bytes run from lowest to highest on any host:
    // 22050 is 0x5622 and becomes 22 56 00 00.
    static void Put32(std::string& s, uint32_t v) {
        Put16(s, uint16_t(v & 0xFFFF));
        Put16(s, uint16_t(v >> 16));
    }
};

// Copies the floats as they lie in memory, which matches the file format on a little-endian host
// with 4-byte floats.
std::string Floats(std::initializer_list<float> values) {
    std::string s;
    for (float f : values) {
        char b[4];
        std::memcpy(b, &f, 4);
        s.append(b, 4);
    }
    return s;
}

// A failed read is recorded with its error but does not stop the test; the caller still gets the
// sound and goes on comparing.
WavReader::Sound Read(const std::string& bytes) {
    WavReader::Sound sound;
    std::string error;
    EXPECT_TRUE(WavReader::Read(bytes, sound, error)) << error;
    return sound;
}

}  // namespace

// Full scale, silence and half scale down in each encoding come out as the same 16-bit samples.
TEST(WavReaderTest, EveryEncodingGivesTheSameSamples) {
    struct Case {
        const char* name;
        WavFile file;
    };
    const std::vector<int16_t> expected = {0, 16384, -16384, -32768};
    std::vector<Case> cases;
    WavFile u8;
    u8.bits = 8;
    // 8-bit samples are unsigned with silence at 0x80: 0xC0 is 64 above it, and 64 * 256 = 16384,
    // while 0x00 gives -32768.
    u8.samples = std::string("\x80\xC0\x40\x00", 4);
    cases.push_back({"8-bit", u8});
    WavFile s16;
    s16.samples = std::string("\x00\x00\x00\x40\x00\xC0\x00\x80", 8);
    cases.push_back({"16-bit", s16});
    WavFile s24;
    s24.bits = 24;
    // The top two of each three bytes make the 16-bit sample. The second one is 0x40007F, giving
    // 0x4000 = 16384; its low byte 0x7F is just under half a step, so cutting and rounding agree.
    s24.samples = std::string("\x00\x00\x00\x7F\x00\x40\x00\x00\xC0\x00\x00\x80", 12);
    cases.push_back({"24-bit", s24});
    WavFile s32 = s24;
    s32.bits = 32;
    // The same idea with two spare bytes: 0x40007FFF also gives 0x4000, as 0x7FFF lies just below
    // half a step.
    s32.samples = std::string("\x00\x00\x00\x00\xFF\x7F\x00\x40\x00\x00\x00\xC0\x00\x00\x00\x80", 16);
    cases.push_back({"32-bit", s32});
    WavFile f32;
    f32.encoding = 3;
    f32.bits = 32;
    // Floats are scaled by 32767, so the values are written as fractions of it to land on whole
    // samples; a plain 0.5 would fall between two, at 16383.5.
    f32.samples = Floats({0.0f, 16384.0f / 32767.0f, -16384.0f / 32767.0f, -1.0f});
    cases.push_back({"32-bit float", f32});
    // Keeps the 16-bit samples and changes only the format chunk, so a difference can come only
    // from how the extension is read.
    WavFile extensible = s16;
    extensible.extensible = true;
    cases.push_back({"extensible 16-bit", extensible});
    for (const Case& c : cases) {
        const WavReader::Sound sound = Read(c.file.Bytes());
        EXPECT_EQ(sound.frequency, 22050) << c.name;
        EXPECT_EQ(sound.channels, 1) << c.name;
        std::vector<int16_t> want = expected;
        if (std::string(c.name) == "32-bit float") want[3] = -32767;  // float -1 is 16-bit -32767
        EXPECT_EQ(sound.samples, want) << c.name;
    }
}

TEST(WavReaderTest, ChunksAreWalkedWithTheirPaddingAndExtraChannelsDropped) {
    WavFile f;
    f.channels = 4;
    f.frequency = 48000;
    // Two frames of four channels; the odd-sized LIST chunk before the data has a pad byte.
    f.before = WavFile::Chunk("LIST", "odd") + WavFile::Chunk("junk", std::string(6, 'x'));
    // The frames are 1 2 3 4 and 5 6 7 8, and the first two samples of each are kept. A reader
    // that skipped 3 bytes for the LIST chunk instead of 4 would look for the next chunk one byte
    // early and miss the data.
    f.samples = std::string("\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00\x07\x00\x08\x00", 16);
    const WavReader::Sound sound = Read(f.Bytes());
    EXPECT_EQ(sound.frequency, 48000);
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.samples, (std::vector<int16_t>{1, 2, 5, 6}));

    // Stereo keeps both channels.
    WavFile stereo;
    stereo.channels = 2;
    stereo.samples = std::string("\x10\x00\x20\x00", 4);
    EXPECT_EQ(Read(stereo.Bytes()).samples, (std::vector<int16_t>{16, 32}));
}

TEST(WavReaderTest, BrokenFilesAreRefusedSayingWhatIsWrong) {
    WavFile good;
    good.samples = std::string("\x00\x00\x01\x00", 4);
    const std::string bytes = good.Bytes();
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    WavFile adpcm = good;
    adpcm.encoding = 2;
    WavFile twelveBits = good;
    twelveBits.bits = 12;
    WavFile floats64 = good;
    floats64.encoding = 3;
    floats64.bits = 64;
    WavFile noChannels = good;
    noChannels.channels = 0;
    // The last 12 bytes are the whole data chunk: id, length and 4 bytes of samples.
    std::string noData = bytes.substr(0, bytes.size() - 12);
    // Takes away half of the samples while the data chunk still declares 4 bytes.
    std::string cut = bytes.substr(0, bytes.size() - 2);
    std::string noFormat = "RIFF" + bytes.substr(4, 4) + "WAVE" + WavFile::Chunk("data", "\x00\x00");
    std::string shortFormat = bytes;
    // Offset 16 comes after "RIFF", the size, "WAVE" and "fmt ", four bytes each. It is the low
    // byte of a length that was 16, so 12 is too short for the fields of the format.
    shortFormat[16] = 12;  // the format chunk's length
    const std::vector<Case> cases = {
        {"empty", "", "not a WAV file"},
        {"another RIFF file",
         "RIFF\x04\x00\x00\x00"
         "AVI ",
         "not a WAV file"},
        {"no format", noFormat, "no format chunk"},
        {"no data", noData, "no data chunk"},
        {"cut short", cut, "declares 4 bytes, but the file ends 2 bytes after its header"},
        {"short format", shortFormat, "12 bytes long"},
        {"ADPCM", adpcm.Bytes(), "encoding 2 is not supported"},
        {"12-bit", twelveBits.Bytes(), "12-bit PCM samples are not supported"},
        {"64-bit float", floats64.Bytes(), "64-bit float samples are not supported"},
        {"no channels", noChannels.Bytes(), "0 channels"},
    };
    for (const Case& c : cases) {
        WavReader::Sound sound;
        // 7 is a marker that no file here carries as its rate; finding it afterwards shows that a
        // refused file did not write to the sound.
        sound.frequency = 7;
        std::string error;
        EXPECT_FALSE(WavReader::Read(c.bytes, sound, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(sound.frequency, 7) << c.name << ": left alone";
    }
}
