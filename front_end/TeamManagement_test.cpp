// The hub's team management: selections by line-up group, the comparison's colours, the swap
// kept in the championship team's line-up through a save and a restart, and the kit overlay
// aimed on one renderer's own material.
#include <gtest/gtest.h>

#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/World.h"
#include "front_end/FrontEndTestSupport.h"
#include "front_end/HomeMenu.h"
#include "front_end/TeamManagement.h"
#include "front_end/TournamentRunner.h"
#include "league/ChampionshipTeam.h"
#include "localisation/Localisation.h"
#include "modes/LeagueModes.h"
#include "players/PlayerData.h"
#include "players/TeamData.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "saves/GameStateStore.h"
#include "saves/SettingsData.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellServices.h"
#include "shell/ShellWidgets.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace {

using Engine::GameObject;
using Halyard::TeamManagement;

// Adds two helpers to the front end fixture: one reaches the screen the way a user does, through
// the hub's button, and the other fetches the championship being played.
class TeamManagementTest : public Halyard::Testing::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        SettingsData::Instance().SendStats = false;
    }
    // Team management, opened by the hub's button.
    TeamManagement* OpenFromHub() {
        // Must be called while the hub is showing. The EXPECT checks let the helper carry on to a
        // null result, so each caller asserts on the returned pointer before using it.
        EXPECT_EQ(navigation->CurrentMenuName(), "Competition hub");
        GameObject* const button = GameObject::Find("Team management");
        auto* const press = button ? button->GetComponent<Engine::UI::Button>() : nullptr;
        EXPECT_NE(press, nullptr);
        if (press) press->OnClick.Invoke();
        // The frames give the navigation time to change menus and let the screen's Update run the
        // Refresh that enabling it asked for.
        driver.RunFrames(120);
        EXPECT_EQ(navigation->CurrentMenuName(), "Team management");
        return navigation->CurrentMenu() ? navigation->CurrentMenu()->GetComponent<TeamManagement>() : nullptr;
    }
    // Gives null when the active championship is not a SixNations. The manager itself is taken to
    // exist, so a championship must have been started first.
    SixNations* Active() const {
        return dynamic_cast<SixNations*>(Championship::ChampionshipManager::Instance()->ActiveChampionship().get());
    }
};

