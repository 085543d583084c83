// Predefined player set-ups.
#include "team_tactics/PlayerPositionData.h"

#include <gtest/gtest.h>

namespace RugbyBase {
namespace {

// Checks lookup, listing and numbering of set-ups on small in-memory data, without going through
// the asset loader. The helper gives each named set-up a single place called "1", which the tests
// then search, alter or extend. Expected pointers are compared by address, so they show which
// element was found and not just that one was.
PlayerPositionData WithSetups(const std::vector<std::string>& identifiers) {
    PlayerPositionData data;
    for (const std::string& id : identifiers) data.PlayerSetupsList.emplace_back(id, 1, std::vector<std::string>{"1"});
    return data;
}

TEST(PlayerPositionData, FindsSetUpsByExactIdentifierAndIndexInRange) {
    PlayerPositionData data = WithSetups({"KickoffOption_01", "ReceiveKickoff_01", "KickoffOption_01"});
    // Makes the duplicate differ from the first, so the later search for place "1" would fail if
    // the lookup had returned the last match.
    data.PlayerSetupsList[2].PlayerPositions[0].PlayerIdentifier = "second copy";
    const PlayerPositionTeamData* const found = data.FindTeamDataByIdentifier("KickoffOption_01");
    ASSERT_TRUE(found);
    EXPECT_EQ(found, &data.PlayerSetupsList[0]);  // only the first of two is ever found
    EXPECT_FALSE(data.FindTeamDataByIdentifier("kickoffoption_01"));
    EXPECT_FALSE(data.FindTeamDataByIdentifier("KickoffOption_01 "));
    EXPECT_EQ(data.FindTeamDataByIndex(1), &data.PlayerSetupsList[1]);
    EXPECT_FALSE(data.FindTeamDataByIndex(-1));
    // Three set-ups make 3 the first index past the end.
    EXPECT_FALSE(data.FindTeamDataByIndex(3));
    EXPECT_TRUE(found->GetPlayerByIdentifier("1"));
    EXPECT_FALSE(found->GetPlayerByIdentifier("2"));
}

TEST(PlayerPositionData, IdentifiersAreNoneForAnEmptyAsset) {
    EXPECT_FALSE(PlayerPositionData().GetPlayerSetupsIdentifiers().has_value());
    const auto ids = WithSetups({"a", "b"}).GetPlayerSetupsIdentifiers();
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ(*ids, (std::vector<std::string>{"a", "b"}));
}

TEST(PlayerPositionData, NewSetUpsAreNumberedAfterTheHighestDefault) {
    struct Case {
        std::vector<std::string> existing;
        std::string expected;
    };
    // In order: numbering starts at 1, a gap at 3 is left alone, the prefix is case-sensitive so
    // "Default-9" is ignored, and suffixes that are not whole numbers do not count.
    const Case cases[] = {{{}, "default-1"},
                          {{"default-2", "default-4"}, "default-5"},
                          {{"default-3", "Default-9"}, "default-4"},
                          {{"default-x", "default-2b"}, "default-1"}};
    for (const Case& c : cases) {
        PlayerPositionData data = WithSetups(c.existing);
        EXPECT_EQ(data.CreateNewPlayerSetup(2, {"10", "9"}), c.expected);
        const PlayerPositionTeamData& added = data.PlayerSetupsList.back();
        EXPECT_EQ(added.SetupIdentifier, c.expected);
        ASSERT_EQ(added.PlayerPositions.size(), 2u);
        EXPECT_EQ(added.PlayerPositions[1].PlayerIdentifier, "9");
        // Creation sets only the identifiers, so position and side still hold the defaults of the
        // place's class.
        EXPECT_EQ(added.PlayerPositions[1].Position, PlayerPosition::Position::Prop);
        EXPECT_EQ(added.PlayerPositions[1].Side, PlayerPosition::Side::Left);
    }
}

}  // namespace
}  // namespace RugbyBase
