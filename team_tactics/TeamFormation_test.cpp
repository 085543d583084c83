// Formation lines, zone blending, line types and slot base costs.
#include "team_tactics/TeamFormation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "team_tactics/TeamTacticsTestSupport.h"

namespace RugbyBase {
namespace {

using Testing::ArcLine;
using Testing::UniformZones;
using P = PlayerPosition::Position;
using S = PlayerPosition::Side;
using T = TeamLineType;
// In the cost tests infinity marks a refused slot; as an angle it is the bad input whose blend
// turns into NaN.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The count is length over spacing, 10 / 2.5 = 4, but the slots are then spread end to end with
// three gaps between them. The real gap is therefore 10 / 3 = 3.33, not the 2.5 asked for, and
// slot 1 stands at -5 + 3.33 = -1.67. The back offset of 3 becomes y = -3.
TEST(TeamFrontLine, SpreadsVirtualSlotsOverItsLengthAndCountsThemFromTheSpacing) {
    TeamFrontLine line = Testing::FrontLine(10.0f, 2.5f, 3.0f);
    line.SetQueryNormalisedPosition({0.0f, 0.0f});
    ASSERT_EQ(line.VirtualSlotCount, 4);
    const float expected[] = {-5.0f, -5.0f / 3.0f, 5.0f / 3.0f, 5.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(line.GetVirtualSlotOffset(i).x, expected[i], 1e-5f);
        EXPECT_FLOAT_EQ(line.GetVirtualSlotOffset(i).y, -3.0f);
    }
    // A spacing of zero has to give no slots instead of a division by zero.
    TeamFrontLine none = Testing::FrontLine(10.0f, 0.0f);
    none.SetQueryNormalisedPosition({0.0f, 0.0f});
    EXPECT_EQ(none.VirtualSlotCount, 0);
}

// A single occupant stands in the middle, and two stand at the ends, -5 and 5. No query position
// is set here, so these offsets must come from the length and the number of occupants alone.
TEST(TeamFrontLine, SpacedSlotsSpreadTheOccupantsOverTheFullLength) {
    TeamFrontLine line = Testing::FrontLine(10.0f, 2.5f);
    FormationSlot a, b;
    line.AllocatedSlots = {&a};
    EXPECT_FLOAT_EQ(line.GetSpacedSlotOffset(0).x, 0.0f);
    line.AllocatedSlots = {&a, &b};
    EXPECT_FLOAT_EQ(line.GetSpacedSlotOffset(0).x, -5.0f);
    EXPECT_FLOAT_EQ(line.GetSpacedSlotOffset(1).x, 5.0f);
}

// A line that counts how often it is recomputed.
class CountingLine final : public TeamLine {
public:
    int calculations = 0;
    Engine::Vector2 GetVirtualSlotOffset(int32_t) const override { return {}; }
    Engine::Vector2 GetSpacedSlotOffset(int32_t) const override { return {}; }
    // The running count is returned as the slot count, so VirtualSlotCount also shows whether the
    // base class stored the latest result.
    int32_t CalculateLineProperties(Engine::Vector2) override { return ++calculations; }
    std::string ToString() const override { return "Counting"; }
};

TEST(TeamLine, RecomputesOnlyWhenTheQueryPositionChanges) {
    CountingLine line;
    line.SetQueryNormalisedPosition({0.0f, 0.0f});  // the first assignment always recomputes
    line.SetQueryNormalisedPosition({0.0f, 0.0f});
    EXPECT_EQ(line.calculations, 1);
    // Only y differs from the last query, so a comparison that looked at x alone would miss this
    // change.
    line.SetQueryNormalisedPosition({0.0f, 0.5f});
    EXPECT_EQ(line.calculations, 2);
    EXPECT_EQ(line.VirtualSlotCount, 2);
}

// Angle 0 points along +x and 90 along -y, so positive angles turn clockwise. LineVector is that
// direction scaled by the length: length 4 at angle 0 gives x = 4.
TEST(TeamLineZoneDefinition, LineDirectionTurnsClockwiseWithAngle) {
    const Engine::Vector2 d = TeamLineZoneDefinition::GetLineDirection(90.0f);
    EXPECT_NEAR(d.x, 0.0f, 1e-6f);
    EXPECT_NEAR(d.y, -1.0f, 1e-6f);
    const TeamLineZoneDefinition zone{4.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(zone.LineVector().x, 4.0f);
}

// Zones with value = 10 x row + column, so every blend shows which cells it read.
std::vector<TeamLineZoneDefinition> IndexedZones() {
    std::vector<TeamLineZoneDefinition> zones;
    // Zones lie row by row, three to a row, so the zone at (row, column) has index row * 3 +
    // column. The tests that edit or shorten a grid rely on this order.
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float v = 10.0f * static_cast<float>(row) + static_cast<float>(column);
            // Spacing and back offset are set to a tenth and to the negative of the length, so the
            // test can derive all three blended results from one expected number.
            zones.push_back({v, 0.0f, v / 10.0f, -v});
        }
    }
    return zones;
}

// The column is |x| * 2 and the row is (y + 1) * 2, both fractional. For (0.25, -0.75) both come
// to 0.5, which weighs four zones equally: (0 + 1 + 10 + 11) / 4 = 5.5. In the clamped case the
// row is 4 * 0.9999 = 3.9996 and the column 2 * 0.9999 = 1.9998, so the length is 39.996 + 1.9998,
// about 41.996.
TEST(TeamLineZoneDefinition, BlendsTheGridBilinearlyAtTheNormalisedPosition) {
    struct Case {
        Engine::Vector2 q;
        float length;
    };
    const Case cases[] = {
        {{0.0f, -1.0f}, 0.0f},       // own try line, centre: zone (0, 0)
        {{0.5f, 0.0f}, 21.0f},       // half-way across, half-way along: zone (2, 1)
        {{0.25f, -0.75f}, 5.5f},     // between four zones: mean of 0, 1, 10, 11
        {{-0.25f, -0.75f}, 5.5f},    // mirrored in x
        {{3.0f, 5.0f}, 41.996f},    // clamped to 0.9999: the outermost zone, not beyond
    };
    for (const Case& c : cases) {
        float length = 0, angle = 0, spacing = 0, back = 0;
        TeamLineZoneDefinition::GetBlendedLineDefinition(IndexedZones(), c.q, length, angle, spacing, back);
        EXPECT_NEAR(length, c.length, 1e-2f) << c.q.x << ", " << c.q.y;
        EXPECT_NEAR(spacing, c.length / 10.0f, 1e-3f);
        EXPECT_NEAR(back, -c.length, 1e-2f);
    }
}

// At x = 0.25 the blend lies half-way between an outer angle of 350 and a centre angle of 10, or
// the reverse. The short way gives 0, where a plain average would give 180.
TEST(TeamLineZoneDefinition, BlendsAnglesTheShortWayAndGivesZerosForAShortGrid) {
    std::vector<TeamLineZoneDefinition> zones = UniformZones(10.0f, 350.0f);
    // Index row * 3 + 1 is the middle column, so every row gets the same 20 degree step across the
    // wrap.
    for (int row = 0; row < 5; ++row) zones[static_cast<std::size_t>(row * 3 + 1)].Angle = 10.0f;
    float length = 0, angle = 0;
    TeamLineZoneDefinition::GetBlendedLineDefinition(zones, {0.25f, 0.0f}, length, angle);
    // DeltaAngle compares modulo a full turn, so a blend that comes out as 360 is as good as 0.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(angle, 0.0f), 0.0f, 1e-3f);

    // One zone fewer than the 15 needed. Both outputs still hold the earlier blend, so the zeros
    // below prove that they are overwritten and not just left alone.
    zones.resize(14);
    TeamLineZoneDefinition::GetBlendedLineDefinition(zones, {0.25f, 0.0f}, length, angle);
    EXPECT_EQ(length, 0.0f);
    EXPECT_EQ(angle, 0.0f);
}

// A grid whose zones share one angle blends to what Mathf::LerpAngle gives for it, to the bit:
// a negative zero comes out positive and an infinite angle as no angle at all.
TEST(TeamLineZoneDefinition, BlendsASharedAngleExactlyAsLerpAngleDoes) {
    const float shared[] = {0.0f, -0.0f, 90.0f, -45.0f, 350.0f, 1.0e30f, kInf, -kInf};
    const Engine::Vector2 positions[] = {{0.0f, 0.0f}, {0.3f, -0.6f}, {-0.8f, 0.9f}, {0.9999f, 1.0f}};
    for (const float a : shared) {
        // Two nested LerpAngle calls stand for the two stages of a bilinear blend, first along one
        // axis and then between those results. With equal ends the weight has no influence on a
        // finite angle, so 0.5 serves for all the positions.
        const float near = Engine::Mathf::LerpAngle(a, a, 0.5f);
        const float expected = Engine::Mathf::LerpAngle(near, near, 0.5f);
        for (const Engine::Vector2 q : positions) {
            float length = 0, angle = 0;
            TeamLineZoneDefinition::GetBlendedLineDefinition(UniformZones(10.0f, a), q, length, angle);
            // NaN compares unequal even to itself and can have many bit patterns, so it is tested
            // by kind.
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(angle)) << a;
            } else {
                // The bits are compared because == would accept -0 for +0.
                EXPECT_EQ(std::bit_cast<uint32_t>(angle), std::bit_cast<uint32_t>(expected)) << a << " at " << q.x;
            }
        }
    }
}