// Follows one exchange from selection through the saved bytes to a rebuilt front end. Positions 3
// and 17 are a forward and a forward substitute, so both belong to the tab shown at first.
TEST_F(TeamManagementTest, ASwapOfThreeAndSeventeenSurvivesASaveAndARestartByteForByte) {
    BuildFrontEnd();
    runner->OnStartSixClicked();
    driver.RunFrames(120);
    runner->SetTeamSelected(1, Halyard::TournamentRunner::kNoOpponent);
    driver.RunFrames(120);
    TeamManagement* const screen = OpenFromHub();
    ASSERT_NE(screen, nullptr);
    SixNations* const six = Active();
    ASSERT_NE(six, nullptr);
    Championship::ChampionshipTeam* const team = six->GetChampionshipTeamById(six->GetYourTeamId());
    ASSERT_NE(team, nullptr);
    // A copy, not a reference: it has to keep the old order after the swap, and it stays usable
    // after the reset further down.
    const auto before = team->Lineup;
    const std::vector<uint8_t> savedBefore = *store.Find("sixnations", "sixnations");
    const auto userTeam = six->GetTeamData(six->GetYourTeamId());
    ASSERT_TRUE(userTeam);
    // Reads the live line-up on each call, so the same expression gives the old name before the
    // swap and the new one after it.
    const auto nameAt = [&](const int32_t position) { return userTeam->Roster[static_cast<size_t>(team->Lineup[static_cast<size_t>(position)])]->FullName(); };
    EXPECT_EQ(screen->PlayerName[3].Get()->GetText(), nameAt(3));

    // Selecting the same player twice clears the selection.
    screen->SelectPlayer(3);
    // The first call stores 3 in the forward slot; the second finds 3 already there and puts back
    // -1.
    screen->SelectPlayer(3);
    EXPECT_EQ(screen->SelectedForward(), -1);
    EXPECT_TRUE(screen->UnselectedStats.Get()->ActiveSelf());
    EXPECT_FALSE(screen->SwapButton.Get()->ActiveSelf());

    screen->SelectPlayer(3);
    screen->SelectPlayer(17);
    EXPECT_EQ(screen->SelectedForward(), 3);
    EXPECT_EQ(screen->SelectedForwardSub(), 17);
    EXPECT_TRUE(screen->SwapButton.Get()->ActiveSelf());
    const auto starter = TeamManagement::Attributes(*userTeam->Roster[static_cast<size_t>(before[3])]);
    const auto sub = TeamManagement::Attributes(*userTeam->Roster[static_cast<size_t>(before[17])]);
    // Works out the wanted colours from the attributes themselves, including the neutral one for a
    // tie, and checks that the two sides mirror each other.
    for (size_t i = 0; i < starter.size(); ++i) {
        const Engine::Color a = screen->StatsImage[i].Get()->Color();
        const Engine::Color b = screen->StatsBenchImage[i].Get()->Color();
        const Engine::Color wantA = starter[i] > sub[i] ? screen->HigherColour : starter[i] < sub[i] ? screen->LowerColour : screen->NormalColour;
        const Engine::Color wantB = starter[i] > sub[i] ? screen->LowerColour : starter[i] < sub[i] ? screen->HigherColour : screen->NormalColour;
        EXPECT_EQ(a, wantA) << i;
        EXPECT_EQ(b, wantB) << i;
        EXPECT_FLOAT_EQ(screen->StatsImage[i].Get()->FillAmount(), static_cast<float>(starter[i]) / 100.0f);
    }

    screen->SwapPlayers();
    // The roster indices have changed places between the two positions; the expected values come
    // from the copy taken before.
    EXPECT_EQ(team->Lineup[3], before[17]);
    EXPECT_EQ(team->Lineup[17], before[3]);
    EXPECT_EQ(screen->SelectedForward(), -1);
    EXPECT_EQ(screen->SelectedForwardSub(), -1);
    EXPECT_FALSE(screen->SwapButton.Get()->ActiveSelf());
    // The label must follow the changed line-up without the screen being reopened.
    EXPECT_EQ(screen->PlayerName[3].Get()->GetText(), nameAt(3));
    const std::vector<uint8_t> saved = *store.Find("sixnations", "sixnations");
    EXPECT_NE(saved, savedBefore) << "the swap is saved at once";

    // Clearing the engine and building the front end again plays the part of a restart, with the
    // save store carried over. Pointers taken before this point, such as screen and team, must not
    // be used after it; before and saved are local copies.
    Engine::Reset();
    Halyard::InputLocks::Reset();
    BuildFrontEnd();
    // No new championship is started here, so the one found must have come from the store.
    SixNations* const resumed = runner->GetSixNations();
    ASSERT_NE(resumed, nullptr);
    const Championship::ChampionshipTeam* const loaded = resumed->GetChampionshipTeamById(resumed->GetYourTeamId());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Lineup[3], before[17]);
    EXPECT_EQ(loaded->Lineup[17], before[3]);
    // Saving what was just loaded must reproduce the stored bytes, which shows that loading
    // neither loses nor alters anything that is written.
    ASSERT_TRUE(resumed->Save());
    EXPECT_EQ(*store.Find("sixnations", "sixnations"), saved) << "a fresh save of the loaded state is the same bytes";
}

