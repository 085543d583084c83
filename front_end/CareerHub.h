#pragma once
// What the competition hub adds for the career: its popups raised in a fixed priority (the
// player's development while he holds unclaimed XP, then the contract offers, the call-up,
// the season's end once per load of the front end), the title with the career's current
// competition, and the end-of-season and end-of-tournament analytics; plus the building of the
// career's popups beside the hub.
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "modes/RugbyChampionshipBase.h"

namespace Championship {
class IChampionship;
}
namespace Engine {
class GameObject;
}

namespace Halyard {

class MenuNavigation;

struct CareerHubPopups {
    enum class Popup : int32_t { None = 0, PlayerDevelopment = 1, ContractOffers = 2, InternationalCallUp = 3, EndOfSeason = 4 };

    Engine::Ref<Engine::GameObject> PlayerDevelopmentPopup, ContractOffersPopup, InternationalCallUpPopup, EndOfSeasonPopup;
    bool _seasonEndSeen = false;

    // The popup to raise, first match wins; only set popups count. A career whose club won its
    // league comes with the round type ChampionshipWon: its season is over all the same.
    Popup Choose(bool unclaimedXP, RugbyChampionshipBase::RoundType roundType, bool seasonOver = false) const;
    // Raises the chosen popup through the navigation; gives what it chose.
    Popup Raise(Championship::IChampionship& championship, MenuNavigation* navigation);
    Engine::GameObject* ObjectOf(Popup popup) const;
};

namespace CareerHub {

// The hub's title: the mode's name, and for the career its current competition's too.
std::string Title(const Championship::IChampionship& championship);
// Sent each time the end view of a career is drawn, from its first season's end on.
void SendCareerStatistics(const Championship::IChampionship& championship);

}  // namespace CareerHub

// The career's popups under the front end's canvas, set into the hub's popups.
void BuildCareerPopups(Engine::GameObject* canvas, MenuNavigation* navigation, CareerHubPopups& popups);

}  // namespace Halyard