// Both lines start as copies with the same settings, so the sign of x is their only difference.
// Slot count, length and the y of the direction must agree, while the x of the direction flips.
TEST(TeamArcLine, MirrorsOnTheLeftHalfAndHasNoSlotsWithoutItsZones) {
    TeamArcLine right = ArcLine(T::BackOpenside, 4, 5.0f, 30.0f);
    TeamArcLine left = right;
    right.SetQueryNormalisedPosition({0.3f, 0.0f});
    left.SetQueryNormalisedPosition({-0.3f, 0.0f});
    EXPECT_EQ(right.VirtualSlotCount, left.VirtualSlotCount);
    EXPECT_FLOAT_EQ(right.BlendedLength(), left.BlendedLength());
    EXPECT_FLOAT_EQ(right.Direction().x, -left.Direction().x);
    EXPECT_FLOAT_EQ(right.Direction().y, left.Direction().y);

    TeamArcLine bare = right;
    bare.LineZones.resize(14);
    // This position differs from the one the copied line was last asked about. Without a change
    // the line would not recompute and would keep the slot count it was copied with.
    bare.SetQueryNormalisedPosition({0.0f, 0.0f});
    EXPECT_EQ(bare.VirtualSlotCount, 0);
}

// The slot count is the length to the power 1 / Power, divided by the spacing.
TEST(TeamArcLine, CountsSlotsFromThePowerRootOfItsLength) {
    TeamArcLine line;
    line.Power = 2.0f;
    line.Spacing = 1.0f;
    line.LineZones = UniformZones(36.0f);
    line.SetQueryNormalisedPosition({0.0f, 0.0f});
    EXPECT_EQ(line.VirtualSlotCount, 6);  // sqrt(36) / 1
    line.Spacing = 0.005f;                // at or below 0.01: no slots
    // Changing Spacing does not trigger a recount by itself, so the query has to move before the
    // new count can be seen.
    line.SetQueryNormalisedPosition({0.1f, 0.0f});
    EXPECT_EQ(line.VirtualSlotCount, 0);
}