// Covers the backs tab and the rule that a swap needs a starter and a substitute from the group on
// show.
TEST_F(TeamManagementTest, SwitchingTabsClearsTheSelectionAndASwapNeedsBothOfTheShownGroup) {
    BuildFrontEnd();
    runner->OnStartSixClicked();
    driver.RunFrames(120);
    runner->SetTeamSelected(1, Halyard::TournamentRunner::kNoOpponent);
    driver.RunFrames(120);
    TeamManagement* const screen = OpenFromHub();
    ASSERT_NE(screen, nullptr);
    Championship::ChampionshipTeam* const team = Active()->GetChampionshipTeamById(Active()->GetYourTeamId());
    const auto before = team->Lineup;
    screen->SelectPlayer(3);
    screen->SelectPlayer(17);
    // Both forward slots were filled just before, so the -1 values below come from the tab change
    // and not from an empty start.
    screen->ForwardsBackTabPressed(true);
    EXPECT_EQ(screen->SelectedForward(), -1);
    EXPECT_EQ(screen->SelectedForwardSub(), -1);
    EXPECT_FALSE(screen->SwapButton.Get()->ActiveSelf());
    EXPECT_TRUE(screen->Backs.Get()->ActiveSelf());
    EXPECT_FALSE(screen->Forwards.Get()->ActiveSelf());
    // Only a back starter on the backs tab: nothing to swap.
    screen->SelectPlayer(10);
    // Position 10 fills the back slot, but the back substitute slot is still -1, so the call
    // returns before it reaches the line-up.
    screen->SwapPlayers();
    EXPECT_EQ(team->Lineup, before);
    // 21 lies in the 20 to 22 range and completes the pair, so the same call now exchanges
    // positions 10 and 21.
    screen->SelectPlayer(21);
    screen->SwapPlayers();
    EXPECT_EQ(team->Lineup[10], before[21]);
    EXPECT_EQ(team->Lineup[21], before[10]);
}

// Two renderers share one material, and a panel is aimed through the first. The test then looks at
// all three places: the first renderer's copy, the shared material and the second renderer.
TEST(PlayerInfoPanelTest, ThePanelIsAimedOnTheRenderersOwnMaterialOnly) {
    Engine::Reset();
    const auto shared = std::make_shared<Engine::Material>(nullptr);
    auto* const first = GameObject::Create("Player 1")->AddComponent<Engine::MeshRenderer>();
    auto* const second = GameObject::Create("Player 2")->AddComponent<Engine::MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
    // Cell (1, 0) of a 2 × 2 grid onto the zone (0.5, 0.5)..(1, 1).
    Halyard::PlayerInfoPanel::SetPlayerInformationPanel({0.5f, 0.5f, 1.0f, 1.0f}, 1, 0, 2, 2, first);
    const Engine::Vector2 offset = first->GetMaterial()->GetTextureOffset("_OverlayTex");
    // A cell is 0.5 wide and so is the zone, giving a scale of 1. The offset is therefore the
    // cell's start less the zone's start: 0.5 - 0.5 across and 0 - 0.5 down.
    EXPECT_FLOAT_EQ(offset.x, 0.5f - 0.5f);
    EXPECT_FLOAT_EQ(offset.y, 0.0f - 0.5f);
    // The vector holds the zone as minimum x, minimum y, maximum x, maximum y, so z is the right
    // edge.
    EXPECT_FLOAT_EQ(first->GetMaterial()->GetVector("_RemapZone").z, 1.0f);
    EXPECT_FLOAT_EQ(shared->GetTextureOffset("_OverlayTex").x, 0.0f) << "the other players' kit is untouched";
    // The first renderer's zone starts at 0.5, so a 0 here shows that the write went to its own
    // copy.
    EXPECT_FLOAT_EQ(shared->GetVector("_RemapZone").x, 0.0f);
    EXPECT_EQ(second->SharedMaterial(), shared);
    // The zone runs from 0.5 to 0.5, a width of zero. The call returns before asking for the
    // renderer's material, which is why the second renderer still holds the shared one.
    Halyard::PlayerInfoPanel::SetPlayerInformationPanel({0.5f, 0.5f, 0.5f, 1.0f}, 0, 0, 2, 2, second);  // an empty zone: nothing
    EXPECT_EQ(second->SharedMaterial(), shared);
    Engine::Reset();
}

}  // namespace
