#pragma once
// GameMatchUIHud: the head-up display shown while the ball is in play: clock, abbreviations,
// scores, advantage, wind, the extra-time panel and two queues of transient notices (restarts
// with their reason, substitutions). The root refreshes it every frame while it is visible;
// it has no per-frame hook of its own, so while hidden its notice timers stand still.
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <optional>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "match/Match.h"
#include "match/Messages.h"

namespace Engine {
class GameObject;
namespace UI {
class Canvas;
class Image;
class Text;
class UIAnimator;
struct Sprite;
}  // namespace UI
}  // namespace Engine

namespace RugbyBase {

class Director;
class GameMatchUI;
class MatchClock;

struct HUDStatusMessage {
    float DisplayTime = 0.0f;
    std::string Status;
    std::string PenaltyReason;
    bool Shown = false;
};

struct HUDSubstitutionMessage {
    float DisplayTime = 0.0f;
    TeamRef TeamData;
    std::string PlayerOff;
    std::string PlayerOn;
    bool Shown = false;
};

class GameMatchUIHud : public Engine::Component {
public:
    static constexpr float kNoticeSeconds = 5.0f;

    // Authored references.
    Engine::UI::Canvas* HudCanvas = nullptr;
    Engine::UI::Text* ClockText = nullptr;
    Engine::Color ClockTextColourNormal{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color ClockTextColourEndPeriod{1.0f, 0.921569f, 0.0156863f, 1.0f};
    Engine::UI::Image* HomeTeamImage = nullptr;
    Engine::UI::Image* AwayTeamImage = nullptr;
    Engine::UI::Text* HomeTeamText = nullptr;
    Engine::UI::Text* AwayTeamText = nullptr;
    Engine::UI::Text* HomeScoreText = nullptr;
    Engine::UI::Text* AwayScoreText = nullptr;
    Engine::UI::Text* WindSpeedText = nullptr;
    Engine::GameObject* WindDirectionObject = nullptr;
    Engine::UI::UIAnimator* AdvantageAnimator = nullptr;
    Engine::UI::UIAnimator* StatusAnimator = nullptr;
    Engine::GameObject* StatusPanel = nullptr;
    Engine::UI::Text* StatusText = nullptr;
    Engine::UI::Text* PenaltyText = nullptr;
    Engine::UI::UIAnimator* SubsAnimator = nullptr;
    Engine::GameObject* SubsPanel = nullptr;
    Engine::UI::Image* TeamBadge = nullptr;
    Engine::UI::Text* TeamNameText = nullptr;
    Engine::UI::Text* PlayerOffText = nullptr;
    Engine::UI::Text* PlayerOnText = nullptr;
    Engine::UI::UIAnimator* ExtraTimeYellowCardAnimator = nullptr;
    Engine::GameObject* ExtraTimeYellowCardPanel = nullptr;
    Engine::GameObject* ExtraTimePanel = nullptr;
    Engine::UI::Text* ExtraTimeClockText = nullptr;
    Engine::Color ETClockTextColourNormal{1.0f, 0.921569f, 0.0156863f, 1.0f};
    Engine::Color ETClockTextColourEndPeriod{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::GameObject* YellowCardHomePanel = nullptr;
    Engine::GameObject* YellowCardAwayPanel = nullptr;

    // Set by the root.
    GameMatchUI* MatchUI = nullptr;
    Engine::Ref<RugbyBase::Director> Director;

    bool IsVisible() const;
    void SetVisibility(bool visible);

    void SetTeamAbbreviations(std::string_view home, std::string_view away);
    void SetTeamBadges(std::shared_ptr<const Engine::UI::Sprite> home, std::shared_ptr<const Engine::UI::Sprite> away);
    void SetClockTime(std::string_view time, bool endOfPeriod);
    void SetTeamScores(int32_t home, int32_t away);
    void SetAdvantageVisible(bool visible);
    // Miles per hour, rounded down, of a wind speed in metres per second.
    static int32_t WindSpeedMph(float metresPerSecond);
    void SetWindSpeed(float metresPerSecond);
    // The arrow's signed angle in degrees: from the camera's heading on the pitch (world x, z)
    // to the wind's (x across, y along), negative when the wind lies clockwise of the camera.
    static float WindArrowDegrees(Engine::Vector2 wind, Engine::Vector3 cameraForward);
    // Speed, and the arrow when the director has an active camera.
    void SetWindSpeedAndDirection(Engine::Vector2 windVelocity);
    void UpdateExtraTimeYellowCardDisplay(const MatchClock& clock);
    void ProcessStatusMessages();
    void ProcessSubstitutionMessages();

    void OnMatchMessage(const MessagePtr& message);
    void OnPlayerMessage(const PlayerRef& targetPlayer, const MessagePtr& message);
    void OnPauseButtonClick();
    // The operating system paused (true) or resumed (false) the application.
    void OnApplicationPause(bool paused);

    // The reason term an infringement key selects ("HUD/GameState_PenaltyReason_01" for any other).
    static std::string_view PenaltyReasonTerm(std::string_view infringementKey);
    // The term of a key the table holds; nothing for any other key.
    static std::optional<std::string_view> KnownPenaltyReasonTerm(std::string_view infringementKey);

    const std::deque<HUDStatusMessage>& StatusMessages() const { return _statusMessageQueue; }
    const std::deque<HUDSubstitutionMessage>& SubstitutionMessages() const { return _substitutionMessageQueue; }

private:
    std::deque<HUDStatusMessage> _statusMessageQueue;
    std::deque<HUDSubstitutionMessage> _substitutionMessageQueue;
    bool _extraTimeSlidingOut = false;
    bool _clockEnded = false;
    bool _etClockEnded = false;
    int32_t _shownExtraTimeSeconds = -1;
    // Last values written, so a steady frame formats and sets no text.
    int32_t _shownHomeScore = -1;
    int32_t _shownAwayScore = -1;
    int32_t _shownWindMph = -1;
};

}  // namespace RugbyBase
