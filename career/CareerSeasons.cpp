// The career's status machine: set-up, the steps of OnRoundComplete, the building of a club
// season, the mid-season test and the end of a season with promotion and relegation over every
// league of the career's world.
#include <string>

#include "career/Career.h"
#include "career/CareerRegions.h"
#include "career/CareerServices.h"
#include "engine/Log.h"

using Status = Career::CareerStatus;
using InternationalType = CareerInternational::InternationalType;

namespace {
// Makes a string of the name so that it can be joined with + in the log texts.
std::string RegionName(const Career::Region region) { return std::string(CareerRegions::Name(region)); }
}  // namespace

// The names are found by position, so a status added to the enumeration needs its name at the same
// place here. A value outside the list, negative ones included, gives an empty name.
std::string_view Career::StatusName(const CareerStatus status) {
    static constexpr std::string_view names[] = {"None",
                                                 "Created",
                                                 "ChooseContract",
                                                 "AcceptedContract",
                                                 "SeasonReady",
                                                 "SeasonInProgress",
                                                 "SeasonEnded",
                                                 "InternationalNotification",
                                                 "InternationalReady",
                                                 "InternationalInProgress",
                                                 "InternationalEnded"};
    const auto index = static_cast<std::size_t>(static_cast<int32_t>(status));
    return index < std::size(names) ? names[index] : std::string_view();
}

void Career::SetupChampionship() {
    // Set first, because the OnRoundComplete at the end picks its case by this status.
    SaveData->Status = Status::Created;
    const CareerDefinition* const definition = Definition();
    if (SaveData->Database) {
        // The career player needs a record in the database before a club or a national side can
        // list him by id.
        SaveData->Database->AddPlayer(SaveData->Player->CustomData);
        if (definition != nullptr) {
            SaveData->Database->AddInternationalTeam(definition->GetInternationalEliteTeam(SaveData->Player->Nationality));
            SaveData->Database->AddInternationalTeam(definition->GetInternationalBTeam(SaveData->Player->Nationality));
        }
    }
    OnRoundComplete();
}

// Takes the career one step on from its present status. Set-up and the end of a season run
// straight through to ChooseContract, where the machine waits until AcceptContract changes the
// status.
void Career::OnRoundComplete() {
    CareerProgressData& record = *SaveData;
    switch (record.Status) {
        case Status::Created:
            record.Status = Status::ChooseContract;
            // Calls itself only once, since the ChooseContract case returns at once.
            OnRoundComplete();
            return;
        case Status::ChooseContract: return;
        case Status::AcceptedContract:
            _activeLeague = BuildNewSeason(record.CurrentContract.Country, record.CurrentContract.Tier);
            if (!_activeLeague) {
                // Waiting at SeasonReady would never end: the contract is chosen again.
                Engine::Log::Warning("No season for the contract with " + std::to_string(record.CurrentContract.TeamId) + " in " +
                                   RegionName(record.CurrentContract.Country) + " " + std::to_string(record.CurrentContract.Tier) +
                                   ": choosing a contract again");
                // Held offers are answered without a new search, so they are dropped to make the
                // next choice start afresh.
                record.AvailableOffers.reset();
                record.Status = Status::ChooseContract;
                return;
            }
            record.Status = Status::SeasonReady;
            // Has to follow the line above: a call-up replaces the status and remembers
            // SeasonReady as the one to return to.
            CheckForInternationalCallUp(false);
            return;
        case Status::SeasonReady:
        case Status::SeasonInProgress: {
            RugbyChampionshipBase* const season = _activeLeague.get();
            if (season == nullptr) {
                // A loaded career whose contract names no league any more.
                Engine::Log::Warning("No season to play for the contract with " + std::to_string(record.CurrentContract.TeamId) +
                                   ": choosing a contract again");
                record.AvailableOffers.reset();
                record.Status = Status::ChooseContract;
                return;
            }
            // Read before the round is completed, because the mid-season test compares the rounds
            // on both sides of the step.
            const int32_t lastPlayedRound = season->GetRound();
            season->OnRoundComplete();
            // True for the first round of a season only.
            if (record.Status == Status::SeasonReady) {
                record.Player->Locked = true;
                record.Status = Status::SeasonInProgress;
            }
            // The end is tested first, so that a finished season cannot lead to a mid-season
            // call-up.
            if (season->HasChampionshipEnded()) {
                record.Status = Status::SeasonEnded;
            } else if (IsMidSeason(*season, lastPlayedRound)) {
                CheckForInternationalCallUp(true);
            }
            return;
        }
        case Status::SeasonEnded:
            ++record.SeasonsPlayed;
            // Runs while the contract and the league data still belong to the season just played.
            ProcessEndOfSeason();
            if (record.AvailableOffers) record.AvailableOffers.reset();
            record.Status = Status::ChooseContract;
            OnRoundComplete();
            return;
        case Status::InternationalNotification: record.Status = Status::InternationalReady; return;
        case Status::InternationalReady:
        case Status::InternationalInProgress: {
            RugbyChampionshipBase* const tournament = _activeTournament.get();
            // Without a tournament the status stays as it is.
            if (tournament == nullptr) return;
            tournament->OnRoundComplete();
            if (record.Status == Status::InternationalReady) record.Status = Status::InternationalInProgress;
            if (tournament->HasChampionshipEnded()) {
                record.Status = Status::InternationalEnded;
                if (tournament->DidWin() && record.InternationalData && record.InternationalData->TournamentType == InternationalType::WorldCup) {
                    CompleteAchievement("careerworldcup");
                }
            }
            return;
        }
        // Only the status changes here; the league goes on with its next round in the following
        // step.
        case Status::InternationalEnded: record.Status = record.ResumeState; return;
        case Status::None: return;
    }
}

