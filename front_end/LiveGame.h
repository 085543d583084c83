#pragma once
// What the live-game screens read of the running live event: its match options (difficulty,
// weather, stadium, length, time of day), each checked against what the game can play and put
// back to its default with a log line when the server sends something else, and the balance of
// the event's results between its two sides.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "front_end/TeamSelect.h"

namespace Engine::UI {
class Toggle;
}
namespace RugbyBase {
class TeamData;
class TeamList;
}  // namespace RugbyBase

namespace Halyard::LiveGame {

struct MatchOptions {
    int32_t Difficulty = 0;     // 0 ... 2
    int32_t Weather = 0;        // 0 dry, 1 rain, 2 snow
    int32_t Stadium = 0;        // an index of the scene loader's stadium list
    int32_t MatchLengthMinutes = 3;
    bool Night = false;
};

inline constexpr int32_t kLongestMatchMinutes = 40;

// `attribute(name, default)` reads one integer attribute of the event's configuration.
using AttributeReader = std::function<int32_t(std::string_view name, int32_t defaultValue)>;
MatchOptions ReadMatchOptions(const AttributeReader& attribute, int32_t stadiumCount);

// The share of the away side's radial, 0 ... 1, from the event's result attributes: 0.5 when
// neither side has won, 0 when only the home side has, 1 when only the away side has; a side
// with wins but no games counted gives no share either way.
float AwayBalance(float homeWins, float awayWins, float homePoints, float awayPoints, float homeGames, float awayGames);

}  // namespace Halyard::LiveGame

namespace Halyard {

// The live game's team select: the running event's two teams; the user picks the side he
// plays, and Play builds the match from the event's options and starts it.
class TeamSelectLiveGames final : public Engine::Component {
public:
    std::shared_ptr<const RugbyBase::TeamList> TeamList;
    ShownTeamWidgets HomeShown, AwayShown;
    Engine::Ref<Engine::UI::Text> SideLabel;
    Engine::Ref<Engine::UI::Toggle> HomeHomeShirtToggle, HomeAwayShirtToggle, AwayHomeShirtToggle, AwayAwayShirtToggle;

    void OnEnable() override;
    void SelectTeam(bool away);
    // A side's kit: 0 its home kit, 1 its away kit.
    void SetHomeKit(int32_t away);
    void SetAwayKit(int32_t away);
    bool HomeKitAway() const { return _homeKitAway; }
    bool AwayKitAway() const { return _awayKitAway; }
    // False (logged) when no live game is running or the match cannot be set up.
    bool AdvancePressed();

private:
    std::shared_ptr<RugbyBase::TeamData> _homeTeamData, _awayTeamData;
    bool _awayTeamSelected = false;
    bool _homeKitAway = false, _awayKitAway = true;
    bool _settingToggles = false;

    // Sets a side's kit and its toggles; false while the toggles are being set.
    bool ChooseKit(bool home, int32_t away);
    void ShowPreview() const;
};

TeamSelectLiveGames* CreateTeamSelectLiveGames(Engine::GameObject* parent, std::shared_ptr<const RugbyBase::TeamList> teams);

}  // namespace Halyard