// A line of power 1 takes its length as its root without the library's power: that gives the
// same count only while the library's first power of a float is the float itself, bit for bit.
TEST(TeamArcLine, TheLibraryFirstPowerOfAFloatIsTheFloat) {
    // ASSERT_EQ returns from the lambda alone, so the loops below carry on after a failing value.
    // Negative inputs are valid for std::pow here because the exponent, 1 / 1, is a whole number.
    const auto expectFirstPowerIsItself = [](const float x) {
        volatile float in = x;  // through the library, not folded
        const float value = in;
        volatile float power = 1.0f;
        const float root = std::pow(value, 1.0f / power);
        // Comparing bits keeps -0 apart from +0, which a float comparison would treat as equal.
        ASSERT_EQ(std::bit_cast<uint32_t>(root), std::bit_cast<uint32_t>(x)) << x;
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const float x : {0.0f, -0.0f, kInfinity, -kInfinity, std::numeric_limits<float>::denorm_min()}) {
        expectFirstPowerIsItself(x);
    }
    // This walks the bit patterns of the finite non-negative floats, from zero up to just below
    // infinity. The step is odd, so the low mantissa bits vary between samples, and about 520,000
    // values are tried with each sign.
    for (uint32_t u = 0; u < std::bit_cast<uint32_t>(kInfinity); u += 4093) {
        expectFirstPowerIsItself(std::bit_cast<float>(u));
        expectFirstPowerIsItself(-std::bit_cast<float>(u));
    }
}

