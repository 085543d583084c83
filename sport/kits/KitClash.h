#pragma once
// KitClash: chooses the kit each side wears so that the sides are told apart: the
// pair with the highest summed priority whose colour groups do not clash, else the
// first pair of different groups, else the most preferred pair.
#include <array>
#include <cstdint>
#include <span>

#include "kits/KitClashGroup.h"
#include "kits/KitData.h"

namespace RugbyBase {

class KitClash {
public:
    using ColorGroup = KitClashGroup;
    enum class ClashMask : int32_t {
        None = 0,
        White = 1,
        Yellow = 2,
        Pink = 4,
        Red = 8,
        Green = 16,
        Grey = 32,
        LightBlue = 64,
        Blue = 128,
        DarkBlue = 256,
        Black = 512,
        Orange = 1024,
        Purple = 2048,
    };
    // The groups that clash with each group, indexed by group.
    static const std::array<int32_t, kKitClashGroupCount> kConflicts;

    // Over two teams' kit lists (any record with a `Kits` list of KitDataRef).
    template <class TeamRecord>
        requires requires(const TeamRecord& team) { team.Kits; }
    static bool ResolveKits(const TeamRecord& homeTeamData, const TeamRecord& awayTeamData, KitDataRef& homeKit,
                            KitDataRef& awayKit) {
        return ResolveKits(std::span<const KitDataRef>(homeTeamData.Kits),
                           std::span<const KitDataRef>(awayTeamData.Kits), homeKit, awayKit);
    }
    static bool ResolveKits(std::span<const KitDataRef> homeTeamKits, std::span<const KitDataRef> awayTeamKits,
                            KitDataRef& homeKit, KitDataRef& awayKit);

    // Replaces the pair by the next in pair order (decreasing summed priority, then
    // home index, then away index); starts from the first pair when either is none.
    static bool GetNextPair(std::span<const KitDataRef> homeTeamKits, std::span<const KitDataRef> awayTeamKits,
                            KitDataRef& homeKit, KitDataRef& awayKit);

    static bool Clashes(ColorGroup home, ColorGroup away);
};

}  // namespace RugbyBase
