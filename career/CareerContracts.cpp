// Contract offers and signing: the four-offer plans of a first contract and of a renewal, in
// one call or as a step routine over frames, and the signing that moves the career player
// between club rosters.
#include <string>

#include "career/Career.h"
#include "career/CareerRegions.h"
#include "career/ContractSearch.h"
#include "engine/Log.h"
#include "players/PlayerDataExtensions.h"

using Status = Career::CareerStatus;
using CareerDB::ContractSearch;

namespace {
// Filters the searches for a first contract and is also written to CurrentContract.Tier before
// they start.
constexpr int32_t kFirstContractTier = 4;
constexpr int32_t kFirstContractMaxRank = 8;
// Half the width of the ability window of a renewal: a rating of 61 searches from 58 to 64.
constexpr float kRenewalWindow = 3.0f;
// Only sizes the reservation; the loops that make the offers count to 4 on their own.
constexpr std::size_t kOfferCount = 4;

void Warn(const char* text, const int32_t count) { Engine::Log::Warning(std::string(text) + std::to_string(count)); }
}  // namespace

// [Search passes] ==============================================================================

void Career::AppendPick(const ContractSearch& search, Offers& offers) {
    // Needs at least one row left in the search, so callers return before this on a count of 0.
    const ContractSearch::SearchRow& row = search.GetRandomResult();
    offers.push_back({row.TeamId, row.LeagueRegion, row.LeagueTier});
}

// The common end of the country passes: narrows the filters already set and appends one random
// pick. A negative tier or a maxRank of 0 skips that filter. False means no row was left and
// `offers` is unchanged, so the caller can go on to its next pass.
bool Career::FinishPass(ContractSearch& search, Offers& offers, const int32_t tier, const int32_t maxRank) {
    if (tier >= 0 && search.FilterByTier(tier) == 0) return false;
    if (maxRank > 0 && search.FilterByMaxTeamRank(maxRank) == 0) return false;
    if (!offers.empty() && search.ExcludeExistingOffers(offers, static_cast<int32_t>(offers.size())) == 0) return false;
    // Asked whichever of the optional filters were skipped, so AppendPick is not reached with an
    // empty result.
    if (search.Filter() == 0) return false;
    AppendPick(search, offers);
    return true;
}

bool Career::FindOfferForTeamNationality(ContractSearch& search, Offers& offers, const Region teamCountry, const int32_t tier,
                                         const int32_t maxRank) {
    // One search object serves all passes of a run, so the filters of the pass before must go
    // first; otherwise this one would only search within what they left.
    search.ClearFilters();
    const int32_t count = search.FilterByTeamNationality(teamCountry, true);
    if (count == 0) return false;
    Warn("First pass (Team Nationality): ", count);
    return FinishPass(search, offers, tier, maxRank);
}

bool Career::FindOfferForHomeLeagues(ContractSearch& search, Offers& offers, const Region teamCountry, const int32_t tier, const int32_t maxRank) {
    search.ClearFilters();
    const int32_t count = search.FilterByLeagueNationalities(teamCountry, true);
    if (count == 0) return false;
    Warn("First pass (Home League): ", count);
    return FinishPass(search, offers, tier, maxRank);
}

bool Career::FindOfferForLeagueSystem(ContractSearch& search, Offers& offers, const Region leagueCountry, const int32_t tier,
                                      const int32_t maxRank) {
    search.ClearFilters();
    const int32_t count = search.FilterByLeagueSystem(leagueCountry, true);
    if (count == 0) return false;
    Warn("First pass (League System): ", count);
    return FinishPass(search, offers, tier, maxRank);
}

// The counterpart of the home passes: both country filters get false where those pass true. The
// two filters add up, and either may end the pass with nothing appended.
bool Career::FindOfferForAwayLeagues(ContractSearch& search, Offers& offers, const Region teamCountry, const Region leagueCountry,
                                     const int32_t tier, const int32_t maxRank) {
    search.ClearFilters();
    int32_t count = search.FilterByLeagueNationalities(teamCountry, false);
    if (count == 0) return false;
    Warn("First pass (Away league): ", count);
    count = search.FilterByLeagueSystem(leagueCountry, false);
    if (count == 0) return false;
    Warn("Second pass (Away league): ", count);
    return FinishPass(search, offers, tier, maxRank);
}