TEST(TeamArcLine, SpacedSlotsUseTheSpreadTableOfTheOccupantCount) {
    TeamArcLine line;
    line.Power = 2.0f;
    line.StartRadius = 1.0f;
    line.BackOffset = 2.0f;
    line.Spacing = 1.0f;
    line.LineZones = UniformZones(20.0f);  // angle 0: the arc runs along +x
    line.SetQueryNormalisedPosition({0.0f, 0.0f});
    // The slots are created once and the vector is not resized, so the pointers put in
    // AllocatedSlots stay valid.
    std::vector<FormationSlot> slots(5);
    const auto distanceAt = [&line](const int i) { return line.GetSpacedSlotOffset(i).x; };
    const auto expected = [](const float f) { return 1.0f + f * f * 20.0f; };

    line.AllocatedSlots = {&slots[0]};
    EXPECT_FLOAT_EQ(distanceAt(0), expected(0.5f));
    // The back offset moves the slot straight back, independent of f.
    EXPECT_FLOAT_EQ(line.GetSpacedSlotOffset(0).y, -2.0f);
    line.AllocatedSlots = {&slots[0], &slots[1]};
    EXPECT_FLOAT_EQ(distanceAt(0), expected(0.25f));
    EXPECT_FLOAT_EQ(distanceAt(1), expected(0.65f));
    line.AllocatedSlots = {&slots[0], &slots[1], &slots[2]};
    EXPECT_FLOAT_EQ(distanceAt(0), expected(0.0f));
    EXPECT_FLOAT_EQ(distanceAt(2), expected(0.8f));
    line.AllocatedSlots = {&slots[0], &slots[1], &slots[2], &slots[3], &slots[4]};
    EXPECT_FLOAT_EQ(distanceAt(4), expected(1.0f));
}

// The offset has to follow the current Power even though neither the query position nor the
// occupant count has changed. For f = 0.65 the distance goes from 1 + 0.4225 * 20 = 9.45 to 1 +
// 0.65 * 20 = 14.
TEST(TeamArcLine, SpacedSlotsFollowAChangedPowerAndSlotsPastTheCount) {
    TeamArcLine line;
    line.Power = 2.0f;
    line.StartRadius = 1.0f;
    line.Spacing = 1.0f;
    line.LineZones = UniformZones(20.0f);
    line.SetQueryNormalisedPosition({0.0f, 0.0f});
    std::vector<FormationSlot> slots(2);
    line.AllocatedSlots = {&slots[0], &slots[1]};
    EXPECT_FLOAT_EQ(line.GetSpacedSlotOffset(1).x, 1.0f + 0.65f * 0.65f * 20.0f);
    line.Power = 1.0f;  // same count, new power: not the remembered square
    EXPECT_FLOAT_EQ(line.GetSpacedSlotOffset(1).x, 1.0f + 0.65f * 20.0f);
    // An index outside the occupants stands at the nearer end of the spread.
    EXPECT_FLOAT_EQ(line.GetSpacedSlotOffset(2).x, 1.0f + 0.65f * 20.0f);
    // Index -1 falls back to the first entry, f = 0.25, giving 6, the same as index 0.
    EXPECT_FLOAT_EQ(line.GetSpacedSlotOffset(-1).x, 1.0f + 0.25f * 20.0f);
    EXPECT_FLOAT_EQ(line.GetSpacedSlotOffset(0).x, 1.0f + 0.25f * 20.0f);
}

// Order within a pair does not matter, and a paired type is similar to itself. The scrum half line
// belongs to no pair, so it is not similar even to itself.
TEST(TeamLineTypeExtensions, SimilarTypesComeInOpenAndBlindPairs) {
    EXPECT_TRUE(TeamLineTypeExtensions::IsSimilar(T::BackOpenside, T::BackBlindside));
    EXPECT_TRUE(TeamLineTypeExtensions::IsSimilar(T::ForwardSupportBlindside, T::ForwardSupportOpenside));
    EXPECT_TRUE(TeamLineTypeExtensions::IsSimilar(T::ForwardAndBackOpenside, T::ForwardAndBackOpenside));
    EXPECT_FALSE(TeamLineTypeExtensions::IsSimilar(T::BackOpenside, T::ForwardAndBackOpenside));
    EXPECT_FALSE(TeamLineTypeExtensions::IsSimilar(T::ScrumHalf, T::ScrumHalf));
    // Values cast from plain integers must get refusing answers: no similarity, an infinite base
    // cost and no valid player.
    EXPECT_FALSE(TeamLineTypeExtensions::IsSimilar(static_cast<T>(9), static_cast<T>(9)));
    EXPECT_EQ(TeamLineTypeExtensions::GetBaseCost(static_cast<T>(9)), kInf);
    EXPECT_FALSE(TeamLineTypeExtensions::IsPlayerValid(static_cast<T>(-1), P::Centre));
}

