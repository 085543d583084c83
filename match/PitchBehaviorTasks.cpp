/*
 * Each task resolves the pitch through PitchOf, reads a line distance from it and either writes a
 * shared variable or answers a comparison. Everything finishes within a single OnUpdate, with
 * Success or Failure. On Failure for a missing pitch or unknown line, the output variable keeps
 * its earlier value.
 */
#include "match/PitchBehaviorTasks.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "match/Director.h"
#include "match/Match.h"

namespace RugbyBase::PitchBehavior {

using BT::TaskStatus;
using Engine::Mathf::Sign;
using Engine::Vector2;

Pitch* PitchOf(const Engine::Ref<RugbyBase::Match>& match, Engine::Ref<Pitch>& remembered) {
    if (!match) return nullptr;
    // The director's pitch is checked on every call, so it takes precedence even after a pitch has
    // been remembered.
    if (const Director* const director = match->Director.Get(); director != nullptr && director->Pitch) {
        return director->Pitch.Get();
    }
    // The scene search runs only while the reference is empty. If it finds nothing, the next call
    // searches again.
    if (!remembered) remembered = Engine::FindObjectOfType<Pitch>();
    return remembered.Get();
}

TaskStatus ClampPositionToPlayableArea::OnUpdate() {
    const Pitch* const pitch = PitchOf(Match.Value(), _pitch);
    if (!pitch) return TaskStatus::Failure;
    const float touch = pitch->TouchLineOffset();
    const float tryLine = pitch->TryLineOffset();
    const float fromTouch = OffsetFromTouchLine.Value();
    const float fromTry = OffsetFromTryLine.Value();
    const Vector2 p = Position.Value();
    // The result overwrites the input variable. With a touch line at 35.2 and an inset of 5, x is
    // held to ±30.2. An inset must not exceed its line's distance, or the lower bound passes the
    // upper one.
    Position.SetValue({Engine::Mathf::Clamp(p.x, fromTouch - touch, touch - fromTouch),
                       Engine::Mathf::Clamp(p.y, fromTry - tryLine, tryLine - fromTry)});
    return TaskStatus::Success;
}

TaskStatus GetLineOffset::OnUpdate() {
    const Pitch* const pitch = PitchOf(Match.Value(), _pitch);
    float offset = 0.0f;
    if (!pitch || !pitch->TryGetLineOffset(Line, offset)) return TaskStatus::Failure;
    Value.SetValue(offset);
    return TaskStatus::Success;
}

TaskStatus GetNearestLineOffset::OnUpdate() {
    const Pitch* const pitch = PitchOf(Match.Value(), _pitch);
    float offset = 0.0f;
    if (!pitch || !pitch->TryGetLineOffset(Line, offset)) return TaskStatus::Failure;
    const Vector2 reference = ReferencePosition.Value();
    // Offsets are unsigned, so the sign picks the half: the 22 m line at 28 becomes -28 for a
    // reference with y = -30.
    Value.SetValue(offset * Sign(Pitch::IsMeasuredOnX(Line) ? reference.x : reference.y));
    return TaskStatus::Success;
}

TaskStatus CompareAheadOfLine::OnUpdate() {
    const Pitch* const pitch = PitchOf(Match.Value(), _pitch);
    float offset = 0.0f;
    if (!pitch || !pitch->TryGetLineOffset(Line, offset)) return TaskStatus::Failure;
    const Vector2 p = Position.Value();
    const float v = Pitch::IsMeasuredOnX(Line) ? p.x : p.y;
    // LineOffset is added before the sign flip, so a positive value moves the threshold away from
    // the centre on both sides: 28 + 2 gives 30, or -30 on the negative side.
    float threshold = offset + LineOffset.Value();
    if (!PositiveSide) threshold = -threshold;
    // Ahead means a greater coordinate on either side: -35 is not ahead of -30. A position exactly
    // on the threshold is not ahead either, so it succeeds when CompareAhead is false.
    return (v > threshold) == CompareAhead.Value() ? TaskStatus::Success : TaskStatus::Failure;
}

void RegisterPitchBehavior(BT::TaskRegistry& r) {
    using Line = Pitch::LineType;
    // A new line type needs an entry here as well as a case in Pitch::TryGetLineOffset, and in
    // IsMeasuredOnX if it is measured on x.
    r.RegisterEnum<Line>("RugbyBase.Pitch.LineType", {{"TouchLine", Line::TouchLine},
                                                      {"TryLine", Line::TryLine},
                                                      {"FiveMeterTouchLine", Line::FiveMeterTouchLine},
                                                      {"FiveMeterTryLine", Line::FiveMeterTryLine},
                                                      {"FifteenMeterLine", Line::FifteenMeterLine},
                                                      {"TwentyTwoMeterLine", Line::TwentyTwoMeterLine},
                                                      {"TenMeterLine", Line::TenMeterLine},
                                                      {"DeadLine", Line::DeadLine},
                                                      {"CentreLine", Line::CentreLine}});
    const std::string ns = "RugbyBase.PitchBehavior.";
    r.Register<ClampPositionToPlayableArea>(ns + "ClampPositionToPlayableArea");
    r.Register<GetLineOffset>(ns + "GetLineOffset");
    r.Register<GetNearestLineOffset>(ns + "GetNearestLineOffset");
    r.Register<CompareAheadOfLine>(ns + "CompareAheadOfLine");
}

}  // namespace RugbyBase::PitchBehavior
