// Line-ups, substitutions and the player entity's own small promises.
#include "players/Team.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "players/PlayersTestSupport.h"
#include "players/RosterSlots.h"

namespace RugbyBase {
namespace {

using Position = PlayerPosition::Position;
using Side = PlayerPosition::Side;

class TeamTest : public Testing::PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        team = MakeTeam("Home Side");
        auto construction = std::make_shared<TeamConstruction>();
        // The construction lists the fifteen starting places. A place absent from it is not
        // filled, which the check on a stand-off in the middle relies on.
        construction->Positions.assign(RosterSlots::kStartingPlaces.begin(), RosterSlots::kStartingPlaces.end());
        team->TeamConstruction = construction;
    }
    // A squad of `count` whose players prefer the roster-slot places in order
    // (players beyond the fifteen prefer the place of slot index % 15).
    void MakeSquad(const int count) {
        for (int i = 0; i < count; ++i) {
            auto data = std::make_shared<PlayerData>();
            // The remainder maps the bench back on to the starting places: player 15 prefers the
            // left prop's slot like player 0, and player 16 the hooker's like player 1.
            const PlayerPosition& place = RosterSlots::kStartingPlaces[static_cast<size_t>(i % 15)];
            data->PreferredPosition = place.PositionValue;
            data->PreferredSide = place.SideValue;
            data->FirstName = "P";
            data->LastName = std::to_string(i);
            MakePlayer(team, {static_cast<float>(i), 0.0f}, {0, 1}, data);
        }
    }
    // Relies on `Players` keeping creation order, so that roster index i is the player named P i.
    // The index must lie within the squad already made.
    Player* At(const int rosterIndex) const { return team->Players[static_cast<size_t>(rosterIndex)].Get(); }
    Team* team = nullptr;
};

TEST_F(TeamTest, FullInitialLineupPutsExactlyThoseFifteenOn) {
    MakeSquad(23);
    PlayerPositionMap lineup;
    // The largest slot gives 14 + 8 = 22, so slots 0 to 14 name players 8 to 22 and nobody twice.
    for (int slot = 0; slot < 15; ++slot) lineup.Set(RosterSlots::kStartingPlaces[static_cast<size_t>(slot)], slot + 8 > 22 ? slot : slot + 8);
    team->TeamData->InitialLineup = lineup;
    // Players 8..22 are named by the line-up, but 0..14 prefer the same places and
    // take them in the preferred-slot pass only where a slot is still empty.
    team->DoInitialLineup();
    EXPECT_EQ(team->ActivePlayerList.size(), 15u);
    // The eight players left over, 0 to 7, become substitutes and their objects are switched off;
    // none is disabled.
    EXPECT_EQ(team->SubPlayers.size(), 8u);
    EXPECT_TRUE(team->DisabledPlayers.empty());
    for (const auto& sub : team->SubPlayers) EXPECT_FALSE(sub->GetGameObject()->ActiveSelf());
    // `ActivePlayers` is keyed by position index, so each occupant's own position and side must
    // lead back to his key.
    for (const auto& [index, occupant] : team->ActivePlayers) {
        ASSERT_TRUE(occupant);
        EXPECT_EQ(PlayerPositionExtensions::GetPositionIndex(occupant->PlayerPosition, occupant->PlayerSide), index);
    }
}

TEST_F(TeamTest, WithoutALineupPlayersTakeTheirPreferredSlotsThenBestFit) {
    MakeSquad(20);
    // Nobody prefers the hooker's slot: the first forward substitute takes it.
    At(1)->PlayerData->PreferredPosition = Position::StandOff;
    // Player 16 would otherwise prefer the hooker's slot too (16 % 15 = 1) and could fill it by
    // preference, so no best fit would be needed.
    At(16)->PlayerData->PreferredPosition = Position::Wing;  // a back, passed over
    At(16)->PlayerData->PreferredSide = Side::Left;
    Engine::LogCapture log;
    team->DoInitialLineup();
    EXPECT_EQ(team->GetActivePlayer(Position::Prop, Side::Left), At(0));
    EXPECT_EQ(team->GetActivePlayer(Position::FullBack, Side::Middle), At(14));
    EXPECT_EQ(team->GetActivePlayer(Position::Hooker, Side::Middle), At(15));  // player 15 prefers prop, a forward
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Team construction does not define a player for position StandOff on side Middle."));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Team is not fully constructed (currently no player specified from position Hooker on "
                             "side Middle); will try to best-fit any other 'sub' players."));
    EXPECT_TRUE(team->IsSub(At(1)));
    EXPECT_EQ(team->GetActivePlayer(Position::StandOff, Side::Middle), nullptr);  // outside the construction
}