// One row of the cost table: which line is built, where its root stands, who asks for which slot,
// and the expected price. An infinite cost means the player may not take the slot.
struct CostCase {
    const char* name;
    T type;
    int slots;        // virtual slots of the line
    // The sign decides which half the line is in, and with it whether a wing is on his own side.
    float rootX;      // normalised root x
    P position;
    S side;
    bool breakdown;
    int slot;
    float cost;       // base cost + half the slot's |x| unless pinned
};

// Finite costs are either pinned to a fixed small value or built from the line's base cost plus
// half the slot's sideways distance. A wing on the wrong side pays four times that sum: left of
// centre the openside lies to the right, so the left wing at slot 1 pays (5 + 0.5 * 3.83) * 4 =
// 27.67.
TEST(TeamLineExtensions, SlotBaseCostsFollowTheLineAndPositionRules) {
    // Arc slots at angle 0 lie at x = 1 + 2.5 * i (start radius 1, Power 1, length 2n + 0.5).
    const auto arcX = [](const int slots, const int i) {
        const float length = 2.0f * static_cast<float>(slots) + 0.5f;
        return 1.0f + length * static_cast<float>(i) / static_cast<float>(slots - 1);
    };
    const CostCase cases[] = {
        {"scrum half pinned to slot 0", T::ScrumHalf, 2, 0.0f, P::ScrumHalf, S::Middle, false, 0, 0.0f},
        {"scrum half refused elsewhere", T::ScrumHalf, 2, 0.0f, P::ScrumHalf, S::Middle, false, 1, kInf},
        {"fly half costs 1 at slot 0", T::ScrumHalf, 2, 0.0f, P::FlyHalf, S::Middle, false, 0, 1.0f},
        {"fly half refused elsewhere", T::ScrumHalf, 2, 0.0f, P::FlyHalf, S::Middle, false, 1, kInf},
        {"left wing on the openside left of centre", T::BackOpenside, 4, -0.2f, P::Wing, S::Left, false, 1,
         (5.0f + 0.5f * arcX(4, 1)) * 4.0f},
        {"left wing on the blindside right of centre", T::BackBlindside, 4, 0.2f, P::Wing, S::Left, false, 0,
         (25.0f + 0.5f * arcX(4, 0)) * 4.0f},
        {"left wing pinned to the blindside's last slot", T::BackBlindside, 4, -0.2f, P::Wing, S::Left, false, 3, 0.0f},
        {"right wing on the openside right of centre", T::BackOpenside, 4, 0.2f, P::Wing, S::Right, false, 2,
         (5.0f + 0.5f * arcX(4, 2)) * 4.0f},
        {"full back near the openside's end", T::BackOpenside, 4, 0.0f, P::FullBack, S::Middle, false, 2, 0.1f},
        {"full back on its own line's last slot", T::FullBack, 3, 0.0f, P::FullBack, S::Middle, false, 2, 0.0f},
        {"full back refused on its line's other slots", T::FullBack, 3, 0.0f, P::FullBack, S::Middle, false, 0, kInf},
        {"centre on the openside", T::BackOpenside, 4, 0.0f, P::Centre, S::Middle, false, 3, 5.0f + 0.5f * arcX(4, 3)},
        {"forward refused on a back line", T::BackOpenside, 4, 0.0f, P::Prop, S::Left, false, 0, kInf},
        {"forward on the front line in a breakdown", T::ForwardFront, 3, 0.0f, P::Lock, S::Left, true, 0, kInf},
        {"forward on a support line in a breakdown", T::ForwardSupportOpenside, 3, 0.0f, P::Lock, S::Left, true, 0,
         5.0f + 0.5f * arcX(3, 0)},
        {"back on a mixed line", T::ForwardAndBackBlindside, 3, 0.0f, P::Centre, S::Middle, false, 0,
         35.0f + 0.5f * arcX(3, 0)},
    };
    for (const CostCase& c : cases) {
        TeamArcLine line = ArcLine(c.type, c.slots);
        // The query has to come before the cost, since it sets the slot count and the blended
        // length that the slot offsets depend on.
        line.SetQueryNormalisedPosition({c.rootX, 0.0f});
        // With another count the slot index would mean a different place on the line, so the test
        // stops here instead of comparing unrelated costs.
        ASSERT_EQ(line.VirtualSlotCount, c.slots) << c.name;
        const float cost = TeamLineExtensions::GetSlotBaseCostForPlayer(line, c.position, c.side, c.breakdown, c.slot);
        // With the slot's offset worked out beforehand, as a rebuild does: the same, bit for bit.
        const float given = TeamLineExtensions::GetSlotBaseCostForPlayer(line, c.position, c.side, c.breakdown, c.slot,
                                                                         line.GetVirtualSlotOffset(c.slot).x);
        EXPECT_EQ(std::bit_cast<uint32_t>(given), std::bit_cast<uint32_t>(cost)) << c.name;
        // Infinity minus infinity is NaN, which no tolerance accepts, so refused slots are
        // compared for equality.
        if (std::isinf(c.cost)) {
            EXPECT_EQ(cost, c.cost) << c.name;
        } else {
            EXPECT_NEAR(cost, c.cost, 1e-4f) << c.name;
        }
    }
}

