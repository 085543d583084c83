/*
 * Fills the between-periods summary of one match and switches its canvas on or off. Populate is
 * the way in: it reads the clock, both sides and the rules, then hands each piece to a setter that
 * writes its own widgets. A match without a clock or rules, or a side without statistics, leaves
 * the matching widgets as they were. Filling does not show the canvas; that goes through
 * SetVisibility.
 */
#include "match_ui/MatchUIInterval.h"

#include "match_ui/MatchUIBadges.h"
#include "match_ui/OverlayWidgets.h"
#include "match_ui/TeamNames.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "localisation/Localisation.h"
#include "match/MatchClock.h"
#include "match/MatchRules.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Text.h"

namespace RugbyBase {

namespace {

using OverlayWidgets::SetNumber;

// Null for an absent side or one without statistics, which PopulateTeamStats takes as leave that
// side's texts alone.
const TeamStats* StatsOf(const TeamRef& team) { return team && team->TeamStats ? team->TeamStats.Get() : nullptr; }

using MatchUITeamNames::FullNameOf;

}  // namespace

bool MatchUIInterval::IsVisible() const { return OverlayWidgets::CanvasVisible(HalftimeCanvas); }

void MatchUIInterval::SetVisibility(const bool visible) { OverlayWidgets::SetCanvasVisible(HalftimeCanvas, visible); }

void MatchUIInterval::Populate(std::string_view, const Match& match) {
    if (match.Clock) SetHeader(match.Clock->CurrentPeriod());
    // The summary shows the teams' own full names, as stored.
    PopulateTeamNames(FullNameOf(match.HomeTeam), FullNameOf(match.AwayTeam));
    PopulateTeamBadges(InGameBadgeSprite(match.HomeTeam), InGameBadgeSprite(match.AwayTeam));
    if (match.Rules) SetTeamScores(match.Rules->GetScore(true), match.Rules->GetScore(false));
    PopulateTeamStats(StatsOf(match.HomeTeam), StatsOf(match.AwayTeam));
}

std::string_view MatchUIInterval::HeaderTerm(const Match::MatchPeriod period) {
    switch (period) {
        case Match::MatchPeriod::FirstHalf: return "PostGame/HalfTime";
        case Match::MatchPeriod::SecondHalf: return "PostGame/2ndHalf";
        case Match::MatchPeriod::ExtraTimeFirstHalf: return "PostGame/ET_1st";
        case Match::MatchPeriod::ExtraTimeSecondHalf: return "PostGame/ET_2nd";
        case Match::MatchPeriod::SuddenDeath: return "PostGame/SuddenDeath";
        default: return {};
    }
}

void MatchUIInterval::SetHeader(const Match::MatchPeriod period) {
    if (Header == nullptr) return;
    const std::string_view term = HeaderTerm(period);
    // A period without a title blanks the header, so the title of an earlier period does not
    // linger. Keep the lookup inside this statement: should it return a temporary string, the view
    // is valid only until the statement ends.
    Header->SetText(term.empty() ? std::string_view() : std::string_view(Engine::Localisation::GetTranslation(term)));
}

void MatchUIInterval::PopulateTeamNames(const std::string_view home, const std::string_view away) {
    if (HomeTeamName != nullptr) HomeTeamName->SetText(home);
    if (AwayTeamName != nullptr) AwayTeamName->SetText(away);
}

void MatchUIInterval::PopulateTeamBadges(std::shared_ptr<const Engine::UI::Sprite> home,
                                         std::shared_ptr<const Engine::UI::Sprite> away) {
    OverlayWidgets::SetBadge(HomeTeamBadge, std::move(home));
    OverlayWidgets::SetBadge(AwayTeamBadge, std::move(away));
}

void MatchUIInterval::SetTeamScores(const int32_t home, const int32_t away) {
    SetNumber(HomeScoreText, home);
    SetNumber(AwayScoreText, away);
}

std::array<int32_t, MatchUIInterval::kStatLines> MatchUIInterval::StatLines(const TeamStats& stats) {
    std::array<int32_t, kStatLines> lines{};
    size_t line = 0;
    for (const PlayerStatsEventType type : _playerStatEvents) lines[line++] = stats.GetEventCount(type);
    for (const TeamStatsEventType type : _teamStatEvents) lines[line++] = stats.GetEventCount(type);
    // Halves go to the even neighbour, so 52.5 shows as 52 and 53.5 as 54.
    lines[line] = Engine::Mathf::RoundHalfToEvenToInt(stats.PossessionPercentage());
    return lines;
}

void MatchUIInterval::PopulateTeamStats(const TeamStats& stats, const std::vector<Engine::UI::Text*>& texts) {
    if (texts.empty()) return;
    const std::array<int32_t, kStatLines> lines = StatLines(stats);
    // The shorter of the two lists ends the loop, so a layout with five texts shows the first five
    // lines and an eighth text would keep its contents.
    for (size_t i = 0; i < texts.size() && i < lines.size(); ++i) SetNumber(texts[i], lines[i]);
}

void MatchUIInterval::PopulateTeamStats(const TeamStats* const home, const TeamStats* const away) {
    if (home != nullptr) PopulateTeamStats(*home, HomeTeamStats);
    if (away != nullptr) PopulateTeamStats(*away, AwayTeamStats);
}

}  // namespace RugbyBase