TEST_F(TeamTest, TooFewPlayersLeavesTheSlotEmptyWithAnError) {
    MakeSquad(14);
    Engine::LogCapture log;
    team->DoInitialLineup();
    // Players 0 to 13 fill their own slots and nobody is left for slot 14, the full back's; the
    // list holds only real players, with no placeholder.
    EXPECT_EQ(team->ActivePlayerList.size(), 14u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "There are no available players left to fill position FullBack on side Middle. Team will "
                             "not be complete."));
}

TEST_F(TeamTest, LineupEntriesOutsideTheRosterAreSkipped) {
    MakeSquad(15);
    PlayerPositionMap lineup;
    // Neither 40 nor -3 lies in a squad of 0 to 14, so both places stay open and are filled by
    // preference, as if the line-up had not named them.
    lineup.Set({Position::Prop, Side::Left}, 40);
    lineup.Set({Position::Hooker, Side::Middle}, -3);
    team->TeamData->InitialLineup = lineup;
    team->DoInitialLineup();
    EXPECT_EQ(team->ActivePlayerList.size(), 15u);
    EXPECT_EQ(team->GetActivePlayer(Position::Prop, Side::Left), At(0));
}

TEST_F(TeamTest, PlacingInTheSameSlotChangesNothing) {
    MakeSquad(15);
    team->DoInitialLineup();
    // The line-up may already have rebuilt the lists, so only a change from this count matters.
    const int rebuilds = boards.back()->repopulations;
    Engine::LogCapture log;
    // Player 3 is already the left lock, so the call must leave no log entry and cause no list
    // rebuild.
    team->SetActivePlayerPosition(*At(3), Position::Lock, Side::Left, false);
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_EQ(boards.back()->repopulations, rebuilds);
}

TEST_F(TeamTest, SubstitutionsEndInSubsOrDisabledAndPostTheirMessages) {
    MakeSquad(17);
    team->DoInitialLineup();
    Player* const off = At(5);
    Player* const on = At(15);
    Engine::LogCapture log;
    // The last argument decides where the outgoing player ends: false puts him among the disabled,
    // while true, as further down, returns him to the substitutes.
    team->SwapPlayerPositions(*off, *on, false);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Swapping P 5 (going off) for P 15 (going on)"));
    EXPECT_EQ(team->GetActivePlayer(Position::Flanker, Side::Left), on);
    EXPECT_TRUE(team->IsDisabled(off));
    EXPECT_FALSE(team->IsSub(on));
    EXPECT_TRUE(on->GetGameObject()->ActiveSelf());
    EXPECT_EQ(on->PlayerPosition, Position::Flanker);
    // The outgoing player is sent to the substitution point through his AI, while the incoming one
    // is placed there at once.
    EXPECT_EQ(AIOf(off).nextEvent, "SubOff");
    EXPECT_EQ(*AIOf(off).nextPosition, pitch->SubstitutionPoint());
    EXPECT_EQ(on->PitchPosition(), pitch->SubstitutionPoint());

    // Player 15, just brought on, now makes way for 16 and goes back to the bench.
    team->SwapPlayerPositions(*on, *At(16), true);
    EXPECT_TRUE(team->IsSub(on));
}

