#pragma once
// MatchTaskExtensions: where the restarts of play stand. Positions are 2D pitch positions in
// metres (x across, y along), clamped against the pitch's touch-line and try-line offsets.
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "match/Match.h"

namespace RugbyBase::MatchBehavior {

struct MatchTaskExtensions {
    static Engine::Vector2 ClampReferencePosition(const Match& match, const Engine::Vector2& referencePosition,
                                                  const TeamRef& nextPossessionTeam, Match::MatchState state);
    static Engine::Vector2 ClampLineoutPosition(const Match& match, const Engine::Vector2& referencePosition,
                                                float distanceFromTryLine);
    static Engine::Vector2 ClampPenaltyPosition(const Match& match, const Engine::Vector2& referencePosition,
                                                float distanceFromTouchLine, float distanceFromTryLine);
    static Engine::Vector2 ClampScrumPosition(const Match& match, const Engine::Vector2& referencePosition,
                                              float distanceFromTouchLine, float distanceFromTryLine);
    static Engine::Vector2 GetDropoutPosition(const Match& match, const TeamRef& nextPossessionTeam);
};

}  // namespace RugbyBase::MatchBehavior
