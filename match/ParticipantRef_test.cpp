// The side and player handles: absent once the component goes, equal by object (naming only a
// live one), the same handle only through the same pointer, and a checked cast to the class
// behind them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "behavior/Variable.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "match/MatchTestFixture.h"
#include "match/ParticipantRef.h"

namespace RugbyBase {
namespace {

TEST(ParticipantRefTest, ReadsAbsentOnceItsComponentIsDestroyed) {
    FixtureMatch f(1);
    FixturePlayer* const player = f.HomePlayer(0);
    const PlayerRef handle(player);
    const PlayerRef copy = handle;
    ASSERT_TRUE(handle);
    const IMatchPlayer* const named = player;
    EXPECT_EQ(handle.Interface(), named);
    EXPECT_TRUE(handle.Names(named));

    Engine::DestroyImmediate(player->GetGameObject());
    EXPECT_FALSE(handle.Names(named));  // the pointer still matches; the object is gone
    EXPECT_FALSE(handle);
    EXPECT_FALSE(copy);
    EXPECT_EQ(handle.Interface(), nullptr);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_TRUE(handle == PlayerRef());
}

TEST(ParticipantRefTest, ComparesByObjectWhateverItWasMadeFrom) {
    FixtureMatch f(2);
    FixturePlayer* const first = f.HomePlayer(0);
    FixturePlayer* const second = f.HomePlayer(1);
    const PlayerRef handle(first);

    EXPECT_TRUE(handle == PlayerRef(Engine::Ref<FixturePlayer>(first)));
    EXPECT_TRUE(handle == Engine::Ref<FixturePlayer>(first));
    EXPECT_TRUE(handle == first);
    EXPECT_FALSE(handle == second);
    EXPECT_FALSE(handle == nullptr);
    EXPECT_TRUE(handle.Names(first));
    EXPECT_FALSE(handle.Names(second));
    EXPECT_FALSE(handle.Names(nullptr));
    EXPECT_FALSE(PlayerRef().Names(nullptr));  // an empty handle names nothing, not null
    EXPECT_TRUE(PlayerRef() == PlayerRef(nullptr));
    EXPECT_TRUE(TeamRef(f.home) == first->GetTeam());
    EXPECT_FALSE(TeamRef(f.away) == first->GetTeam());
}

TEST(ParticipantRefTest, IsTheSameHandleOnlyThroughTheSameObject) {
    FixtureMatch f(2);
    const PlayerRef handle(f.HomePlayer(0));
    EXPECT_TRUE(handle.IsSameHandle(PlayerRef(f.HomePlayer(0))));
    EXPECT_FALSE(handle.IsSameHandle(PlayerRef(f.HomePlayer(1))));
    EXPECT_FALSE(handle.IsSameHandle(PlayerRef()));
    EXPECT_TRUE(PlayerRef().IsSameHandle(PlayerRef()));

    // A tree variable written the handle it already holds keeps its version.
    auto variable = std::make_shared<BT::TypedVariable<PlayerRef>>("Player", "SharedPlayer", handle);
    const uint64_t version = variable->Version();
    variable->SetValue(PlayerRef(f.HomePlayer(0)));
    EXPECT_EQ(variable->Version(), version);
    variable->SetValue(PlayerRef(f.HomePlayer(1)));
    EXPECT_NE(variable->Version(), version);
}

TEST(ParticipantRefTest, CastsCheckedToTheClassBehindIt) {
    FixtureMatch f(1);
    const PlayerRef player(f.HomePlayer(0));
    const TeamRef team(f.home);
    EXPECT_EQ(player.As<FixturePlayer>(), f.HomePlayer(0));
    EXPECT_EQ(team.As<FixtureTeam>(), f.home);
    EXPECT_EQ(PlayerRef().As<FixturePlayer>(), nullptr);
    // The implicit conversions read the handle as the pointer and the weak handle it stands for.
    FixturePlayer* const raw = player;
    const Engine::Ref<FixturePlayer> ref = player;
    EXPECT_EQ(raw, f.HomePlayer(0));
    EXPECT_EQ(ref.Get(), f.HomePlayer(0));
}

}  // namespace
}  // namespace RugbyBase
