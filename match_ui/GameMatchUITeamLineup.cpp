/*
 * Fills the line-up screen from the match and takes it off in two steps. An animated hide plays
 * the out-animation and returns with the canvas still visible; the listener then gets the end
 * event and calls back for the plain hide. Populate fills the widgets and resets the pose but does
 * not show the canvas, which is left to SetVisibility.
 */
#include "match_ui/GameMatchUITeamLineup.h"

#include <cmath>

#include "engine/GameObject.h"
#include "match_ui/MatchUIBadges.h"
#include "match_ui/OverlayWidgets.h"
#include "players/Player.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Text.h"
#include "ui/UIAnimator.h"

namespace RugbyBase {

namespace {

void SetRating(Engine::UI::Text* const text, Engine::UI::Image* const radial, const float rating) {
    // The number is rounded down but the radial keeps the fraction: 78.9 shows as 78 with a fill
    // of 0.789.
    OverlayWidgets::SetNumber(text, static_cast<int32_t>(std::floor(rating)));
    if (radial != nullptr) radial->SetFillAmount(rating / 100.0f);
}

}  // namespace

bool GameMatchUITeamLineup::IsVisible() const { return OverlayWidgets::CanvasVisible(LineupCanvas); }

void GameMatchUITeamLineup::SetVisibility(const bool visible, const bool animateOut) {
    // With no animator, or with the canvas already hidden, no end event could be relied on, so the
    // hide below happens at once.
    if (!visible && animateOut && TransitionAnimator != nullptr && IsVisible()) {
        TransitionAnimator->Play("LineupIntro_OUT");
        return;
    }
    OverlayWidgets::SetCanvasVisible(LineupCanvas, visible);
}

void GameMatchUITeamLineup::Populate(std::string_view, const Match& match) {
    const auto fullName = [](const TeamRef& team) {
        return team && team->TeamData ? TeamDataExtensions::GetFullTeamName(*team->TeamData) : std::string();
    };
    PopulateTeamNames(fullName(match.HomeTeam), fullName(match.AwayTeam));
    OverlayWidgets::SetBadge(HomeTeamBadge, InGameBadgeSprite(match.HomeTeam));
    OverlayWidgets::SetBadge(AwayTeamBadge, InGameBadgeSprite(match.AwayTeam));
    if (match.HomeTeam) PopulatePlayerNamesForTeam(*match.HomeTeam, HomeTeamPlayerNames);
    if (match.AwayTeam) PopulatePlayerNamesForTeam(*match.AwayTeam, AwayTeamPlayerNames);
    // A side without team data is rated 0, which gives an empty radial instead of the previous
    // match's rating.
    const auto rating = [](const TeamRef& team) {
        return team && team->TeamData ? TeamDataExtensions::GetOverallRating(*team->TeamData) : 0.0f;
    };
    PopulateTeamRatings(rating(match.HomeTeam), rating(match.AwayTeam));
    // A show starts from the resting pose, whatever the last exit left.
    if (TransitionAnimator != nullptr) TransitionAnimator->Play("Idle");
}

void GameMatchUITeamLineup::PopulateTeamNames(const std::string_view home, const std::string_view away) {
    if (HomeTeamName != nullptr) HomeTeamName->SetText(home);
    if (AwayTeamName != nullptr) AwayTeamName->SetText(away);
}

void GameMatchUITeamLineup::PopulatePlayerNamesForTeam(const Team& team, const std::vector<Engine::UI::Text*>& texts) {
    for (size_t i = 0; i < team.Players.size() && i < texts.size(); ++i) {
        const Player* const player = team.Players[i].Get();
        // A missing player leaves his own text untouched and does not move later names up, since
        // both lists share one index.
        if (texts[i] != nullptr && player != nullptr && player->PlayerData) texts[i]->SetText(player->PlayerData->FullName());
    }
}

void GameMatchUITeamLineup::PopulateTeamRatings(const float home, const float away) {
    SetRating(HomeTeamRatingText, HomeTeamRatingRadial, home);
    SetRating(AwayTeamRatingText, AwayTeamRatingRadial, away);
}

bool TeamLineupAnimationEventListener::OnAnimationEvent(const Engine::Animation::AnimationEvent& event) {
    if (event.functionName != "OnAnimateOutCompleted") return false;
    // A missing parameter counts as 0; the handler ignores the value either way.
    OnAnimateOutCompleted(event.intParameter.value_or(0));
    return true;
}

void TeamLineupAnimationEventListener::OnAnimateOutCompleted(int32_t) {
    // The second argument must be false: the canvas is still visible here, so true would start the
    // out-animation again instead of hiding it.
    if (TeamLineupScript != nullptr) TeamLineupScript->SetVisibility(false, false);
}

}  // namespace RugbyBase
