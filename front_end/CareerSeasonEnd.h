#pragma once
// Three small career screens: the end-of-season popup (the club's record with its rings, one
// message chosen from where the club finished, and the names of the leagues around it), the
// international call-up popup (the national side's flag and name, confirmed and saved), and
// the nationality chooser of the player editor (one toggle per nation).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "league/LeagueConstants.h"

class CareerLeagueDefinition;
namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Image;
class Text;
class Toggle;
}  // namespace Engine::UI

namespace Halyard {

class MenuNavigation;

class SeasonEndPopup final : public Engine::Component {
public:
    // The eight message panels, in the order of the fields below.
    enum class Message : int32_t {
        PromotedChampions = 0,
        Promoted = 1,
        RelegatedBottom = 2,
        Relegated = 3,
        MidTable = 4,
        HighestChampions = 5,
        HighestRunnersUp = 6,
        LowestBottom = 7,
    };

    Engine::Ref<MenuNavigation> Navigation;
    Engine::Ref<Engine::UI::Image> WonRadial, LostRadial;
    Engine::Ref<Engine::UI::Text> GamesPlayed, Won, Lost, Drawn, WonPercent, LostPercent, DrawnPercent;
    Engine::Ref<Engine::GameObject> PromotedChampionsPanel, PromotedPanel, RelegatedBottomPanel, RelegatedPanel, MidTablePanel,
        HighestChampionsPanel, HighestRunnersUpPanel, LowestBottomPanel;
    std::vector<Engine::Ref<Engine::UI::Text>> PromotionLeagueName, RelegationLeagueName, CurrentLeagueName;

    // The message for a 0-based position p of n clubs in a league that promotes and relegates
    // that many clubs.
    static Message ChooseMessage(int32_t p, int32_t n, int32_t promotedClubs, int32_t relegatedClubs);

    void OnEnable() override { PopulateInfo(); }
    void PopulateInfo();
    void PopulateStats(int32_t gamesPlayed, int32_t won, int32_t lost, int32_t drawn);
    void ShowPanel(Engine::GameObject* panel);
    void ShowPanel(Message message) { ShowPanel(PanelOf(message)); }
    void PopulateText(const CareerLeagueDefinition& league);
    void OnConfirmClick();

    Engine::GameObject* PanelOf(Message message) const;
};

class CareerInternationalPopup final : public Engine::Component {
public:
    Engine::Ref<MenuNavigation> menuNavigation;
    Engine::Ref<Engine::UI::Image> Flag;
    Engine::Ref<Engine::UI::Text> TeamName;

    void OnEnable() override { Populate(); }
    void Populate();
    void OnConfirm();
};

class CareerSelectNationality final : public Engine::Component {
public:
    struct Lookup {
        Engine::Ref<Engine::UI::Toggle> Button;
        Championship::LeagueConstants::Region Country = Championship::LeagueConstants::Region::International;
    };
    std::vector<Lookup> ButtonLinks;

    void OnEnable() override { Populate(); }
    void Populate();
    void OnButtonClick(int32_t buttonIndex);
    void SetSelectedNationality(Championship::LeagueConstants::Region nationality);
};

SeasonEndPopup* CreateSeasonEndPopup(Engine::GameObject* parent, MenuNavigation* navigation);
CareerInternationalPopup* CreateCareerInternationalPopup(Engine::GameObject* parent, MenuNavigation* navigation);
// The chooser with one toggle per nation given, in rows centred at (x, y) of the parent.
CareerSelectNationality* CreateNationalitySelector(Engine::GameObject* parent, float x, float y,
                                                   const std::vector<Championship::LeagueConstants::Region>& nations);

}  // namespace Halyard
