#pragma once
// Career: the championship of career mode, through which the shell, the hub and the career
// screens see a created player's career. It owns the saved career record; its club league
// season and international tournament are championships of their own whose progress records
// are objects of that record. Most championship operations are answered by the competition
// that is current, with a fixed answer while there is none.
//
// The record is one MS-NRBF stream rooted at Career+CareerProgressData under the definition's
// save name (blob name and item key alike). An unreadable item is kept aside under
// "<name>.unreadable" before a save replaces it; a deleted career (the one-byte marker) reads
// as no career.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "career/CareerDB.h"
#include "career/CareerDefinition.h"
#include "career/CareerInternational.h"
#include "career/CareerLeague.h"
#include "career/CareerPlayer.h"
#include "career/CareerProgression.h"
#include "engine/Routine.h"
#include "league/Fixture.h"
#include "modes/RugbyChampionshipBase.h"
#include "saves/SaveSlot.h"

class CareerServices;
class History;
namespace CareerDB {
class ContractSearch;
}

class Career : public RugbyChampionshipBase {
public:
    using Region = Championship::LeagueConstants::Region;
    using MatchSpeed = Championship::ChampConstants::MatchSpeed;

    enum class CareerStatus : int32_t {
        None = 0,
        Created = 1,
        ChooseContract = 2,
        AcceptedContract = 3,
        SeasonReady = 4,
        SeasonInProgress = 5,
        SeasonEnded = 6,
        InternationalNotification = 7,
        InternationalReady = 8,
        InternationalInProgress = 9,
        InternationalEnded = 10,
    };

    class ClubContract {
    public:
        int32_t TeamId = -1;  // -1 no club; 999 none or random
        Region Country = Region::International;
        int32_t Tier = 0;
        bool operator==(const ClubContract&) const = default;
    };

    class CareerProgressData {
    public:
        CareerStatus Status = CareerStatus::None;
        int32_t Difficulty = 0;
        Championship::ChampConstants::MatchSpeed MatchSpeed = Championship::ChampConstants::MatchSpeed::MatchSpeed1;
        ClubContract CurrentContract;
        int32_t ReplacedPlayerId = -1;
        int32_t InternationalTeamId = 0;
        CareerStatus ResumeState = CareerStatus::None;
        bool HasPlayedForBTeam = false;
        int32_t FirstEliteCallUpSeason = 0;
        int32_t SeasonsPlayed = 0;
        std::shared_ptr<CareerPlayer> Player = std::make_shared<CareerPlayer>();
        std::optional<std::vector<ClubContract>> AvailableOffers;
        std::shared_ptr<CareerLeague::ProgressData> CurrentLeagueData;
        std::shared_ptr<CareerInternational> InternationalData = std::make_shared<CareerInternational>();
        std::shared_ptr<CareerDB::DynamicDatabase> Database = std::make_shared<CareerDB::DynamicDatabase>();
    };

    std::shared_ptr<CareerProgressData> SaveData;

    explicit Career(std::shared_ptr<const CareerDefinition> configuration);

    static bool IsInternationalStatus(CareerStatus status) {
        return static_cast<int32_t>(status) >= static_cast<int32_t>(CareerStatus::InternationalNotification) &&
               static_cast<int32_t>(status) <= static_cast<int32_t>(CareerStatus::InternationalEnded);
    }
    // "ChooseContract", ...; "" outside the enumeration.
    static std::string_view StatusName(CareerStatus status);
    // The season or, during a call-up (status 7 to 10), the tournament; may be none.
    RugbyChampionshipBase* CurrentChampionship() const;
    const CareerDefinition* Definition() const { return dynamic_cast<const CareerDefinition*>(GetSettings()); }

