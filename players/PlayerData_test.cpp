/*
 * Fixes the behaviour of the player record, its JSON form and the position helpers. The record
 * tests cover defaults and derived values; the JSON tests cover the layout table, a round trip and
 * the values that reading refuses or replaces. The position tests cover equality, hashing, the
 * split into forwards and backs, and the index of a position and side.
 */
#include "players/PlayerData.h"

#include <gtest/gtest.h>

#include "players/PlayerDataJson.h"
#include "players/PlayerPosition.h"

namespace RugbyBase {
namespace {

using Position = PlayerPosition::Position;
using Side = PlayerPosition::Side;

// These values matter beyond new records: reading JSON fills in only the fields present, so a
// field left out of a roster keeps what is checked here.
TEST(PlayerDataTest, FreshRecordDefaults) {
    const PlayerData player;
    EXPECT_EQ(player.ShirtNumber, 1);
    EXPECT_EQ(player.PreferredSide, Side::Middle);
    EXPECT_EQ(player.PreferredPosition, Position::Prop);
    EXPECT_FLOAT_EQ(player.Weight, 100.0f);
    for (const uint8_t a : {player.Height, player.TackleSkill, player.Speed, player.Stamina, player.Technique,
                            player.Kicking, player.Power, player.Mental}) {
        EXPECT_EQ(a, 100);
    }
    // Seven attributes of 100 average to 100.
    EXPECT_FLOAT_EQ(player.Overall(), 100.0f);
    EXPECT_EQ(player.BodyType, PlayerData::PlayerBuild::Back);
}

// The seven attributes sum to 70 + 80 + 90 + 60 + 50 + 40 + 30 = 420, and 420 / 7 = 60. Height is
// set to 3 so that counting it would show: 423 / 8 is 52.875.
TEST(PlayerDataTest, OverallIgnoresHeightAndFullNameJoinsWithOneSpace) {
    PlayerData player;
    player.TackleSkill = 70;
    player.Speed = 80;
    player.Stamina = 90;
    player.Technique = 60;
    player.Kicking = 50;
    player.Power = 40;
    player.Mental = 30;
    player.Height = 3;
    EXPECT_FLOAT_EQ(player.Overall(), 60.0f);

    player.FirstName = "A";
    player.LastName = "Player";
    EXPECT_EQ(player.FullName(), "A Player");
    EXPECT_EQ(player.ToString(), "A Player");
    // The space is added even when the first name is empty; callers that show the name get it with
    // the leading space.
    player.FirstName.clear();
    EXPECT_EQ(player.FullName(), " Player");
}

// The expected table is written out by hand rather than taken from kLayout, so a change to the
// layout has to be made here as well.
TEST(PlayerDataTest, StoredLayoutNamesOrderAndTypes) {
    using T = PlayerDataJson::FieldType;
    const std::pair<const char*, T> expected[] = {
        {"PlayerId", T::Int32},        {"FirstName", T::String},     {"LastName", T::String},
        {"ShirtNumber", T::Int32},     {"LeftHanded", T::Bool},      {"PreferredPosition", T::Enum32},
        {"PreferredSide", T::Enum32},  {"Weight", T::Float},         {"Height", T::Byte},
        {"TackleSkill", T::Byte},      {"Speed", T::Byte},           {"Stamina", T::Byte},
        {"Technique", T::Byte},        {"Kicking", T::Byte},         {"Power", T::Byte},
        {"Mental", T::Byte},           {"BodyType", T::Enum32},      {"FaceType", T::Enum32},
        {"Head", T::Int32},            {"HairStyle", T::Int32},      {"HairColour", T::Int32},
        {"FacialHair", T::Enum32},     {"SkinToneOverlay", T::Int32}, {"Accessories", T::Enum32},
    };
    // An ASSERT because the loop below indexes both tables by the same i; with different sizes it
    // could run past the end of one.
    ASSERT_EQ(PlayerDataJson::kLayout.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Name is a string_view, so this compares the characters, not the pointers.
        EXPECT_EQ(PlayerDataJson::kLayout[i].Name, expected[i].first) << i;
        EXPECT_EQ(PlayerDataJson::kLayout[i].Type, expected[i].second) << i;
    }
    // The JSON form writes the members in the same order.
    const auto json = PlayerDataJson::ToJson(PlayerData{});
    size_t i = 0;
    // ToJson returns an ordered_json, which iterates in insertion order; a plain json object would
    // give its keys sorted by name and this comparison would fail.
    for (auto it = json.begin(); it != json.end(); ++it, ++i) EXPECT_EQ(it.key(), expected[i].first);
    // Types of the record itself.
    static_assert(sizeof(PlayerData::Height) == 1 && sizeof(PlayerData::Mental) == 1);
    // Checked at compile time: enumeration members take four bytes, as Int32 does, and the
    // attributes above take one.
    static_assert(sizeof(PlayerData::PreferredPosition) == 4 && sizeof(PlayerData::Accessories) == 4);
    static_assert(sizeof(PlayerData::Weight) == 4 && sizeof(PlayerData::PlayerId) == 4);
}

// Covers both halves of reading: a record written by ToJson is read back the same, and a bad value
// is refused with its field named and the target untouched.
TEST(PlayerDataTest, JsonRoundTripAndStrictReading) {
    PlayerData player;
    player.PlayerId = 12;
    player.FirstName = "Tane";
    player.LastName = "Okoro";
    player.LeftHanded = true;
    player.PreferredPosition = Position::Wing;
    player.PreferredSide = Side::Right;
    player.Weight = 88.5f;
    player.Speed = 97;
    player.BodyType = PlayerData::PlayerBuild::Forward;
    player.FacialHair = PlayerData::FacialHairType::LongBeard;
    player.Accessories = PlayerData::Accessory::ScrumCap | PlayerData::Accessory::LegStrapRight;
    PlayerData read;
    std::string error;
    // FromJson takes a plain json, so the ordered object is converted on the way in and its keys
    // end up sorted. Reading therefore has to find fields by name, not by position.
    ASSERT_TRUE(PlayerDataJson::FromJson(PlayerDataJson::ToJson(player), read, error)) << error;
    // Comparing the two JSON forms covers every member ToJson writes, including those left at
    // their defaults above.
    EXPECT_EQ(PlayerDataJson::ToJson(read), PlayerDataJson::ToJson(player));

    struct Bad {
        const char* Json;
        const char* Field;
    };
    // One case for each kind of refusal: 256 is one more than a byte holds, Sweeper is no position
    // name, 3 is a number outside the sides, and heavy is text where a float is wanted.
    const Bad bad[] = {
        {R"({"Speed": 256})", "Speed"},
        {R"({"PreferredPosition": "Sweeper"})", "PreferredPosition"},
        {R"({"PreferredSide": 3})", "PreferredSide"},
        {R"({"Weight": "heavy"})", "Weight"},
    };
    for (const Bad& b : bad) {
        PlayerData target;
        // A value away from the default, so that both a reset and a partial write of the target
        // would show.
        target.PlayerId = 77;
        EXPECT_FALSE(PlayerDataJson::FromJson(nlohmann::json::parse(b.Json), target, error)) << b.Json;
        // Each case names a different field, so a message left over from the case before cannot
        // satisfy this check.
        EXPECT_NE(error.find(b.Field), std::string::npos) << error;
        EXPECT_EQ(target.PlayerId, 77);  // left as it was
    }
}

// BodyType is the exception to strict reading: an unknown name or number is accepted and becomes
// Back, while an unknown PreferredPosition fails the whole read.
TEST(PlayerDataTest, UnknownBodyTypeReadsAsBack) {
    PlayerData read;
    std::string error;
    ASSERT_TRUE(PlayerDataJson::FromJson(nlohmann::json::parse(R"({"BodyType": "Giant"})"), read, error));
    EXPECT_EQ(read.BodyType, PlayerData::PlayerBuild::Back);
    ASSERT_TRUE(PlayerDataJson::FromJson(nlohmann::json::parse(R"({"BodyType": 7})"), read, error));
    EXPECT_EQ(read.BodyType, PlayerData::PlayerBuild::Back);
}

// Equal values must have equal hashes, but the reverse does not hold: Lock on the left and Hooker
// in the middle both hash to 2 and are still unequal. Code that keys on the hash must also compare
// the values.
TEST(PlayerPositionTest, EqualityAndHash) {
    const PlayerPosition a(Position::Lock, Side::Left);
    const PlayerPosition b(Position::Lock, Side::Left);
    const PlayerPosition c(Position::Hooker, Side::Middle);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), 2);
    EXPECT_EQ(b.GetHashCode(), 2);
    EXPECT_EQ(c.GetHashCode(), 2);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(PlayerPosition().PositionValue, Position::Prop);
    EXPECT_EQ(PlayerPosition().SideValue, Side::Middle);
}