// The widest pass, with no country filter, used as the last resort of both plans. Unlike in
// FinishPass, the tier is not optional here. It can still find nothing, and as the plans ignore
// its result, a run may end with fewer than four offers.
bool Career::FindOfferForTier(ContractSearch& search, Offers& offers, const int32_t tier, const int32_t maxRank) {
    search.ClearFilters();
    int32_t count = search.FilterByTier(tier);
    if (count == 0) return false;
    Warn("First pass: ", count);
    if (maxRank > 0) {
        count = search.FilterByMaxTeamRank(maxRank);
        Warn("Second pass: ", count);
        if (count == 0) return false;
    }
    if (!offers.empty() && search.ExcludeExistingOffers(offers, static_cast<int32_t>(offers.size())) == 0) return false;
    AppendPick(search, offers);
    return true;
}

// Swaps the offer at offerIndex for a pick within the ability range. It does not clear the
// filters, so it must directly follow the pass that appended the offer and narrows that same
// result.
bool Career::FindOfferWithinAbilityRange(ContractSearch& search, Offers& offers, const int32_t offerIndex, const float minAbility,
                                         const float maxAbility) {
    if (offerIndex < 0 || static_cast<std::size_t>(offerIndex) >= offers.size()) return false;
    const int32_t count = search.FilterByPlayerAbilityRange(minAbility, maxAbility);
    Warn("After ability filter: ", count);
    if (count == 0) {
        // Takes the offer out again, so the next pass starts from the list as it was and does not
        // exclude a club that was dropped.
        offers.erase(offers.begin() + offerIndex);
        return false;
    }
    const ContractSearch::SearchRow& row = search.GetRandomResult();
    offers[static_cast<std::size_t>(offerIndex)] = {row.TeamId, row.LeagueRegion, row.LeagueTier};
    return true;
}

// [Offer plans] ================================================================================

void Career::MakeFirstContractOffer(ContractSearch& search, Offers& offers, const int32_t offer) {
    const Region n = SaveData->Player->Nationality;
    constexpr int32_t tier = kFirstContractTier;
    constexpr int32_t rank = kFirstContractMaxRank;
    // Gives up the nationality but keeps the tier and the rank limit.
    const auto lastResort = [&] {
        Engine::Log::Info("last resort (tier 4)");
        FindOfferForTier(search, offers, tier, rank);
    };
    // Each case goes from its narrowest pass to wider ones, and the && chain stops at the first
    // that appends. One call therefore adds at most one offer.
    switch (offer) {
        case 0:
            Engine::Log::Info("Initial offer 1 - team nationality");
            if (!FindOfferForTeamNationality(search, offers, n, tier, rank) && !FindOfferForHomeLeagues(search, offers, n, tier, rank)) lastResort();
            break;
        case 1:
            Engine::Log::Info("Initial offer 2 - league nationality");
            if (!FindOfferForLeagueSystem(search, offers, n, tier, rank) && !FindOfferForHomeLeagues(search, offers, n, tier, rank)) lastResort();
            break;
        case 2:
            Engine::Log::Info("Initial offer 3 - home league");
            if (!FindOfferForHomeLeagues(search, offers, n, tier, rank)) lastResort();
            break;
        default:
            Engine::Log::Info("Initial offer 4 - away league");
            // There is no earlier league to stay away from, so the player's nationality stands in
            // for both countries; a renewal passes the current league's country as the second.
            if (!FindOfferForAwayLeagues(search, offers, n, n, tier, rank)) lastResort();
            break;
    }
}

// Appends at most one offer. Passes run without tier or rank filter (-1 and 0), and the ability
// window does the narrowing instead.
void Career::MakeRenewalOffer(ContractSearch& search, Offers& offers, const int32_t offer, const float minAbility, const float maxAbility) {
    const Region n = SaveData->Player->Nationality;
    const Region c = SaveData->CurrentContract.Country;
    const int32_t t = SaveData->CurrentContract.Tier;
    // The window narrows the offer the pass has just appended, wherever it stands in the list.
    const auto windowed = [&](const bool appended) {
        // The pass is the argument, so it has run before size() is read. With two offers in the
        // list, a successful pass makes three and the window works on index 2; if nothing fits,
        // the list is back at two and the next pass runs.
        return appended && FindOfferWithinAbilityRange(search, offers, static_cast<int32_t>(offers.size()) - 1, minAbility, maxAbility);
    };
    const auto lastResort = [&] {
        Engine::Log::Info("last resort (current tier)");
        // Neither rank limit nor ability window applies here, only the current tier.
        FindOfferForTier(search, offers, t, 0);
    };
    switch (offer) {
        case 0:
            Engine::Log::Info("Renewal offer 1 - current team " + std::to_string(SaveData->CurrentContract.TeamId));
            // Goes in first and without a search, so the passes of later offers hand the current
            // club to ExcludeExistingOffers.
            offers.push_back(SaveData->CurrentContract);
            break;
        case 1:
            Engine::Log::Info("Renewal offer 2 - same league");
            if (!windowed(FindOfferForLeagueSystem(search, offers, c, -1, 0))) lastResort();
            break;
        case 2:
            Engine::Log::Info("Renewal offer 3 - home");
            // Looks first by team nationality, then in the home leagues, then in the league system
            // the player is in now, each under the ability window.
            if (!windowed(FindOfferForTeamNationality(search, offers, n, -1, 0)) && !windowed(FindOfferForHomeLeagues(search, offers, n, -1, 0)) &&
                !windowed(FindOfferForLeagueSystem(search, offers, c, -1, 0))) {
                lastResort();
            }
            break;
        default:
            Engine::Log::Info("Renewal offer 4 - away");
            if (!windowed(FindOfferForAwayLeagues(search, offers, n, c, -1, 0)) && !windowed(FindOfferForLeagueSystem(search, offers, c, -1, 0))) {
                lastResort();
            }
            break;
    }
}

