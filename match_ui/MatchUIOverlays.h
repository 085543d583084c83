#pragma once
// The plain match interface's simple HUD and its overlays shown by name: the intro card, the
// line-ups and the full-time summary (the interval summary is MatchUIInterval). Each shows only
// what it is given; MatchUI fills and shows them.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"

namespace Engine {
class GameObject;
namespace UI {
class Canvas;
class Image;
class Text;
struct Sprite;
}  // namespace UI
}  // namespace Engine

namespace RugbyBase {

class Director;
class Team;

using BadgeSprite = std::shared_ptr<const Engine::UI::Sprite>;

class MatchUIHUD : public Engine::Component {
public:
    Engine::UI::Canvas* HudCanvas = nullptr;
    Engine::UI::Text* ClockText = nullptr;
    Engine::UI::Text* HomeTeamText = nullptr;
    Engine::UI::Text* AwayTeamText = nullptr;
    Engine::UI::Text* HomeScoreText = nullptr;
    Engine::UI::Text* AwayScoreText = nullptr;
    Engine::UI::Text* WindSpeedText = nullptr;
    Engine::GameObject* WindDirectionObject = nullptr;
    Engine::GameObject* AdvantageObject = nullptr;
    Engine::Ref<RugbyBase::Director> Director;

    bool IsVisible() const;
    void SetVisibility(bool visible);
    void SetTeamAbbreviations(std::string_view home, std::string_view away);
    void SetClockTime(std::string_view text);
    void SetTeamScores(int32_t home, int32_t away);
    void SetAdvantageVisible(bool visible);
    // Speed in whole miles per hour; the arrow turned to the active camera when there is one.
    void SetWindSpeedAndDirection(Engine::Vector2 windVelocity);

private:
    // Last values written, so a steady frame sets no text.
    int32_t _shownHomeScore = -1;
    int32_t _shownAwayScore = -1;
    int32_t _shownWindMph = -1;
};

class MatchUIIntroTeamVersus : public Engine::Component {
public:
    static constexpr float kPreWaitSeconds = 0.5f;

    Engine::UI::Canvas* VersusCanvas = nullptr;
    Engine::UI::Text* HomeTeamName = nullptr;
    Engine::UI::Image* HomeTeamBadge = nullptr;
    Engine::UI::Text* AwayTeamName = nullptr;
    Engine::UI::Image* AwayTeamBadge = nullptr;

    bool IsVisible() const;
    void PopulateTeamNames(std::string_view home, std::string_view away);
    void PopulateTeamBadges(const BadgeSprite& home, const BadgeSprite& away);
    // Showing waits kPreWaitSeconds of game time first.
    void SetVisibility(bool visible);
    void ShowWithPreWait(float preDelay);

private:
    Engine::Routine ShowUIRoutine(float preDelay);
    void StopShowing();
    Engine::RoutineHandle _visibilityRoutine;
};

class MatchUITeamLineup : public Engine::Component {
public:
    Engine::UI::Canvas* LineupCanvas = nullptr;
    Engine::UI::Text* HomeTeamName = nullptr;
    Engine::UI::Image* HomeTeamBadge = nullptr;
    Engine::UI::Text* AwayTeamName = nullptr;
    Engine::UI::Image* AwayTeamBadge = nullptr;
    std::vector<Engine::UI::Text*> HomeTeamPlayerNames;
    std::vector<Engine::UI::Text*> AwayTeamPlayerNames;

    bool IsVisible() const;
    void SetVisibility(bool visible);
    void PopulateTeamNames(std::string_view home, std::string_view away);
    void PopulateTeamBadges(const BadgeSprite& home, const BadgeSprite& away);
    void PopulatePlayerNames(const Team* homeTeam, const Team* awayTeam);
    static void PopulatePlayerNamesForTeam(const Team& team, const std::vector<Engine::UI::Text*>& texts);
};

class MatchUIFulltime : public Engine::Component {
public:
    Engine::UI::Canvas* FulltimeCanvas = nullptr;
    Engine::UI::Text* HomeTeamName = nullptr;
    Engine::UI::Image* HomeTeamBadge = nullptr;
    Engine::UI::Text* HomeScoreText = nullptr;
    Engine::UI::Text* AwayTeamName = nullptr;
    Engine::UI::Image* AwayTeamBadge = nullptr;
    Engine::UI::Text* AwayScoreText = nullptr;
    // Left as authored: this interface does not fill them.
    std::vector<Engine::UI::Text*> HomeTeamStats;
    std::vector<Engine::UI::Text*> AwayTeamStats;

    bool IsVisible() const;
    void SetVisibility(bool visible);
    void PopulateTeamNames(std::string_view home, std::string_view away);
    void PopulateTeamBadges(const BadgeSprite& home, const BadgeSprite& away);
    void SetTeamScores(int32_t home, int32_t away);
};

}  // namespace RugbyBase
