#pragma once
// The pitch's tree vocabulary (RugbyBase.PitchBehavior): line questions for any tree. Each
// task reads the pitch of the match in its "Match" variable; without one it fails.
#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "engine/Ref.h"
#include "match/Pitch.h"
#include "engine/Fields.h"

namespace RugbyBase {
class Match;
}

namespace RugbyBase::PitchBehavior {

using SharedMatch = BT::SharedVariable<Engine::Ref<RugbyBase::Match>>;

// The pitch of a match: its director's, or without a director the one pitch of the loaded
// scenes, remembered by the task that asked until it is gone.
Pitch* PitchOf(const Engine::Ref<RugbyBase::Match>& match, Engine::Ref<Pitch>& remembered);

class ClampPositionToPlayableArea : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 Position;
    BT::SharedFloat OffsetFromTouchLine;
    BT::SharedFloat OffsetFromTryLine;
    BT::TaskStatus OnUpdate() override;

private:
    Engine::Ref<Pitch> _pitch;

public:
    static constexpr auto Fields() {
        return ::Engine::Fields<ClampPositionToPlayableArea>(
            ::Engine::Field("Match", &ClampPositionToPlayableArea::Match).Required(),
            ::Engine::Field("Position", &ClampPositionToPlayableArea::Position),
            ::Engine::Field("OffsetFromTouchLine", &ClampPositionToPlayableArea::OffsetFromTouchLine),
            ::Engine::Field("OffsetFromTryLine", &ClampPositionToPlayableArea::OffsetFromTryLine));
    }
};

class GetLineOffset : public BT::Action {
public:
    SharedMatch Match;
    Pitch::LineType Line = Pitch::LineType::TouchLine;
    BT::SharedFloat Value;
    BT::TaskStatus OnUpdate() override;

private:
    Engine::Ref<Pitch> _pitch;

public:
    static constexpr auto Fields() {
        return ::Engine::Fields<GetLineOffset>(
            ::Engine::Field("Match", &GetLineOffset::Match).Required(),
            ::Engine::Field("Line", &GetLineOffset::Line),
            ::Engine::Field("Value", &GetLineOffset::Value));
    }
};

// The line on the reference position's side of the pitch (Sign(0) = +1).
class GetNearestLineOffset : public BT::Action {
public:
    SharedMatch Match;
    Pitch::LineType Line = Pitch::LineType::TouchLine;
    BT::SharedVector2 ReferencePosition;
    BT::SharedFloat Value;
    BT::TaskStatus OnUpdate() override;

private:
    Engine::Ref<Pitch> _pitch;

public:
    static constexpr auto Fields() {
        return ::Engine::Fields<GetNearestLineOffset>(
            ::Engine::Field("Match", &GetNearestLineOffset::Match).Required(),
            ::Engine::Field("Line", &GetNearestLineOffset::Line),
            ::Engine::Field("ReferencePosition", &GetNearestLineOffset::ReferencePosition),
            ::Engine::Field("Value", &GetNearestLineOffset::Value));
    }
};

class CompareAheadOfLine : public BT::Conditional {
public:
    SharedMatch Match;
    Pitch::LineType Line = Pitch::LineType::TouchLine;
    BT::SharedFloat LineOffset;
    BT::SharedVector2 Position;
    bool PositiveSide = true;
    BT::SharedBool CompareAhead;
    BT::TaskStatus OnUpdate() override;

private:
    Engine::Ref<Pitch> _pitch;

public:
    static constexpr auto Fields() {
        return ::Engine::FieldsAfter<CompareAheadOfLine, BT::Conditional>(
            ::Engine::Field("Match", &CompareAheadOfLine::Match).Required(),
            ::Engine::Field("Line", &CompareAheadOfLine::Line),
            ::Engine::Field("LineOffset", &CompareAheadOfLine::LineOffset),
            ::Engine::Field("Position", &CompareAheadOfLine::Position),
            ::Engine::Field("PositiveSide", &CompareAheadOfLine::PositiveSide),
            ::Engine::Field("CompareAhead", &CompareAheadOfLine::CompareAhead));
    }
};

// Registers the four tasks and RugbyBase.Pitch.LineType.
void RegisterPitchBehavior(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PitchBehavior
