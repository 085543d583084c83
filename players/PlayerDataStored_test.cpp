/*
 * Checks the stored form of PlayerData from both ends: records are serialized and deserialized
 * through one shared registry, and the bytes are also parsed without building a record, so that
 * names, order and types can be compared with fixed lists. The round trip alone would still pass
 * if a member were renamed on both sides; the fixed lists catch that.
 */
#include "players/PlayerDataStored.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "players/PlayerData.h"
#include "players/PlayerDataTestSample.h"

namespace RugbyBase {
namespace {

namespace S = Engine::Serialization;

// Built by the lambda on the first call and kept for the rest of the run, so the tests share one
// registry and get it by const reference.
const S::Registry& Players() {
    static const S::Registry registry = [] {
        S::Registry r;
        RegisterPlayerData(r);
        return r;
    }();
    return registry;
}

PlayerData Sample() { return Testing::StoredPlayerSample(); }

// Compares member by member with EXPECT, so one run reports every group that differs instead of
// stopping at the first. A member added to PlayerData needs a line here too, or the round trip
// will not notice its loss.
void ExpectSame(const PlayerData& a, const PlayerData& b) {
    EXPECT_EQ(a.PlayerId, b.PlayerId);
    EXPECT_EQ(a.FirstName, b.FirstName);
    EXPECT_EQ(a.LastName, b.LastName);
    EXPECT_EQ(a.ShirtNumber, b.ShirtNumber);
    EXPECT_EQ(a.LeftHanded, b.LeftHanded);
    EXPECT_EQ(a.PreferredPosition, b.PreferredPosition);
    EXPECT_EQ(a.PreferredSide, b.PreferredSide);
    EXPECT_EQ(a.Weight, b.Weight);
    // The eight byte attributes are compared as one block, so a failure says that one differs but
    // not which. Both lists must name the attributes in the same order.
    const uint8_t left[] = {a.Height, a.TackleSkill, a.Speed, a.Stamina, a.Technique, a.Kicking, a.Power, a.Mental};
    const uint8_t right[] = {b.Height, b.TackleSkill, b.Speed, b.Stamina, b.Technique, b.Kicking, b.Power, b.Mental};
    EXPECT_TRUE(std::equal(std::begin(left), std::end(left), std::begin(right)));
    EXPECT_EQ(a.BodyType, b.BodyType);
    EXPECT_EQ(a.FaceType, b.FaceType);
    EXPECT_EQ(a.Head, b.Head);
    EXPECT_EQ(a.HairStyle, b.HairStyle);
    EXPECT_EQ(a.HairColour, b.HairColour);
    EXPECT_EQ(a.FacialHair, b.FacialHair);
    EXPECT_EQ(a.SkinToneOverlay, b.SkinToneOverlay);
    EXPECT_EQ(a.Accessories, b.Accessories);
}

TEST(PlayerDataStoredTest, RoundTripKeepsEveryField) {
    // The sample has its members away from their defaults, so one dropped on the way would come
    // back as the default and show. The fresh record covers the default values themselves.
    for (const PlayerData& original : {Sample(), PlayerData{}}) {
        const auto back = S::Deserialize<PlayerData>(Players(), S::Serialize(Players(), original));
        // Stops the test here on failure, since the next line dereferences the result.
        ASSERT_TRUE(back);
        ExpectSame(original, *back);
    }
}

TEST(PlayerDataStoredTest, StoredClassHasTheFixedNamesOrderAndTypes) {
    std::string error;
    const auto doc = S::ParseStored(Players(), S::Serialize(Players(), Sample()), error);
    ASSERT_TRUE(doc) << error;
    // The root object is looked up by its id, and its metadata holds the class name, member names
    // and member types checked below.
    const S::ClassMeta& meta = doc->MetaOf(*doc->Find(doc->rootId));
    EXPECT_EQ(meta.name, "RugbyBase.PlayerData");
    const std::vector<std::string> names = {"PlayerId", "FirstName", "LastName", "ShirtNumber", "LeftHanded",
                                            "PreferredPosition", "PreferredSide", "Weight", "Height", "TackleSkill",
                                            "Speed", "Stamina", "Technique", "Kicking", "Power", "Mental", "BodyType",
                                            "FaceType", "Head", "HairStyle", "HairColour", "FacialHair",
                                            "SkinToneOverlay", "Accessories"};
    EXPECT_EQ(meta.memberNames, names);
    using BT = S::BinaryType;
    using PT = S::PrimitiveType;
    // Enumeration members are expected as class-typed, carrying the registered name and a last
    // value of 2; primitives and strings carry an empty name and 0.
    const auto cls = [](const char* name) { return S::TypeInfo{BT::Class, PT::None, name, 2}; };
    const auto prim = [](const PT type) { return S::TypeInfo{BT::Primitive, type, "", 0}; };
    // Runs parallel to the names above: entry i is the type of names[i]. For example, entry 7 is
    // Single for Weight, and the eight Byte entries after it run from Height to Mental.
    const std::vector<S::TypeInfo> types = {
        prim(PT::Int32), {BT::String, PT::None, "", 0}, {BT::String, PT::None, "", 0}, prim(PT::Int32), prim(PT::Boolean),
        cls("RugbyBase.PlayerPosition+Position"), cls("RugbyBase.PlayerPosition+Side"), prim(PT::Single),
        prim(PT::Byte), prim(PT::Byte), prim(PT::Byte), prim(PT::Byte), prim(PT::Byte), prim(PT::Byte), prim(PT::Byte),
        prim(PT::Byte), cls("RugbyBase.PlayerData+PlayerBuild"), cls("RugbyBase.PlayerData+ModelGroup"), prim(PT::Int32),
        prim(PT::Int32), prim(PT::Int32), cls("RugbyBase.PlayerData+FacialHairType"), prim(PT::Int32),
        cls("RugbyBase.PlayerData+Accessory")};
    EXPECT_EQ(meta.memberTypes, types);
}

TEST(PlayerDataStoredTest, NoNamesAreStoredAsNullAndReadBackEmpty) {
    PlayerData nameless = Sample();
    nameless.FirstName.clear();
    std::string error;
    const auto bytes = S::Serialize(Players(), nameless);
    const auto doc = S::ParseStored(Players(), bytes, error);
    ASSERT_TRUE(doc) << error;
    // Index 1 is FirstName, the second registered member. An empty string is written as null
    // rather than as a string of no length.
    EXPECT_EQ(doc->Find(doc->rootId)->values[1].kind, S::Value::Kind::Null);
    const auto back = S::Deserialize<PlayerData>(Players(), bytes);
    ASSERT_TRUE(back);
    // The null comes back as an empty first name, so only the joining space is left before the
    // last name.
    EXPECT_EQ(back->FullName(), " Marsh");
}

}  // namespace
}  // namespace RugbyBase