// Choosing a contract, a call-up notice and the end of a season or tournament are decided by the
// status alone. Only in the five statuses listed is the running championship asked.
bool Career::IsNonMatchStage() const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    if (current == nullptr) return true;
    switch (SaveData->Status) {
        case Status::AcceptedContract:
        case Status::SeasonReady:
        case Status::SeasonInProgress:
        case Status::InternationalReady:
        case Status::InternationalInProgress: return current->IsNonMatchStage();
        default: return true;
    }
}

// The two stages that belong to the career itself are answered first, because a league may still
// be active behind them. Without any championship the answer is Match.
RugbyChampionshipBase::RoundType Career::GetCurrentRoundType() const {
    if (SaveData->Status == Status::ChooseContract) return RoundType::CareerContractOffers;
    if (SaveData->Status == Status::InternationalNotification) return RoundType::CareerInternationalCallup;
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetCurrentRoundType() : RoundType::Match;
}

// True only for the step that crosses the halfway round. With 7 rounds halfway is 3: going from 2
// to 3 counts, and so would 2 to 4, but 3 to 4 does not, so the test cannot succeed twice in a
// season.
bool Career::IsMidSeason(const int32_t numberOfRounds, const int32_t lastPlayedRound, const int32_t roundAfter) {
    const int32_t halfway = numberOfRounds / 2;
    return lastPlayedRound < halfway && roundAfter >= halfway;
}

bool Career::IsMidSeason(const RugbyChampionshipBase& season, const int32_t lastPlayedRound) {
    return IsMidSeason(season.GetNumberOfRounds(), lastPlayedRound, season.GetRound());
}

// Builds the league and sets it up ready for its first match, or returns null when there is none
// for this country and tier.
std::shared_ptr<RugbyChampionshipBase> Career::BuildNewSeason(const Region country, const int32_t tier) {
    Engine::Log::Info("Create new season for: " + RegionName(country) + " " + std::to_string(tier));
    const std::shared_ptr<CareerLeague> season = BuildSeason(country, tier);
    if (!season) return nullptr;
    season->SetGameStateStore(&GameStateStore());
    season->SetDefaults();
    season->SetChampMode(true);
    const ClubContract& contract = SaveData->CurrentContract;
    if (country == contract.Country && tier == contract.Tier) {
        Engine::Log::Info("Set your team Id to:" + std::to_string(contract.TeamId));
        season->SetYourTeamId(contract.TeamId);
        // Shares the league's own data, so ProcessEndOfSeason can read the final table from the
        // record.
        SaveData->CurrentLeagueData = season->SaveData;
    } else {
        Engine::Log::Info("Wait a minute... why is this " + RegionName(country) + " " + std::to_string(tier) + " and not " +
                          RegionName(contract.Country) + " " + std::to_string(contract.Tier) + "?");
        // In a league other than the contracted one, the user has no club.
        season->SetYourTeamId(RugbyBase::TeamList::kNoTeamId);
    }
    season->SetupChampionship();
    season->MatchPrepare();
    return season;
}

