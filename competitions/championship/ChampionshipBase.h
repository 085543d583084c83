#pragma once
// ChampionshipBase: the abstract base of every championship, with the default behaviour of
// the interface. Neither the definition nor the save gate is part of any save.
#include <cstdint>
#include <memory>
#include <string>

#include "championship/ChampionshipData.h"
#include "championship/IChampionship.h"
#include "league/ChampionshipTeam.h"

namespace Championship {

class ChampionshipBase : public IChampionship {
public:
    std::shared_ptr<const ChampionshipData> ChampionshipSettings;
    bool _cloudSave = false;  // saving is allowed once the save has been looked for or loaded

    void SetDefaults() override {}
    void SetPlayNowOpponentTeamId(int32_t /*team*/) override {}
    void OnLoaded() override {}
    // Completes the remaining rounds with a fixed result.
    virtual void ForceEnd() = 0;
    // The squad and line-up of one of this championship's teams; null for any other id.
    virtual ChampionshipTeam* GetChampionshipTeamById(int32_t /*teamId*/) { return nullptr; }
    virtual int32_t GetChampStage() const = 0;

    bool IsKnockoutRound(int32_t /*round*/) const override { return false; }
    bool HasRoundBeenPlayed(int32_t round) const override;
    bool HasChampionshipEnded() const override;
    bool HasChampionshipStarted() const override { return true; }
    int32_t GetFinalPosition() const override;
    // 0 when the championship has ended or has not been set up.
    int32_t GetRound() const override;
    bool IsNonMatchStage() const override { return HasChampionshipEnded(); }
    int32_t GetNumberOfEligibleTeams() const override;
    int32_t GetEligibleTeamId(int32_t index) const override;
    const ChampionshipData* GetSettings() const override { return ChampionshipSettings.get(); }
    std::string GetDisplayName() const override;
    std::string GetLeagueName(int32_t /*group*/ = 0) const override { return GetDisplayName(); }
    std::string GetRoundName(int32_t round) const override;
};

}  // namespace Championship
