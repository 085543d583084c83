#pragma once
// ScrumUI: during the set phase of a scrum, a push bar with one marker a side. The person's
// marker rises from the bottom and the other side's falls from the top, each toward the middle
// as its push grows; they ease on unscaled time, so they keep moving while play is slowed or
// paused.
#include <memory>

#include "engine/Component.h"
#include "match/Match.h"
#include "match_ui/MatchStateScreen.h"

namespace Engine::UI {
class RectTransform;
}

namespace RugbyBase {

class Scrum;

class ScrumUI : public MatchStateScreen {
public:
    // The ease toward the targets, per second of unscaled time.
    static constexpr float kEaseRate = 10.0f;

    Engine::UI::RectTransform* Bar = nullptr;
    Engine::UI::RectTransform* UserTeam = nullptr;
    Engine::UI::RectTransform* AITeam = nullptr;

    void Update() override;
    void OnMatchStateChanged(Match::MatchState state) override;
    const std::shared_ptr<Scrum>& CurrentScrum() const { return _scrum; }

    // The markers' target heights in the bar's space for the user's and the other side's push.
    float UserTargetHeight(float push) const;
    float AITargetHeight(float push) const;

private:
    void SetBarVisible(bool visible);
    void MoveMarkers();

    std::shared_ptr<Scrum> _scrum;
};

}  // namespace RugbyBase