TEST_F(TeamTest, ExchangeAndFaultySwaps) {
    MakeSquad(16);
    team->DoInitialLineup();
    const uint64_t counted = *Player::PositionChanges();
    // Both players are on the pitch, so they trade slots and sides: nobody goes off, and passing
    // false disables no one.
    team->SwapPlayerPositions(*At(10), *At(13), false);
    EXPECT_GT(*Player::PositionChanges(), counted);  // what remembered tree checks go by
    EXPECT_EQ(team->GetActivePlayer(Position::Wing, Side::Right), At(10));
    EXPECT_EQ(team->GetActivePlayer(Position::Wing, Side::Left), At(13));
    EXPECT_EQ(At(10)->PlayerSide, Side::Right);
    EXPECT_TRUE(team->DisabledPlayers.empty());
    EXPECT_EQ(team->SubPlayers.size(), 1u);

    Engine::LogCapture log;
    team->SwapPlayerPositions(*At(2), *At(2), false);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Cannot swap a player for the same player."));
    // The extra player joins after the line-up was made and 15 is on the bench, so neither of them
    // holds a slot to give up.
    Player* const extra = MakePlayer(team, {0, 0});
    team->SwapPlayerPositions(*At(15), *extra, false);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Cannot swap players that are not active."));
}

TEST_F(TeamTest, PreparedSubstitutionsApplyInOrderAndClear) {
    MakeSquad(17);
    team->DoInitialLineup();
    team->DoPreparedSubstitutions(false);  // empty: nothing
    // Each pair names the player going off first and his replacement second.
    team->PreparedSubstitutions.emplace_back(At(0), At(15));
    team->PreparedSubstitutions.emplace_back(At(1), At(16));
    team->DoPreparedSubstitutions(true);
    // The list is emptied once applied, so calling again does not repeat the substitutions.
    EXPECT_TRUE(team->PreparedSubstitutions.empty());
    EXPECT_EQ(team->GetActivePlayer(Position::Hooker, Side::Middle), At(16));
    EXPECT_TRUE(team->IsSub(At(0)));
    EXPECT_EQ(team->ActivePlayerList.size(), 15u);
}

