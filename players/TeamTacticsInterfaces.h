#pragma once
// What a side asks of the team tactics above it: the side AI (its reset routine and
// formation rebuilds), the side's sorted player lists and its presence grid. The
// team-tactics library implements them and provides the two factories (see PlayerServices).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace RugbyBase {

class Team;
class Player;
class Pitch;

class ITeamAI {
public:
    virtual ~ITeamAI() = default;
    virtual Engine::Routine DirectorReset() = 0;
    // The formation controller rebuilds its slots with reason ForceRebuild.
    virtual void ForceRebuildFormation() = 0;
    virtual bool UserControlled() const = 0;
};

class ITeamBlackboard {
public:
    virtual ~ITeamBlackboard() = default;
    virtual void Resample() = 0;
    virtual void RepopulateLists() = 0;
    // 0 = nearest to the ball; callers pass indices below BallDistancePlayerCount().
    virtual Player* GetPlayerByBallDistanceOrder(int32_t index) const = 0;
    virtual int32_t BallDistancePlayerCount() const = 0;
};

class ITeamHeatmap {
public:
    virtual ~ITeamHeatmap() = default;
    virtual void Resample() = 0;
};

struct TeamTacticsFactories {
    std::function<std::unique_ptr<ITeamBlackboard>(Team&)> MakeBlackboard;
    // Over the stadium's pitch (none outside a stadium), with a cell size in metres.
    std::function<std::unique_ptr<ITeamHeatmap>(Team&, const Pitch*, float)> MakeHeatmap;
};

}  // namespace RugbyBase
