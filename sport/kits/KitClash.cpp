/*
 * Walks the home and away pairs from the highest summed priority down to pick two kits.
 * GetNextPair keeps no state between calls: it rescans both lists to find the successor of the
 * pair it is handed. ResolveKits drives that walk up to twice, testing the masks through Clashes
 * first and bare group inequality second.
 */
#include "kits/KitClash.h"

#include <limits>

namespace RugbyBase {

// Bit n of an entry stands for the group with value n: Blue's 448 is 64 + 128 + 256, so it clashes
// with LightBlue, Blue and DarkBlue. Clashes reads the home group's entry only, so a bit added to
// one row needs its mirror in the other.
const std::array<int32_t, kKitClashGroupCount> KitClash::kConflicts = {
    1, 2, 4, 8, 16, 32, 192, 448, 2944, 2816, 1024, 2816,
};

bool KitClash::Clashes(const ColorGroup home, const ColorGroup away) {
    const auto homeIndex = static_cast<uint32_t>(home);
    const auto awayIndex = static_cast<uint32_t>(away);
    // A group outside the table is treated as clashing with everything.
    if (homeIndex >= kConflicts.size() || awayIndex >= kConflicts.size()) return true;
    return (kConflicts[homeIndex] & (1 << awayIndex)) != 0;
}

bool KitClash::GetNextPair(const std::span<const KitDataRef> homeKits, const std::span<const KitDataRef> awayKits,
                           KitDataRef& homeKit, KitDataRef& awayKit) {
    const bool fromStart = homeKit == nullptr || awayKit == nullptr;
    const int64_t limit = fromStart ? std::numeric_limits<int32_t>::max()
                                    : static_cast<int64_t>(homeKit->Priority) + awayKit->Priority;
    bool passedGiven = false;
    KitDataRef bestHome;
    KitDataRef bestAway;
    int64_t bestSum = 0;
    for (const KitDataRef& home : homeKits) {
        if (!home) continue;
        for (const KitDataRef& away : awayKits) {
            if (!away) continue;
            const int64_t sum = static_cast<int64_t>(home->Priority) + away->Priority;
            if (sum > limit) continue;
            // Among equal sums, the first pair met after the given one is its successor.
            if (sum == limit) {
                if (passedGiven || fromStart) {
                    homeKit = home;
                    awayKit = away;
                    return true;
                }
                passedGiven = home == homeKit && away == awayKit;
                continue;
            }
            // The strict comparison keeps the earliest pair among equal lower sums.
            if (!bestHome || sum > bestSum) {
                bestHome = home;
                bestAway = away;
                bestSum = sum;
            }
        }
    }
    // Past the last pair both become null, which a further call takes as a fresh start.
    homeKit = bestHome;
    awayKit = bestAway;
    return bestHome != nullptr;
}

bool KitClash::ResolveKits(const std::span<const KitDataRef> homeKits, const std::span<const KitDataRef> awayKits,
                           KitDataRef& homeKit, KitDataRef& awayKit) {
    const auto firstPair = [&](KitDataRef& home, KitDataRef& away) {
        home = nullptr;
        away = nullptr;
        return GetNextPair(homeKits, awayKits, home, away);
    };
    // Bounded by the number of pairs, so a kit listed twice cannot make the walk cycle.
    const size_t pairCount = homeKits.size() * awayKits.size();
    KitDataRef home;
    KitDataRef away;
    size_t visited = 0;
    for (bool found = firstPair(home, away); found && visited++ < pairCount;
         found = GetNextPair(homeKits, awayKits, home, away)) {
        if (!Clashes(home->ClashGroup, away->ClashGroup)) {
            homeKit = home;
            awayKit = away;
            return true;
        }
    }
    visited = 0;
    for (bool found = firstPair(home, away); found && visited++ < pairCount;
         found = GetNextPair(homeKits, awayKits, home, away)) {
        // Black against Purple clashes by mask but is accepted here.
        if (home->ClashGroup != away->ClashGroup) {
            homeKit = home;
            awayKit = away;
            return true;
        }
    }
    // The result is false, yet the outputs still hold the first pair, or null when no pair exists.
    firstPair(homeKit, awayKit);
    return false;
}

}  // namespace RugbyBase
