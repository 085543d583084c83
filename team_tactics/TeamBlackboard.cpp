// The side's five player orderings.
#include "team_tactics/TeamBlackboard.h"

#include <cmath>
#include <limits>

#include "engine/Cast.h"
#include "player_ai/PlayerBlackboard.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Stable and allocation-free; the lists hold at most a side's players.
void SortByValue(std::vector<TeamBlackboard::BlackboardEntry>& list) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        TeamBlackboard::BlackboardEntry entry = std::move(list[i]);
        std::size_t j = i;
        for (; j > 0 && entry.Value < list[j - 1].Value; --j) list[j] = std::move(list[j - 1]);
        list[j] = std::move(entry);
    }
}

}  // namespace

TeamBlackboard::TeamBlackboard(Team& team) : _team(&team) {
    const std::size_t capacity = team.ActivePlayerList.size();
    for (List* const list : {&_ballDistance, &_ballXDistance, &_ballBounceDistance, &_pitchProgress, &_ballInterceptCost}) {
        list->reserve(capacity);
    }
    RepopulateLists();
}

Player* TeamBlackboard::At(const List& list, const int32_t index) {
    if (index < 0 || index >= Count(list)) return nullptr;
    return list[static_cast<std::size_t>(index)].Player.Get();
}

void TeamBlackboard::ResampleList(List& list, const ValueOf value) const {
    std::size_t k = 0;
    const Team* const team = _team.Get();
    if (team) {
        for (const Engine::Ref<Player>& player : team->ActivePlayerList) {
            const PlayerBlackboard* const blackboard = BlackboardOf(player.Get());
            if (!blackboard) continue;
            float v = value(*blackboard);
            if (!std::isfinite(v)) v = kInfinity;
            if (k < list.size()) {
                list[k].Player = player;
                list[k].Value = v;
            } else {
                list.push_back({player, v});
            }
            ++k;
        }
    }
    for (std::size_t i = k; i < list.size(); ++i) list[i].Value = kInfinity;
    SortByValue(list);
}

void TeamBlackboard::Resample() {
    ResampleList(_ballDistance, [](const PlayerBlackboard& b) { return b.SquareDistanceToBall(); });
    ResampleList(_ballXDistance, [](const PlayerBlackboard& b) { return std::fabs(b.DeltaToBall().x); });
    ResampleList(_ballBounceDistance, [](const PlayerBlackboard& b) { return b.SquareDistanceToBallBounce(); });
    ResampleList(_pitchProgress, [](const PlayerBlackboard& b) { return -b.TeamRelativeY(); });
    ResampleList(_ballInterceptCost, [](const PlayerBlackboard& b) { return b.EstimatedCostToBallIntercept(); });
}

void TeamBlackboard::RepopulateLists() {
    const Team* const team = _team.Get();
    const std::size_t count = team ? team->ActivePlayerList.size() : 0;
    for (List* const list : {&_ballDistance, &_ballXDistance, &_ballBounceDistance, &_pitchProgress, &_ballInterceptCost}) {
        if (list->size() > count) list->resize(count);
        list->shrink_to_fit();
        list->reserve(count);
    }
    Resample();
}

TeamBlackboard* TeamBlackboardOf(const Team* const team) {
    return team ? Engine::CachedCast<TeamBlackboard>(team->ActiveBlackboard.get()) : nullptr;
}

}  // namespace RugbyBase
