/*
 * Picks the one career popup due for a competition, and words the hub's title and the
 * end-of-season event from the same career. Raise gathers the facts, Choose ranks them, and
 * ObjectOf turns the answer into the object that the navigation shows. The functions take the
 * general championship interface and find a career by dynamic_cast, so another mode gets its plain
 * name and sends no statistics. BuildCareerPopups must have filled the references first, because
 * Choose passes over an unset popup.
 */
#include "front_end/CareerHub.h"

#include "career/Career.h"
#include "career/CareerLeagueDefinition.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "front_end/CareerDevelopment.h"
#include "front_end/CareerOffers.h"
#include "front_end/CareerSeasonEnd.h"
#include "modes/Metrics.h"
#include "shell/MenuNavigation.h"

namespace Halyard {

using RoundType = RugbyChampionshipBase::RoundType;

// Changes no state, so a popup that loses here can still win a later call. With unclaimed XP in a
// CareerContractOffers round the answer is PlayerDevelopment; once the XP is claimed, the same
// round gives ContractOffers.
CareerHubPopups::Popup CareerHubPopups::Choose(const bool unclaimedXP, const RoundType roundType, const bool seasonOver) const {
    if (unclaimedXP && PlayerDevelopmentPopup) return Popup::PlayerDevelopment;
    if (ContractOffersPopup && roundType == RoundType::CareerContractOffers) return Popup::ContractOffers;
    if (InternationalCallUpPopup && roundType == RoundType::CareerInternationalCallup) return Popup::InternationalCallUp;
    if (EndOfSeasonPopup && !_seasonEndSeen && (roundType == RoundType::SeasonEnded || seasonOver)) return Popup::EndOfSeason;
    return Popup::None;
}

Engine::GameObject* CareerHubPopups::ObjectOf(const Popup popup) const {
    switch (popup) {
        case Popup::PlayerDevelopment: return PlayerDevelopmentPopup.Get();
        case Popup::ContractOffers: return ContractOffersPopup.Get();
        case Popup::InternationalCallUp: return InternationalCallUpPopup.Get();
        case Popup::EndOfSeason: return EndOfSeasonPopup.Get();
        case Popup::None: break;
    }
    return nullptr;
}

CareerHubPopups::Popup CareerHubPopups::Raise(Championship::IChampionship& championship, MenuNavigation* const navigation) {
    const auto* const rugby = dynamic_cast<const RugbyChampionshipBase*>(&championship);
    if (!rugby || !navigation) return Popup::None;
    const auto* const career = dynamic_cast<const Career*>(rugby);
    const bool seasonOver = career && career->SaveData->Status == Career::CareerStatus::SeasonEnded;
    // Without a career both flags are false, and the round type alone decides.
    const Popup popup = Choose(career && career->ShouldShowPlayerDevelopment(), rugby->GetCurrentRoundType(), seasonOver);
    if (popup == Popup::None) return popup;
    navigation->PopupShow(ObjectOf(popup));
    // Marked only when this popup was really shown: a season's end outranked by unclaimed XP stays
    // unseen and comes up on a later call.
    if (popup == Popup::EndOfSeason) _seasonEndSeen = true;
    return popup;
}

namespace CareerHub {

std::string Title(const Championship::IChampionship& championship) {
    const std::string name = championship.GetDisplayName();
    const auto* const career = dynamic_cast<const Career*>(&championship);
    const RugbyChampionshipData* const current = career ? career->GetCurrentChampionshipDefinition() : nullptr;
    if (!current) return name;
    return Engine::Format("{0} - {1}", name, current->GetDisplayName());
}

void SendCareerStatistics(const Championship::IChampionship& championship) {
    const auto* const career = dynamic_cast<const Career*>(&championship);
    if (!career || career->SaveData->SeasonsPlayed < 1) return;
    // A player whose current team is his national side has finished a tournament, not a league
    // season.
    if (career->GetYourTeamId() == career->GetYourInternationalTeamId()) {
        const auto& international = career->SaveData->InternationalData;
        const auto type = international ? international->TournamentType : CareerInternational::InternationalType::None;
        Metrics::CareerEndOfTournament(CareerInternational::TypeName(type), career->GetFinalPosition());
        return;
    }
    const Career::ClubContract& contract = career->SaveData->CurrentContract;
    // The lookup can give null; the event then goes out with an empty league name.
    const CareerLeagueDefinition* const league = career->GetLeagueDefinition(contract.Country, contract.Tier);
    Metrics::CareerEndOfLeagueSeason(league ? std::string_view(league->DisplayName) : std::string_view(), career->GetFinalPosition());
}

}  // namespace CareerHub

// The warning popup made along with the offers is not kept here; the offers table holds the
// reference to it.
void BuildCareerPopups(Engine::GameObject* const canvas, MenuNavigation* const navigation, CareerHubPopups& popups) {
    popups.PlayerDevelopmentPopup = Engine::Ref<Engine::GameObject>(CreateCareerDevelopmentPopup(canvas, navigation)->GetGameObject());
    popups.ContractOffersPopup = Engine::Ref<Engine::GameObject>(CreateContractOffersPopup(canvas, navigation)->GetGameObject());
    popups.InternationalCallUpPopup = Engine::Ref<Engine::GameObject>(CreateCareerInternationalPopup(canvas, navigation)->GetGameObject());
    popups.EndOfSeasonPopup = Engine::Ref<Engine::GameObject>(CreateSeasonEndPopup(canvas, navigation)->GetGameObject());
}

}  // namespace Halyard
