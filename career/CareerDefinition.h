#pragma once
// CareerDefinition: the authored asset that defines a career (assets/career/Career.json, read by
// CareerAssets): the save name, every team the career can show or field, the club world's league
// structure and the rules of international call-ups per nation, with the lookups over them.
#include <cstdint>
#include <memory>
#include <vector>

#include "career/CareerInternational.h"
#include "career/CareerLeagueDefinition.h"
#include "league/LeagueConstants.h"
#include "modes/RugbyChampionshipData.h"

class CareerDefinition : public RugbyChampionshipData {
public:
    using Region = Championship::LeagueConstants::Region;
    using InternationalType = CareerInternational::InternationalType;

    struct InternationalLookup {
        InternationalType TournamentType = InternationalType::None;
        std::shared_ptr<const RugbyChampionshipData> TournamentDefinition;
    };

    class InternationalSettings {
    public:
        class NationSettings {
        public:
            Region CountryId = Region::International;
            Region HomeLeagueCountry = Region::International;  // International: the nation itself
            std::shared_ptr<const RugbyBase::TeamData> NationalTeam;
            std::shared_ptr<const RugbyBase::TeamData> NationalBTeam;
            InternationalType OffSeasonTournament = InternationalType::None;
            bool MustPlayInHomeCountry = false;
        };

        InternationalType MidSeasonEliteSeries = InternationalType::None;
        InternationalType MidSeasonBSeries = InternationalType::None;
        InternationalType WorldCup = InternationalType::None;
        int32_t WorldCupInterval = 0;  // 0 or less: never
        int32_t WorldCupStartYear = 0;
        std::vector<std::shared_ptr<const NationSettings>> NationalSettings;

        // First matches in list order; missing entries are skipped; none when nothing matches.
        const NationSettings* GetSettingsForCountry(Region countryId) const;
        const NationSettings* GetSettingsForTeamId(int32_t teamId) const;
    };

    std::shared_ptr<const CareerLeagueStructureData> LeagueStructure;
    float ReplacementLeeway = 0.0f;
    std::vector<InternationalLookup> InternationalTournaments;
    InternationalSettings InternationalInfo;

    // A new career built from this definition.
    std::shared_ptr<Championship::ChampionshipBase> CreateChampionship() const override;

    const RugbyChampionshipData* GetInternationalTournamentData(InternationalType type) const;
    // Identity of the asset; None when no entry holds it.
    InternationalType GetTournamentType(const RugbyChampionshipData* championshipData) const;
    const RugbyChampionshipData* GetMidSeasonEliteSeries() const { return GetInternationalTournamentData(InternationalInfo.MidSeasonEliteSeries); }
    const RugbyChampionshipData* GetMidSeasonBSeries() const { return GetInternationalTournamentData(InternationalInfo.MidSeasonBSeries); }
    const RugbyChampionshipData* GetWorldCup() const { return GetInternationalTournamentData(InternationalInfo.WorldCup); }
    const RugbyChampionshipData* GetOffSeasonEliteChampionship(Region n) const;
    std::shared_ptr<const RugbyBase::TeamData> GetInternationalEliteTeam(Region n) const;
    std::shared_ptr<const RugbyBase::TeamData> GetInternationalBTeam(Region n) const;
    // -1 when there is no team.
    int32_t GetInternationalEliteTeamId(Region n) const;
    int32_t GetInternationalBTeamId(Region n) const;
    // International when no nation has that team.
    Region GetNationalityForInternationalTeamId(int32_t teamId) const;
    Region GetHomeLeagueRegion(Region n) const;
    bool IsHomeLeagueRequired(Region n) const;
};
