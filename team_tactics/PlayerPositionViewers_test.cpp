// The set-up viewing components: markers follow the shown set-up; the radial helper places its object.
#include "team_tactics/PlayerPositionViewers.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace RugbyBase {
namespace {

// Exercises two components with no scene or frame loop: each test creates game objects, adds
// components, fills their fields by hand and calls the methods itself. The first follows a
// container from data through Start to later selections by name, reading the result from the
// markers. The second follows one helper whose selected index turns into a transform position. The
// engine is reset before and after each test, so objects from one cannot turn up in the next.
class PlayerPositionViewersTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(PlayerPositionViewersTest, ContainerMovesTheMarkersThatNameAPlace) {
    auto data = std::make_shared<PlayerPositionData>();
    PlayerPositionTeamData first("First", 1, {"10"});
    first.PlayerPositions[0].PlayerPosition = {3.0f, 0.0f, -4.0f};
    first.PlayerPositions[0].Position = PlayerPosition::Position::FlyHalf;
    first.PlayerPositions[0].Side = PlayerPosition::Side::Middle;
    data->PlayerSetupsList = {first, PlayerPositionTeamData("Second", 1, {"9"})};

    Engine::GameObject* const root = Engine::GameObject::Create("Setups");
    auto* const container = root->AddComponent<PlayerPositionContainer>();
    auto* const ten = Engine::GameObject::Create("10", root)->AddComponent<PlayerPositionMarker>();
    auto* const other = Engine::GameObject::Create("7", root)->AddComponent<PlayerPositionMarker>();
    ten->PlayerIdentifier = "10";
    other->PlayerIdentifier = "7";
    // A start away from the origin lets the later check tell a marker left alone from one reset to
    // zero.
    other->SetPosition({1.0f, 0.0f, 1.0f});
    container->_positions = {ten, other};
    EXPECT_FALSE(container->CanSelectPlayerData());
    // The data must be in place before Start, which shows set-up 0 straight away.
    container->_playerData = data;
    container->Start();  // shows set-up 0

    EXPECT_EQ(container->_positionIdentifier, "First");
    EXPECT_TRUE(container->IsPlayerDataSelected());
    EXPECT_TRUE(container->CanSelectPlayerData());
    EXPECT_FLOAT_EQ(ten->GetPosition().z, -4.0f);
    EXPECT_EQ(ten->Position, PlayerPosition::Position::FlyHalf);
    EXPECT_FLOAT_EQ(other->GetPosition().x, 1.0f);  // no place named "7": stays put
    EXPECT_FLOAT_EQ(container->GetPlayerPosition("10").x, 3.0f);
    EXPECT_FLOAT_EQ(container->GetPlayerPosition("missing").x, 0.0f);

    // An unknown name is ignored, so the set-up shown before stays selected.
    container->SelectPlayerPositionByIdentifier("Nowhere");
    EXPECT_EQ(container->_positionIdentifier, "First");
    container->SelectPlayerPositionByIdentifier("Second");
    EXPECT_EQ(container->_positionIdentifier, "Second");
    EXPECT_EQ(container->GetPlayerSetupsIdentifiers()->size(), 2u);
}

TEST_F(PlayerPositionViewersTest, HelperPlacesItsObjectOnTheInFieldOrOuterRing) {
    auto data = std::make_shared<PlayerPredefinedPositionData>();
    // One entry on each ring: the first lies along x inside the field, the second along z outside
    // it, both halfway out.
    data->_playerList = {{"Near post", true, {1.0f, 0.0f}, 0.5f}, {"Stand", false, {0.0f, 1.0f}, 0.5f}};
    auto* const helper = Engine::GameObject::Create("Camera spot")->AddComponent<PlayerPredefinedPositionHelper>();
    EXPECT_FALSE(helper->GetPositionNameList().has_value());
    helper->SetSelectedPredefinedPosition(1);
    EXPECT_EQ(helper->GetSelectedPredefinedPosition(), 0);  // without data nothing changes
    helper->_predefinedPositionData = data;
    EXPECT_EQ(helper->GetPositionNameList()->at(1), "Stand");

    helper->SetSelectedPredefinedPosition(0);
    EXPECT_FLOAT_EQ(helper->GetTransform()->Position().x, -16.0f);  // 1 x 0.5 x 32, mirrored
    helper->_leftHanded = true;
    // The same index is selected again because the new hand takes effect when the place is worked
    // out, and reselecting works it out afresh.
    helper->SetSelectedPredefinedPosition(0);
    EXPECT_FLOAT_EQ(helper->GetTransform()->Position().x, 16.0f);
    helper->SetSelectedPredefinedPosition(1);
    // The outer ring runs from 32 to 60, so halfway is 0.5 x 28 + 32 = 46.
    EXPECT_FLOAT_EQ(helper->GetTransform()->Position().z, 0.5f * (60.0f - 32.0f) + 32.0f);
    EXPECT_TRUE(helper->Moved);
    helper->SetSelectedPredefinedPosition(5);
    EXPECT_EQ(helper->GetSelectedPredefinedPosition(), 5);
    EXPECT_FLOAT_EQ(helper->GetTransform()->Position().z, 46.0f);  // out of range: only the index
}

}  // namespace
}  // namespace RugbyBase
