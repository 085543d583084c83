#pragma once
// TeamBlackboard: the side's active players in five orderings, each by one quantity their own
// blackboards compute once a frame, so side tasks can ask for the n-th nearest player or the
// cheapest interceptor without scanning the side. All orderings ascend (index 0 = smallest).
// Entries are reused; once filled, a resample allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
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

    Player* GetPlayerByBallDistanceOrder(int32_t index) const override { return At(_ballDistance, index); }
    Player* GetPlayerByBallXDistanceOrder(int32_t index) const { return At(_ballXDistance, index); }
    Player* GetPlayerByBallBounceDistanceOrder(int32_t index) const { return At(_ballBounceDistance, index); }
    Player* GetPlayerByPitchProgressOrder(int32_t index) const { return At(_pitchProgress, index); }
    Player* GetPlayerByBallInterceptCostOrder(int32_t index) const { return At(_ballInterceptCost, index); }
    Player* GetPlayerByReverseBallDistanceOrder(int32_t index) const { return Reverse(_ballDistance, index); }
    Player* GetPlayerByReverseBallXDistanceOrder(int32_t index) const { return Reverse(_ballXDistance, index); }
    Player* GetPlayerByReverseBallBounceDistanceOrder(int32_t index) const { return Reverse(_ballBounceDistance, index); }
    Player* GetPlayerByReversePitchProgressOrder(int32_t index) const { return Reverse(_pitchProgress, index); }
    Player* GetPlayerByReverseBallInterceptCostOrder(int32_t index) const { return Reverse(_ballInterceptCost, index); }

    int32_t BallDistancePlayerCount() const override { return Count(_ballDistance); }
    int32_t BallXDistancePlayerCount() const { return Count(_ballXDistance); }
    int32_t BallBounceDistancePlayerCount() const { return Count(_ballBounceDistance); }
    int32_t PitchProgressPlayerCount() const { return Count(_pitchProgress); }
    int32_t BallInterceptCostPlayerCount() const { return Count(_ballInterceptCost); }

private:
    using List = std::vector<BlackboardEntry>;

    // The side's sampled players (those with a blackboard), in the order of its active list.
    struct Sample;
    // slot: the list's bit in _listsHoldingSample. ValueOf: float(const PlayerBlackboard&),
    // a template parameter so that each list's value is read inline.
    template <class ValueOf>
    void ResampleList(List& list, int slot, ValueOf value, const Sample& sample);
    // Resamples a list that holds exactly the sampled players, each at its own order, in place.
    template <class ValueOf>
    static void ResampleInPlace(List& list, const Sample& sample, ValueOf value);
    // Whether sample names the same live players, in the same order, as _sampled.
    bool SampleUnchanged(const Sample& sample) const;
    static int32_t Count(const List& list) { return static_cast<int32_t>(list.size()); }
    // An index outside the list gives none rather than reading past it.
    static Player* At(const List& list, int32_t index);
    static Player* Reverse(const List& list, int32_t index) { return At(list, Count(list) - 1 - index); }

    Engine::Ref<Team> _team;
    List _ballDistance;
    List _ballXDistance;
    List _ballBounceDistance;
    List _pitchProgress;
    List _ballInterceptCost;
    // The last complete sample, and by bit which lists hold just its players, each at its own
    // order: those are sorted again where they stand while the sample stays the same.
    std::vector<Engine::Ref<Player>> _sampled;
    uint8_t _listsHoldingSample = 0;
};

// The side's blackboard when it is one of these.
TeamBlackboard* TeamBlackboardOf(const Team* team);

}  // namespace RugbyBase
