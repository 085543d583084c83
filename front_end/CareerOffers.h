#pragma once
// The contract offers popup of the career: while the career waits for its player to choose a
// club, one row per offer (the club's badge, name, league and overall rating). With no offers
// held it starts the career's offer search and polls each frame, a busy indicator showing,
// until four rows are shown or the search has ended. Accepting a row signs the contract, after
// a warning when the player's nation wants its players in its home league and the club is of
// another country.
#include <cstdint>
#include <functional>

#include "career/Career.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Halyard {

class MenuNavigation;
class NumericControl;
class ContractOfferRow;

class ContractWarningPopup final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> ClubLogo;
    Engine::Ref<Engine::UI::Text> ClubNameText, LocationText;
    Engine::Ref<Engine::UI::Image> NationalFlag;
    Engine::Ref<Engine::UI::Text> NationalityText;

    void SetPopupData(ContractOfferRow* parent, const Career::ClubContract& contract, MenuNavigation* navigation);
    void OnAccept();
    void OnCancel();

private:
    Engine::Ref<ContractOfferRow> _parent;
    Engine::Ref<MenuNavigation> _nav;
};

class ContractOfferRow final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> TeamBadge;
    Engine::Ref<Engine::UI::Text> TeamName, LeagueName;
    Engine::Ref<NumericControl> TeamRating;

    void SetRowData(const Career::ClubContract& contract, MenuNavigation* navigation, ContractWarningPopup* warningPopup);
    void OnAccept();
    void OnAcceptConfirmed();
    static void CheckStats(Career& career);
    const Career::ClubContract& RowData() const { return _rowData; }

private:
    Career::ClubContract _rowData;
    Engine::Ref<MenuNavigation> _nav;
    Engine::Ref<ContractWarningPopup> _warningPopup;
};

class ContractOfferTable final : public Engine::Component {
public:
    static constexpr int32_t kNumberOfRowsExpected = 4;
    // Makes one row (its index in the table) under the parent.
    using RowMaker = std::function<ContractOfferRow*(Engine::GameObject* parent, int32_t index)>;

    Engine::Ref<Engine::GameObject> TableParent;
    RowMaker RowTemplate;
    Engine::Ref<MenuNavigation> MenuNavigationController;
    Engine::Ref<Engine::GameObject> BusyIndicator;
    Engine::Ref<ContractWarningPopup> InternationalWarningPopup;

    void OnEnable() override;
    void Update() override;
    void ClearTable();
    void BeginSearch();
    void PopulateTable();

    bool WaitingForOffers() const { return _waitingForOffers; }
    int32_t OffersFound() const { return _offersFound; }

private:
    bool _waitingForOffers = true;
    int32_t _offersFound = 0;
    Engine::RoutineHandle _search;
};

// The offers popup (hidden) with its warning popup; the popup's object is the table's.
ContractOfferTable* CreateContractOffersPopup(Engine::GameObject* parent, MenuNavigation* navigation);

}  // namespace Halyard
