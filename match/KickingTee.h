#pragma once
// KickingTee: the tee under a placed ball. Shown exactly while the match is in a conversion,
// or in a penalty whose side chose to kick at goal, at the ball's conversion position and
// yaw. The tee's renderer is the visible flag here until a renderer exists.
#include "match/Generator.h"
#include "match/Match.h"

namespace RugbyBase {

class KickingTee : public MatchResponder {
public:
    bool RendererEnabled() const { return _rendererEnabled; }
    Match::MatchState LastMatchState() const { return _lastMatchState; }

    void Update() override;

private:
    bool _rendererEnabled = false;
    Match::MatchState _lastMatchState = Match::MatchState::Stopped;
};

}  // namespace RugbyBase