// The search gets a raw database pointer and a reference to the player, both from the current
// SaveData, so it belongs to that record. Without a definition the league structure is passed as
// null.
std::unique_ptr<ContractSearch> Career::MakeContractSearch() const {
    const CareerDefinition* const definition = Definition();
    return std::make_unique<ContractSearch>(SaveData->Database.get(), this, definition ? definition->LeagueStructure.get() : nullptr,
                                            *SaveData->Player);
}

void Career::FinishOfferRun(ContractSearch& search) {
    search.ClearAll();
    Engine::Log::Info("Saving career with new contract offers. Status: " + std::string(StatusName(SaveData->Status)));
    // Set before Save(), so that the record being saved already has it.
    SaveData->Player->Locked = true;
    Save();
}

// A missing list and an empty one both give nullopt, so a search that has just begun reads as no
// offers. The caller gets a copy.
std::optional<std::vector<Career::ClubContract>> Career::GetContractOffers() const {
    if (!SaveData->AvailableOffers || SaveData->AvailableOffers->empty()) return std::nullopt;
    return *SaveData->AvailableOffers;
}

std::vector<Career::ClubContract> Career::GetContractOffersDirect() {
    // Offers once made are handed out again as they are; a new search needs the list to be missing
    // or empty.
    if (SaveData->AvailableOffers && !SaveData->AvailableOffers->empty()) return *SaveData->AvailableOffers;
    SaveData->AvailableOffers.emplace();
    SaveData->AvailableOffers->reserve(kOfferCount);
    const auto search = MakeContractSearch();
    if (SaveData->SeasonsPlayed <= 0) {
        // No club has been signed yet, so the contract gets a country and tier to start from.
        // TeamId is left as it was.
        SaveData->CurrentContract.Country = SaveData->Player->Nationality;
        SaveData->CurrentContract.Tier = kFirstContractTier;
        for (int32_t offer = 0; offer < 4; ++offer) MakeFirstContractOffer(*search, *SaveData->AvailableOffers, offer);
    } else {
        const float rating = RugbyBase::PlayerDataExtensions::GetKeyStatsRating(SaveData->Player->CustomData);
        for (int32_t offer = 0; offer < 4; ++offer) {
            MakeRenewalOffer(*search, *SaveData->AvailableOffers, offer, rating - kRenewalWindow, rating + kRenewalWindow);
        }
    }
    FinishOfferRun(*search);
    return *SaveData->AvailableOffers;
}

// Does the work of GetContractOffersDirect spread over frames, but starts by replacing any list
// that is there. After each wait it must check the record and its list again before touching them,
// because other code runs in between.
Engine::Routine Career::ContractSearchAsync() {
    // The record this run fills, kept alive should a load replace it meanwhile.
    const std::shared_ptr<CareerProgressData> record = SaveData;
    record->AvailableOffers.emplace();
    record->AvailableOffers->reserve(kOfferCount);
    // Stopped before its end (the screen that runs it closed), the run leaves no partial list:
    // the next screen finds no offers and starts again.
    struct Unfinished {
        std::shared_ptr<CareerProgressData> record;
        bool done = false;
        // Runs at a co_return and also when the suspended routine is destroyed, which is how a
        // stopped run is noticed. It clears the list of the record the run began with, not of one
        // loaded since.
        ~Unfinished() {
            if (!done) record->AvailableOffers.reset();
        }
    } unfinished{record};
    co_yield Engine::WaitForSeconds{1.0f};
    const auto search = MakeContractSearch();
    co_yield Engine::NextFrame;
    // A list taken away meanwhile (a signing, a load) ends the run.
    if (!record->AvailableOffers || record != SaveData) co_return;
    const bool firstContract = record->SeasonsPlayed <= 0;
    const float rating = RugbyBase::PlayerDataExtensions::GetKeyStatsRating(record->Player->CustomData);
    if (firstContract) {
        record->CurrentContract.Country = record->Player->Nationality;
        record->CurrentContract.Tier = kFirstContractTier;
    }
    for (int32_t offer = 0; offer < 4; ++offer) {
        if (firstContract) {
            MakeFirstContractOffer(*search, *record->AvailableOffers, offer);
        } else {
            MakeRenewalOffer(*search, *record->AvailableOffers, offer, rating - kRenewalWindow, rating + kRenewalWindow);
            // Offer 0 only copies the current contract. A renewal thus waits three times in this
            // loop, a first contract four times.
            if (offer == 0) continue;  // the first two renewal offers come in one step
        }
        co_yield Engine::NextFrame;
        if (!record->AvailableOffers || record != SaveData) co_return;
    }
    // Must precede the end of the routine, or the destructor would throw away the finished list.
    unfinished.done = true;
    FinishOfferRun(*search);
}

