/*
 * Turns a match state and a rough pitch position into the spot where play restarts.
 * ClampReferencePosition picks the rule by state and passes its 5 m margins on to the clamp
 * helpers, which read the pitch offsets from the match at each call. Nothing is stored, so a
 * change of pitch shows in the next result.
 */
#include "match/MatchTaskExtensions.h"

#include <algorithm>

namespace RugbyBase::MatchBehavior {

namespace {

// Measured from the try line towards the centre, so it is subtracted from TryLineOffset.
constexpr float kTwentyTwoDistance = 22.0f;

// A distance larger than the offset clamps to the centre line rather than inverting the range.
float ClampSymmetric(const float value, const float limit) {
    // std::clamp is undefined when its lower bound exceeds its upper one. A limit of -2 becomes a
    // bound of 0, and the result is then 0.
    const float bound = std::max(limit, 0.0f);
    return std::clamp(value, -bound, bound);
}

float TeamHeadingY(const TeamRef& team) {
    // An empty team reference counts as heading towards positive y.
    const IMatchTeam* const side = team.Interface();
    return side ? side->GetTeamHeading().y : 1.0f;
}

}  // namespace

Engine::Vector2 MatchTaskExtensions::ClampReferencePosition(const Match& match, const Engine::Vector2& referencePosition,
                                                            const TeamRef& nextPossessionTeam,
                                                            const Match::MatchState state) {
    switch (state) {
        // The kick-off ignores the reference position, as the dropout below does.
        case Match::MatchState::KickOff: return Engine::Vector2(0.0f, 0.0f);
        case Match::MatchState::Scrum: return ClampScrumPosition(match, referencePosition, 5.0f, 5.0f);
        case Match::MatchState::Lineout: return ClampLineoutPosition(match, referencePosition, 5.0f);
        case Match::MatchState::Penalty: return ClampPenaltyPosition(match, referencePosition, 5.0f, 5.0f);
        case Match::MatchState::Dropout: return GetDropoutPosition(match, nextPossessionTeam);
        default: return referencePosition;
    }
}

Engine::Vector2 MatchTaskExtensions::ClampLineoutPosition(const Match& match, const Engine::Vector2& referencePosition,
                                                          const float distanceFromTryLine) {
    const MatchPitchOffsets pitch = match.PitchOffsets();
    // A lineout stands on a touch line, so x gives only the side, and exactly 0 picks the positive
    // one.
    const float x = referencePosition.x >= 0.0f ? pitch.TouchLineOffset : -pitch.TouchLineOffset;
    return Engine::Vector2(x, ClampSymmetric(referencePosition.y, pitch.TryLineOffset - distanceFromTryLine));
}

Engine::Vector2 MatchTaskExtensions::ClampPenaltyPosition(const Match& match, const Engine::Vector2& referencePosition,
                                                          const float distanceFromTouchLine,
                                                          const float distanceFromTryLine) {
    const MatchPitchOffsets pitch = match.PitchOffsets();
    return Engine::Vector2(ClampSymmetric(referencePosition.x, pitch.TouchLineOffset - distanceFromTouchLine),
                           ClampSymmetric(referencePosition.y, pitch.TryLineOffset - distanceFromTryLine));
}

Engine::Vector2 MatchTaskExtensions::ClampScrumPosition(const Match& match, const Engine::Vector2& referencePosition,
                                                        const float distanceFromTouchLine,
                                                        const float distanceFromTryLine) {
    return ClampPenaltyPosition(match, referencePosition, distanceFromTouchLine, distanceFromTryLine);
}

Engine::Vector2 MatchTaskExtensions::GetDropoutPosition(const Match& match, const TeamRef& nextPossessionTeam) {
    // The minus sign puts the spot in the half behind the team's heading: heading +1 and a try
    // line at 50 give -(50 - 22) = -28.
    return Engine::Vector2(0.0f, -TeamHeadingY(nextPossessionTeam) * (match.PitchOffsets().TryLineOffset - kTwentyTwoDistance));
}

}  // namespace RugbyBase::MatchBehavior
