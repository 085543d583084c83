// Clip decoding: WAV by hand (every size read is checked against the bytes present),
// Ogg Vorbis through stb_vorbis, whose implementation comes compiled in libstb.
#include "audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Resources.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// 64 MiB, checked against the size on disk before LoadFile allocates its buffer.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
// A decoded clip above this many samples (one minute of 48 kHz stereo is 5.76 million)
// is not a sound effect or a music loop: refuse it rather than exhaust memory.
constexpr std::size_t kMaxDecodedSamples = std::size_t{64} * 1024u * 1024u;

// [wav]

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// With this code the real format sits further on in the chunk, and ReadWavFormat replaces it with
// that one.
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Builds the value from single bytes, low byte first, so neither the host's byte order nor the
// pointer's alignment matters. Bytes 44 AC (hex) give 0xAC44, which is 44100.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Once ReadWavFormat has returned "", bits is 8, 16, 24 or 32 and blockAlign is channels * bits /
// 8, so never zero. DecodeWav divides by both and relies on this.
struct WavFormat {
    uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Turns one sample into a float, with PCM scaled to -1 to 1. The caller must have bits / 8 bytes
// at p and a format that passed ReadWavFormat, since any size but 8, 16 and 24 is read as 32 bits.
float SampleAt(const uint8_t* p, const WavFormat& f) {
    switch (f.bits) {
        // 8-bit WAV samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives
        // 0.9921875.
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<int16_t>(Read16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of a 32-bit word, and the signed shift back down
            // copies the sign bit. FF FF FF becomes 0xFFFFFF00 and then -1; without this it would
            // read as 16777215.
            const int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                                   (static_cast<uint32_t>(p[2]) << 24)) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: {
            const uint32_t bits = Read32(p);
            if (f.format == kFormatFloat) {
                float v;
                // Copies the bit pattern, since reading the integer through a float pointer would
                // break the aliasing rules.
                std::memcpy(&v, &bits, sizeof v);
                // NaN and infinity become silence, because one such value added into a mix would
                // spoil whatever it is summed with. Finite values outside -1 to 1 are kept as they
                // are.
                return std::isfinite(v) ? v : 0.0f;
            }
            // Divides as a double because a float can't hold all 32-bit integers exactly; the
            // value is rounded just once, at the end.
            return static_cast<float>(static_cast<double>(static_cast<int32_t>(bits)) / 2147483648.0);
        }
    }
}

// Fills f from a fmt chunk and gives "" or the reason it is refused. The caller has already
// checked that size bytes are present. On an error f may be partly filled and must not be used.
std::string ReadWavFormat(const uint8_t* p, const uint32_t size, WavFormat& f) {
    if (size < 16) return "fmt chunk is too short (" + std::to_string(size) + " bytes, needs 16)";
    f.format = Read16(p);
    f.channels = Read16(p + 2);
    // A rate above the largest int is capped so it can't turn negative in the cast; the range
    // check below then refuses it.
    f.frequency = static_cast<int>(std::min<uint32_t>(Read32(p + 4), 0x7fffffff));
    f.blockAlign = Read16(p + 12);
    f.bits = Read16(p + 14);
    if (f.format == kFormatExtensible) {
        // The sub-format GUID fills bytes 24 to 39, so the read at 24 needs the longer chunk.
        if (size < 40) return "extensible fmt chunk is too short (" + std::to_string(size) + " bytes, needs 40)";
        f.format = Read16(p + 24);  // the sub-format GUID starts with the plain format code
    }
    if (f.format != kFormatPcm && f.format != kFormatFloat) {
        return "unsupported sample format " + std::to_string(f.format) + " (PCM or 32-bit float only)";
    }
    if (f.channels < 1 || f.channels > AudioClip::kMaxChannels) {
        return "unsupported channel count " + std::to_string(f.channels) + " (1 or 2)";
    }
    if (f.frequency < AudioClip::kMinFrequency || f.frequency > AudioClip::kMaxFrequency) {
        return "unsupported sample rate " + std::to_string(f.frequency) + " Hz";
    }
    // Float is accepted at 32 bits only, PCM at four sizes. SampleAt has a branch for just these,
    // so a new size must be added in both places.
    const bool pcmBits = f.format == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!pcmBits && !(f.format == kFormatFloat && f.bits == 32)) {
        return "unsupported " + std::string(f.format == kFormatFloat ? "float" : "PCM") + " sample size of " +
               std::to_string(f.bits) + " bits";
    }
    // 16-bit stereo must declare 2 * 16 / 8 = 4 bytes. DecodeWav steps from sample to sample by
    // bits / 8, so a file with padding between samples would be read out of step.
    if (f.blockAlign != f.channels * f.bits / 8) {
        return "block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
               " channels of " + std::to_string(f.bits) + " bits";
    }
    return {};
}

