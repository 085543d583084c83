/*
 * Derives the shared answers about progress, placing and texts from the stage, the standings and
 * the definition that a concrete championship supplies. A missing definition or table yields a
 * neutral value instead of a failure.
 */
#include "championship/ChampionshipBase.h"

#include "championship/Terms.h"
#include "engine/Format.h"

namespace Championship {

// Rounds count from 0 but stages from 1: at stage 3 round 2 is next, so rounds 0 and 1 are played.
// A negative stage means all are.
bool ChampionshipBase::HasRoundBeenPlayed(const int32_t round) const {
    const int32_t stage = GetChampStage();
    return stage < 0 || round < stage - 1;
}

bool ChampionshipBase::HasChampionshipEnded() const {
    return GetChampStage() == static_cast<int32_t>(ChampConstants::ChampionshipStatus::Finished);
}

int32_t ChampionshipBase::GetFinalPosition() const {
    if (!HasChampionshipEnded()) return -1;
    // A mode without standings, or a user's team missing from them, has no place to show.
    const LeagueBase* const league = GetLeague(0);
    if (league == nullptr) return -1;
    const LeagueTeam* const row = league->FindTeamById(GetYourTeamId());
    return row != nullptr ? row->Position : -1;
}

// Stages 0 and -1 would give -1 and -2, so both fall back to 0.
int32_t ChampionshipBase::GetRound() const {
    const int32_t round = GetChampStage() - 1;
    return round < 0 || round >= GetNumberOfRounds() ? 0 : round;
}

int32_t ChampionshipBase::GetNumberOfEligibleTeams() const {
    return ChampionshipSettings ? ChampionshipSettings->GetNumberOfEligibleTeams() : 0;
}

// The index is checked here because a definition may index its list directly.
int32_t ChampionshipBase::GetEligibleTeamId(const int32_t index) const {
    if (!ChampionshipSettings || index < 0 || index >= GetNumberOfEligibleTeams()) return ChampConstants::kTeamIdRandom;
    return ChampionshipSettings->GetEligibleTeamId(index);
}

std::string ChampionshipBase::GetDisplayName() const {
    return ChampionshipSettings ? ChampionshipSettings->GetDisplayName() : std::string();
}

std::string ChampionshipBase::GetRoundName(const int32_t round) const {
    return Engine::Format("{0} {1}", Terms::Translate(ChampConstants::kRoundKey), round + 1);
}

}  // namespace Championship