TEST_F(TeamTest, PlayerQueriesAndResets) {
    MakeSquad(1);
    Player* const player = At(0);
    player->SetActionAvailable(Player::InputActions::Pass);
    player->SetActionAvailable(Player::InputActions::Dodge);
    EXPECT_TRUE(player->IsActionAvailable(Player::InputActions::Dodge));
    // A combined mask asks for any of its actions, not all: Pass is available and Offload is not,
    // yet the answer is true.
    EXPECT_TRUE(player->IsActionAvailable(Player::InputActions::Pass | Player::InputActions::Offload));
    EXPECT_FALSE(player->IsActionAvailable(Player::InputActions::Offload));
    player->SetActionUnavailable(Player::InputActions::Pass | Player::InputActions::Dodge);
    EXPECT_EQ(player->AvailableActions, Player::InputActions::None);

    player->SetActionAvailable(Player::InputActions::Offload);
    player->FullReset({3.0f, -20.0f}, {0.0f, 1.0f});
    EXPECT_EQ(player->AvailableActions, Player::InputActions::None);
    // Pitch coordinates become world ones with the second value along z and a height of 0: (3,
    // -20) turns into (3, 0, -20).
    EXPECT_EQ(player->GetTransform()->Position(), Engine::Vector3(3.0f, 0.0f, -20.0f));
    EXPECT_EQ(player->PlayerMotion->CurrentVelocity(), Engine::Vector2::zero);

    player->PlayerData->ShirtNumber = 9;
    player->PlayerData->FirstName = "A";
    player->PlayerData->LastName = "Player";
    // The reset is a routine that does its work as it is stepped, so it is run to its end before
    // the new name is checked.
    Engine::Routine reset = player->DirectorReset();
    while (reset.MoveNext()) {
    }
    EXPECT_EQ(player->Name(), "Player [9: A Player]");
    EXPECT_EQ(player->ToString(), "A Player");
    player->PlayerData.reset();
    // With no player data to build the name from, the object's own name is used, still the one set
    // by the reset.
    EXPECT_EQ(player->ToString(), "Player [9: A Player]");

    Engine::LogCapture log;
    EXPECT_EQ(player->GetKeyTransform(PlayerKeyTransform::KeyTransformType::RightHandBall), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Player is missing key transforms, used for possession of the ball."));
}

TEST_F(TeamTest, RelativePitchPositionFollowsTheHeading) {
    Team* const away = MakeTeam("Away Side", {0.0f, -1.0f});
    Player* const player = MakePlayer(away, {10.0f, 20.0f});
    EXPECT_EQ(player->PitchPosition(), Engine::Vector2(10.0f, 20.0f));
    // This side heads towards negative y, so relative coordinates are turned by half a circle and
    // both signs flip.
    EXPECT_EQ(player->RelativePitchPosition(), Engine::Vector2(-10.0f, -20.0f));
}

// What a side's services were asked for, by whom.
struct ServiceCalls {
    int sideBoards = 0;
    int heatmaps = 0;
    std::vector<const Player*> playerBoards;
    std::vector<std::pair<const Player*, bool>> binds;
};
ServiceCalls* gCalls = nullptr;  // the binder is a plain function

class StandInPlayerBoard final : public IPlayerBlackboard {
public:
    void Resample() override {}
};
class StandInHeatmap final : public ITeamHeatmap {
public:
    void Resample() override {}
};

std::shared_ptr<const PlayerServices> CountingServices(ServiceCalls& calls) {
    auto services = std::make_shared<PlayerServices>();
    // The makers capture `calls` by reference, so it has to outlive the services and the side that
    // uses them.
    services->MakePlayerBlackboard = [&calls](Player& player) -> std::unique_ptr<IPlayerBlackboard> {
        calls.playerBoards.push_back(&player);
        return std::make_unique<StandInPlayerBoard>();
    };
    // Captures nothing, so it can convert to a plain function pointer, and reaches the record
    // through `gCalls` instead.
    services->BindTreeVariables = [](Player& player, const bool bind) { gCalls->binds.emplace_back(&player, bind); };
    services->Tactics.MakeBlackboard = [&calls](Team&) -> std::unique_ptr<ITeamBlackboard> {
        ++calls.sideBoards;
        return std::make_unique<Testing::OrderedBlackboard>();
    };
    services->Tactics.MakeHeatmap = [&calls](Team&, const Pitch*, float) -> std::unique_ptr<ITeamHeatmap> {
        ++calls.heatmaps;
        return std::make_unique<StandInHeatmap>();
    };
    return services;
}

TEST_F(TeamTest, ASideAndItsPlayersUseOnlyTheServicesTheSideWasGiven) {
    ServiceCalls calls;
    gCalls = &calls;
    // A side as the assembly builds it: services first, then its players, all switched on together.
    Engine::GameObject* const object = Engine::GameObject::Create("Served Side", stadium);
    // Kept inactive until the services are set and the player is added, so that the binding
    // happens on activation and is recorded once.
    object->SetActive(false);
    Team* const served = object->AddComponent<Team>();
    served->SetServices(CountingServices(calls));
    ASSERT_NE(served->ActiveBlackboard, nullptr);
    served->SetServices(served->Services());  // a side keeps the board it has
    EXPECT_EQ(calls.sideBoards, 1);
    Player* const player = MakePlayer(served, {1.0f, 2.0f});
    Player* const unserved = MakePlayer(team, {3.0f, 4.0f});  // the fixture's side has no services
    object->SetActive(true);
    EXPECT_EQ(calls.binds, (std::vector<std::pair<const Player*, bool>>{{player, true}}));
    Engine::HeadlessDriver(0.02f).RunFrames(1);
    EXPECT_EQ(calls.playerBoards, std::vector<const Player*>{player});
    EXPECT_NE(player->PlayerBlackboard, nullptr);
    EXPECT_EQ(unserved->PlayerBlackboard, nullptr);
    EXPECT_EQ(calls.heatmaps, 1);
    EXPECT_NE(served->ActiveHeatmap, nullptr);
    EXPECT_EQ(team->ActiveHeatmap, nullptr);

    // A player destroyed with its side still unbinds its tree through the services it was given.
    Engine::DestroyImmediate(object);
    EXPECT_EQ(calls.binds, (std::vector<std::pair<const Player*, bool>>{{player, true}, {player, false}}));
    // Cleared only after the side is destroyed, because unbinding still writes through it; `calls`
    // is local, so a pointer left set would dangle.
    gCalls = nullptr;
}

}  // namespace
}  // namespace RugbyBase
