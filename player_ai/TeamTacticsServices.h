#pragma once
// What the player AI asks of the team tactics above it, beyond the side interfaces the
// players library declares. Team tactics implements each beside the interface its object
// already answers (the heat map beside ITeamHeatmap, the side AI beside ITeamAI, its
// breakdown kinds beside Breakdown); the player AI finds them with a cast and treats a
// missing one as "nothing there".
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/World.h"
#include "players/ParticipantTypes.h"

namespace RugbyBase {

class Player;
class PlayerAI;

// A side's presence grid: x = presence at (cx + xOffset - 1, cy + yOffset) minus presence at
// (cx + xOffset + 1, cy + yOffset), y = 0, with (cx, cy) the player's cell, clamped to the grid.
class ITeamHeatmapGradient {
public:
    virtual ~ITeamHeatmapGradient() = default;
    virtual Engine::Vector2 GetHeatmapVector(const Player& player, int32_t xOffset, int32_t yOffset) const = 0;
};

// The side AI's choice of potential chaser (its team-tree variable "PotentialChaser").
class ITeamAIChaser {
public:
    virtual ~ITeamAIChaser() = default;
    virtual PlayerAI* PotentialChaser() const = 0;
    // Counts every change of any side's choice in this world (a new pick, or the choice being
    // bound or given back), so that a test of it can keep its result while the count stands. A
    // side counts its changes in PickChangeCounter().
    static const uint64_t* PickChanges() { return &*pickChanges_; }
    static uint64_t* PickChangeCounter() { return &*pickChanges_; }

private:
    inline static Engine::WorldLocal<uint64_t> pickChanges_;
};

// Whether a breakdown involves a player.
class IBreakdownInvolvement {
public:
    virtual ~IBreakdownInvolvement() = default;
    virtual bool IsPlayerInvolvedInBreakdown(const PlayerRef& player) const = 0;
    // Counts every change of any breakdown's answers in this world (one built, a player taken
    // on, a side emptied or the sides swapped), so that a check of one breakdown and player can
    // keep its answer while the count stands. An implementation counts its changes in
    // ChangeCounter().
    static const uint64_t* Changes() { return &*changes_; }
    static uint64_t* ChangeCounter() { return &*changes_; }

private:
    inline static Engine::WorldLocal<uint64_t> changes_;
};

}  // namespace RugbyBase

namespace RugbyBase {

// Where a side puts its players when the user skips a sequence. The side answers it beside
// its Team component; without it the location tasks record no skip positions.
class ITeamSkipPositions {
public:
    virtual ~ITeamSkipPositions() = default;
    virtual void SetPlayerSkipPosition(const Player& player, Engine::Vector2 position) = 0;
    virtual void UnsetPlayerSkipPosition(const Player& player) = 0;
};

}  // namespace RugbyBase
