/*
 * Answers questions about nations and international tournaments by searching the definition's own
 * lists, and creates the career that runs on it. Nation queries first find the settings by country
 * or team id, then turn a missing entry into a null pointer, -1, false, International or the
 * region that was asked for.
 */
#include "career/CareerDefinition.h"

#include "career/Career.h"

using NationSettings = CareerDefinition::InternationalSettings::NationSettings;

const NationSettings* CareerDefinition::InternationalSettings::GetSettingsForCountry(const Region countryId) const {
    for (const auto& nation : NationalSettings) {
        if (nation && nation->CountryId == countryId) return nation.get();
    }
    return nullptr;
}

const NationSettings* CareerDefinition::InternationalSettings::GetSettingsForTeamId(const int32_t teamId) const {
    for (const auto& nation : NationalSettings) {
        if (!nation) continue;
        // A nation matches through either of its two teams, so the id of a B team leads to the
        // same settings.
        if ((nation->NationalTeam && nation->NationalTeam->TeamId == teamId) || (nation->NationalBTeam && nation->NationalBTeam->TeamId == teamId))
            return nation.get();
    }
    return nullptr;
}

std::shared_ptr<Championship::ChampionshipBase> CareerDefinition::CreateChampionship() const {
    // shared_from_this needs the definition to be owned by a shared_ptr already; on a plain stack
    // object it throws std::bad_weak_ptr.
    return std::make_shared<Career>(std::static_pointer_cast<const CareerDefinition>(shared_from_this()));
}

const RugbyChampionshipData* CareerDefinition::GetInternationalTournamentData(const InternationalType type) const {
    for (const InternationalLookup& lookup : InternationalTournaments) {
        if (lookup.TournamentType == type) return lookup.TournamentDefinition.get();
    }
    return nullptr;
}

CareerDefinition::InternationalType CareerDefinition::GetTournamentType(const RugbyChampionshipData* championshipData) const {
    for (const InternationalLookup& lookup : InternationalTournaments) {
        // The null test keeps a null argument from matching an entry that has no definition; the
        // answer is None instead.
        if (lookup.TournamentDefinition && lookup.TournamentDefinition.get() == championshipData) return lookup.TournamentType;
    }
    return InternationalType::None;
}

const RugbyChampionshipData* CareerDefinition::GetOffSeasonEliteChampionship(const Region n) const {
    const NationSettings* const nation = InternationalInfo.GetSettingsForCountry(n);
    // Two lookups in a row, country to tournament type and then type to data, so null can come
    // from either.
    return nation ? GetInternationalTournamentData(nation->OffSeasonTournament) : nullptr;
}

std::shared_ptr<const RugbyBase::TeamData> CareerDefinition::GetInternationalEliteTeam(const Region n) const {
    const NationSettings* const nation = InternationalInfo.GetSettingsForCountry(n);
    return nation ? nation->NationalTeam : nullptr;
}

std::shared_ptr<const RugbyBase::TeamData> CareerDefinition::GetInternationalBTeam(const Region n) const {
    const NationSettings* const nation = InternationalInfo.GetSettingsForCountry(n);
    return nation ? nation->NationalBTeam : nullptr;
}

int32_t CareerDefinition::GetInternationalEliteTeamId(const Region n) const {
    const auto team = GetInternationalEliteTeam(n);
    return team ? team->TeamId : -1;
}

int32_t CareerDefinition::GetInternationalBTeamId(const Region n) const {
    const auto team = GetInternationalBTeam(n);
    return team ? team->TeamId : -1;
}

CareerDefinition::Region CareerDefinition::GetNationalityForInternationalTeamId(const int32_t teamId) const {
    const NationSettings* const nation = InternationalInfo.GetSettingsForTeamId(teamId);
    return nation ? nation->CountryId : Region::International;
}

CareerDefinition::Region CareerDefinition::GetHomeLeagueRegion(const Region n) const {
    const NationSettings* const nation = InternationalInfo.GetSettingsForCountry(n);
    // A nation without a home league setting, or without settings at all, is its own home region.
    // With France's entry set to England, asking for France gives England; left at International,
    // it gives France.
    return nation && nation->HomeLeagueCountry != Region::International ? nation->HomeLeagueCountry : n;
}

bool CareerDefinition::IsHomeLeagueRequired(const Region n) const {
    const NationSettings* const nation = InternationalInfo.GetSettingsForCountry(n);
    return nation != nullptr && nation->MustPlayInHomeCountry;
}