// [Signing] ====================================================================================

void Career::AcceptContract(const int32_t index) {
    // A negative index, a missing list or an index past its end leaves the career unchanged.
    if (index < 0 || !SaveData->AvailableOffers || static_cast<std::size_t>(index) >= SaveData->AvailableOffers->size()) return;
    // A copy, because the overload below resets the list, and a reference into it would dangle
    // before that call returns.
    const ClubContract contract = (*SaveData->AvailableOffers)[static_cast<std::size_t>(index)];
    AcceptContract(contract);
}

// Moves the career player between rosters, then records the contract. The old club comes first:
// its step needs ReplacedPlayerId to name the player displaced there, and joining the new club
// overwrites that field. Signing again for the same club, or having no database, skips the roster
// work.
void Career::AcceptContract(const ClubContract& contract) {
    CareerProgressData& record = *SaveData;
    CareerDB::DynamicDatabase* const database = record.Database.get();
    if (contract.TeamId != record.CurrentContract.TeamId && database != nullptr) {
        const int32_t oldId = record.CurrentContract.TeamId;
        // A negative id or kNoTeamId means there is no club to leave.
        if (oldId >= 0 && oldId != RugbyBase::TeamList::kNoTeamId) {
            if (CareerDB::DynamicTeam* const old = database->GetTeamById(oldId)) {
                for (std::size_t slot = 0; slot < old->Players.size(); ++slot) {
                    if (old->Players[slot] != CareerPlayer::kCareerPlayerId) continue;
                    if (record.ReplacedPlayerId >= 0) {
                        // The displaced player returns to the slot the career player held, with
                        // the shirt number that goes with it: slot 9 wears 10.
                        old->Players[slot] = record.ReplacedPlayerId;
                        if (CareerDB::DynamicPlayer* const restored = database->GetPlayerById(record.ReplacedPlayerId)) {
                            restored->ShirtNumber = static_cast<int32_t>(slot) + 1;
                        }
                        // Cleared once used, so the same player is not put back a second time if
                        // the new club fills no slot.
                        record.ReplacedPlayerId = -1;
                    }
                    break;
                }
            } else {
                Engine::Log::Warning("Career: Can't find old team " + std::to_string(oldId));
            }
        }
        if (CareerDB::DynamicTeam* const club = database->GetTeamById(contract.TeamId)) {
            const RugbyBase::PlayerData& player = record.Player->CustomData;
            const int32_t slot = RugbyBase::PlayerDataExtensions::GetRosterIndex(player.PreferredPosition, player.PreferredSide);
            // A slot that is negative or beyond the roster leaves the new club's players as they
            // are.
            if (slot >= 0 && static_cast<std::size_t>(slot) < club->Players.size()) {
                // Remembered before the slot is overwritten; the next transfer needs this id to
                // undo the swap.
                record.ReplacedPlayerId = club->Players[static_cast<std::size_t>(slot)];
                club->Players[static_cast<std::size_t>(slot)] = CareerPlayer::kCareerPlayerId;
                record.Player->CustomData.ShirtNumber = slot + 1;
            }
        } else {
            Engine::Log::Warning("Career: Can't find new team " + std::to_string(contract.TeamId));
        }
    }
    // Only now, since the roster work above compares against the old contract's TeamId.
    record.CurrentContract = contract;
    // Also ends a ContractSearchAsync still running on this record, which finds the list gone
    // after its next wait.
    record.AvailableOffers.reset();
    // Signing in another status keeps that status.
    if (record.Status == Status::ChooseContract) record.Status = Status::AcceptedContract;
}