// The authored file is loaded under the default asset root, before the test switches to its own
// folder. The bad file has one zone too few, and the error must name both the file and the field
// so that an author can find it.
TEST(TeamFormationLoader, ReadsAnAuthoredFormationAndNamesTheFieldOfABadOne) {
    RegisterTeamFormationLoader();
    const Engine::LogCapture quiet;
    const auto formation = Engine::Resources::Load<TeamFormation>("formations/OpenPlayAttack");
    ASSERT_TRUE(formation) << formation.Error();
    EXPECT_TRUE(formation->FrontLine.has_value());
    ASSERT_FALSE(formation->SupportLines.empty());
    // 15 zones are the five rows of three that the blend needs.
    for (const TeamArcLine& line : formation->SupportLines) EXPECT_EQ(line.LineZones.size(), 15u);

    const std::string root = ::testing::TempDir() + "tactics_assets";
    std::filesystem::create_directories(root + "/formations");
    nlohmann::json zones = nlohmann::json::array();
    for (int i = 0; i < 14; ++i) zones.push_back({{"Length", 10}, {"Angle", 0}});
    // In this JSON library a braced list of pairs that start with a string becomes an object. The
    // extra pair of braces around it makes SupportLines an array holding one line.
    const nlohmann::json document = {
        {"SupportLines", {{{"LineType", "BackOpenside"}, {"Spacing", 2}, {"LineZones", zones}}}}};
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(root + "/formations/FourteenZones.json") << document.dump();
    Engine::Resources::SetAssetRoot(root);
    const auto bad = Engine::Resources::Load<TeamFormation>("formations/FourteenZones");
    // The root is restored before the assertions, because a failing ASSERT would leave the test
    // and later tests would look for assets in the temporary folder.
    Engine::Resources::ResetAssetRoot();
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.Error().find("FourteenZones.json"), std::string::npos) << bad.Error();
    EXPECT_NE(bad.Error().find("LineZones"), std::string::npos) << bad.Error();
}

// An array, null, a number and a string are all valid JSON, so parsing alone does not reject them;
// the loader has to check for an object.
TEST(TeamFormationLoader, AFileThatIsNoObjectIsNoFormation) {
    RegisterTeamFormationLoader();
    const Engine::LogCapture quiet;
    const std::string root = ::testing::TempDir() + "tactics_not_objects";
    std::filesystem::create_directories(root + "/formations");
    const char* const texts[] = {"[]", "null", "3", "\"Standard\""};
    for (int i = 0; i < 4; ++i) std::ofstream(root + "/formations/Bad" + std::to_string(i) + ".json") << texts[i];
    Engine::Resources::SetAssetRoot(root);
    for (int i = 0; i < 4; ++i) {
        const auto bad = Engine::Resources::Load<TeamFormation>("formations/Bad" + std::to_string(i));
        ASSERT_FALSE(bad) << texts[i];
        // The index in the file name ties the message to the file just loaded.
        EXPECT_NE(bad.Error().find("Bad" + std::to_string(i) + ".json: the document must be an object"), std::string::npos)
            << bad.Error();
    }
    Engine::Resources::ResetAssetRoot();
}

}  // namespace
}  // namespace RugbyBase
