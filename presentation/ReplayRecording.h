/*
 * Three components share the IRecorder interface, so a caller can drive one recorder or a whole
 * group in the same way. SetRecordMode switches between recording and playing, and SetPlaybackTime
 * chooses the moment to show while playing. Times count from the start of a recorder's own record.
 * Both single recorders begin in Record mode without a buffer size, so SetBufferFrameCount must be
 * called before anything is recorded.
 */
#pragma once
// Replay recording: the ball's TransformRecorder (a rolling buffer of world poses), each
// player's AnimatorRecorder (the animator's own recording) and the director's
// RecorderManager, which fans every call out to its recorders and switches the live
// components off while a replay plays. A steady recording frame allocates nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "utilities/CyclicalArray.h"
#include "match/MatchParticipants.h"
#include "match/Recorder.h"

namespace Engine {
class Transform;
}
namespace Engine::Physics {
class Rigidbody;
}
namespace Engine::Animation {
class Animator;
}

namespace RugbyBase {

// Switches each listed component on or off.
void SetBehavioursEnabled(const std::vector<Engine::Ref<Engine::Component>>& behaviours, bool enabled);

// Samples the pose in LateUpdate while recording and blends between neighbouring samples while
// playing. During playback the object has no parent and its body is kinematic.
class TransformRecorder : public Engine::Component, public IRecorder {
public:
    struct ReplayTransform {
        Engine::Vector3 Position;
        Engine::Quaternion Rotation = Engine::Quaternion::identity;
        float Time = 0.0f;
    };

    std::vector<Engine::Ref<Engine::Component>> AdditionalBehaviours;

    Mode RecordMode() const override { return _recordMode; }
    void SetRecordMode(Mode mode) override;
    int32_t BufferFrameCount() const { return _replayBuffer ? _replayBuffer->Capacity() : 0; }
    void SetBufferFrameCount(int32_t frames) override;
    float Duration() const override;
    float PlaybackTime() const override { return _recordMode == Mode::Play ? _playbackTime : 0.0f; }
    void SetPlaybackTime(float time) override;
    void ResetRecording() override;
    int FrameCount() const { return _replayBuffer ? _replayBuffer->Count() : 0; }
    // Needs a buffer. FrameCount gives 0 without one, so an index from 0 up to but not including
    // FrameCount is valid. Playback relies on index order being time order.
    const ReplayTransform& Frame(int index) const { return (*_replayBuffer)[index]; }

    void Awake() override;
    // Drops poses from before the object was disabled, so playback does not blend across the gap.
    void OnEnable() override { ResetRecording(); }
    void LateUpdate() override;

private:
    void StartPlaying();
    void StartRecording();
    void Append();

    // Set while playing, and empty if the object had no parent.
    Engine::Ref<Engine::Transform> _parentTransform;
    Engine::Ref<Engine::Physics::Rigidbody> _rigidbody;
    // Holds a local pose, unlike the world poses in the buffer; its Time is not used.
    ReplayTransform _localTransform;
    Mode _recordMode = Mode::Record;
    // Null until SetBufferFrameCount gets a count other than 0.
    std::unique_ptr<CyclicalArray<ReplayTransform>> _replayBuffer;
    float _playbackTime = 0.0f;
    // Has a value only during playback, and only if there is a body.
    std::optional<bool> _wasKinematic;
};

// Leaves storage and blending to the animator and handles just the switch between its recording
// and playback, together with the body and root motion settings around it.
class AnimatorRecorder : public Engine::Component, public IRecorder {
public:
    std::vector<Engine::Ref<Engine::Component>> AdditionalBehaviours;

    Mode RecordMode() const override { return _recordMode; }
    void SetRecordMode(Mode mode) override;
    int32_t BufferFrameCount() const { return _bufferFrameCount; }
    void SetBufferFrameCount(int32_t frames) override;
    float Duration() const override;
    float PlaybackTime() const override;
    void SetPlaybackTime(float time) override;
    void ResetRecording() override;

    void Awake() override;
    void OnEnable() override { ResetRecording(); }
    void Start() override;
    void OnDisable() override;

private:
    void StartPlaying();
    void StartRecording();
    void LeaveAnimatorIdle();

    Engine::Ref<Engine::Animation::Animator> _animator;
    Engine::Ref<Engine::Physics::Rigidbody> _rigidbody;
    Mode _recordMode = Mode::Record;
    // 0 means that no recording is started.
    int32_t _bufferFrameCount = 0;
    std::optional<bool> _wasKinematic;
    std::optional<bool> _wasRootMotion;
};

// Null recorders are skipped in each call, so a recorder that has gone away does not stop the
// others.
class RecorderManager : public Engine::Component, public IRecorder {
public:
    std::vector<InterfaceRef<IRecorder>> Recorders;
    // Switched by the manager itself after its recorders, in addition to the lists they hold.
    std::vector<Engine::Ref<Engine::Component>> AdditionalBehaviours;

    Mode RecordMode() const override;
    void SetRecordMode(Mode mode) override;
    void SetBufferFrameCount(int32_t frames) override;
    // The longest recorder span; negative infinity with no recorders.
    float Duration() const override;
    float PlaybackTime() const override;
    void SetPlaybackTime(float time) override;
    void ResetRecording() override;
};

// Marks the director's recorder object.
class DirectorRecorder : public Engine::Component {};

}  // namespace RugbyBase
