// International call-ups: the test at the halfway round and between seasons, the rating test
// against the national side's incumbent, World Cup years, and the building of the tournament
// on its competition mode.
#include <string>

#include "career/Career.h"
#include "career/CareerServices.h"
#include "engine/Log.h"
#include "modes/LeagueModes.h"
#include "players/PlayerDataExtensions.h"

using Status = Career::CareerStatus;
using InternationalType = CareerInternational::InternationalType;

// Seasons are counted from the first elite call-up, so there is no World Cup before one. With an
// interval of 4, a start year of 2 and a first call-up in season 3, the cup falls in seasons 5, 9
// and 13.
bool Career::IsWorldCupYear(const int32_t interval, const int32_t startYear) const {
    if (interval <= 0 || SaveData->FirstEliteCallUpSeason <= 0) return false;
    const int32_t d = SaveData->SeasonsPlayed - SaveData->FirstEliteCallUpSeason;
    // The first test also keeps negative distances out: with start 2 and interval 4, d = -2 would
    // otherwise leave remainder 0 and count as a cup year.
    return d >= startYear && (d - startYear) % interval == 0;
}

// An id that GetTeamData can't resolve counts as not of the nationality.
bool Career::IsTeamOfNationality(const int32_t teamId, const Region nationality) const {
    const auto team = GetTeamData(teamId);
    return team && RugbyBase::TeamDataExtensions::IsNationality(*team, nationality);
}

// Compares the player with whoever holds the same roster slot in the team, both rated for that
// slot. A null team is never good enough, which is how callers handle a nation without such a
// side.
bool Career::IsPlayerGoodEnoughForTeam(const RugbyBase::TeamData* const team) const {
    if (team == nullptr) return false;
    const RugbyBase::PlayerData& player = SaveData->Player->CustomData;
    const int32_t slot = RugbyBase::PlayerDataExtensions::GetRosterIndex(player.PreferredPosition, player.PreferredSide);
    const float leeway = Definition() ? Definition()->ReplacementLeeway : 0.0f;
    const float rating = RugbyBase::PlayerDataExtensions::RosterIndexRating(player, slot);
    // Nobody in the slot: nobody to beat.
    if (slot < 0 || static_cast<std::size_t>(slot) >= team->Roster.size() || !team->Roster[static_cast<std::size_t>(slot)]) return true;
    const float incumbent = RugbyBase::PlayerDataExtensions::RosterIndexRating(*team->Roster[static_cast<std::size_t>(slot)], slot);
    // The leeway lowers the bar and a tie passes: against an incumbent of 80 with a leeway of 5, a
    // rating of 75 is enough.
    return rating >= incumbent - leeway;
}

// A championship without a list of eligible teams accepts nobody.
bool Career::VerifyTeamEligibility(const RugbyChampionshipData* const champ, const int32_t teamId) {
    return champ != nullptr && champ->EligibleTeams && champ->EligibleTeams->FindTeamById(teamId) != nullptr;
}

// The result is null when there is no definition, no data for the type, or when the created
// championship is not a RugbyChampionshipBase. Callers must test it.
std::shared_ptr<RugbyChampionshipBase> Career::GetTournament(const InternationalType type) const {
    const CareerDefinition* const definition = Definition();
    const RugbyChampionshipData* const data = definition ? definition->GetInternationalTournamentData(type) : nullptr;
    if (data == nullptr) return nullptr;
    return std::dynamic_pointer_cast<RugbyChampionshipBase>(data->CreateChampionship());
}

// Builds the tournament and makes it the record's international one. InternationalTeamId must
// already be set, because both the team choice and the roster change read it. A null return comes
// before the record is touched.
std::shared_ptr<RugbyChampionshipBase> Career::BuildNewTournament(const InternationalType type) {
    Engine::Log::Info("Create new tournament: " + std::string(CareerInternational::TypeName(type)));
    auto tournament = GetTournament(type);
    if (!tournament) return nullptr;
    tournament->SetGameStateStore(&GameStateStore());
    tournament->SetDefaults();
    tournament->SetChampMode(true);
    const int32_t teamId = SaveData->InternationalTeamId;
    Engine::Log::Info("Set your team Id to:" + std::to_string(teamId));
    tournament->SetYourTeamId(teamId);
    if (CareerDB::DynamicTeam* const national = SaveData->Database ? SaveData->Database->GetTeamById(teamId) : nullptr) {
        RugbyBase::PlayerData& player = SaveData->Player->CustomData;
        const int32_t slot = RugbyBase::PlayerDataExtensions::GetRosterIndex(player.PreferredPosition, player.PreferredSide);
        if (slot >= 0 && static_cast<std::size_t>(slot) < national->Players.size()) {
            // The career player takes over the place of whoever held this slot in the career
            // database's national side. Shirt numbers start at 1, so slot 9 wears 10. Without a
            // matching slot, both the side and the shirt number stay as they were.
            national->Players[static_cast<std::size_t>(slot)] = CareerPlayer::kCareerPlayerId;
            player.ShirtNumber = slot + 1;
        }
    } else {
        Engine::Log::Warning("Career: Can't find international team " + std::to_string(teamId));
    }
    SaveData->InternationalData->TournamentType = type;
    AdoptTournament(tournament, false);
    tournament->SetupChampionship();
    tournament->MatchPrepare();
    return tournament;
}

