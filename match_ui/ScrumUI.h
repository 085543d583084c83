#pragma once
// ScrumUI: during the set phase of a scrum, a push bar with one marker a side. The person's
// marker rises from the bottom and the other side's falls from the top, each toward the middle
// as its push grows; they ease on unscaled time, so they keep moving while play is slowed or
// paused.
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/Generator.h"
#include "match/Match.h"

namespace Engine::UI {
class RectTransform;
}

namespace RugbyBase {

class Scrum;

class ScrumUI : public MatchResponder {
public:
    // The ease toward the targets, per second of unscaled time.
    static constexpr float kEaseRate = 10.0f;

    Engine::UI::RectTransform* Bar = nullptr;
    Engine::UI::RectTransform* UserTeam = nullptr;
    Engine::UI::RectTransform* AITeam = nullptr;

    void Initialize() override;
    void Update() override;
    void OnDestroy() override;

    void OnMatchStateChanged(Match::MatchState state);
    const std::shared_ptr<Scrum>& CurrentScrum() const { return _scrum; }

    // The markers' target heights in the bar's space for the user's and the other side's push.
    float UserTargetHeight(float push) const;
    float AITargetHeight(float push) const;

private:
    void SetBarVisible(bool visible);
    void MoveMarkers();

    std::shared_ptr<Scrum> _scrum;
    Engine::Ref<Match> _hookedMatch;
};

}  // namespace RugbyBase
