/*
 * Fills and shows the result overlays: the score card between periods, the points-scored notice
 * and the full-time summary with its player statistics. Each takes what it needs from the match or
 * from a score message and writes it straight into its widgets, keeping no copy. Filling does not
 * change whether an overlay's canvas is visible. The self-closing base arms a countdown when
 * visibility is set, and its per-frame update hides the overlay once the time has run out.
 */
#include "match_ui/GameMatchUIOverlays.h"

#include <tuple>

#include "match_ui/MatchUIBadges.h"
#include "match_ui/OverlayWidgets.h"
#include "match_ui/TeamNames.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "localisation/Localisation.h"
#include "match/MatchClock.h"
#include "match/MatchRules.h"
#include "match/Messages.h"
#include "match/PlayerStats.h"
#include "players/Player.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "ui/Canvas.h"
#include "ui/Text.h"

namespace RugbyBase {

namespace {

using OverlayWidgets::CanvasVisible;
using OverlayWidgets::SetCanvasVisible;
using OverlayWidgets::SetNumber;
using OverlayWidgets::SetText;

using MatchUITeamNames::LocalisedFullName;

void FillScores(const Match& match, Engine::UI::Text* const home, Engine::UI::Text* const away) {
    // Without rules there is no score to read, and the texts keep what they held. The flag passed
    // to GetScore is true for the home side.
    if (!match.Rules) return;
    SetNumber(home, match.Rules->GetScore(true));
    SetNumber(away, match.Rules->GetScore(false));
}

}  // namespace

bool SelfClosingOverlay::IsVisible() const { return CanvasVisible(OverlayCanvas()); }

void SelfClosingOverlay::SetVisibility(const bool visible) {
    // Each call rearms the countdown, so showing an overlay that is already visible gives it the
    // full duration again.
    _displayCountdown = DisplayDuration;
    SetCanvasVisible(OverlayCanvas(), visible);
}

void SelfClosingOverlay::Update() {
    // The countdown runs only while the overlay is visible.
    if (!IsVisible()) return;
    _displayCountdown -= Engine::Time::DeltaTime();
    // The test is strictly below zero: with a duration of 3 s and frames of 1 s, the countdown
    // reads 2, 1, 0, -1 and the overlay closes on the fourth frame.
    if (_displayCountdown < 0.0f) SetVisibility(false);
}

// Maps the clock's current period to the heading for its end: the first half gives the half-time
// term, the second half the full-time term. Periods without a heading give an empty view, which
// PopulateHeader relies on.
std::string_view GameMatchUITeamVTeamScore::HeaderTerm(const Match::MatchPeriod period) {
    switch (period) {
        case Match::MatchPeriod::FirstHalf: return "PostGame/HalfTime";
        case Match::MatchPeriod::SecondHalf: return "PostGame/FullTime";
        case Match::MatchPeriod::ExtraTimeFirstHalf: return "PostGame/ET_1st";
        case Match::MatchPeriod::ExtraTimeSecondHalf: return "PostGame/ET_2nd";
        case Match::MatchPeriod::SuddenDeath: return "PostGame/SuddenDeath";
        default: return {};
    }
}

void GameMatchUITeamVTeamScore::PopulateHeader(const Match::MatchPeriod period) {
    const std::string_view term = HeaderTerm(period);
    // An empty term clears the heading without asking for a translation.
    SetText(TournamentNameText, term.empty() ? std::string_view() : std::string_view(Engine::Localisation::GetTranslation(term)));
}

void GameMatchUITeamVTeamScore::PopulateTeamNames(const std::string_view home, const std::string_view away) {
    SetText(HomeTeamText, home);
    SetText(AwayTeamText, away);
}

void GameMatchUITeamVTeamScore::PopulateTeamScores(const std::string_view home, const std::string_view away) {
    SetText(HomeScoreText, home);
    SetText(AwayScoreText, away);
}

// Badge and flag are alternatives for each side, so setting one hides the other. A side without a
// badge widget is skipped before its flag is touched, which leaves that flag as it was.
// PopulateTeamFlags is the mirror image, and the two must stay in step.
void GameMatchUITeamVTeamScore::PopulateTeamBadges(const SpriteRef& home, const SpriteRef& away) {
    // The tuples hold the addresses of the sprite references, so the loop does not copy them; both
    // arguments outlive it.
    for (const auto& [badge, flag, sprite] : {std::tuple{HomeTeamBadge, HomeTeamFlag, &home},
                                              std::tuple{AwayTeamBadge, AwayTeamFlag, &away}}) {
        if (badge == nullptr) continue;
        badge->SetSprite(*sprite);
        if (flag != nullptr) flag->GetGameObject()->SetActive(false);
        badge->GetGameObject()->SetActive(true);
    }
}

void GameMatchUITeamVTeamScore::PopulateTeamFlags(const SpriteRef& home, const SpriteRef& away) {
    for (const auto& [badge, flag, sprite] : {std::tuple{HomeTeamBadge, HomeTeamFlag, &home},
                                              std::tuple{AwayTeamBadge, AwayTeamFlag, &away}}) {
        if (flag == nullptr) continue;
        flag->SetSprite(*sprite);
        if (badge != nullptr) badge->GetGameObject()->SetActive(false);
        flag->GetGameObject()->SetActive(true);
    }
}

void GameMatchUITeamVTeamScore::Populate(std::string_view, const Match& match) {
    if (match.Clock) PopulateHeader(match.Clock->CurrentPeriod());
    PopulateTeamNames(LocalisedFullName(match.HomeTeam), LocalisedFullName(match.AwayTeam));
    // The home side's badge decides for both: flags unless it has a colourised badge.
    const bool badges = match.HomeTeam && match.HomeTeam->TeamData && match.HomeTeam->TeamData->BadgeisColourised;
    if (badges) {
        PopulateTeamBadges(InGameBadgeSprite(match.HomeTeam), InGameBadgeSprite(match.AwayTeam));
    } else {
        PopulateTeamFlags(InGameFlagSprite(match.HomeTeam), InGameFlagSprite(match.AwayTeam));
    }
    FillScores(match, HomeScoreText, AwayScoreText);
}

// Returns true only when the message is one of the four scores and the overlay has been filled
// from it. Other messages return before any widget is touched, so the previous contents stay.
bool GameMatchUIPointsScored::OnMessage(const PlayerRef& targetPlayer, const MessagePtr& message) {
    if (!message) return false;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kScores{{
        {"ScoreTry", "HUD/PointsScored_Try"},
        {"ScoreConversion", "HUD/PointsScored_Conversion"},
        {"ScorePenalty", "HUD/PointsScored_PenaltyGoal"},
        {"ScoreDropGoal", "HUD/PointsScored_DropGoal"},
    }};
    std::string_view pointsTerm;
    for (const auto& [name, term] : kScores) {
        if (message->MessageName == name) pointsTerm = term;
    }
    if (pointsTerm.empty()) return false;
    const TeamRef& team = message->ReferenceTeam;
    if (TeamBadgeImage != nullptr) TeamBadgeImage->SetSprite(InGameBadgeSprite(team));
    // A missing team or team data gives a blank name and not the one from the previous score.
    SetText(ShortTeamNameText,
            team && team->TeamData ? TeamDataExtensions::GetShortTeamName(*team->TeamData) : std::string());
    const PlayerData* const scorer = targetPlayer && targetPlayer->PlayerData ? targetPlayer->PlayerData.get() : nullptr;
    if (scorer != nullptr) {
        SetNumber(PlayerNumberText, scorer->ShirtNumber);
        SetText(PlayerNameText, scorer->FullName());
    }
    SetText(TimeText, MatchClock::GetDisplayTimeMShort(message->MatchTime));
    SetText(PointsText, Engine::Localisation::GetTranslation(pointsTerm));
    return true;
}

bool GameMatchUIFulltime::IsVisible() const { return CanvasVisible(FulltimeCanvas); }

void GameMatchUIFulltime::SetVisibility(const bool visible) { SetCanvasVisible(FulltimeCanvas, visible); }

void GameMatchUIFulltime::Populate(std::string_view, const Match& match) {
    SetText(HomeTeamName, LocalisedFullName(match.HomeTeam));
    SetText(AwayTeamName, LocalisedFullName(match.AwayTeam));
    OverlayWidgets::SetBadge(HomeTeamBadge, InGameBadgeSprite(match.HomeTeam));
    OverlayWidgets::SetBadge(AwayTeamBadge, InGameBadgeSprite(match.AwayTeam));
    FillScores(match, HomeScoreText, AwayScoreText);
    // The statistics need a real team to walk through, so a missing side is skipped here.
    if (match.HomeTeam) PopulateTeamStats(*match.HomeTeam, HomeTeamStats);
    if (match.AwayTeam) PopulateTeamStats(*match.AwayTeam, AwayTeamStats);
}

// Joins the players with at least one event of the given type, in roster order. A count above one
// is added in brackets: two events for Player A and one for Player B give "Player A (2), Player
// B". No events at all give an empty string.
std::string GameMatchUIFulltime::StatLine(const Team& team, const PlayerStatsEventType type) {
    std::string line;
    for (const Team::RosterPlayer& player : team.Players) {
        // Roster places can be empty.
        if (!player) continue;
        const PlayerStats* const stats = player->PlayerStats.Get();
        // A player without statistics counts as having no events and is left out.
        const int32_t count = stats != nullptr ? stats->GetEventCount(type) : 0;
        if (count == 0) continue;
        // The object's own name stands in when the player data is missing.
        const std::string name = player->PlayerData ? player->PlayerData->FullName() : player->Name();
        if (!line.empty()) line += ", ";
        line += count == 1 ? name : Engine::Format("{0} ({1})", name, count);
    }
    return line;
}

void GameMatchUIFulltime::PopulateTeamStats(const Team& team, const std::vector<Engine::UI::Text*>& texts) const {
    // Event types and texts are paired by index, so the authored order of the texts must follow
    // that of _playerStatEvents. The loop ends with the shorter list; surplus texts are not
    // touched.
    for (size_t i = 0; i < _playerStatEvents.size() && i < texts.size(); ++i) {
        // The line is written even when empty, so a figure from an earlier match does not linger.
        SetText(texts[i], StatLine(team, _playerStatEvents[i]));
    }
}

}  // namespace RugbyBase
