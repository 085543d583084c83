/*
 * Records moving objects frame by frame and later sets them to a chosen moment of that record.
 * RecorderManager passes mode, buffer size and time on to its recorders, and each of those stores
 * poses or drives its animator. Going to Play changes the mode, switches the live components off,
 * saves the state that playback overrides and goes to time 0. Going back to Record restores that
 * state, begins a new record and switches the components on last. The mode has to change first,
 * because SetPlaybackTime does nothing outside Play and AnimatorRecorder::ResetRecording nothing
 * outside Record.
 */
#include "presentation/ReplayRecording.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "animation/Animator.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "physics/Rigidbody.h"

namespace RugbyBase {

// Null entries are skipped. No earlier state is kept, so the lists suit components that are meant
// to be on whenever no replay plays.
void SetBehavioursEnabled(const std::vector<Engine::Ref<Engine::Component>>& behaviours, const bool enabled) {
    for (const Engine::Ref<Engine::Component>& behaviour : behaviours) {
        if (behaviour) behaviour->SetEnabled(enabled);
    }
}

// ---- [TransformRecorder]

void TransformRecorder::Awake() {
    _rigidbody = GetComponent<Engine::Physics::Rigidbody>();
    ResetRecording();
}

void TransformRecorder::SetRecordMode(const Mode mode) {
    if (mode == _recordMode) return;
    _recordMode = mode;
    if (mode == Mode::Play) {
        StartPlaying();
    } else {
        StartRecording();
    }
}

void TransformRecorder::SetBufferFrameCount(const int32_t frames) {
    // A count of 0 is ignored and the present buffer stays. Another count makes a new buffer,
    // which drops the poses recorded so far.
    if (frames == 0) return;
    _replayBuffer = std::make_unique<CyclicalArray<ReplayTransform>>(frames);
    ResetRecording();
}

void TransformRecorder::ResetRecording() {
    if (!_replayBuffer) return;
    _replayBuffer->Clear();
    // The current pose goes in at once, so First and Last have a frame to return right after a
    // reset.
    Append();
}

// Uses the buffer without a test, so callers check it first. The poses are in world space and do
// not depend on the parent.
void TransformRecorder::Append() {
    const Engine::Transform* const transform = GetTransform();
    _replayBuffer->Add({transform->Position(), transform->Rotation(), Engine::Time::TimeSinceStart()});
}

float TransformRecorder::Duration() const {
    if (!_replayBuffer || _replayBuffer->Count() == 0) return 0.0f;
    // Taken from the stored times, not from the frame count, so uneven frames are measured
    // correctly. A single frame gives 0.
    return _replayBuffer->Last().Time - _replayBuffer->First().Time;
}

void TransformRecorder::LateUpdate() {
    if (_recordMode == Mode::Record && _replayBuffer) Append();
}

void TransformRecorder::StartPlaying() {
    SetBehavioursEnabled(AdditionalBehaviours, false);
    if (Engine::Physics::Rigidbody* const body = _rigidbody.Get()) {
        _wasKinematic = body->IsKinematic();
        body->SetIsKinematic(true);
    }
    Engine::Transform* const transform = GetTransform();
    // Parent and local pose must be read before the detach below, after which the parent is gone
    // and local values equal world values.
    _parentTransform = transform->Parent();
    _localTransform = {transform->LocalPosition(), transform->LocalRotation(), 0.0f};
    // Without a parent, nothing above the object can carry it away from the played pose.
    transform->SetParent(nullptr, Engine::ParentMode::KeepWorld);
    SetPlaybackTime(0.0f);
}

void TransformRecorder::StartRecording() {
    Engine::Transform* const transform = GetTransform();
    if (Engine::Transform* const parent = _parentTransform.Get()) {
        transform->SetParent(parent, Engine::ParentMode::KeepWorld);
        _parentTransform.Reset();
        // The attach keeps the played world pose, so the saved local pose has to be written after
        // it.
        transform->SetLocalPosition(_localTransform.Position);
        transform->SetLocalRotation(_localTransform.Rotation);
    }
    // Empty when StartPlaying found no body. Clearing it keeps an old value from being restored a
    // second time.
    if (_wasKinematic) {
        if (Engine::Physics::Rigidbody* const body = _rigidbody.Get()) body->SetIsKinematic(*_wasKinematic);
        _wasKinematic.reset();
    }
    ResetRecording();
    SetBehavioursEnabled(AdditionalBehaviours, true);
}

void TransformRecorder::SetPlaybackTime(const float time) {
    if (_recordMode != Mode::Play) return;
    const float duration = Duration();
    // True for a duration above zero, which keeps the division below valid. With a single frame
    // the object stays where it is and only the time is stored.
    if (_replayBuffer && duration >= std::numeric_limits<float>::denorm_min()) {
        const CyclicalArray<ReplayTransform>& frames = *_replayBuffer;
        const int n = frames.Count();
        // The first guess assumes even frames, and the two loops then correct it by the real
        // times. With frames at 10.0, 10.1, 10.2, 10.3 and 10.8 and time 0.4, the guess is
        // floor(0.5 * 4) = 2 and the target 10.4. Frame 3 at 10.3 is still earlier, so i becomes
        // 3, and f is 0.1 / 0.5 = 0.2.
        int i = static_cast<int>(std::floor(Engine::Mathf::Clamp01(time / duration) * static_cast<float>(n - 1)));
        const float target = frames.First().Time + time;
        while (i > 0 && target < frames[i].Time) --i;
        while (i < n - 1 && frames[i + 1].Time < target) ++i;
        Engine::Transform* const transform = GetTransform();
        if (i < n - 1) {
            const float f = Engine::Mathf::Clamp01(Engine::Mathf::InverseLerp(frames[i].Time, frames[i + 1].Time, target));
            transform->SetPosition(Engine::Vector3::Lerp(frames[i].Position, frames[i + 1].Position, f));
            transform->SetRotation(Engine::Quaternion::Lerp(frames[i].Rotation, frames[i + 1].Rotation, f));
        } else {
            // At or past the end there is no next frame to blend with, so the last pose is held.
            transform->SetPosition(frames[i].Position);
            transform->SetRotation(frames[i].Rotation);
        }
    }
    // Stored as given, not clamped, so PlaybackTime can report more than Duration.
    _playbackTime = time;
}

// ---- [AnimatorRecorder]

void AnimatorRecorder::Awake() { _rigidbody = GetComponent<Engine::Physics::Rigidbody>(); }

// The animator is on the object before the recorder, so it is found once here and the
// recorder needs no per-frame call.
void AnimatorRecorder::Start() {
    _animator = GetComponent<Engine::Animation::Animator>();
    // ResetRecording does nothing while _animator is empty, so a call from OnEnable before this
    // point has started no recording.
    if (_animator) ResetRecording();
}

void AnimatorRecorder::SetRecordMode(const Mode mode) {
    // An inactive object ignores the request and keeps its old mode.
    if (mode == _recordMode || !GetGameObject()->ActiveInHierarchy()) return;
    _recordMode = mode;
    if (mode == Mode::Play) {
        StartPlaying();
    } else {
        StartRecording();
    }
}

void AnimatorRecorder::SetBufferFrameCount(const int32_t frames) {
    // Kept even when the reset below does nothing, so the next reset that goes through uses the
    // new count.
    _bufferFrameCount = frames;
    ResetRecording();
}

void AnimatorRecorder::ResetRecording() {
    Engine::Animation::Animator* const animator = _animator.Get();
    if (_recordMode != Mode::Record || !GetGameObject()->ActiveInHierarchy() || _bufferFrameCount == 0 || !animator) return;
    animator->StopRecording();
    animator->StartRecording(_bufferFrameCount);
}

float AnimatorRecorder::Duration() const {
    const Engine::Animation::Animator* const animator = _animator.Get();
    return animator ? animator->RecorderStopTime() - animator->RecorderStartTime() : 0.0f;
}

float AnimatorRecorder::PlaybackTime() const {
    const Engine::Animation::Animator* const animator = _animator.Get();
    if (_recordMode != Mode::Play || !animator) return 0.0f;
    return animator->PlaybackTime() - animator->RecorderStartTime();
}

void AnimatorRecorder::SetPlaybackTime(const float time) {
    Engine::Animation::Animator* const animator = _animator.Get();
    if (_recordMode != Mode::Play || !animator) return;
    const float start = animator->RecorderStartTime();
    // The given time counts from the recording's start: with a recording from 10 to 14, time 5 is
    // cut from 15 to 14. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp requires.
    animator->SetPlaybackTime(std::clamp(start + time, start, std::max(start, animator->RecorderStopTime())));
}

void AnimatorRecorder::StartPlaying() {
    SetBehavioursEnabled(AdditionalBehaviours, false);
    if (Engine::Physics::Rigidbody* const body = _rigidbody.Get()) {
        _wasKinematic = body->IsKinematic();
        body->SetIsKinematic(true);
    }
    if (Engine::Animation::Animator* const animator = _animator.Get()) {
        _wasRootMotion = animator->ApplyRootMotion();
        animator->SetApplyRootMotion(true);
        animator->StopRecording();
        animator->StartPlayback();
    }
    SetPlaybackTime(0.0f);
}

void AnimatorRecorder::StartRecording() {
    if (_wasKinematic) {
        if (Engine::Physics::Rigidbody* const body = _rigidbody.Get()) body->SetIsKinematic(*_wasKinematic);
        _wasKinematic.reset();
    }
    if (Engine::Animation::Animator* const animator = _animator.Get()) {
        // Restored only if StartPlaying saved a value, that is, if it had an animator then.
        if (_wasRootMotion) animator->SetApplyRootMotion(*_wasRootMotion);
        _wasRootMotion.reset();
        animator->StopPlayback();
    }
    ResetRecording();
    SetBehavioursEnabled(AdditionalBehaviours, true);
}

void AnimatorRecorder::OnDisable() { LeaveAnimatorIdle(); }

// The record mode is left alone, so OnEnable starts a new recording only if the mode is still
// Record.
void AnimatorRecorder::LeaveAnimatorIdle() {
    Engine::Animation::Animator* const animator = _animator.Get();
    if (!animator) return;
    animator->StopRecording();
    animator->StartPlayback();
    animator->StopPlayback();
}

// ---- [RecorderManager]

Mode RecorderManager::RecordMode() const {
    // The first recorder that still exists speaks for all, as in PlaybackTime; SetRecordMode sends
    // the same mode to each.
    for (const InterfaceRef<IRecorder>& recorder : Recorders) {
        if (recorder) return recorder->RecordMode();
    }
    return Mode::Record;
}

void RecorderManager::SetRecordMode(const Mode mode) {
    for (const InterfaceRef<IRecorder>& recorder : Recorders) {
        if (recorder) recorder->SetRecordMode(mode);
    }
    SetBehavioursEnabled(AdditionalBehaviours, mode == Mode::Record);
}

void RecorderManager::SetBufferFrameCount(const int32_t frames) {
    for (const InterfaceRef<IRecorder>& recorder : Recorders) {
        if (recorder) recorder->SetBufferFrameCount(frames);
    }
}

float RecorderManager::Duration() const {
    float longest = -std::numeric_limits<float>::infinity();
    for (const InterfaceRef<IRecorder>& recorder : Recorders) {
        // With a ball recorder of 4 and a player recorder of 3, the result is 4. From 3 to 4 the
        // player then holds its last frame, because each recorder clamps for itself.
        if (recorder) longest = std::max(longest, recorder->Duration());
    }
    return longest;
}

float RecorderManager::PlaybackTime() const {
    for (const InterfaceRef<IRecorder>& recorder : Recorders) {
        if (recorder) return recorder->PlaybackTime();
    }
    return 0.0f;
}

void RecorderManager::SetPlaybackTime(const float time) {
    for (const InterfaceRef<IRecorder>& recorder : Recorders) {
        if (recorder) recorder->SetPlaybackTime(time);
    }
}

void RecorderManager::ResetRecording() {
    for (const InterfaceRef<IRecorder>& recorder : Recorders) {
        if (recorder) recorder->ResetRecording();
    }
}

}  // namespace RugbyBase