// Tries the elite side first, but only for a player who already has a B team call-up, then falls
// back to the B team. The B series exists only mid-season, so between seasons the elite route is
// the only one. True means that _activeTournament and the new status are in place.
bool Career::CheckForInternationalCallUp(const bool midseason) {
    CareerProgressData& record = *SaveData;
    if (record.SeasonsPlayed < 1) return false;
    const CareerDefinition* const definition = Definition();
    if (definition == nullptr) return false;
    Engine::Log::Info(std::string("Check for international call-up ") + (midseason ? "mid-season" : "between seasons"));
    const Region n = record.Player->Nationality;
    const auto notEligible = [](const int32_t id, const RugbyChampionshipData* champ) {
        Engine::Log::Info("- Team " + std::to_string(id) + " is not eligible for championship " + champ->GetDisplayName() + ", apparently.");
    };
    // The tournament is built before anything changes: without one there is no call-up.
    const auto callUp = [&](const RugbyChampionshipData* champ) {
        auto tournament = BuildNewTournament(definition->GetTournamentType(champ));
        if (!tournament) {
            Engine::Log::Error("- No tournament could be made for " + champ->GetDisplayName() + ": no call-up.");
            return false;
        }
        _activeTournament = std::move(tournament);
        // The current status has to be kept before the next line overwrites it, or the career
        // could not return to where it was interrupted.
        record.ResumeState = record.Status;
        record.Status = Status::InternationalNotification;
        return true;
    };

    if (record.HasPlayedForBTeam) {
        Engine::Log::Info("- Has played for B team.");
        const bool eligible = !definition->IsHomeLeagueRequired(n) || IsTeamOfNationality(record.CurrentContract.TeamId, n);
        if (eligible) {
            Engine::Log::Info("- Is eligible (should always be true, for now).");
            const RugbyChampionshipData* champ = nullptr;
            if (midseason) {
                champ = definition->GetMidSeasonEliteSeries();
            } else if (IsWorldCupYear(definition->InternationalInfo.WorldCupInterval, definition->InternationalInfo.WorldCupStartYear)) {
                Engine::Log::Info("- World cup year.");
                champ = definition->GetWorldCup();
            } else {
                champ = definition->GetOffSeasonEliteChampionship(n);
            }
            if (champ == nullptr) {
                Engine::Log::Info("- No championship found.");
            } else if (const auto elite = definition->GetInternationalEliteTeam(n); IsPlayerGoodEnoughForTeam(elite.get())) {
                Engine::Log::Info("- Good enough for Elite team.");
                // Written ahead of callUp because BuildNewTournament takes the team from the
                // record.
                record.InternationalTeamId = elite ? elite->TeamId : -1;
                if (!VerifyTeamEligibility(champ, record.InternationalTeamId)) {
                    notEligible(record.InternationalTeamId, champ);
                } else {
                    const int32_t firstElite = record.FirstEliteCallUpSeason;
                    // Only the first elite call-up sets the season from which World Cup years are
                    // counted. SeasonsPlayed is at least 1 here, so the stored value can't be
                    // mistaken for the 0 that means none yet.
                    if (record.FirstEliteCallUpSeason == 0) record.FirstEliteCallUpSeason = record.SeasonsPlayed;
                    if (callUp(champ)) {
                        CompleteAchievement("internationala");
                        return true;
                    }
                    // Without a tournament there was no call-up, so the old value returns;
                    // otherwise World Cup years would be counted from a season in which nothing
                    // happened.
                    record.FirstEliteCallUpSeason = firstElite;
                }
            }
        }
    }

    const RugbyChampionshipData* const bChamp = midseason ? definition->GetMidSeasonBSeries() : nullptr;
    if (bChamp == nullptr) {
        Engine::Log::Info("- No championship for B team.");
    } else {
        Engine::Log::Info("Checking B team");
        const auto bTeam = definition->GetInternationalBTeam(n);
        if (IsPlayerGoodEnoughForTeam(bTeam.get())) {
            Engine::Log::Info("- Good enough");
            record.InternationalTeamId = bTeam ? bTeam->TeamId : -1;
            if (!VerifyTeamEligibility(bChamp, record.InternationalTeamId)) {
                notEligible(record.InternationalTeamId, bChamp);
            } else if (callUp(bChamp)) {
                CompleteAchievement("internationalb");
                // Set by the call-up itself, not by a match played. It opens the elite route from
                // the next check on.
                record.HasPlayedForBTeam = true;
                return true;
            }
        }
    }
    Engine::Log::Info("Not called up.");
    return false;
}

// Moves on only from the notification, so a repeated call or one in another status changes
// nothing.
void Career::ConfirmCallUp() {
    if (SaveData->Status == Status::InternationalNotification) SaveData->Status = Status::InternationalReady;
}

// The cast gives null both without an active tournament and for one that is not a MatchSeries, so
// one test covers both cases.
std::shared_ptr<History> Career::GetHistory() const {
    const auto* const series = dynamic_cast<const MatchSeries*>(_activeTournament.get());
    return series ? series->HistoryStats : nullptr;
}
