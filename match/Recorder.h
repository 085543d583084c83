#pragma once
// IRecorder: what every replay recorder offers (the ball's transform recorder, each
// player's animator recorder and the director's group of them). The recorders themselves
// are presentation; the director drives them through this interface.
#include <cstdint>

namespace RugbyBase {

enum class Mode : int32_t { Record = 0, Play = 1 };

class IRecorder {
public:
    virtual ~IRecorder() = default;
    virtual Mode RecordMode() const = 0;
    virtual void SetRecordMode(Mode mode) = 0;
    virtual void SetBufferFrameCount(int32_t frames) = 0;
    // Seconds spanned by what is recorded now.
    virtual float Duration() const = 0;
    // Seconds from the start of the recording; 0 while recording.
    virtual float PlaybackTime() const = 0;
    virtual void SetPlaybackTime(float time) = 0;
    virtual void ResetRecording() = 0;
};

}  // namespace RugbyBase
