#pragma once
// TeamBlackboard: the side's active players in five orderings, each by one quantity their own
// blackboards compute once a frame, so side tasks can ask for the n-th nearest player or the
// cheapest interceptor without scanning the side. All orderings ascend (index 0 = smallest).
// A list is sorted by the values of the latest resample when it is first read after it.
// Entries are reused; once filled, a resample allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "players/TeamTacticsInterfaces.h"

namespace RugbyBase {

class Team;
class Player;
class PlayerBlackboard;

class TeamBlackboard final : public ITeamBlackboard {
public:
    struct BlackboardEntry {
        Engine::Ref<RugbyBase::Player> Player;
        float Value = 0.0f;
        // The player's place among the side's sampled players when last sampled (-1: none).
        int32_t Order = -1;
    };

    explicit TeamBlackboard(Team& team);

    void Resample() override;
    void RepopulateLists() override;

    Player* GetPlayerByBallDistanceOrder(int32_t index) const override { return At(kBallDistance, index); }
    Player* GetPlayerByBallXDistanceOrder(int32_t index) const { return At(kBallXDistance, index); }
    Player* GetPlayerByBallBounceDistanceOrder(int32_t index) const { return At(kBallBounceDistance, index); }
    Player* GetPlayerByPitchProgressOrder(int32_t index) const { return At(kPitchProgress, index); }
    Player* GetPlayerByBallInterceptCostOrder(int32_t index) const { return At(kBallInterceptCost, index); }
    Player* GetPlayerByReverseBallDistanceOrder(int32_t index) const { return Reverse(kBallDistance, index); }
    Player* GetPlayerByReverseBallXDistanceOrder(int32_t index) const { return Reverse(kBallXDistance, index); }
    Player* GetPlayerByReverseBallBounceDistanceOrder(int32_t index) const { return Reverse(kBallBounceDistance, index); }
    Player* GetPlayerByReversePitchProgressOrder(int32_t index) const { return Reverse(kPitchProgress, index); }
    Player* GetPlayerByReverseBallInterceptCostOrder(int32_t index) const { return Reverse(kBallInterceptCost, index); }

    int32_t BallDistancePlayerCount() const override { return Count(kBallDistance); }
    int32_t BallXDistancePlayerCount() const { return Count(kBallXDistance); }
    int32_t BallBounceDistancePlayerCount() const { return Count(kBallBounceDistance); }
    int32_t PitchProgressPlayerCount() const { return Count(kPitchProgress); }
    int32_t BallInterceptCostPlayerCount() const { return Count(kBallInterceptCost); }

    // A whole ordering at once, as the getters above read it entry by entry, for a task that
    // walks it: one sort check for the walk. Valid until the next resample or repopulation.
    const std::vector<BlackboardEntry>& PlayersByBallXDistance() const { return Sorted(kBallXDistance); }
    const std::vector<BlackboardEntry>& PlayersByBallInterceptCost() const { return Sorted(kBallInterceptCost); }
    // The ball-x-distance ordering's entries as they stand, sorted or not, for a walk that picks
    // by a measure of its own and wants the ordering only to settle ties, which then needs no
    // sort: entry i comes before entry j in the sorted ordering exactly when
    // BallXDistanceComesBefore(i, j). Valid until the next resample or repopulation.
    const std::vector<BlackboardEntry>& PlayersByBallXDistanceAsTheyStand() const { return _lists[kBallXDistance]; }
    bool BallXDistanceComesBefore(std::size_t i, std::size_t j) const;

private:
    using List = std::vector<BlackboardEntry>;
    // The five orderings, each a list and its bit in the masks below.
    enum Ordering : int {
        kBallDistance,
        kBallXDistance,
        kBallBounceDistance,
        kPitchProgress,
        kBallInterceptCost,
        kOrderings
    };
    // What a sampled player's blackboard held when sampled: its five values follow from it.
    struct Reading {
        Engine::Vector2 deltaToBall;
        Engine::Vector2 deltaToBallBounce;
        float teamRelativeY = 0.0f;
        float estimatedCostToBallIntercept = 0.0f;
    };

    // The side's sampled players (those with a blackboard), in the order of its active list.
    struct Sample;
    static Reading ReadingOf(const PlayerBlackboard& blackboard);
    static float ValueOf(const Reading& reading, Ordering ordering);
    template <Ordering kOrdering>
    static float ValueFor(const Reading& reading);
    // Sets each entry's value from its reading in the last resample.
    template <Ordering kOrdering>
    void Revalue(List& list) const;
    // Fills the list afresh from the side's active list.
    void Refill(Ordering ordering, const Sample& sample);
    // A list that holds exactly the sampled players, each at its own order, is sorted where it
    // stands by the last resample's values; as the order of the sorted list follows from those
    // values alone, the sort waits until the list is read (most lists are read on few frames).
    void SortInPlace(Ordering ordering) const;
    void SortWaitingLists() const;
    const List& Sorted(const Ordering ordering) const {
        if ((_listsWaitingForSort & Bit(ordering)) != 0) SortInPlace(ordering);
        return _lists[ordering];
    }
    static uint8_t Bit(const Ordering ordering) { return static_cast<uint8_t>(1u << ordering); }
    int32_t Count(const Ordering ordering) const { return static_cast<int32_t>(Sorted(ordering).size()); }
    // An index outside the list gives none rather than reading past it.
    Player* At(Ordering ordering, int32_t index) const;
    Player* Reverse(const Ordering ordering, const int32_t index) const {
        return At(ordering, Count(ordering) - 1 - index);
    }

    Engine::Ref<Team> _team;
    mutable List _lists[kOrderings];
    // The last complete sample, its players' readings by sampling order, by bit which lists
    // hold just its players (each at its own order), and which of those wait for their sort.
    std::vector<Engine::Ref<Player>> _sampled;
    std::vector<Reading> _readings;
    uint8_t _listsHoldingSample = 0;
    mutable uint8_t _listsWaitingForSort = 0;
};

// The side's blackboard when it is one of these.
TeamBlackboard* TeamBlackboardOf(const Team* team);

}  // namespace RugbyBase
