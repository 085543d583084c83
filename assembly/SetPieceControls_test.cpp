// A scrum of an assembled match with the home side at the controls: its pack heaves only on
// the person's swipes, read by the side tree through the real controls.
#include <gtest/gtest.h>

#include <memory>

#include "assembly/AssemblyTestSupport.h"
#include "controls/GameControls.h"
#include "match/Director.h"
#include "players/Team.h"
#include "team_tactics/Scrum.h"

namespace RugbyBase {
namespace {

class SetPieceControlsTest : public Testing::AssemblyFixture {
protected:
    SetPieceControlsTest() : AssemblyFixture(5, 2400) {}
};

TEST_F(SetPieceControlsTest, APackAtTheControlsHeavesOnTheSwipesOfThePerson) {
    record->Match->UserTeam = MatchData::UserTeamSelection::Home;
    Match* const match = StartMatch();
    ASSERT_NE(match, nullptr);
    auto* const controls = dynamic_cast<VarnelGameControls::GameControls*>(match->Director->GameControls.Get());
    ASSERT_NE(controls, nullptr);
    driver.RunUntil([&] { return match->State() == Match::MatchState::OpenPlay; }, 60 * 120);
    ASSERT_EQ(match->State(), Match::MatchState::OpenPlay);

    match->SetupRestartOfPlayState(Match::MatchState::Scrum, {0.0f, 0.0f}, match->HomeTeam);
    const std::shared_ptr<Scrum> scrum = std::dynamic_pointer_cast<Scrum>(match->CurrentBreakdown);
    ASSERT_TRUE(scrum);
    driver.RunUntil([&] { return scrum->CurrentPhase == Scrum::Phase::Set; }, 60 * 90);
    ASSERT_EQ(scrum->CurrentPhase, Scrum::Phase::Set);
    driver.RunFrames(10);  // the other pack's first heave comes 0.3 s after the set
    EXPECT_EQ(scrum->PossessionPush, 0.0f) << "no heave without the person";
    EXPECT_TRUE(controls->FindButtonPanel("Scrum")->IsPanelEnabled());

    // A swipe at half the full speed is a heave of 0.75, so two complete the push.
    for (int heave = 0; heave < 2 && !scrum->WinningTeam; ++heave) {
        controls->RaiseSwipeEvent({900.0f, 200.0f}, {900.0f, 600.0f}, {0.0f, 1.0f}, 4.0f);
        controls->RaiseAction(nullptr, "ScrumPush");
        driver.RunFrames(1);
        if (heave == 0 && !scrum->WinningTeam) {
            EXPECT_FLOAT_EQ(scrum->PossessionPush, 0.75f);
        }
    }
    EXPECT_EQ(scrum->WinningTeam, match->HomeTeam);
}

}  // namespace
}  // namespace RugbyBase
