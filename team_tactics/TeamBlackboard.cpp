// The side's five player orderings.
#include "team_tactics/TeamBlackboard.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <typeinfo>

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

// BlackboardOf, the usual kind found in line: the side samples each player's once a frame.
const PlayerBlackboard* SampledBlackboardOf(const Player* const player) {
    const IPlayerBlackboard* const blackboard = player != nullptr ? player->PlayerBlackboard.get() : nullptr;
    if (blackboard != nullptr && typeid(*blackboard) == typeid(PlayerBlackboard)) {
        return static_cast<const PlayerBlackboard*>(blackboard);
    }
    return blackboard != nullptr ? BlackboardOf(player) : nullptr;
}

}  // namespace

TeamBlackboard::TeamBlackboard(Team& team) : _team(&team) {
    const std::size_t capacity = team.ActivePlayerList.size();
    for (List& list : _lists) list.reserve(capacity);
    RepopulateLists();
}

Player* TeamBlackboard::At(const Ordering ordering, const int32_t index) const {
    const List& list = Sorted(ordering);
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].Player.Get();
}

// Only the first `count` entries are ever read, so the arrays are left unset (a frame's cost).
struct TeamBlackboard::Sample {
    Player* players[kMostSampled];
    const PlayerBlackboard* blackboards[kMostSampled];
    std::size_t count = 0;
    bool complete = true;  // false: the side has more than kMostSampled of them
};

TeamBlackboard::Reading TeamBlackboard::ReadingOf(const PlayerBlackboard& b) {
    return {b.DeltaToBall(), b.DeltaToBallBounce(), b.TeamRelativeY(), b.EstimatedCostToBallIntercept()};
}

// The blackboard's own quantities (SquareDistanceToBall and the rest), from its reading.
template <TeamBlackboard::Ordering kOrdering>
float TeamBlackboard::ValueFor(const Reading& r) {
    if constexpr (kOrdering == kBallDistance) return Sampled(r.deltaToBall.SqrMagnitude());
    if constexpr (kOrdering == kBallXDistance) return Sampled(std::fabs(r.deltaToBall.x));
    if constexpr (kOrdering == kBallBounceDistance) return Sampled(r.deltaToBallBounce.SqrMagnitude());
    if constexpr (kOrdering == kPitchProgress) return Sampled(-r.teamRelativeY);
    if constexpr (kOrdering == kBallInterceptCost) return Sampled(r.estimatedCostToBallIntercept);
    return kInfinity;
}

float TeamBlackboard::ValueOf(const Reading& r, const Ordering ordering) {
    switch (ordering) {
        case kBallDistance: return ValueFor<kBallDistance>(r);
        case kBallXDistance: return ValueFor<kBallXDistance>(r);
        case kBallBounceDistance: return ValueFor<kBallBounceDistance>(r);
        case kPitchProgress: return ValueFor<kPitchProgress>(r);
        case kBallInterceptCost: return ValueFor<kBallInterceptCost>(r);
        case kOrderings: break;
    }
    return kInfinity;
}

template <TeamBlackboard::Ordering kOrdering>
void TeamBlackboard::Revalue(List& list) const {
    const Reading* const readings = _readings.data();
    for (BlackboardEntry& entry : list) entry.Value = ValueFor<kOrdering>(readings[static_cast<std::size_t>(entry.Order)]);
}

void TeamBlackboard::SortInPlace(const Ordering ordering) const {
    _listsWaitingForSort = static_cast<uint8_t>(_listsWaitingForSort & ~Bit(ordering));
    List& list = _lists[ordering];
    // One choice of quantity for the whole list, not one per entry.
    switch (ordering) {
        case kBallDistance: Revalue<kBallDistance>(list); break;
        case kBallXDistance: Revalue<kBallXDistance>(list); break;
        case kBallBounceDistance: Revalue<kBallBounceDistance>(list); break;
        case kPitchProgress: Revalue<kPitchProgress>(list); break;
        case kBallInterceptCost: Revalue<kBallInterceptCost>(list); break;
        case kOrderings: break;
    }
    SortByValueThenOrder(list);
}

