#pragma once
// ChampionshipData: the authored definition of one championship (one per mode). Definitions
// are shared read-only assets; a championship keeps the one it was made from.
#include <cstdint>
#include <memory>
#include <string>

#include "league/ChampConstants.h"
#include "players/TeamData.h"

namespace Championship {

class ChampionshipBase;

class ChampionshipData : public std::enable_shared_from_this<ChampionshipData> {
public:
    std::string SaveFileName;  // the blob name and the item key of the save
    std::string DisplayName;   // a term

    virtual ~ChampionshipData() = default;
    // A new championship of this definition's kind, bound to it. The definition must be
    // held by a shared pointer.
    virtual std::shared_ptr<ChampionshipBase> CreateChampionship() const = 0;
    virtual int32_t GetNumberOfEligibleTeams() const { return 0; }
    virtual int32_t GetEligibleTeamId(int32_t /*index*/) const { return ChampConstants::kTeamIdRandom; }
    // The translation of DisplayName, or DisplayName itself when it has none.
    virtual std::string GetDisplayName() const;
    // The first eligible team record with that id; definitions without a team list have none.
    virtual std::shared_ptr<const RugbyBase::TeamData> FindEligibleTeam(int32_t /*teamId*/) const { return nullptr; }
};

}  // namespace Championship
