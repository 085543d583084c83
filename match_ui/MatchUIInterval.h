#pragma once
// MatchUIInterval: the between-periods summary shown for "halftime": the period, both teams'
// names and scores, and seven statistic lines a side.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "match/Match.h"
#include "match/Statistics.h"
#include "match_ui/GameMatchUI.h"

namespace Engine::UI {
class Canvas;
class Image;
class Text;
struct Sprite;
}  // namespace Engine::UI

namespace RugbyBase {

class MatchUIInterval : public GameMatchUIOverlay {
public:
    static constexpr int32_t kStatLines = 7;

    Engine::UI::Canvas* HalftimeCanvas = nullptr;
    Engine::UI::Text* Header = nullptr;
    Engine::UI::Text* HomeTeamName = nullptr;
    Engine::UI::Text* AwayTeamName = nullptr;
    Engine::UI::Image* HomeTeamBadge = nullptr;
    Engine::UI::Image* AwayTeamBadge = nullptr;
    Engine::UI::Text* HomeScoreText = nullptr;
    Engine::UI::Text* AwayScoreText = nullptr;
    std::vector<Engine::UI::Text*> HomeTeamStats;
    std::vector<Engine::UI::Text*> AwayTeamStats;

    bool IsVisible() const override;
    void SetVisibility(bool visible) override;
    // Header, the teams' own full names, scores and statistics from the match.
    void Populate(std::string_view name, const Match& match) override;

    // The header's term for a period ("" for one without a summary title).
    static std::string_view HeaderTerm(Match::MatchPeriod period);
    void SetHeader(Match::MatchPeriod period);
    void PopulateTeamNames(std::string_view home, std::string_view away);
    void SetTeamScores(int32_t home, int32_t away);
    // Badges are set only when given.
    void PopulateTeamBadges(std::shared_ptr<const Engine::UI::Sprite> home, std::shared_ptr<const Engine::UI::Sprite> away);
    // The side's lines, top to bottom: tries, conversions, drop goals, penalty goals, lineouts
    // caught, ruck turnovers, possession in whole percent (halves to even).
    static std::array<int32_t, kStatLines> StatLines(const TeamStats& stats);
    void PopulateTeamStats(const TeamStats* home, const TeamStats* away);
    // Fills as many lines as there are texts, up to seven.
    static void PopulateTeamStats(const TeamStats& stats, const std::vector<Engine::UI::Text*>& texts);

private:
    static constexpr std::array<PlayerStatsEventType, 4> _playerStatEvents{
        PlayerStatsEventType::ScoreTry, PlayerStatsEventType::ScoreConversion, PlayerStatsEventType::ScoreDropGoal,
        PlayerStatsEventType::ScorePenalty};
    static constexpr std::array<TeamStatsEventType, 2> _teamStatEvents{TeamStatsEventType::LineoutSuccessfulCatch,
                                                                       TeamStatsEventType::RuckTurnover};
};

}  // namespace RugbyBase
