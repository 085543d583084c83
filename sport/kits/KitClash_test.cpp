/*
 * Checks the kit choice at three levels: the conflict masks, the order in which GetNextPair steps
 * through pairs, and the pair ResolveKits settles on. It also checks how KitData is read from
 * JSON. Kits are compared by shared pointer, so an expectation means that very list entry and not
 * merely a kit with equal fields.
 */
#include "kits/KitClash.h"

#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>
#include <vector>

namespace RugbyBase {
namespace {

KitDataRef Kit(const KitClashGroup group, const int32_t priority = 0) {
    auto kit = std::make_shared<KitData>();
    kit->ClashGroup = group;
    kit->Priority = priority;
    return kit;
}

// The smallest record that satisfies the ResolveKits template, which asks only for a Kits member.
struct Teams {
    std::vector<KitDataRef> Kits;
};

TEST(KitClashTest, ResolvesTheWorkedExamples) {
    using G = KitClashGroup;
    struct Case {
        std::vector<KitDataRef> Home, Away;
        size_t HomeIndex, AwayIndex;
        bool Result;
    };
    // In the first case Red/Red has the top sum, 4, but clashes, so Red/Blue with sum 3 wins. In
    // the second, Blue clashes with both away kits, so the second pass takes DarkBlue, whose sum
    // of 2 beats 1. Black/Black has no pair of different groups and returns false.
    const std::vector<Case> cases = {
        {{Kit(G::Red, 2), Kit(G::White, 1)}, {Kit(G::Red, 2), Kit(G::Blue, 1)}, 0, 1, true},
        {{Kit(G::Blue, 1)}, {Kit(G::DarkBlue, 1), Kit(G::LightBlue, 0)}, 0, 0, true},
        {{Kit(G::Black)}, {Kit(G::Black)}, 0, 0, false},
        {{Kit(G::Purple)}, {Kit(G::Black)}, 0, 0, true},
        {{Kit(G::White), Kit(G::Red)}, {Kit(G::Green), Kit(G::Blue)}, 0, 0, true},
    };
    for (const Case& c : cases) {
        const Teams home{c.Home};
        const Teams away{c.Away};
        KitDataRef homeKit;
        KitDataRef awayKit;
        EXPECT_EQ(KitClash::ResolveKits(home, away, homeKit, awayKit), c.Result);
        EXPECT_EQ(homeKit, c.Home[c.HomeIndex]);
        EXPECT_EQ(awayKit, c.Away[c.AwayIndex]);
    }
}

TEST(KitClashTest, PairOrderIsBySumThenHomeThenAwayIndex) {
    using G = KitClashGroup;
    const std::vector<KitDataRef> home = {Kit(G::Red, 2), Kit(G::White, 1)};
    const std::vector<KitDataRef> away = {Kit(G::Red, 2), Kit(G::Blue, 1)};
    // The sums are 4, 3, 3 and 2. The two pairs at 3 are separated by home index, so {0, 1} comes
    // before {1, 0}.
    const std::vector<std::pair<size_t, size_t>> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    KitDataRef h;
    KitDataRef a;
    // h and a carry the position from one step to the next; starting as null, they ask for the
    // first pair.
    for (const auto& [hi, ai] : expected) {
        ASSERT_TRUE(KitClash::GetNextPair(home, away, h, a));
        EXPECT_EQ(h, home[hi]);
        EXPECT_EQ(a, away[ai]);
    }
    EXPECT_FALSE(KitClash::GetNextPair(home, away, h, a));
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(a, nullptr);
}

// With the same kit twice on each side, the pair handed back equals the pair passed in, so
// GetNextPair keeps finding a successor. Only the visit limit in ResolveKits, here 2 * 2 = 4, ends
// each pass.
TEST(KitClashTest, EmptyListsAndRepeatedKitsEndTheWalk) {
    KitDataRef h;
    KitDataRef a;
    EXPECT_FALSE(KitClash::ResolveKits(std::vector<KitDataRef>{}, std::vector<KitDataRef>{Kit(KitClashGroup::Red)},
                                       h, a));
    EXPECT_EQ(h, nullptr);
    const KitDataRef black = Kit(KitClashGroup::Black);
    const std::vector<KitDataRef> twice = {black, black};
    EXPECT_FALSE(KitClash::ResolveKits(twice, twice, h, a));
    EXPECT_EQ(h, black);
}

// Clashes looks up only its first argument's mask, so swapping the sides gives the same answer
// only if the table itself is symmetric.
TEST(KitClashTest, ConflictTableIsSymmetric) {
    for (int32_t i = 0; i < kKitClashGroupCount; ++i) {
        for (int32_t j = 0; j < kKitClashGroupCount; ++j) {
            EXPECT_EQ(KitClash::Clashes(static_cast<KitClashGroup>(i), static_cast<KitClashGroup>(j)),
                      KitClash::Clashes(static_cast<KitClashGroup>(j), static_cast<KitClashGroup>(i)));
        }
    }
    // A kit built without Read must start with the same values that Read gives to absent fields.
    const KitData fresh;
    EXPECT_EQ(fresh.ClashGroup, KitClashGroup::White);
    EXPECT_EQ(fresh.BaseColour, Engine::Color::white);
    EXPECT_EQ(fresh.Priority, 0);
}

TEST(KitClashTest, TheConflictTableHoldsTheAuthoredMasks) {
    const std::array<int32_t, kKitClashGroupCount> expected = {1, 2, 4, 8, 16, 32, 192, 448, 2944, 2816, 1024, 2816};
    for (int32_t i = 0; i < kKitClashGroupCount; ++i) EXPECT_EQ(KitClash::kConflicts[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]) << i;
    // Black and Purple share one mask, so each clashes with the other.
    EXPECT_EQ(KitClash::kConflicts[static_cast<std::size_t>(KitClashGroup::Black)], KitClash::kConflicts[static_cast<std::size_t>(KitClashGroup::Purple)]);
    EXPECT_TRUE(KitClash::Clashes(KitClashGroup::Purple, KitClashGroup::Black));
    // Blue's mask stops at DarkBlue (256) and lacks Black's bit, 512.
    EXPECT_FALSE(KitClash::Clashes(KitClashGroup::Blue, KitClashGroup::Black));
}

TEST(KitDataTest, ReadsAuthoredKitsAndNamesBadFields) {
    const nlohmann::json good = {{"KitTextureName", "Kits/Home"}, {"TextureIsColourised", true},
                                 {"BaseColour", {1.0, 0.0, 0.0}}, {"ClashGroup", "DarkBlue"}, {"Priority", 3}};
    Engine::AssetErrors errors("teams/T.json");
    const KitData kit = KitData::Read(Engine::AssetReader(good, errors));
    ASSERT_TRUE(errors.Ok()) << errors.First();
    EXPECT_EQ(kit.BaseColour, Engine::Color::red);
    // SecondColour is absent from the JSON, so it falls back to white.
    EXPECT_EQ(kit.SecondColour, Engine::Color::white);
    EXPECT_EQ(kit.ClashGroup, KitClashGroup::DarkBlue);
    EXPECT_EQ(kit.Priority, 3);

    // One colour has two components where three or four are required, and one group name is not in
    // the list. Each must record an error that names the asset file.
    for (const nlohmann::json& bad : {nlohmann::json{{"BaseColour", {1.0, 0.0}}},
                                      nlohmann::json{{"ClashGroup", "Turquoise"}}}) {
        Engine::AssetErrors badErrors("teams/T.json");
        KitData::Read(Engine::AssetReader(bad, badErrors));
        EXPECT_FALSE(badErrors.Ok());
        EXPECT_NE(badErrors.First().find("teams/T.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace RugbyBase
