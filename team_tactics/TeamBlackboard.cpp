// The side's five player orderings.
#include "team_tactics/TeamBlackboard.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Cast.h"
#include "player_ai/PlayerBlackboard.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The most players a side samples in place; a larger side takes the plain way.
constexpr std::size_t kMostSampled = 64;

float Sampled(const float value) { return std::isfinite(value) ? value : kInfinity; }

// Stable and allocation-free; the lists hold at most a side's players.
void SortByValue(std::vector<TeamBlackboard::BlackboardEntry>& list) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        TeamBlackboard::BlackboardEntry entry = std::move(list[i]);
        std::size_t j = i;
        for (; j > 0 && entry.Value < list[j - 1].Value; --j) list[j] = std::move(list[j - 1]);
        list[j] = std::move(entry);
    }
}

// By value, ties by sampling order: the order SortByValue gives the list filled in sampling
// order, reached from any starting order (and quickly from last frame's, which is nearly it).
void SortByValueThenOrder(std::vector<TeamBlackboard::BlackboardEntry>& list) {
    const auto before = [](const TeamBlackboard::BlackboardEntry& a, const TeamBlackboard::BlackboardEntry& b) {
        return a.Value < b.Value || (a.Value == b.Value && a.Order < b.Order);
    };
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (!before(list[i], list[i - 1])) continue;
        TeamBlackboard::BlackboardEntry entry = std::move(list[i]);
        std::size_t j = i;
        for (; j > 0 && before(entry, list[j - 1]); --j) list[j] = std::move(list[j - 1]);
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

struct TeamBlackboard::Sample {
    Player* players[kMostSampled] = {};
    const PlayerBlackboard* blackboards[kMostSampled] = {};
    std::size_t count = 0;
    bool complete = true;  // false: the side has more than kMostSampled of them
};

template <class ValueOf>
void TeamBlackboard::ResampleInPlace(List& list, const Sample& sample, const ValueOf value) {
    for (BlackboardEntry& entry : list) {
        entry.Value = Sampled(value(*sample.blackboards[static_cast<std::size_t>(entry.Order)]));
    }
    SortByValueThenOrder(list);
}

bool TeamBlackboard::SampleUnchanged(const Sample& sample) const {
    if (!sample.complete || _sampled.size() != sample.count) return false;
    for (std::size_t i = 0; i < sample.count; ++i) {
        if (_sampled[i].Get() != sample.players[i]) return false;
    }
    return true;
}

template <class ValueOf>
void TeamBlackboard::ResampleList(List& list, const int slot, const ValueOf value, const Sample& sample) {
    // While the list holds just the sampled players it is sorted again where it stands,
    // which moves little from one frame to the next (and ends in the order a refill gives).
    const auto bit = static_cast<uint8_t>(1u << slot);
    if ((_listsHoldingSample & bit) != 0) {
        ResampleInPlace(list, sample, value);
        return;
    }
    std::size_t k = 0;
    if (const Team* const team = _team.Get()) {
        for (const Engine::Ref<Player>& player : team->ActivePlayerList) {
            const PlayerBlackboard* const blackboard = BlackboardOf(player.Get());
            if (!blackboard) continue;
            const float v = Sampled(value(*blackboard));
            const auto order = static_cast<int32_t>(k);
            if (k < list.size()) {
                list[k].Player = player;
                list[k].Value = v;
                list[k].Order = order;
            } else {
                list.push_back({player, v, order});
            }
            ++k;
        }
    }
    for (std::size_t i = k; i < list.size(); ++i) {
        list[i].Value = kInfinity;
        list[i].Order = -1;
    }
    SortByValue(list);
    // Filled from the same players as the sample, in its order.
    if (sample.complete && k == sample.count && list.size() == k) _listsHoldingSample |= bit;
}

void TeamBlackboard::Resample() {
    Sample sample;
    if (const Team* const team = _team.Get()) {
        for (const Engine::Ref<Player>& player : team->ActivePlayerList) {
            const PlayerBlackboard* const blackboard = BlackboardOf(player.Get());
            if (!blackboard) continue;
            if (sample.count == kMostSampled) {
                sample.complete = false;
                break;
            }
            sample.players[sample.count] = player.Get();
            sample.blackboards[sample.count++] = blackboard;
        }
    }
    if (!SampleUnchanged(sample)) {
        _listsHoldingSample = 0;
        _sampled.clear();
        if (sample.complete) _sampled.assign(sample.players, sample.players + sample.count);
    }
    ResampleList(_ballDistance, 0, [](const PlayerBlackboard& b) { return b.SquareDistanceToBall(); }, sample);
    ResampleList(_ballXDistance, 1, [](const PlayerBlackboard& b) { return std::fabs(b.DeltaToBall().x); }, sample);
    ResampleList(_ballBounceDistance, 2, [](const PlayerBlackboard& b) { return b.SquareDistanceToBallBounce(); }, sample);
    ResampleList(_pitchProgress, 3, [](const PlayerBlackboard& b) { return -b.TeamRelativeY(); }, sample);
    ResampleList(_ballInterceptCost, 4, [](const PlayerBlackboard& b) { return b.EstimatedCostToBallIntercept(); }, sample);
}

void TeamBlackboard::RepopulateLists() {
    const Team* const team = _team.Get();
    const std::size_t count = team ? team->ActivePlayerList.size() : 0;
    _listsHoldingSample = 0;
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