// [ogg]

std::string VorbisReason(const int error) {
    switch (error) {
        case VORBIS_unexpected_eof: return "the file is truncated";
        case VORBIS_outofmem: return "out of memory while decoding";
        case VORBIS_feature_not_supported: return "uses a Vorbis feature that is not supported (floor 0)";
        case VORBIS_too_many_channels: return "has too many channels";
        case VORBIS_invalid_setup: return "has an invalid Vorbis setup header";
        case VORBIS_invalid_stream: return "has an invalid Vorbis stream";
        case VORBIS_missing_capture_pattern: return "is not an Ogg stream (no capture pattern)";
        case VORBIS_invalid_first_page: return "has an invalid first Ogg page";
        case VORBIS_bad_packet_type: return "is not a Vorbis stream (bad packet type)";
        case VORBIS_ogg_skeleton_not_supported: return "holds an Ogg skeleton, which is not supported";
        // Codes without wording of their own keep their number in the message.
        default: return "is a malformed Ogg Vorbis stream (error " + std::to_string(error) + ")";
    }
}

// The decoder stops quietly where a cut-off file ends, so the page structure is checked
// first: every page lies whole inside the file and the last one closes the stream.
std::string CheckOggPages(const std::span<const uint8_t> bytes) {
    // The fixed part of a page header, ending with the segment count at byte 26. The table of
    // segment lengths follows it, then the body.
    constexpr std::size_t kHeader = 27;
    constexpr uint8_t kEndOfStream = 0x04;
    std::size_t at = 0;
    uint8_t lastFlags = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < kHeader) return "the file is truncated (an Ogg page header is cut off at byte " + std::to_string(at) + ")";
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) return "has a malformed Ogg page at byte " + std::to_string(at);
        const std::size_t segments = bytes[at + 26];
        // The length table must be inside the file before the loop below reads it.
        if (bytes.size() - at - kHeader < segments) return "the file is truncated (an Ogg page is cut off at byte " + std::to_string(at) + ")";
        std::size_t body = 0;
        // The body length is the sum of the table. Two segments of 255 and 10 give 265, so the
        // page takes 27 + 2 + 265 = 294 bytes.
        for (std::size_t i = 0; i < segments; ++i) body += bytes[at + kHeader + i];
        const std::size_t size = kHeader + segments + body;
        if (size > bytes.size() - at) return "the file is truncated (an Ogg page is cut off at byte " + std::to_string(at) + ")";
        lastFlags = bytes[at + 5];
        // Moves on by at least the 27 header bytes, so the loop always ends.
        at += size;
    }
    // Only the last page's flags count here. Empty input has no page and fails too.
    if ((lastFlags & kEndOfStream) == 0) return "the file is truncated (its Ogg stream has no last page)";
    return {};
}

// [names]

// The file for an asset name with the given extension, inside the asset root.
Resources::ResolvedName ResolveSound(const std::string_view name, const std::string_view extension) {
    Resources::ResolvedName resolved = Resources::Resolve(name);  // checks the name's parts and the root
    if (!resolved.error.empty()) return resolved;
    const auto swap = [&](std::string& text) {
        // Relies on Resolve ending both texts in ".json", five characters. If that ending ever
        // changes, this cuts into the name itself.
        text.replace(text.size() - 5, 5, extension);  // ".json" -> extension
    };
    swap(resolved.display);
    std::error_code ec;
    // Links and ".." are worked out for the root as well as the file; comparing a raw root with a
    // resolved file would refuse good names when the root is reached through a link.
    const fs::path root = fs::weakly_canonical(fs::path(Resources::AssetRoot()), ec);
    std::string path = resolved.path;
    swap(path);
    const fs::path file = fs::weakly_canonical(path, ec);
    if (ec) {
        resolved.error = resolved.display + ": cannot be resolved: " + ec.message();
        return resolved;
    }
    // A link at the last step may lead elsewhere: the file itself must lie under the root.
    const std::string rootText = root.string();
    const std::string fileText = file.string();
    // A shared prefix alone is not enough: with root "/game/assets", the file
    // "/game/assets2/a.wav" starts with the same text. The next character must be a slash, unless
    // the root already ends in one.
    if (fileText.size() <= rootText.size() || fileText.compare(0, rootText.size(), rootText) != 0 ||
        (rootText.back() != '/' && fileText[rootText.size()] != '/')) {
        resolved.error = "asset name '" + std::string(name) + "' leads outside the asset root";
        return resolved;
    }
    resolved.path = fileText;
    return resolved;
}

