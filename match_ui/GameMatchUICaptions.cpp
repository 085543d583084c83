/*
 * Drives the pre-match captions: one base handles visibility, and the classes under it fill in the
 * widgets. Showing activates the canvas object with drawing off and starts a routine that turns
 * drawing on after the wait; hiding stops that routine first. The stored routine handle is the
 * state that links showing, hiding and waiting. Filling is separate from visibility and goes from
 * the match, through localised names and badge sprites, into widgets that may be null.
 */
#include "match_ui/GameMatchUICaptions.h"

#include <string>

#include "engine/GameObject.h"
#include "match/MatchData.h"
#include "match_ui/MatchUIBadges.h"
#include "match_ui/OverlayWidgets.h"
#include "match_ui/TeamNames.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Text.h"

namespace RugbyBase {

namespace {

using OverlayWidgets::SetText;

using MatchUITeamNames::LocalisedFullName;

void SetBadge(Engine::UI::Image* const image, std::shared_ptr<const Engine::UI::Sprite> sprite) {
    if (image != nullptr) image->SetSprite(std::move(sprite));
}

bool EndsWith(const std::string_view text, const std::string_view end) {
    // The size test must come first: with a longer ending the unsigned subtraction would wrap and
    // substr would throw. For "anthem-away", 11 - 4 = 7 and the tail from 7 is "away".
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool CaptionOverlay::IsVisible() const { return OverlayWidgets::CanvasVisible(CaptionCanvas()); }

void CaptionOverlay::SetVisibility(const bool visible) {
    if (visible) {
        ShowWithPreWait(kPreWaitSeconds);
        return;
    }
    // A wait still running has to be stopped here, or it would enable the canvas after the caption
    // was hidden.
    if (_visibilityRoutine) StopRoutine(_visibilityRoutine);
    _visibilityRoutine = {};
    OverlayWidgets::SetCanvasVisible(CaptionCanvas(), false);
}

void CaptionOverlay::ShowWithPreWait(const float preDelay) {
    Engine::UI::Canvas* const canvas = CaptionCanvas();
    if (canvas == nullptr) return;
    // Only one wait may run. A second show 0.3 s into a 0.5 s wait draws the caption at 0.8 s, not
    // at 0.5 s.
    if (_visibilityRoutine) StopRoutine(_visibilityRoutine);
    // Laid out, not drawn, until the wait is over.
    canvas->GetGameObject()->SetActive(true);
    canvas->SetEnabled(false);
    _visibilityRoutine = StartRoutine(ShowUIRoutine(preDelay));
}

Engine::Routine CaptionOverlay::ShowUIRoutine(const float preDelay) {
    co_yield Engine::WaitForSeconds{preDelay};
    if (Engine::UI::Canvas* const canvas = CaptionCanvas()) canvas->SetEnabled(true);
}

void GameMatchUITeamVersus::PopulateTournamentName(const std::string_view tournamentName, const std::string_view matchName) {
    std::string text(tournamentName);
    if (!matchName.empty()) {
        if (!text.empty()) text += " - ";
        text += matchName;
    }
    SetText(TournamentName, text);
}

void GameMatchUITeamVersus::PopulateTeamNames(const std::string_view home, const std::string_view away) {
    SetText(HomeTeamName, home);
    SetText(AwayTeamName, away);
}

void GameMatchUITeamVersus::PopulateTeamBadges(std::shared_ptr<const Engine::UI::Sprite> home,
                                               std::shared_ptr<const Engine::UI::Sprite> away) {
    if (home) SetBadge(HomeTeamBadge, std::move(home));
    if (away) SetBadge(AwayTeamBadge, std::move(away));
}

void GameMatchUITeamVersus::Populate(std::string_view, const Match& match) {
    if (match.MatchData) PopulateTournamentName(match.MatchData->TournamentName, match.MatchData->MatchName);
    PopulateTeamNames(LocalisedFullName(match.HomeTeam), LocalisedFullName(match.AwayTeam));
    PopulateTeamBadges(InGameBadgeSprite(match.HomeTeam), InGameBadgeSprite(match.AwayTeam));
}

void SideCaptionOverlay::PopulateTeamNameAndLogo(const std::string_view teamName,
                                                 std::shared_ptr<const Engine::UI::Sprite> teamBadge) {
    SetText(TeamName, teamName);
    SetBadge(TeamBadge, std::move(teamBadge));
}

void SideCaptionOverlay::Populate(const std::string_view name, const Match& match) {
    // Only the exact, lower-case ending "away" selects the away side; every other name falls to
    // the home side.
    const TeamRef& side = EndsWith(name, "away") ? match.AwayTeam : match.HomeTeam;
    PopulateTeamNameAndLogo(LocalisedFullName(side), InGameBadgeSprite(side));
}

void GameMatchUIHaka::PopulateTeamNameAndLogo(const std::string_view teamName,
                                              std::shared_ptr<const Engine::UI::Sprite> teamBadge) {
    // The qualified call reaches the base version instead of calling this override again. The
    // joined temporary string lives until that call returns, which covers the view passed to it.
    SideCaptionOverlay::PopulateTeamNameAndLogo(std::string(teamName) + " - HAKA", std::move(teamBadge));
}

}  // namespace RugbyBase