TEST(PlayerPositionTest, ForwardAndBackPositionsAndIndices) {
    struct Case {
        Position Value;
        bool Forward;
    };
    // The last row is a number cast to Position that matches none of the named rows; it counts as
    // a back, because whatever is not listed as a forward is one.
    const Case cases[] = {
        {Position::Prop, true},       {Position::Hooker, true},    {Position::Lock, true},
        {Position::Flanker, true},    {Position::Number8, true},   {Position::ScrumHalf, false},
        {Position::FlyHalf, false},   {Position::Wing, false},     {Position::Centre, false},
        {Position::FullBack, false},  {Position::SecondRow, true}, {Position::LooseForward, true},
        {Position::StandOff, false},  {static_cast<Position>(40), false},
    };
    for (const Case& c : cases) {
        // The position is streamed as an int because a scoped enumeration has no stream output of
        // its own.
        EXPECT_EQ(PlayerPositionExtensions::IsForwardPosition(c.Value), c.Forward) << static_cast<int>(c.Value);
        // The two predicates are exact opposites, so a position is in one group or the other and
        // never in both or neither.
        EXPECT_EQ(PlayerPositionExtensions::IsBackPosition(c.Value), !c.Forward) << static_cast<int>(c.Value);
    }
    // The index depends on both position and side and starts at 0 with Prop on the left. Changing
    // how the two combine, or the numbering of either enumeration, would move these values.
    EXPECT_EQ(PlayerPositionExtensions::GetPositionIndex(Position::FullBack, Side::Right), 35);
    EXPECT_EQ(PlayerPositionExtensions::GetPositionIndex(Position::Prop, Side::Left), 0);
    EXPECT_EQ(PlayerPositionExtensions::GetPositionIndex(Position::StandOff, Side::Middle), 25);
}

}  // namespace
}  // namespace RugbyBase