// Walks through the leagues in authored order and swaps clubs between each league and the one
// before it. This relies on a league standing directly after the one it promotes into.
void Career::ProcessEndOfSeason() {
    CareerProgressData& record = *SaveData;
    // Country and tier are copied because the loop may rewrite the contract, while the played
    // league must still be recognised by the old values.
    const Region playedCountry = record.CurrentContract.Country;
    const int32_t playedTier = record.CurrentContract.Tier;
    Engine::Log::Info("Ended season in " + RegionName(playedCountry) + " " + std::to_string(playedTier));
    const CareerDefinition* const definition = Definition();
    if (definition == nullptr || !definition->LeagueStructure || !record.Database) return;

    CareerDB::DynamicLeague* previous = nullptr;
    const CareerLeagueDefinition* previousAuthored = nullptr;
    // Final order of the league before, held back until the next league has swapped its clubs with
    // it.
    std::vector<int32_t> previousList;
    for (const CareerLeagueGroup& group : definition->LeagueStructure->Countries) {
        for (const auto& league : group.Leagues) {
            if (!league) continue;
            CareerDB::DynamicLeague* const current = record.Database->FindLeague(league->Country, league->Tier);
            if (current == nullptr) {
                Engine::Log::Warning("No league of the career for " + RegionName(league->Country) + " " + std::to_string(league->Tier));
                continue;
            }
            std::vector<int32_t> finishing;
            // Only the user's league has real results; the others are played through on the spot
            // to get a final order.
            if (league->Country == playedCountry && league->Tier == playedTier && record.CurrentLeagueData) {
                finishing = record.CurrentLeagueData->League.GetFinishingTeams();
            } else {
                auto stage = current->CreateLeagueStage();
                // The number of rounds is read once, at the start, and counted down.
                for (int32_t round = stage.GetNumberOfRounds(); round > 0; --round) stage.OnRoundComplete();
                finishing = stage.GetFinishingTeams();
            }
            if (previous != nullptr) {
                // Fails for the top league of a country, where the league before it belongs to
                // another country.
                if (previous->Matches(league->PromotionLeague)) {
                    const int32_t promoted = league->PromotedClubs;
                    for (int32_t i = 0; i < promoted; ++i) {
                        const auto up = static_cast<std::size_t>(i);
                        // The promoted clubs take the bottom places in order. With 10 clubs above
                        // and 2 promoted, the winner gets index 8 and the second gets 9. The
                        // signed type lets a league that is too small give a negative index, which
                        // is skipped.
                        const int64_t downIndex = static_cast<int64_t>(previousList.size()) - promoted + i;
                        if (up >= finishing.size() || downIndex < 0) continue;
                        const auto down = static_cast<std::size_t>(downIndex);
                        std::swap(finishing[up], previousList[down]);
                        // After the swap this place holds the club that came down, and the place
                        // in the upper list holds the one that went up. If either is the user's
                        // club, the contract follows it.
                        if (finishing[up] == record.CurrentContract.TeamId) {
                            record.CurrentContract.Country = league->Country;
                            record.CurrentContract.Tier = league->Tier;
                            Engine::Log::Info("Relegated to " + RegionName(league->Country) + " " + std::to_string(league->Tier));
                        } else if (previousList[down] == record.CurrentContract.TeamId) {
                            // Set together with the previous league, so it is not null here.
                            record.CurrentContract.Country = previousAuthored->Country;
                            record.CurrentContract.Tier = previousAuthored->Tier;
                            Engine::Log::Info("Promoted to " + RegionName(previousAuthored->Country) + " " + std::to_string(previousAuthored->Tier));
                        }
                    }
                    // The swap follows the promotion link alone. When the relegation link of the
                    // league above does not point back, this is only logged.
                    if (!current->Matches(previousAuthored ? previousAuthored->RelegationLeague : nullptr)) {
                        Engine::Log::Warning("Mismatched promotion league: " + (league->PromotionLeague ? league->PromotionLeague->DisplayName : std::string()));
                    }
                }
                // The league above has now swapped with both of its neighbours, so its list is
                // final and can be written.
                previous->SetNewTeamIds(previousList);
            }
            previous = current;
            previousAuthored = current->OriginalLeague ? current->OriginalLeague.get() : league.get();
            previousList = std::move(finishing);
        }
    }
    // The last league has none after it to write its list, so that is done here.
    if (previous != nullptr) previous->SetNewTeamIds(previousList);
}