    // [IChampionship]
    void SetDefaults() override;
    void OnRoundComplete() override;
    void MatchPrepare() override;
    void SetupChampionship() override;
    void ForceEnd() override {}
    Championship::Fixture* GetMyFixture() override;
    Championship::Fixture* GetFixture(int32_t index) override;
    const Championship::LeagueBase* GetLeague(int32_t group = 0) const override;
    void SetYourTeamId(int32_t team) override;
    int32_t GetYourTeamId() const override { return GetTeamId(0); }
    int32_t GetNumberOfTeams() const override { return 1; }
    int32_t GetTeamId(int32_t index) const override;
    Championship::ChampionshipTeam* GetChampionshipTeamById(int32_t teamId) override;
    int32_t GetNumberOfGroups() const override;
    int32_t GetNumberOfRounds() const override;
    Championship::Fixture* GetFixture(int32_t round, int32_t row) override;
    bool IsKnockoutRound(int32_t round) const override;
    bool HasRoundBeenPlayed(int32_t round) const override;
    bool HasChampionshipEnded() const override { return false; }
    bool HasChampionshipStarted() const override { return static_cast<int32_t>(SaveData->Status) > static_cast<int32_t>(CareerStatus::Created); }
    bool DidWin() const override;
    void SetChampMode(bool /*IsNewGame*/) override {}
    void Reset(bool partial = false) override;
    int32_t GetNumberOfFixturesForRound(int32_t round) const override;
    int32_t GetChampStage() const override { return 0; }
    int32_t GetRound() const override;
    bool IsNonMatchStage() const override;
    void OnLoaded() override;
    std::string GetLeagueName(int32_t group = 0) const override;
    bool FileExists(FileName filename = std::nullopt) override;
    bool Load(FileName filename = std::nullopt) override;
    bool Save(FileName filename = std::nullopt) override;
    bool Delete(FileName filename = std::nullopt) override;
    RoundType GetCurrentRoundType() const override;
    StandingsType GetStandingsType() const override;
    std::shared_ptr<const RugbyBase::TeamData> GetTeamData(int32_t teamId) const override;
    // The result into the user's fixture, then the career's own hand-back of the match.
    bool OnUserMatchEnded(RugbyBase::Match* match) override;

    // [Plain operations]
    int32_t GetYourClubTeamId() const { return SaveData->CurrentContract.TeamId; }
    const RugbyChampionshipData* GetCurrentChampionshipDefinition() const;
    const CareerLeagueDefinition* GetCurrentLeagueDefinition() const;
    const CareerLeagueDefinition* GetLeagueDefinition(Region region, int32_t tier) const;
    int32_t GetHumanTeamId() const;
    CareerPlayer* GetCareerPlayer() const { return SaveData->Player.get(); }
    std::shared_ptr<CareerPlayer> GetEditPlayer(bool reset);
    void ApplyPlayerChanges();
    void CancelPlayerChanges() { _editablePlayer.reset(); }
    void InitChampionship(int32_t /*Type*/) {}
    void SetChampStage(int32_t /*Stage*/) {}
    void SetSelTeamID(int32_t /*team*/) {}
    void SetSelSpeed(MatchSpeed /*speed*/) {}
    void SetSelYourTeamID(int32_t /*team*/) {}
    void resetPlayerSetupsForChampionship() {}
    int32_t GetSelTeamID() const { return SaveData->CurrentContract.TeamId; }
    int32_t GetSelYourTeamID() const { return SaveData->CurrentContract.TeamId; }
    MatchSpeed GetSelSpeed() const { return SaveData->MatchSpeed; }
    int32_t GetWinner() const { return -1; }
    bool isWinForced() const { return false; }

    // [Match hand-back] After the result is in the user's fixture: the career's result, the
    // "careerwins" board, the appearances and the career player's match points and XP. The
    // player's figures are none when he was not in the side.
    void HandBackMatch(const std::optional<CareerProgression::MatchStatistics>& careerPlayer);
    CareerProgression::FixtureResult ResultOfMyFixture();

    // [Contracts] The held offers; none when there are none.
    std::optional<std::vector<ClubContract>> GetContractOffers() const;
    // The offer plan in one call; the held offers when there are some.
    std::vector<ClubContract> GetContractOffersDirect();
    // The offer plan spread over frames after a one-second wait, replacing any held offers. A
    // run stopped before its end (its screen closed) drops the partial list, so the next
    // screen starts a new run.
    Engine::Routine ContractSearchAsync();
    void AcceptContract(const ClubContract& contract);
    void AcceptContract(int32_t index);

    // [Internationals]
    bool CheckForInternationalCallUp(bool midseason);
    void ConfirmCallUp();
    int32_t GetYourInternationalTeamId() const { return SaveData->InternationalTeamId; }
    // The match series' history while the latest tournament is one; none otherwise.
    std::shared_ptr<History> GetHistory() const;
    bool IsWorldCupYear(int32_t interval, int32_t startYear) const;
    bool IsTeamOfNationality(int32_t teamId, Region nationality) const;
    bool IsPlayerGoodEnoughForTeam(const RugbyBase::TeamData* team) const;
    static bool VerifyTeamEligibility(const RugbyChampionshipData* champ, int32_t teamId);
    std::shared_ptr<RugbyChampionshipBase> GetTournament(CareerInternational::InternationalType type) const;
    std::shared_ptr<RugbyChampionshipBase> BuildNewTournament(CareerInternational::InternationalType type);