bool TeamBlackboard::BallXDistanceComesBefore(const std::size_t i, const std::size_t j) const {
    if ((_listsWaitingForSort & Bit(kBallXDistance)) == 0) return i < j;  // sorted where it stands
    // A list waiting for its sort holds the sample, each player at its own order, and the sort
    // orders it by the last resample's values, ties by that order.
    const List& list = _lists[kBallXDistance];
    const int32_t a = list[i].Order;
    const int32_t b = list[j].Order;
    const float valueA = ValueFor<kBallXDistance>(_readings[static_cast<std::size_t>(a)]);
    const float valueB = ValueFor<kBallXDistance>(_readings[static_cast<std::size_t>(b)]);
    return valueA < valueB || (valueA == valueB && a < b);
}

void TeamBlackboard::SortWaitingLists() const {
    for (int i = 0; i < kOrderings; ++i) {
        const auto ordering = static_cast<Ordering>(i);
        if ((_listsWaitingForSort & Bit(ordering)) != 0) SortInPlace(ordering);
    }
}

void TeamBlackboard::Refill(const Ordering ordering, const Sample& sample) {
    List& list = _lists[ordering];
    std::size_t k = 0;
    if (const Team* const team = _team.Get()) {
        for (const Engine::Ref<Player>& player : team->ActivePlayerList) {
            const PlayerBlackboard* const blackboard = BlackboardOf(player.Get());
            if (!blackboard) continue;
            const float v = ValueOf(ReadingOf(*blackboard), ordering);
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
    if (sample.complete && k == sample.count && list.size() == k) _listsHoldingSample |= Bit(ordering);
}

void TeamBlackboard::Resample() {
    Sample sample;
    // Whether the sample names the same live players, in the same order, as _sampled: checked
    // player by player as it is taken.
    bool unchanged = true;
    if (const Team* const team = _team.Get()) {
        const std::size_t lastCount = _sampled.size();
        for (const Engine::Ref<Player>& ref : team->ActivePlayerList) {
            Player* const player = ref.Get();
            const PlayerBlackboard* const blackboard = SampledBlackboardOf(player);
            if (!blackboard) continue;
            if (sample.count == kMostSampled) {
                sample.complete = false;
                break;
            }
            unchanged = unchanged && sample.count < lastCount && _sampled[sample.count].Get() == player;
            sample.players[sample.count] = player;
            sample.blackboards[sample.count++] = blackboard;
        }
    }
    unchanged = unchanged && sample.complete && sample.count == _sampled.size();
    if (!unchanged) {
        // A refill keeps the entries past the new sample where the last sort left them.
        SortWaitingLists();
        _listsHoldingSample = 0;
        _sampled.clear();
        if (sample.complete) _sampled.assign(sample.players, sample.players + sample.count);
    }
    _readings.resize(sample.count);
    for (std::size_t i = 0; i < sample.count; ++i) _readings[i] = ReadingOf(*sample.blackboards[i]);
    for (int i = 0; i < kOrderings; ++i) {
        const auto ordering = static_cast<Ordering>(i);
        if ((_listsHoldingSample & Bit(ordering)) != 0) {
            _listsWaitingForSort |= Bit(ordering);
        } else {
            Refill(ordering, sample);
        }
    }
}

void TeamBlackboard::RepopulateLists() {
    SortWaitingLists();  // the lists are cut to the side's size as they stand sorted
    const Team* const team = _team.Get();
    const std::size_t count = team ? team->ActivePlayerList.size() : 0;
    _listsHoldingSample = 0;
    for (List& list : _lists) {
        if (list.size() > count) list.resize(count);
        list.shrink_to_fit();
        list.reserve(count);
    }
    Resample();
}

TeamBlackboard* TeamBlackboardOf(const Team* const team) {
    return team ? Engine::CachedCast<TeamBlackboard>(team->ActiveBlackboard.get()) : nullptr;
}

}  // namespace RugbyBase
