/*
 * Checks how audio bytes become clips and how bad input is reported. The byte helpers build WAV
 * files in memory, which DecodeWav passes to AudioClip::Decode, while the Ogg tests read a
 * recorded tone from testdata and damage copies of it. The AudioClipAssets fixture writes both
 * kinds of file into a temporary asset root, so that Load and Locate can be tried by name. Paths
 * under testdata are relative, so the tests depend on the working directory they run in. Error
 * texts are compared too, so rewording a message in the decoder means changing the tables here.
 */
#include "audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "engine/Resources.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// [WAV bytes]

void Put16(std::vector<uint8_t>& b, const uint32_t v) {
    // Low byte first, as WAV fields are little-endian: 0x1234 becomes 34 12. The casts drop
    // anything above 16 bits, so a larger value is cut without notice.
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, const uint32_t v) {
    // The low half goes first to keep the whole value little-endian: 48000 (0x0000BB80) becomes 80
    // BB 00 00.
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
// Writes exactly four bytes and no terminator, so id must have at least four characters; "fmt "
// needs its trailing space.
void PutId(std::vector<uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));
}

// The tests fill this by position, so the order of the fields matters: {1, 2, 22050, 16} is PCM,
// stereo, 22050 Hz, 16 bits.
struct WavSpec {
    // The WAV format code: 1 for integer PCM, 3 for float. It stays the real code even when
    // extensible is set.
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 48000;
    uint16_t bits = 16;
    bool extensible = false;
};

