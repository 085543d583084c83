/*
 * Answers the questions of the championship interface for a career by passing them to the season
 * or the tournament. CurrentChampionship picks between the two from the stored status on each
 * call, so a change of status redirects these methods at once, with nothing else to update. While
 * that competition is missing, the methods fall back on the contract in the saved record, on a
 * dummy fixture, or on a neutral value such as null, 0 or false. The record is created in the
 * constructor and used without a null check, so SaveData has to stay set.
 */
#include "career/Career.h"

#include "engine/Log.h"
#include "modes/LeagueModes.h"
#include "modes/WorldCup.h"
#include "saves/SettingsData.h"

using Championship::ChampConstants;

// Without a configuration the record keeps its default database and player, so league lookups have
// no structure to draw on.
Career::Career(std::shared_ptr<const CareerDefinition> configuration) {
    ChampionshipSettings = configuration;
    SaveData = std::make_shared<CareerProgressData>();
    if (configuration) SaveData->Database = std::make_shared<CareerDB::DynamicDatabase>(configuration->LeagueStructure.get());
    if (configuration) {
        // The new player's nationality starts as that of the favourite team in the settings.
        SaveData->Player->Nationality = configuration->GetNationalityForInternationalTeamId(SettingsData::Instance().FavouriteTeamId);
    }
    SaveData->Status = CareerStatus::None;
}

// The status alone decides: with status 8 and no tournament built the result is null, even if a
// season is held. Callers have to handle null.
RugbyChampionshipBase* Career::CurrentChampionship() const {
    return Career::IsInternationalStatus(SaveData->Status) ? _activeTournament.get() : _activeLeague.get();
}

// Resets the contract, the counters and the match options. Status, player, offers and database
// keep their values.
void Career::SetDefaults() {
    SaveData->CurrentContract.TeamId = RugbyBase::TeamList::kNoTeamId;
    SaveData->CurrentContract.Country = Region::NewZealand;
    SaveData->CurrentContract.Tier = 4;
    SaveData->SeasonsPlayed = 0;
    SaveData->FirstEliteCallUpSeason = 0;
    SaveData->HasPlayedForBTeam = false;
    SaveData->MatchSpeed = MatchSpeed::MatchSpeed1;
    SaveData->Difficulty = 0;
}

void Career::MatchPrepare() {
    if (RugbyChampionshipBase* const current = CurrentChampionship()) {
        current->MatchPrepare();
        return;
    }
    // With no competition the user's club stands on both sides, so the fixture GetMyFixture then
    // hands out carries the contract's team id.
    _dummyFixture.SetHomeTeamId(SaveData->CurrentContract.TeamId);
    _dummyFixture.SetAwayTeamId(SaveData->CurrentContract.TeamId);
}

// The dummy fixture is a member of the career, so the pointer is not the caller's to free and ends
// with the career.
Championship::Fixture* Career::GetMyFixture() {
    RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetMyFixture() : &_dummyFixture;
}

Championship::Fixture* Career::GetFixture(const int32_t index) {
    RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetFixture(index) : nullptr;
}

const Championship::LeagueBase* Career::GetLeague(const int32_t group) const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetLeague(group) : nullptr;
}

// The "no team" id is ignored, so an existing club is not wiped. Only the team id changes: the
// contract's country and tier stay.
void Career::SetYourTeamId(const int32_t team) {
    if (team != RugbyBase::TeamList::kNoTeamId) SaveData->CurrentContract.TeamId = team;
}

// With no competition the career counts as one team: index 0 is the contract's club and other
// indices give -1.
int32_t Career::GetTeamId(const int32_t index) const {
    if (const RugbyChampionshipBase* const current = CurrentChampionship()) return current->GetTeamId(index);
    return index == 0 ? SaveData->CurrentContract.TeamId : -1;
}

Championship::ChampionshipTeam* Career::GetChampionshipTeamById(const int32_t teamId) {
    RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetChampionshipTeamById(teamId) : nullptr;
}

int32_t Career::GetNumberOfGroups() const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetNumberOfGroups() : 1;
}

// The single round reported without a competition holds no fixtures: GetNumberOfFixturesForRound
// gives 0 and GetFixture null for it.
int32_t Career::GetNumberOfRounds() const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetNumberOfRounds() : 1;
}

Championship::Fixture* Career::GetFixture(const int32_t round, const int32_t row) {
    RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetFixture(round, row) : nullptr;
}

