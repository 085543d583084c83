#pragma once
// GameMatchUITeamLineup: both sides' line-ups before kick-off. Hidden by name it slides out,
// staying visible until its out-animation's end event arrives.
#include <string_view>
#include <vector>

#include "animation/AnimationEventReceiver.h"
#include "match_ui/GameMatchUI.h"
#include "players/Team.h"

namespace Engine::UI {
class Canvas;
class Image;
class Text;
class UIAnimator;
}  // namespace Engine::UI

namespace RugbyBase {

class GameMatchUITeamLineup : public GameMatchUIOverlay {
public:
    Engine::UI::Canvas* LineupCanvas = nullptr;
    Engine::UI::Text* HomeTeamName = nullptr;
    Engine::UI::Image* HomeTeamBadge = nullptr;
    Engine::UI::Image* HomeTeamRatingRadial = nullptr;
    Engine::UI::Text* HomeTeamRatingText = nullptr;
    Engine::UI::Text* AwayTeamName = nullptr;
    Engine::UI::Image* AwayTeamBadge = nullptr;
    Engine::UI::Image* AwayTeamRatingRadial = nullptr;
    Engine::UI::Text* AwayTeamRatingText = nullptr;
    std::vector<Engine::UI::Text*> HomeTeamPlayerNames;
    std::vector<Engine::UI::Text*> AwayTeamPlayerNames;
    Engine::UI::UIAnimator* TransitionAnimator = nullptr;

    bool IsVisible() const override;
    void SetVisibility(bool visible) override { SetVisibility(visible, false); }
    // Hiding with animateOut only starts the out-animation; its end event hides the overlay.
    void SetVisibility(bool visible, bool animateOut);
    void HideAnimated() override { SetVisibility(false, true); }
    void Populate(std::string_view name, const Match& match) override;

    void PopulateTeamNames(std::string_view home, std::string_view away);
    // Each text from the side's player of the same roster index; surplus texts keep their text.
    static void PopulatePlayerNamesForTeam(const Team& team, const std::vector<Engine::UI::Text*>& texts);
    void PopulateTeamRatings(float home, float away);
};

// Receives the line-up's animation events on the animator's object.
class TeamLineupAnimationEventListener : public Engine::Component, public Engine::Animation::IAnimationEventReceiver {
public:
    GameMatchUITeamLineup* TeamLineupScript = nullptr;

    bool OnAnimationEvent(const Engine::Animation::AnimationEvent& event) override;
    void OnAnimateOutCompleted(int32_t);
};

}  // namespace RugbyBase