bool EndsWith(const std::string_view text, const std::string_view end) {
    // The size test comes first, since the subtraction would wrap for a text shorter than the
    // ending and substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

AudioClipResult AudioClipResult::Failure(std::string error) {
    AudioClipResult result;
    // The clip stays null, which is what makes the result test false.
    result.error_ = std::move(error);
    return result;
}

// Applies the same channel and rate limits as the decoders, but takes the sample values unchecked.
// The name is used in the messages and so is moved only at the end.
AudioClipResult AudioClip::FromSamples(std::string name, std::vector<float> interleaved, const int channels,
                                       const int frequency) {
    if (channels < 1 || channels > kMaxChannels) {
        return AudioClipResult::Failure(name + ": unsupported channel count " + std::to_string(channels) + " (1 or 2)");
    }
    if (frequency < kMinFrequency || frequency > kMaxFrequency) {
        return AudioClipResult::Failure(name + ": unsupported sample rate " + std::to_string(frequency) + " Hz");
    }
    // Five samples in two channels would leave half a frame, so they are refused.
    if (interleaved.empty() || interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        return AudioClipResult::Failure(name + ": needs a whole, non-zero number of sample frames");
    }
    // The constructor is private, so std::make_shared can't reach it; the same holds in the
    // decoders.
    return AudioClipRef(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

// Walks the chunks once, noting the format and where the data lies, and converts afterwards. The
// two may therefore come in either order, and chunks with other ids are stepped over. The samples
// are copied out, so bytes need not outlive the call.
AudioClipResult AudioClip::DecodeWav(const std::span<const uint8_t> bytes, const std::string_view file, std::string name) {
    const auto fail = [&](const std::string& why) { return AudioClipResult::Failure(std::string(file) + ": " + why); };
    // The size field at byte 4 is not consulted; the bounds come from the bytes present.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("not a WAV file (no RIFF/WAVE header)");
    }
    WavFormat format;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    std::size_t at = 12;
    while (at < bytes.size()) {
        // One to seven stray bytes after the last chunk also end up here and fail the file.
        if (bytes.size() - at < 8) return fail("chunk header at byte " + std::to_string(at) + " is cut off");
        const std::string id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const uint32_t size = Read32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        // Compares with what is left instead of adding size to body, so a huge declared size can't
        // wrap round. The header check above guarantees that body is not past the end.
        if (size > bytes.size() - body) {
            return fail((id == "data" ? std::string("data") : "'" + id + "'") + " chunk runs past the end of the file (" +
                        std::to_string(size) + " bytes declared, " + std::to_string(bytes.size() - body) + " present)");
        }
        if (id == "fmt ") {
            if (const std::string error = ReadWavFormat(bytes.data() + body, size, format); !error.empty()) return fail(error);
            // A later fmt chunk replaces an earlier one, while for data the first chunk wins.
            haveFormat = true;
        } else if (id == "data" && data == nullptr) {
            data = bytes.data() + body;
            dataSize = size;
        }
        // A 5-byte chunk moves on by 6. If the file ends without the padding byte, at lands one
        // past the end and the loop simply stops.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    if (!haveFormat) return fail("no fmt chunk");
    if (data == nullptr) return fail("no data chunk");
    // Makes the sample count a whole multiple of the channels, as Samples() expects.
    if (dataSize % static_cast<uint32_t>(format.blockAlign) != 0) return fail("data chunk ends inside a sample frame");
    // Counts samples over all channels: 4000 bytes of 16-bit stereo are 2000 samples, or 1000
    // frames.
    const std::size_t count = dataSize / static_cast<uint32_t>(format.bits / 8);
    if (count == 0) return fail("data chunk holds no samples");
    std::vector<float> samples(count);
    const std::size_t step = static_cast<std::size_t>(format.bits / 8);
    for (std::size_t i = 0; i < count; ++i) samples[i] = SampleAt(data + i * step, format);
    return AudioClipRef(new AudioClip(std::move(name), std::move(samples), format.channels, format.frequency));
}

// Checks the pages before stb_vorbis sees them, then decodes in pieces until no frames come. Once
// the decoder is open, every way out must close it. It reads from bytes in place, so they must
// stay valid until then.
AudioClipResult AudioClip::DecodeOgg(const std::span<const uint8_t> bytes, const std::string_view file, std::string name) {
    const auto fail = [&](const std::string& why) { return AudioClipResult::Failure(std::string(file) + ": " + why); };
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return fail("not an Ogg file (no OggS header)");
    // stb_vorbis takes the length as an int, so the cast below must not overflow.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return fail("file is too large");
    if (const std::string error = CheckOggPages(bytes); !error.empty()) return fail(error);
    int error = 0;
    stb_vorbis* const vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (vorbis == nullptr) return fail(VorbisReason(error));
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const int channels = info.channels;
    const int frequency = static_cast<int>(info.sample_rate);
    // Checked before decoding, since chunkFloats is computed by dividing by the channel count.
    if (channels < 1 || channels > kMaxChannels || frequency < kMinFrequency || frequency > kMaxFrequency) {
        stb_vorbis_close(vorbis);
        return fail(channels < 1 || channels > kMaxChannels
                        ? "unsupported channel count " + std::to_string(channels) + " (1 or 2)"
                        : "unsupported sample rate " + std::to_string(frequency) + " Hz");
    }
    std::vector<float> samples;
    float chunk[4096];
    // Rounded down to whole frames. With one or two channels that is all 4096 floats; the rounding
    // matters only if more channels are ever allowed.
    const int chunkFloats = static_cast<int>(std::size(chunk)) / channels * channels;
    for (;;) {
        // Gives frames per channel, not floats: a full stereo chunk returns 2048, and the insert
        // below multiplies by the channels to take 4096.
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis, channels, chunk, chunkFloats);
        if (frames <= 0) break;
        samples.insert(samples.end(), chunk, chunk + static_cast<std::ptrdiff_t>(frames) * channels);
        // Tested after each chunk, because a small file can decode to a great deal. The vector
        // passes the limit by at most one chunk before decoding stops.
        if (samples.size() > kMaxDecodedSamples) {
            stb_vorbis_close(vorbis);
            return fail("decodes to more than " + std::to_string(kMaxDecodedSamples) + " samples");
        }
    }
    // Must be read before the close, which frees the decoder.
    const int decodeError = stb_vorbis_get_error(vorbis);
    stb_vorbis_close(vorbis);
    // Needing more data is how running out of input can show, so it is not treated as a failure.
    if (decodeError != VORBIS__no_error && decodeError != VORBIS_need_more_data) return fail(VorbisReason(decodeError));
    if (samples.empty()) return fail("holds no samples");
    return AudioClipRef(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

// Goes by the first four bytes, not the file's extension, so Ogg data in a file called ".wav"
// still decodes.
AudioClipResult AudioClip::Decode(const std::span<const uint8_t> bytes, const std::string_view file, std::string name) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, file, std::move(name));
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes, file, std::move(name));
    return AudioClipResult::Failure(std::string(file) + ": neither a WAV nor an Ogg Vorbis file");
}

// Uses path to reach the disk and file only in messages. The calls with an error code report
// trouble instead of throwing, so a missing file, or a directory, comes back as a failed result.
AudioClipResult AudioClip::LoadFile(const std::string& path, const std::string_view file) {
    const auto fail = [&](const std::string& why) { return AudioClipResult::Failure(std::string(file) + ": " + why); };
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return fail("file not found");
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return fail("cannot be read: " + ec.message());
    if (size > kMaxFileBytes) return fail("file is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that shrank after its size was taken; the rest of the buffer would otherwise
    // be decoded as zeros.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return fail("cannot be read whole");
    // The clip is named by stem alone: "sounds/crowd/Cheer.ogg" becomes "Cheer", so clips from
    // different folders can share a name.
    return Decode(bytes, file, fs::path(path).stem().string());
}

// Tries ".wav" before ".ogg", so the WAV wins when both exist. A name that already has one of
// these endings is tried with that one only. The outputs are written only on success.
std::string AudioClip::Locate(const std::string_view name, std::string* const path, std::string* const display) {
    std::string_view stem = name;
    std::vector<std::string_view> extensions = {".wav", ".ogg"};
    for (const std::string_view extension : {".wav", ".ogg"}) {
        if (EndsWith(name, extension)) {
            stem = name.substr(0, name.size() - extension.size());
            extensions = {extension};
        }
    }
    std::string firstError;
    for (const std::string_view extension : extensions) {
        Resources::ResolvedName resolved = ResolveSound(stem, extension);
        // A name that can't be resolved ends the search at once; only a missing file moves on to
        // the next extension.
        if (!resolved.error.empty()) return resolved.error;
        std::error_code ec;
        if (!fs::is_regular_file(resolved.path, ec)) {
            // Keeps the first name tried, so the message reads like "Cheer.wav (or .ogg): file not
            // found" instead of naming just the last attempt.
            if (firstError.empty()) firstError = resolved.display;
            continue;
        }
        if (path != nullptr) *path = std::move(resolved.path);
        if (display != nullptr) *display = std::move(resolved.display);
        return {};
    }
    return firstError + (extensions.size() > 1 ? " (or .ogg)" : "") + ": file not found";
}

AudioClipResult AudioClip::Load(const std::string_view name) {
    std::string path;
    std::string display;
    if (std::string error = Locate(name, &path, &display); !error.empty()) return AudioClipResult::Failure(std::move(error));
    // Passes the display name along with the path, so decoding errors name the asset rather than
    // its resolved place on disk.
    return LoadFile(path, display);
}

}  // namespace Engine
