#pragma once
// The score card between periods, the points banner and the full-time summary. Each only shows
// what it is given; the root fills and shows them by name. The card and the banner close
// themselves a set time of game time after they are shown.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/Match.h"
#include "match/Statistics.h"
#include "match_ui/GameMatchUI.h"
#include "players/Team.h"

namespace Engine::UI {
class Canvas;
class Image;
class Text;
struct Sprite;
}  // namespace Engine::UI

namespace RugbyBase {

using SpriteRef = std::shared_ptr<const Engine::UI::Sprite>;

// An overlay that hides itself DisplayDuration seconds of game time after each show.
class SelfClosingOverlay : public GameMatchUIOverlay {
public:
    float DisplayDuration = 5.0f;

    bool IsVisible() const override;
    void SetVisibility(bool visible) override;
    void Update() override;

protected:
    virtual Engine::UI::Canvas* OverlayCanvas() const = 0;

private:
    float _displayCountdown = 0.0f;
};

class GameMatchUITeamVTeamScore : public SelfClosingOverlay {
public:
    Engine::UI::Canvas* TVTScoreCanvas = nullptr;
    Engine::UI::Text* TournamentNameText = nullptr;  // the header
    Engine::UI::Image* HomeTeamBadge = nullptr;
    Engine::UI::Image* HomeTeamFlag = nullptr;
    Engine::UI::Text* HomeTeamText = nullptr;
    Engine::UI::Text* HomeScoreText = nullptr;
    Engine::UI::Image* AwayTeamBadge = nullptr;
    Engine::UI::Image* AwayTeamFlag = nullptr;
    Engine::UI::Text* AwayTeamText = nullptr;
    Engine::UI::Text* AwayScoreText = nullptr;

    // The header's term after a period ("" for one without a title).
    static std::string_view HeaderTerm(Match::MatchPeriod period);
    void PopulateHeader(Match::MatchPeriod period);
    void PopulateTeamNames(std::string_view home, std::string_view away);
    void PopulateTeamScores(std::string_view home, std::string_view away);
    // Each side with a badge image shows its badge and hides its flag; the flags the reverse.
    void PopulateTeamBadges(const SpriteRef& home, const SpriteRef& away);
    void PopulateTeamFlags(const SpriteRef& home, const SpriteRef& away);
    void Populate(std::string_view name, const Match& match) override;

protected:
    Engine::UI::Canvas* OverlayCanvas() const override { return TVTScoreCanvas; }
};

class GameMatchUIPointsScored : public SelfClosingOverlay {
public:
    Engine::UI::Canvas* PointsScoredCanvas = nullptr;
    Engine::UI::Image* TeamBadgeImage = nullptr;
    Engine::UI::Text* ShortTeamNameText = nullptr;
    Engine::UI::Text* PlayerNumberText = nullptr;
    Engine::UI::Text* PlayerNameText = nullptr;
    Engine::UI::Text* PointsText = nullptr;
    Engine::UI::Text* TimeText = nullptr;

    // Fills the banner from a score message; false, changing nothing, for any other message.
    bool OnMessage(const PlayerRef& targetPlayer, const MessagePtr& message);

protected:
    Engine::UI::Canvas* OverlayCanvas() const override { return PointsScoredCanvas; }
};

class GameMatchUIFulltime : public GameMatchUIOverlay {
public:
    Engine::UI::Canvas* FulltimeCanvas = nullptr;
    Engine::UI::Text* HomeTeamName = nullptr;
    Engine::UI::Image* HomeTeamBadge = nullptr;
    Engine::UI::Text* HomeScoreText = nullptr;
    Engine::UI::Text* AwayTeamName = nullptr;
    Engine::UI::Image* AwayTeamBadge = nullptr;
    Engine::UI::Text* AwayScoreText = nullptr;
    std::vector<Engine::UI::Text*> HomeTeamStats;
    std::vector<Engine::UI::Text*> AwayTeamStats;

    bool IsVisible() const override;
    void SetVisibility(bool visible) override;
    void Populate(std::string_view name, const Match& match) override;

    // One statistic line: every player of the side with at least one such event, in roster
    // order, "Name" for one and "Name (n)" for more, joined by ", ".
    static std::string StatLine(const Team& team, PlayerStatsEventType type);
    void PopulateTeamStats(const Team& team, const std::vector<Engine::UI::Text*>& texts) const;

    static constexpr std::array<PlayerStatsEventType, 5> _playerStatEvents{
        PlayerStatsEventType::ScoreTry, PlayerStatsEventType::ScoreConversion, PlayerStatsEventType::ScorePenalty,
        PlayerStatsEventType::ScoreDropGoal, PlayerStatsEventType::SentOffYellowCard};
};

}  // namespace RugbyBase