// A WAV file around raw sample bytes; `extra` chunks go before the data.
std::vector<uint8_t> Wav(const WavSpec& s, const std::vector<uint8_t>& data, const bool withExtraChunk = false) {
    std::vector<uint8_t> b;
    PutId(b, "RIFF");
    Put32(b, 0);  // fixed below
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    // Counts the bytes of the fmt body only: 16 for the basic fields, and 24 more (2 + 2 + 4 + 2 +
    // 14) for the extensible part written below.
    Put32(b, s.extensible ? 40 : 16);
    // 0xFFFE marks an extensible header, which sends the reader to the sub-format for the real
    // code.
    Put16(b, s.extensible ? 0xFFFE : s.format);
    Put16(b, s.channels);
    Put32(b, s.rate);
    // Bytes per second, then bytes per frame: 16-bit mono at 48000 Hz gives 96000 and 2.
    Put32(b, s.rate * s.channels * s.bits / 8);
    Put16(b, static_cast<uint16_t>(s.channels * s.bits / 8));
    Put16(b, s.bits);
    if (s.extensible) {
        // The size of what follows in the extension: 2 bytes of valid bits, 4 of channel mask and
        // 16 of GUID.
        Put16(b, 22);
        Put16(b, s.bits);
        Put32(b, 0);
        Put16(b, s.format);  // sub-format GUID: the format code, then the fixed tail
        const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), tail, tail + 14);
    }
    if (withExtraChunk) {  // an odd-sized chunk, padded
        PutId(b, "LIST");
        // Declares 3 bytes though 4 follow: RIFF pads chunks to an even length without counting
        // the pad. A reader that ignored this would look for the data chunk one byte too early.
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    PutId(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // The total is known only now. The RIFF size leaves out its own 8-byte header, so a plain file
    // with 8 data bytes is 52 bytes long and declares 44.
    const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

std::vector<uint8_t> Int16s(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> b;
    // The cast keeps the two's complement bits: -16384 becomes 0xC000, stored as 00 C0.
    for (const int16_t v : values) Put16(b, static_cast<uint16_t>(v));
    return b;
}

AudioClipResult DecodeWav(const std::vector<uint8_t>& bytes) { return AudioClip::Decode(bytes, "assets/sounds/T.wav", "T"); }

// ---------------------------------------------------------------------------------
// WAV

TEST(AudioClipWav, DecodesEverySampleFormatToTheSameValues) {
    struct Case {
        const char* what;
        WavSpec spec;
        std::vector<uint8_t> data;
    };
    // -0.5, 0, 0.5 (and the largest positive value) in each encoding.
    std::vector<uint8_t> float32;
    for (const float v : {-0.5f, 0.0f, 0.5f}) {
        uint32_t bits;
        // Copies the bit pattern rather than converting the number: 0.5f is 0x3F000000, stored as
        // 00 00 00 3F.
        std::memcpy(&bits, &v, 4);
        Put32(float32, bits);
    }
    // Each row holds minus half, zero and plus half of full scale. 8-bit WAV is unsigned around
    // 128, so 64 means (64 - 128) / 128 = -0.5; the wider integers are signed, so 24-bit 0xC00000
    // means -4194304 / 8388608 = -0.5.
    const Case cases[] = {
        {"8-bit", {1, 1, 48000, 8}, {64, 128, 192}},
        {"16-bit", {1, 1, 48000, 16}, Int16s({-16384, 0, 16384})},
        {"24-bit", {1, 1, 48000, 24}, {0x00, 0x00, 0xC0, 0, 0, 0, 0x00, 0x00, 0x40}},
        {"32-bit", {1, 1, 48000, 32}, {0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0x40}},
        {"float", {3, 1, 48000, 32}, float32},
        {"extensible 16-bit", {1, 1, 48000, 16, true}, Int16s({-16384, 0, 16384})},
        {"extensible float", {3, 1, 48000, 32, true}, float32},
    };
    for (const Case& c : cases) {
        // The second pass puts a LIST chunk before the data, so a decoder that expects the data at
        // a fixed offset fails here.
        for (const bool extraChunk : {false, true}) {
            const AudioClipResult r = DecodeWav(Wav(c.spec, c.data, extraChunk));
            // Must stop the test on failure, as the lines below use the clip.
            ASSERT_TRUE(r) << c.what << ": " << r.Error();
            ASSERT_EQ(r.Clip()->Samples(), 3u) << c.what;
            EXPECT_NEAR(r.Clip()->Data()[0], -0.5f, 1e-6f) << c.what;
            EXPECT_EQ(r.Clip()->Data()[1], 0.0f) << c.what;
            EXPECT_NEAR(r.Clip()->Data()[2], 0.5f, 1e-6f) << c.what;
        }
    }
}

TEST(AudioClipWav, KeepsChannelsRateAndLength) {
    const AudioClipResult r = DecodeWav(Wav({1, 2, 22050, 16}, Int16s({100, -100, 200, -200})));
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(r.Clip()->Channels(), 2);
    EXPECT_EQ(r.Clip()->Frequency(), 22050);
    // Samples counts frames, not single values: four values over two channels make 2.
    EXPECT_EQ(r.Clip()->Samples(), 2u);
    EXPECT_FLOAT_EQ(r.Clip()->Length(), 2.0f / 22050.0f);
    EXPECT_EQ(r.Clip()->Name(), "T");
}

TEST(AudioClipWav, BadOrTruncatedFilesGiveClearErrors) {
    // 44 bytes of headers and 8 of samples, 52 in all. The cases below are mostly copies of this
    // file with one thing wrong.
    const std::vector<uint8_t> good = Wav({1, 1, 48000, 16}, Int16s({1, 2, 3, 4}));
    auto cut = [&](std::size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
    // Overwrites bytes in place and keeps the length, so only the patched field differs; at()
    // throws if a patch would run past the end.
    auto patched = [&](std::size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        for (std::size_t i = 0; i < bytes.size(); ++i) b.at(at + i) = bytes[i];
        return b;
    };
    // 12 bytes of RIFF header and 24 of fmt chunk: the file stops exactly on a chunk boundary,
    // which must read as a missing chunk and not as a cut one.
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<uint8_t> noFmt = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 2, 0, 0, 0, 1, 0};
    // The counts in the messages follow from the offsets. Dropping 3 of 52 bytes leaves 49, so 5
    // of the 8 data bytes from 44 on; cutting at 40 leaves half of the 8-byte chunk header at 36;
    // cutting at 30 leaves 10 of the 16 fmt bytes from 20 on.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // fmt body starts at 20: format 20, channels 22, rate 24, align 32, bits 34; data at 44.
    const Case cases[] = {
        {"empty", {}, "neither a WAV nor an Ogg Vorbis file"},
        {"header only", cut(8), "not a WAV file (no RIFF/WAVE header)"},
        {"not WAVE", patched(8, {'A', 'V', 'I', ' '}), "not a WAV file (no RIFF/WAVE header)"},
        {"cut in the data", cut(good.size() - 3), "data chunk runs past the end of the file (8 bytes declared, 5 present)"},
        {"cut in a chunk header", cut(40), "chunk header at byte 36 is cut off"},
        {"cut in fmt", cut(30), "'fmt ' chunk runs past the end of the file (16 bytes declared, 10 present)"},
        {"no data chunk", noData, "no data chunk"},
        {"no fmt chunk", noFmt, "no fmt chunk"},
        {"compressed", patched(20, {2, 0}), "unsupported sample format 2 (PCM or 32-bit float only)"},
        {"six channels", patched(22, {6, 0}), "unsupported channel count 6 (1 or 2)"},
        {"no channels", patched(22, {0, 0}), "unsupported channel count 0 (1 or 2)"},
        {"rate 0", patched(24, {0, 0, 0, 0}), "unsupported sample rate 0 Hz"},
        {"12 bits", patched(32, {2, 0, 12, 0}), "unsupported PCM sample size of 12 bits"},
        {"wrong align", patched(32, {4, 0}), "block align 4 does not match 1 channels of 16 bits"},
        {"partial frame", Wav({1, 1, 48000, 16}, {1, 2, 3}), "data chunk ends inside a sample frame"},
        {"no samples", Wav({1, 1, 48000, 16}, {}), "data chunk holds no samples"},
        {"short fmt", patched(16, {8, 0, 0, 0}), "fmt chunk is too short (8 bytes, needs 16)"},
    };
    for (const Case& c : cases) {
        const AudioClipResult r = DecodeWav(c.bytes);
        EXPECT_FALSE(r) << c.what;
        // The whole message must match, including the display name given to Decode.
        EXPECT_EQ(r.Error(), std::string("assets/sounds/T.wav: ") + c.error) << c.what;
    }
}

// ---------------------------------------------------------------------------------
// Ogg Vorbis (testdata/tone.ogg: 0.25 s of 440 Hz at half volume, mono, 22050 Hz)

std::vector<uint8_t> ReadTone() {
    std::ifstream in("testdata/tone.ogg", std::ios::binary);
    // Stream buffer iterators take every byte, whitespace included. A file that cannot be opened
    // gives an empty vector, which is why the callers check the size first.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioClipOgg, DecodesAVorbisFile) {
    const std::vector<uint8_t> bytes = ReadTone();
    ASSERT_FALSE(bytes.empty()) << "testdata/tone.ogg is missing";
    const AudioClipResult r = AudioClip::Decode(bytes, "tone.ogg", "tone");
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(r.Clip()->Channels(), 1);
    EXPECT_EQ(r.Clip()->Frequency(), 22050);
    // 0.25 s at 22050 Hz is 5512.5 frames, so 5512 whole ones.
    EXPECT_EQ(r.Clip()->Samples(), 5512u);
    float peak = 0.0f;
    for (const float v : r.Clip()->Data()) peak = std::max(peak, std::fabs(v));
    // Vorbis is lossy, so the peak only comes close to 0.5.
    EXPECT_NEAR(peak, 0.5f, 0.05f);
}

TEST(AudioClipOgg, BadOrTruncatedFilesGiveClearErrors) {
    const std::vector<uint8_t> good = ReadTone();
    // Keeps the fixed offsets used below inside the file.
    ASSERT_GT(good.size(), 100u);
    auto cut = [&](std::size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
    std::vector<uint8_t> garbled = good;
    // The length and the opening bytes stay as they were, so the failure has to come from the
    // damaged content.
    std::fill(garbled.begin() + 40, garbled.begin() + 58, uint8_t{0x5A});  // the identification header
    std::vector<uint8_t> notVorbis = cut(4);
    notVorbis.resize(200, 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // The truncated rows expect a definite reason; the last two only expect an error that names
    // the file.
    const Case cases[] = {
        {"cut in the first page header", cut(10), "the file is truncated"},
        {"cut in the headers", cut(good.size() / 2), "the file is truncated"},
        {"cut one byte short", cut(good.size() - 1), "the file is truncated"},
        {"garbled header", garbled, "tone.ogg: "},
        {"zeros after the capture pattern", notVorbis, "tone.ogg: "},
    };
    for (const Case& c : cases) {
        const AudioClipResult r = AudioClip::Decode(c.bytes, "tone.ogg", "tone");
        EXPECT_FALSE(r) << c.what;
        EXPECT_NE(r.Error().find(c.error), std::string::npos) << c.what << ": " << r.Error();
        // rfind from position 0 matches only at the very start, so this is a prefix check.
        EXPECT_EQ(r.Error().rfind("tone.ogg: ", 0), 0u) << c.what << ": " << r.Error();
    }
}

// ---------------------------------------------------------------------------------
// Clips by asset name

class AudioClipAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time apart. Tests in one process share the
        // path, so each starts by clearing it.
        root_ = fs::temp_directory_path() / ("audio_clip_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "sounds");
        fs::copy_file("testdata/tone.ogg", root_ / "sounds" / "Tone.ogg");
        const std::vector<uint8_t> wav = Wav({1, 1, 48000, 16}, Int16s({0, 16384}));
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(root_ / "sounds" / "Whistle.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                                               static_cast<std::streamsize>(wav.size()));
        // Enough to be taken for a WAV file, too short to hold its header.
        std::ofstream(root_ / "sounds" / "Broken.wav") << "RIFF";
        // The asset root is shared by the whole process, so TearDown has to reset it or later
        // tests would look in a deleted folder.
        Resources::SetAssetRoot(root_.string());
    }
    void TearDown() override {
        Resources::ResetAssetRoot();
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_F(AudioClipAssets, FindsWavOrOggByNameInsideTheAssetRoot) {
    for (const char* name : {"sounds/Whistle", "sounds/Whistle.wav", "sounds/Tone", "sounds/Tone.ogg"}) {
        const AudioClipResult r = AudioClip::Load(name);
        EXPECT_TRUE(r) << name << ": " << r.Error();
    }
    // The clip is named after the file, without folder or extension.
    EXPECT_EQ(AudioClip::Load("sounds/Tone").Clip()->Name(), "Tone");
    struct Case {
        const char* name;
        const char* error;
    };
    const std::string root = root_.filename().string();
    // A name without an extension is tried as both kinds, and the error mentions both. A name with
    // one is taken literally: Tone.wav is not found although Tone.ogg exists.
    const Case cases[] = {
        {"sounds/Missing", "sounds/Missing.wav (or .ogg): file not found"},
        {"sounds/Tone.wav", "sounds/Tone.wav: file not found"},
        {"sounds/Broken", "sounds/Broken.wav: not a WAV file (no RIFF/WAVE header)"},
        {"../etc/passwd", "asset name '../etc/passwd' leads outside the asset root"},
        {"/etc/passwd", "asset name '/etc/passwd'"},
    };
    for (const Case& c : cases) {
        const AudioClipResult r = AudioClip::Load(c.name);
        EXPECT_FALSE(r) << c.name;
        EXPECT_NE(r.Error().find(c.error), std::string::npos) << c.name << ": " << r.Error();
        // Locating gives the same error for a name that finds no file; a file found is not read.
        EXPECT_EQ(AudioClip::Locate(c.name), std::string(c.name) == "sounds/Broken" ? "" : r.Error()) << c.name;
    }
    std::string path;
    std::string display;
    EXPECT_EQ(AudioClip::Locate("sounds/Tone", &path, &display), "");
    // The temporary folder may be reached through a symbolic link, so the expected path is
    // resolved before comparing.
    EXPECT_EQ(fs::path(path), fs::canonical(root_ / "sounds" / "Tone.ogg"));
    EXPECT_NE(display.find("sounds/Tone.ogg"), std::string::npos) << display;
}

TEST(AudioClipSamples, RejectsSamplesThatMakeNoClip) {
    // Two values on two channels make one whole frame. Each refusal below has its own cause: a
    // frame left incomplete, no samples, three channels (though the values divide evenly), and a
    // rate of 10 Hz.
    EXPECT_TRUE(AudioClip::FromSamples("ok", {0.1f, 0.2f}, 2, 48000));
    EXPECT_FALSE(AudioClip::FromSamples("odd", {0.1f, 0.2f, 0.3f}, 2, 48000));
    EXPECT_FALSE(AudioClip::FromSamples("empty", {}, 1, 48000));
    EXPECT_FALSE(AudioClip::FromSamples("three", {0.1f, 0.2f, 0.3f}, 3, 48000));
    EXPECT_FALSE(AudioClip::FromSamples("slow", {0.1f}, 1, 10));
}

}  // namespace
}  // namespace Engine
