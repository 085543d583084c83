// Team records, ratings, look-ups, competition line-ups and the authored team list.
#include "players/TeamData.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Vector2.h"
#include "engine/World.h"
#include "kits/KitClash.h"
#include "players/ChampionshipAbilityRanges.h"
#include "players/PlayerAssets.h"
#include "players/PlayerDataExtensions.h"
#include "players/PlayerLimits.h"
#include "players/RosterSlots.h"
#include "players/TeamList.h"

namespace RugbyBase {
namespace {

using Position = PlayerPosition::Position;
using Side = PlayerPosition::Side;
using E = PlayerDataExtensions;

// The expected ratings in the next test are worked out from these six values, so changing one
// means working them out again.
PlayerData RatedPlayer() {
    PlayerData p;
    p.Power = 80;
    p.TackleSkill = 60;
    p.Stamina = 70;
    p.Technique = 50;
    p.Speed = 90;
    p.Kicking = 40;
    return p;
}

TEST(PlayerRatingsTest, PositionRatingsAndSlots) {
    const PlayerData p = RatedPlayer();
    // The forward figure fits the mean of Power, TackleSkill, Stamina and Technique: (80 + 60 + 70
    // + 50) / 4 = 65.
    EXPECT_FLOAT_EQ(E::ForwardRating(p), 65.0f);
    EXPECT_FLOAT_EQ(E::CentreRating(p), 65.0f);
    EXPECT_FLOAT_EQ(E::WingerRating(p), 72.5f);
    EXPECT_FLOAT_EQ(E::KickerRating(p), 62.5f);
    struct Case {
        int32_t Slot;
        float Rating;
    };
    // The slot picks which rating applies: 0 and 7 bound the forwards, 10 and 13 are the wings, 14
    // is the full back, and 19 to 22 are bench places. Indices 23 and -1 have no slot and give 0
    // instead of another slot's figure.
    const Case cases[] = {{0, 65.0f},  {7, 65.0f},  {8, 62.5f},  {10, 72.5f}, {11, 65.0f}, {13, 72.5f},
                          {14, 62.5f}, {19, 65.0f}, {20, 65.0f}, {21, 62.5f}, {22, 62.5f}, {23, 0.0f}, {-1, 0.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(E::RosterIndexRating(p, c.Slot), c.Rating) << c.Slot;
    EXPECT_EQ(E::GetRosterIndex(Position::Hooker, Side::Middle), 1);
    EXPECT_EQ(E::GetRosterIndex(Position::FullBack, Side::Middle), 14);
    EXPECT_EQ(E::GetRosterIndex(Position::Hooker, Side::Left), -1);
    EXPECT_EQ(E::GetRosterIndex(static_cast<Position>(40), Side::Right), -1);
}

// Supplies a range table with a single row, so only slot 0, the left prop, has the range 40..60.
class FixedRanges final : public IChampionshipAbilityRanges {
public:
    MinMaxRangeFloat AbilityRangeByPosition(const int32_t slot) const override {
        const MinMaxRangeFloat table[] = {{40.0f, 60.0f}};
        return AbilityRangeFromTable(table, slot);
    }
};

TEST(PlayerRatingsTest, StarRatingsRoundHalfToEven) {
    PlayerData p;
    p.PreferredPosition = Position::Prop;
    p.PreferredSide = Side::Left;
    struct Case {
        uint8_t Attribute;
        float Stars;
    };
    // 50 -> t 0.5 -> 5.5 -> 6 -> 3 stars; 0 -> 0.5; 100 -> 5; 5 -> 1.45 -> 1 -> 0.5.
    const Case cases[] = {{50, 3.0f}, {0, 0.5f}, {100, 5.0f}, {5, 0.5f}, {25, 1.5f}, {75, 4.0f}};
    for (const Case& c : cases) {
        // These four attributes feed the prop's rating, so one shared value makes the rating equal
        // that value. For 25 the scale gives 1 + 9 x 0.25 = 3.25, rounded to 3 and halved to 1.5
        // stars; 75 gives 7.75, then 8, then 4.
        p.Power = p.TackleSkill = p.Stamina = p.Technique = c.Attribute;
        // Without ranges the rating is measured on 0..100. The cast to int makes a failure print a
        // number, since a uint8_t streams as a character.
        EXPECT_FLOAT_EQ(E::GetStarRating(p, nullptr), c.Stars) << int(c.Attribute);
    }
    const FixedRanges ranges;
    p.Power = p.TackleSkill = p.Stamina = p.Technique = 50;
    EXPECT_FLOAT_EQ(E::GetStarRating(p, &ranges), 3.0f);  // middle of 40..60
    EXPECT_FLOAT_EQ(E::GetNormalizedStarRating(p, &ranges), 0.6f);
    p.PreferredPosition = Position::Hooker;  // hooker on the left: no slot, 0..100
    p.PreferredSide = Side::Left;
    // The missing slot rates 0, not 50, so t is 0 and the scale bottoms out at 1, which halves to
    // 0.5 stars.
    EXPECT_FLOAT_EQ(E::GetStarRating(p, &ranges), 0.5f);
}

TEST(PlayerRatingsTest, ModelPartNames) {
    PlayerData p;
    p.FacialHair = PlayerData::FacialHairType::LongBeard;
    p.HairColour = 3;
    EXPECT_EQ(E::GetHeadModelName(p), "head_09");
    p.FaceType = PlayerData::ModelGroup::BlackOrPacific;
    EXPECT_EQ(E::GetHeadModelName(p), "head_07");
    p.FacialHair = PlayerData::FacialHairType::None;
    EXPECT_EQ(E::GetHeadModelName(p), "head_01");
    EXPECT_EQ(E::GetHairModelName(p), "hair_00");
    p.HairStyle = 2;  // 3 + 1 x 2 + 1
    EXPECT_EQ(E::GetHairModelName(p), "hair_06");
    p.BodyType = PlayerData::PlayerBuild::Forward;
    p.Head = 2;
    EXPECT_EQ(E::GetBaseModelName(p), "p02_fwd_c");
    // Head counts letters from zero, so 2 gave c; 7 has no letter, and the name ends after the
    // underscore.
    p.Head = 7;
    EXPECT_EQ(E::GetBaseModelName(p), "p02_fwd_");
}

TEST(PlayerRatingsTest, KeyAttributesAndClone) {
    EXPECT_TRUE(E::IsKickingKey(Position::FullBack));
    EXPECT_FALSE(E::IsKickingKey(Position::StandOff));
    EXPECT_TRUE(E::IsTackleSkillKey(Position::Centre));
    EXPECT_FALSE(E::IsPowerKey(Position::ScrumHalf));
    EXPECT_TRUE(E::IsSpeedKey(Position::Wing));
    EXPECT_FALSE(E::IsMentalKey(Position::Lock));
    PlayerData p = RatedPlayer();
    p.LastName = "Copy";
    const auto copy = E::Clone(p);
    EXPECT_NE(copy.get(), &p);
    EXPECT_EQ(copy->LastName, "Copy");
    EXPECT_EQ(copy->Kicking, 40);
}

// Builds a team of `count` players who differ only in weight: 100, 101, 102 and so on. A pack
// total therefore shows which entries were counted, while the untouched attributes leave the
// ratings at 100.
std::shared_ptr<TeamData> SquadOf(const int count) {
    auto team = std::make_shared<TeamData>();
    for (int i = 0; i < count; ++i) {
        auto p = std::make_shared<PlayerData>();
        p->Weight = 100.0f + static_cast<float>(i);
        team->Roster.push_back(p);
    }
    return team;
}

TEST(TeamDataTest, KitsAndColours) {
    TeamData team;
    EXPECT_EQ(team.HomeKit(), nullptr);  // two empty entries
    team.Kits.clear();
    EXPECT_EQ(team.HomeKit(), nullptr);
    EXPECT_EQ(team.AwayKit(), nullptr);
    EXPECT_EQ(team.HomeColour(), Engine::Color::white);
    auto red = std::make_shared<KitData>();
    red->BaseColour = Engine::Color::red;
    team.Kits = {red};
    EXPECT_EQ(team.AwayKit(), red);
    EXPECT_EQ(team.AwayColour(), Engine::Color::red);
    team.BadgesExtra = {"a", "b"};
    EXPECT_FALSE(team.GetBadgeExtra(-1).has_value());
    EXPECT_FALSE(team.GetBadgeExtra(2).has_value());
    EXPECT_EQ(*team.GetBadgeExtra(1), "b");
    team.TeamId = 9;
    EXPECT_TRUE(team.PerformsHaka());
}

TEST(TeamDataTest, RatingsAndPackWeightSkipEmptyEntries) {
    const auto team = SquadOf(15);
    EXPECT_FLOAT_EQ(TeamDataExtensions::GetForwardsRating(*team), 100.0f);
    EXPECT_FLOAT_EQ(TeamDataExtensions::GetOverallRating(*team), 100.0f);
    EXPECT_FLOAT_EQ(TeamDataExtensions::GetPackWeight(*team), 828.0f);  // 100 + ... + 107
    team->Roster[3] = nullptr;
    // An empty entry adds nothing, but the divisor stays 8: 7 x 100 / 8 = 87.5. The weight loses
    // the 103 of entry 3: 828 - 103 = 725.
    EXPECT_FLOAT_EQ(TeamDataExtensions::GetForwardsRating(*team), 87.5f);
    EXPECT_FLOAT_EQ(TeamDataExtensions::GetPackWeight(*team), 725.0f);
    team->Roster.resize(9);
    // Nine entries leave a single back, at index 8, still divided by the seven back places: 100 /
    // 7, about 14.3.
    EXPECT_FLOAT_EQ(TeamDataExtensions::GetBacksRating(*team), 100.0f / 7.0f);
    // Numbering is roster index plus one and has to step over the empty entry 3, so index 8 still
    // gets shirt 9.
    TeamDataExtensions::ResetShirtNumbers(*team);
    EXPECT_EQ(team->Roster[8]->ShirtNumber, 9);
}

TEST(TeamDataTest, NationalityAndNames) {
    TeamData team;
    team.CountryCode = "SA";
    team.NameKey = "Teams/SouthAfrica";
    team.ShortTeamName = "RSA";
    EXPECT_TRUE(TeamDataExtensions::IsNationality(team, Championship::LeagueConstants::Region::SouthAfrica));
    EXPECT_FALSE(TeamDataExtensions::IsNationality(team, Championship::LeagueConstants::Region::Samoa));
    EXPECT_EQ(TeamDataExtensions::GetFullTeamName(team), "Teams/SouthAfrica");
    // This translator knows one term and answers an empty string for the rest. An empty answer
    // counts as no translation, so the full name below stays the term itself.
    TeamDataExtensions::SetWorldTranslator([](std::string_view term) -> std::string {
        return term == "RSA" ? "South Africa" : "";
    });
    EXPECT_EQ(TeamDataExtensions::GetShortTeamName(team), "South Africa");
    EXPECT_EQ(TeamDataExtensions::GetFullTeamName(team), "Teams/SouthAfrica");
    // The translator lives outside `team`, so it is removed by hand; otherwise it would stay
    // installed in the current world after this test.
    TeamDataExtensions::SetWorldTranslator(nullptr);
    // A club with no name term goes by its own name.
    team.NameKey.clear();
    team.FullTeamName = "Mavro Kestrels";
    EXPECT_EQ(TeamDataExtensions::GetFullTeamName(team), "Mavro Kestrels");
}

// The program that owns the localisation installs the lookup in its own world: a match world
// beside it (a headless one on another thread) goes by the terms themselves.
TEST(TeamDataTest, TheTranslatorIsTheWorldsOwn) {
    TeamData team;
    team.ShortTeamName = "RSA";
    const auto english = [](std::string_view term) -> std::string { return term == "RSA" ? "South Africa" : ""; };
    Engine::World windowed;
    Engine::World headless;
    {
        const Engine::WorldScope current(windowed);
        TeamDataExtensions::SetWorldTranslator(english);
        EXPECT_EQ(TeamDataExtensions::GetShortTeamName(team), "South Africa");
    }
    {
        const Engine::WorldScope current(headless);
        EXPECT_EQ(TeamDataExtensions::GetShortTeamName(team), "RSA");
    }
    // Entering the first world again finds its translator still installed: leaving a scope changes
    // which world is current, not what a world holds.
    const Engine::WorldScope current(windowed);
    EXPECT_EQ(TeamDataExtensions::GetShortTeamName(team), "South Africa");
}

TEST(TeamDataTest, ChampionshipLineupSkipsEntriesOutsideTheRoster) {
    const auto team = SquadOf(30);
    team->Roster[4] = nullptr;
    Championship::ChampionshipTeam squad;
    squad.SetTeamID(1);
    // A fresh squad names roster entry i in slot i, so the swap puts entry 29 in the left prop's
    // slot and entry 0 in the last one.
    std::swap(squad.Lineup[0], squad.Lineup[29]);
    squad.Lineup[1] = 30;  // beyond the roster
    squad.Lineup[2] = -2;  // negative
    squad.Lineup[3] = 4;   // an empty roster entry (slot 4 names it too)
    Engine::LogCapture log;
    TeamDataExtensions::ApplyChampionshipLineup(*team, &squad);
    ASSERT_TRUE(team->InitialLineup.has_value());
    // Of the fifteen starting slots, 1 to 4 are dropped, which leaves 11 and accounts for the four
    // warnings.
    EXPECT_EQ(team->InitialLineup->Size(), 11u);
    EXPECT_EQ(*team->InitialLineup->Find({Position::Prop, Side::Left}), 29);
    EXPECT_EQ(team->InitialLineup->Find({Position::Hooker, Side::Middle}), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 4u);
    // Shirts follow the line-up slot, not the roster index: entry 29 in slot 0 wears 1, and entry
    // 0 in slot 29 wears 30.
    EXPECT_EQ(team->Roster[29]->ShirtNumber, 1);
    EXPECT_EQ(team->Roster[0]->ShirtNumber, 30);
    EXPECT_EQ(team->Roster[14]->ShirtNumber, 15);
    TeamDataExtensions::ApplyChampionshipLineup(*team, nullptr);  // absent: nothing
    EXPECT_EQ(team->InitialLineup->Size(), 11u);
}

TEST(TeamListTest, FindAndClean) {
    TeamList list;
    auto a = std::make_shared<TeamData>();
    a->TeamId = 4;
    auto b = std::make_shared<TeamData>();
    b->TeamId = 4;
    // Two records share id 4, and an empty entry sits before each. The search must step over the
    // null and return the first match; Clean removes only the nulls, so the duplicate id survives.
    list.Teams = {nullptr, a, nullptr, b};
    EXPECT_EQ(list.FindTeamById(4), a);
    EXPECT_EQ(list.FindTeamById(5), nullptr);
    list.Clean();
    EXPECT_EQ(list.Teams.size(), 2u);
}

TEST(TeamListTest, AuthoredTeamsAreCompleteAndStrongerNationsRateHigher) {
    const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
    ASSERT_TRUE(list) << list.Error();
    EXPECT_EQ(list->Teams.size(), 20u);
    std::set<int32_t> ids;
    // Last names are collected across all the teams, not per team, so a repeat between two sides
    // fails as well.
    std::set<std::string> names;
    for (const auto& team : list->Teams) {
        ids.insert(team->TeamId);
        EXPECT_EQ(team->Roster.size(), 30u) << team->FullTeamName;
        EXPECT_EQ(team->Kits.size(), 2u);
        EXPECT_FALSE(team->StadiumSceneName.empty());
        for (size_t slot = 0; slot < 15; ++slot) {
            // The first fifteen entries must sit in slot order, each preferring the slot he
            // occupies, and his build must agree with whether that position is a forward's.
            const PlayerData& p = *team->Roster[slot];
            EXPECT_EQ(E::GetRosterIndex(p.PreferredPosition, p.PreferredSide), static_cast<int32_t>(slot));
            EXPECT_EQ(p.BodyType == PlayerData::PlayerBuild::Forward,
                      PlayerPositionExtensions::IsForwardPosition(p.PreferredPosition));
        }
        for (const auto& p : team->Roster) EXPECT_TRUE(names.insert(p->LastName).second) << p->LastName;
        KitDataRef home;
        KitDataRef away;
        EXPECT_TRUE(KitClash::ResolveKits(*team, *list->Teams.front(), home, away));
    }
    EXPECT_EQ(ids.size(), 20u);
    const auto haka = list->FindTeamById(9);
    ASSERT_NE(haka, nullptr);
    EXPECT_TRUE(haka->PerformsHaka());
    EXPECT_EQ(haka->CountryCode, "NZ");
    const auto weakest = list->FindTeamById(20);
    EXPECT_GT(TeamDataExtensions::GetOverallRating(*haka), TeamDataExtensions::GetOverallRating(*weakest) + 10.0f);
}

TEST(TeamListTest, BadTeamDataNamesTheFileAndField) {
    Engine::LogCapture log;
    const auto limits = PlayerAssets::LoadLimits("limits/NoSuchLimits");
    EXPECT_FALSE(limits);
    EXPECT_NE(limits.Error().find("NoSuchLimits"), std::string::npos);
    // The nested braces matter: nlohmann reads a list of string-led pairs as an object, so the
    // innermost braces make the Speed pair, the next the player object and the outer ones the
    // roster array.
    nlohmann::json bad = {{"TeamId", 1}, {"FullTeamName", "X"}, {"ShortTeamName", "X"},
                          {"Roster", {{{"Speed", 300}}}}};
    Engine::AssetErrors errors("teams/Bad.json");
    const Engine::AssetReader reader(bad, errors);
    PlayerAssets::ReadTeam(reader);
    EXPECT_FALSE(errors.Ok());
    EXPECT_NE(errors.First().find("Speed"), std::string::npos) << errors.First();
}

TEST(TeamListTest, EmptyRosterEntriesAndUnknownBuildsLeaveNoHole) {
    nlohmann::json json = {{"TeamId", 3}, {"FullTeamName", "X"}, {"ShortTeamName", "X"},
                           {"Roster", {{{"BodyType", "Giant"}, {"Power", 40}}, nullptr, {{"BodyType", "Forward"}}}}};
    Engine::AssetErrors errors("teams/X.json");
    const TeamData team = PlayerAssets::ReadTeam(Engine::AssetReader(json, errors));
    ASSERT_TRUE(errors.Ok()) << errors.First();
    ASSERT_EQ(team.Roster.size(), 3u);
    // An unknown build falls back to Back without recording an error, and the null entry keeps its
    // place so that later roster indices do not shift.
    EXPECT_EQ(team.Roster[0]->BodyType, PlayerData::PlayerBuild::Back);
    EXPECT_EQ(team.Roster[1], nullptr);
    EXPECT_EQ(team.Roster[2]->BodyType, PlayerData::PlayerBuild::Forward);
    EXPECT_FLOAT_EQ(TeamDataExtensions::GetPackWeight(team), 200.0f);
    // Unset attributes default to 100, so the first player rates (40 + 3 x 100) / 4 = 85. With 100
    // for the other and eight places to divide by, the result is 23.125.
    EXPECT_FLOAT_EQ(TeamDataExtensions::GetForwardsRating(team), (85.0f + 100.0f) * 0.125f);
}

TEST(PlayerLimitsAssetTest, AuthoredConditionFallsOverAMatch) {
    const auto limits = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(true, PlayerAssets::Difficulty::Pro));
    ASSERT_TRUE(limits) << limits.Error();
    PlayerData fit;
    fit.Stamina = 90;
    PlayerData tired = fit;
    tired.Stamina = 40;
    const GeneralLimits& general = limits->Other;
    const uint8_t fitCondition = general.GetCondition(fit, 4000.0f);
    const uint8_t tiredCondition = general.GetCondition(tired, 4000.0f);
    EXPECT_LT(fitCondition, 100);
    EXPECT_LT(tiredCondition, fitCondition);
    // The authored minimum is the floor for a tired player's condition; a condition below 100 then
    // scales a stat of 80 down.
    EXPECT_GE(tiredCondition, general.MinimumCondition);
    EXPECT_LT(general.GetScaledStat(tiredCondition, 80), 80);
    // Every difficulty of both sides loads.
    for (const bool user : {true, false}) {
        for (const auto d : {PlayerAssets::Difficulty::Amateur, PlayerAssets::Difficulty::SemiPro,
                             PlayerAssets::Difficulty::Pro}) {
            EXPECT_TRUE(PlayerAssets::LoadLimits(PlayerAssets::LimitsName(user, d)));
        }
    }
}

// The attribute readings the mappings take, one value for every attribute.
struct Skill {
    // All five readings return this, so a test need not know which attribute a mapping uses.
    uint8_t value;
    uint8_t CurrentTechnique() const { return value; }
    uint8_t CurrentTackleSkill() const { return value; }
    uint8_t CurrentKicking() const { return value; }
    uint8_t CurrentMental() const { return value; }
    uint8_t CurrentSpeed() const { return value; }
};

// Share of place kicks from a spot `wide` metres across and `back` metres out from the
// posts that cross the try line between them (5.6 m apart), aimed at their middle.
float GoalKickSuccess(const KickLimits& kicking, const uint8_t skill, const float wide, const float back) {
    // With 2000 kicks the standard error of the share is at most sqrt(0.25 / 2000), about 0.011,
    // well inside the 0.05 and 0.1 margins used below.
    constexpr int kKicks = 2000;
    constexpr float kHalfPostGap = 2.8f;
    // The middle of the posts is at x = 0 and the kicker stands at x = `wide`, so the aim points
    // back across by -`wide`.
    const Engine::Vector2 aim(-wide, back);
    int scored = 0;
    for (int i = 0; i < kKicks; ++i) {
        const Engine::Vector2 v = kicking.GetAdjustedInaccurateKickVector(Skill{skill}, aim);
        // Dividing by v.y extends the kick to the try line whatever its length, and testing v.y >
        // 0 first rules out backward kicks and a division by zero. From 10 across and 35 back, v =
        // (-8, 35) crosses at 2 and scores; (-7, 35) crosses at 3, outside 2.8, and misses.
        if (v.y > 0.0f && Engine::Mathf::Abs(wide + v.x * back / v.y) < kHalfPostGap) ++scored;
    }
    return static_cast<float>(scored) / kKicks;
}

TEST(PlayerLimitsAssetTest, GoalKicksMissMoreFromFarAndWideAndLessForBetterKickers) {
    for (const bool user : {false, true}) {
        const auto limits = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(user, PlayerAssets::Difficulty::SemiPro));
        ASSERT_TRUE(limits) << limits.Error();
        const KickLimits& kicking = limits->Kicking;
        // Seeding once per set of limits makes the simulated kicks repeat from run to run. The
        // calls below share one sequence, so adding or reordering them can shift the shares
        // slightly.
        Engine::Random::InitState(11);
        // Under the posts nobody misses; every step further out, wider or less skilled misses more.
        EXPECT_GT(GoalKickSuccess(kicking, 40, 0.0f, 12.0f), 0.99f);
        struct Case {
            uint8_t Skill;
            float Wide, Back;
        };
        // Each pair changes one thing: distance from 30 to 45, width from 5 to 25, or skill from
        // 95 to 65. The harder kick must succeed less often by more than 0.1.
        const Case easier[] = {{85, 0.0f, 30.0f}, {85, 5.0f, 20.0f}, {95, 10.0f, 35.0f}};
        const Case harder[] = {{85, 0.0f, 45.0f}, {85, 25.0f, 20.0f}, {65, 10.0f, 35.0f}};
        for (size_t i = 0; i < std::size(easier); ++i) {
            const Case& e = easier[i];
            const Case& h = harder[i];
            EXPECT_GT(GoalKickSuccess(kicking, e.Skill, e.Wide, e.Back),
                      GoalKickSuccess(kicking, h.Skill, h.Wide, h.Back) + 0.1f)
                << "case " << i;
        }
        // Over a spread of conversions and penalty kicks a test-level kicker lands about three in four.
        std::vector<std::pair<float, float>> spots;
        // Seven widths by three distances give 21 conversions, and the penalties add 5 x 4 = 20;
        // each of the 41 spots weighs the same in the average.
        for (const float wide : {0.0f, 5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f}) {
            for (const float back : {12.0f, 20.0f, 28.0f}) spots.emplace_back(wide, back);  // conversions
        }
        for (const float wide : {0.0f, 5.0f, 10.0f, 15.0f, 20.0f}) {
            for (const float back : {22.0f, 30.0f, 38.0f, 46.0f}) spots.emplace_back(wide, back);  // penalties
        }
        float total = 0.0f;
        for (const auto& [wide, back] : spots) total += GoalKickSuccess(kicking, 85, wide, back);
        EXPECT_NEAR(total / static_cast<float>(spots.size()), 0.75f, 0.05f);
    }
}

TEST(PlayerLimitsAssetTest, StrongerPlayersTackleAndCatchClearlyBetter) {
    const auto limits = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(false, PlayerAssets::Difficulty::SemiPro));
    ASSERT_TRUE(limits) << limits.Error();
    // A test-level player (85) against a much weaker one (60); at 80 the default mapping's
    // ability, so two good sides play as they did.
    const float strongDive = limits->DiveTackling.GetAbilityFactor(Skill{85});
    const float weakDive = limits->DiveTackling.GetAbilityFactor(Skill{60});
    EXPECT_GT(strongDive - weakDive, 0.1f);
    EXPECT_GT(limits->StandingTackling.GetAbilityFactor(Skill{85}) - limits->StandingTackling.GetAbilityFactor(Skill{60}),
              0.1f);
    // `DiveTackleLimits{}` holds the defaults set in code; at 80 the authored values may match or
    // exceed them but not fall below.
    EXPECT_GE(limits->DiveTackling.GetAbilityFactor(Skill{80}), DiveTackleLimits{}.GetAbilityFactor(Skill{80}));
    EXPECT_GT(limits->Catching.GetAbilityFactor(Skill{85}) - limits->Catching.GetAbilityFactor(Skill{60}), 0.05f);
    EXPECT_GT(limits->StandingTackling.GetDodgeDirectionFactor(Skill{85}),
              limits->StandingTackling.GetDodgeDirectionFactor(Skill{60}) + 0.05f);
}

}  // namespace
}  // namespace RugbyBase