bool Career::IsKnockoutRound(const int32_t round) const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current != nullptr && current->IsKnockoutRound(round);
}

bool Career::HasRoundBeenPlayed(const int32_t round) const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current != nullptr && current->HasRoundBeenPlayed(round);
}

bool Career::DidWin() const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current != nullptr && current->DidWin();
}

// A partial reset changes nothing. A full one resets both held competitions, not just the current
// one, and leaves the saved record as it is.
void Career::Reset(const bool partial) {
    if (partial) return;
    if (_activeLeague) _activeLeague->Reset(false);
    if (_activeTournament) _activeTournament->Reset(false);
}

int32_t Career::GetNumberOfFixturesForRound(const int32_t round) const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetNumberOfFixturesForRound(round) : 0;
}

int32_t Career::GetRound() const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetRound() : 0;
}

std::string Career::GetLeagueName(const int32_t group) const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetLeagueName(group) : GetDisplayName();
}

RugbyChampionshipBase::StandingsType Career::GetStandingsType() const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetStandingsType() : StandingsType::None;
}

// A club's team as the career has changed it comes first. When the database does not know the id
// or gives no modified team, the base class's lookup answers.
std::shared_ptr<const RugbyBase::TeamData> Career::GetTeamData(const int32_t teamId) const {
    const CareerDefinition* const definition = Definition();
    if (definition != nullptr && definition->EligibleTeams && SaveData->Database) {
        if (const CareerDB::DynamicTeam* const team = SaveData->Database->GetTeamById(teamId)) {
            if (auto modified = team->GetModifiedTeam(*definition->EligibleTeams)) return modified;
        }
    }
    return RugbyChampionshipBase::GetTeamData(teamId);
}

// Null when there are no settings or they are of another type, because the cast checks the actual
// class.
const RugbyChampionshipData* Career::GetCurrentChampionshipDefinition() const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    const Championship::ChampionshipData* const settings = current ? current->GetSettings() : GetSettings();
    return dynamic_cast<const RugbyChampionshipData*>(settings);
}

// Goes by the contract, not by the current competition, so it still gives the club's league during
// a call-up.
const CareerLeagueDefinition* Career::GetCurrentLeagueDefinition() const {
    return GetLeagueDefinition(SaveData->CurrentContract.Country, SaveData->CurrentContract.Tier);
}

// Gives the league as first defined. BuildSeason uses the modified league instead.
const CareerLeagueDefinition* Career::GetLeagueDefinition(const Region region, const int32_t tier) const {
    const CareerDB::DynamicLeague* const league = SaveData->Database ? SaveData->Database->FindLeague(region, tier) : nullptr;
    return league ? league->OriginalLeague.get() : nullptr;
}

int32_t Career::GetHumanTeamId() const {
    const RugbyChampionshipBase* const current = CurrentChampionship();
    return current ? current->GetTeamId(0) : SaveData->CurrentContract.TeamId;
}

// Edits go to a clone, so the saved player stays unchanged until ApplyPlayerChanges. The same
// clone is returned on later calls until it is applied, cancelled or reset here.
std::shared_ptr<CareerPlayer> Career::GetEditPlayer(const bool reset) {
    if (_editablePlayer && !reset) return _editablePlayer;
    _editablePlayer = SaveData->Player->Clone();
    return _editablePlayer;
}

// Dropping the clone afterwards makes the next GetEditPlayer start from the updated player.
void Career::ApplyPlayerChanges() {
    SaveData->Player->ApplyEdits(_editablePlayer.get(), _services);
    _editablePlayer.reset();
}

// Gives null when the league is unknown, which is logged, when it yields no modified definition,
// or when the championship made is not a CareerLeague.
std::shared_ptr<CareerLeague> Career::BuildSeason(const Region country, const int32_t tier) const {
    CareerDB::DynamicLeague* const league = SaveData->Database ? SaveData->Database->FindLeague(country, tier) : nullptr;
    if (league == nullptr) {
        Engine::Log::Error("No league of the career for " + std::to_string(static_cast<int32_t>(country)) + " tier " + std::to_string(tier));
        return nullptr;
    }
    const auto definition = league->GetModifiedLeague();
    if (!definition) return nullptr;
    return std::dynamic_pointer_cast<CareerLeague>(std::shared_ptr<Championship::ChampionshipBase>(definition->CreateChampionship()));
}
