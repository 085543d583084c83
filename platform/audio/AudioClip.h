#pragma once
// Engine::AudioClip: a decoded sound, ready to mix: 32-bit float samples, interleaved,
// one or two channels, at the rate the file gave.
//
//   const Engine::AudioClipResult cheer = Engine::AudioClip::Load("sounds/crowd/Cheer");
//   if (!cheer) Engine::Log::Error(cheer.Error());   // "assets/sounds/crowd/Cheer.ogg: ..."
//   source->SetClip(cheer.Clip());
//
// Files: WAV (PCM 8, 16, 24 or 32-bit, or 32-bit float; plain or extensible header) and
// Ogg Vorbis. Names resolve inside the asset root as data assets do ("sounds/Ref/Whistle"
// finds Whistle.wav or Whistle.ogg); a file is decoded whole when loaded, so mixing never
// touches the disk. Bad data never crashes: a truncated or malformed file gives an error
// naming the file and what is wrong with it ("data chunk runs past the end of the file").
// Clips are shared and immutable once made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A clip, or the reason it could not be made.
class AudioClipResult {
public:
    AudioClipResult(AudioClipRef clip) : clip_(std::move(clip)) {}
    static AudioClipResult Failure(std::string error);

    bool Ok() const { return clip_ != nullptr; }
    explicit operator bool() const { return Ok(); }
    const AudioClipRef& Clip() const { return clip_; }
    const std::string& Error() const { return error_; }

private:
    AudioClipResult() = default;
    AudioClipRef clip_;
    std::string error_;
};

class AudioClip {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;

    // Loads a clip by asset name (with or without ".wav"/".ogg").
    static AudioClipResult Load(std::string_view name);
    // Finds the file Load would decode, without reading it: "" or Load's error for a name
    // that finds none. Gives the file's path and its name for messages when asked.
    static std::string Locate(std::string_view name, std::string* path = nullptr, std::string* display = nullptr);
    // Decodes a file on disk; `file` names it in messages.
    static AudioClipResult LoadFile(const std::string& path, std::string_view file);
    // Decodes WAV or Ogg Vorbis bytes, told apart by their header.
    static AudioClipResult Decode(std::span<const uint8_t> bytes, std::string_view file, std::string name);
    static AudioClipResult DecodeWav(std::span<const uint8_t> bytes, std::string_view file, std::string name);
    static AudioClipResult DecodeOgg(std::span<const uint8_t> bytes, std::string_view file, std::string name);
    // A clip from samples already in memory (generated sounds, tests).
    static AudioClipResult FromSamples(std::string name, std::vector<float> interleaved, int channels, int frequency);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    std::size_t Samples() const { return channels_ > 0 ? data_.size() / static_cast<std::size_t>(channels_) : 0; }
    float Length() const { return static_cast<float>(Samples()) / static_cast<float>(frequency_); }
    // Interleaved samples, Samples() x Channels().
    std::span<const float> Data() const { return data_; }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
        : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {}
    std::string name_;
    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace Engine