    // [Career player]
    bool ShouldShowPlayerDevelopment() const { return SaveData->Player->UnclaimedXP > 0; }
    bool ShouldShowTrainingScreen() const { return SaveData->Player->TrainingPointsSpent.Total() < SaveData->Player->TrainingPointsEarned; }
    void ApplyTeamImprovement();

    // [Seasons]
    std::shared_ptr<RugbyChampionshipBase> BuildNewSeason(Region country, int32_t tier);
    // The halfway round (rounds / 2) is crossed by this step.
    static bool IsMidSeason(const RugbyChampionshipBase& season, int32_t lastPlayedRound);
    static bool IsMidSeason(int32_t numberOfRounds, int32_t lastPlayedRound, int32_t roundAfter);
    void ProcessEndOfSeason();

    // The season built for a league of the database, its progress record a new one (not set up).
    std::shared_ptr<CareerLeague> BuildSeason(Region country, int32_t tier) const;
    const std::shared_ptr<RugbyChampionshipBase>& ActiveLeague() const { return _activeLeague; }
    const std::shared_ptr<RugbyChampionshipBase>& ActiveTournament() const { return _activeTournament; }

    // Makes the international's progress record the tournament's own progress object, first
    // handing it the stored progress when told; false when the tournament is not of the type's
    // mode.
    bool AdoptTournament(const std::shared_ptr<RugbyChampionshipBase>& tournament, bool takeStoredProgress);

    // The stored classes of the career record.
    static const Engine::Serialization::Registry& StoredClasses();

    // What the career reaches outside the competitions (achievements, the wins board, lifetime
    // statistics), handed in by its owner; none: nothing is completed, posted or counted there.
    void SetServices(CareerServices* services) { _services = services; }
    CareerServices* Services() const { return _services; }

protected:
    std::shared_ptr<RugbyChampionshipBase> _activeLeague;
    std::shared_ptr<RugbyChampionshipBase> _activeTournament;
    std::shared_ptr<CareerPlayer> _editablePlayer;
    Championship::Fixture _dummyFixture;

private:
    using Offers = std::vector<ClubContract>;
    // Completes a platform achievement through the services, when there are any.
    void CompleteAchievement(std::string_view name) const;
    CareerServices* _services = nullptr;
    std::optional<std::string> ResolveName(FileName filename) const;
    std::unique_ptr<CareerDB::ContractSearch> MakeContractSearch() const;
    // The offer plan's steps: which offer (0 to 3) of a first contract or a renewal.
    void MakeFirstContractOffer(CareerDB::ContractSearch& search, Offers& offers, int32_t offer);
    void MakeRenewalOffer(CareerDB::ContractSearch& search, Offers& offers, int32_t offer, float minAbility, float maxAbility);
    void FinishOfferRun(CareerDB::ContractSearch& search);
    bool FindOfferForTeamNationality(CareerDB::ContractSearch& search, Offers& offers, Region teamCountry, int32_t tier, int32_t maxRank);
    bool FindOfferForHomeLeagues(CareerDB::ContractSearch& search, Offers& offers, Region teamCountry, int32_t tier, int32_t maxRank);
    bool FindOfferForLeagueSystem(CareerDB::ContractSearch& search, Offers& offers, Region leagueCountry, int32_t tier, int32_t maxRank);
    bool FindOfferForAwayLeagues(CareerDB::ContractSearch& search, Offers& offers, Region teamCountry, Region leagueCountry, int32_t tier,
                                 int32_t maxRank);
    bool FindOfferForTier(CareerDB::ContractSearch& search, Offers& offers, int32_t tier, int32_t maxRank);
    bool FindOfferWithinAbilityRange(CareerDB::ContractSearch& search, Offers& offers, int32_t offerIndex, float minAbility, float maxAbility);
    // The tail every league-filtered pass shares: tier, rank, exclusion, the pick.
    bool FinishPass(CareerDB::ContractSearch& search, Offers& offers, int32_t tier, int32_t maxRank);
    static void AppendPick(const CareerDB::ContractSearch& search, Offers& offers);

    Championship::SaveSlot _slot;
};
