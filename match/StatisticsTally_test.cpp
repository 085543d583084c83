/*
 * Drives a MatchTally through a fixture match and checks its counts. The tests change the match
 * state, post player messages or set the ball's mode, then read the counts of both sides. State
 * changes and messages are counted as they happen, but ball modes need a frame to be seen, so the
 * order of frames and transitions is part of what is tested. Looped tests share one tally across
 * their cases and compare with values read beforehand.
 */
#include "match/StatisticsTally.h"

#include <gtest/gtest.h>

#include <optional>

#include "match/MatchTestFixture.h"

namespace RugbyBase {
namespace {

using State = Match::MatchState;
using Option = Match::PenaltyOption;

// Puts the tally and a ball into a fresh fixture match for each test; gtest builds a new object
// every time, so counts start at 0.
class TallyTest : public ::testing::Test {
protected:
    TallyTest() {
        // Goes on the match's own object because the tally looks for its Match there when it
        // starts.
        tally = f.match->GetGameObject()->AddComponent<MatchTally>();
        Engine::GameObject* const ballObject = Engine::GameObject::Create("Tally ball", f.match->GetGameObject());
        ball = ballObject->AddComponent<Ball>();
        // The ball is in place before the first frame, so the tally's Start can read its mode as
        // the starting point.
        f.match->Ball = Engine::Ref<Ball>(ball);
        f.RunFrames(1);  // the tally has started
    }

    TeamRef Side(const bool home) const { return home ? TeamRef(f.home) : TeamRef(f.away); }
    void Restart(const State state, const bool home, const Engine::Vector2 at = {0.0f, 0.0f}) const {
        f.match->SetupRestartOfPlayState(state, at, Side(home));
    }
    // The ball leaves a player of the side in this mode, seen at the next frame.
    void Release(const bool home, const Ball::Mode mode) const {
        // The holder is set before the frame runs, because the tally asks the ball who released it
        // at the moment it notices the new mode. Giving the mode the ball already has would count
        // nothing.
        ball->SetPreviousPossessionPlayer(PlayerRef(home ? f.HomePlayer(0) : f.AwayPlayer(0)));
        ball->SetBallMode(mode);
        f.RunFrames(1);
    }

    FixtureMatch f;
    MatchTally* tally = nullptr;
    Ball* ball = nullptr;
};

TEST_F(TallyTest, RestartsAndBreakdownsCountForTheSideInPossessionWhenTheyBegin) {
    // The distance from halfway at which a scrum is exactly 5 m from the try line, the upper edge
    // of the five-metre rule.
    const float fiveOut = f.match->PitchOffsets().TryLineOffset - MatchTally::kFiveMetreScrumDistance;
    struct Case {
        State state;
        bool home;
        Engine::Vector2 at;
        TallyFigure figure;
        std::optional<RestartKind> kind;
    };
    // The away scrum uses -fiveOut, so it also checks that the far end of the pitch is recognised.
    // Ruck and maul have no restart kind, hence the nullopt.
    const Case cases[] = {
        {State::KickOff, true, {0.0f, 0.0f}, TallyFigure::KickOff, RestartKind::KickOff},
        {State::Dropout, false, {0.0f, -28.0f}, TallyFigure::Dropout, RestartKind::DropOut22},
        {State::Scrum, true, {5.0f, 10.0f}, TallyFigure::Scrum, RestartKind::Scrum},
        {State::Scrum, false, {5.0f, -fiveOut}, TallyFigure::Scrum, RestartKind::FiveMetreScrum},
        {State::Lineout, true, {35.0f, 3.0f}, TallyFigure::Lineout, RestartKind::Lineout},
        {State::Conversion, false, {0.0f, -28.0f}, TallyFigure::Conversion, RestartKind::Conversion},
        {State::Ruck, true, {}, TallyFigure::Ruck, std::nullopt},
        {State::Maul, false, {}, TallyFigure::Maul, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        // Scrum appears twice in the table, and the counts are not reset between rows, so each row
        // checks a rise of one.
        const int32_t before = tally->GetCount(c.home, c.figure);
        const int32_t otherBefore = tally->GetCount(!c.home, c.figure);
        const int32_t kindBefore = c.kind ? tally->GetRestartCount(c.home, *c.kind) : 0;
        if (MatchExtensions::IsRestartOfPlayState(c.state)) {
            Restart(c.state, c.home, c.at);
        } else {
            // These states are entered directly, so possession has to be set first: the tally
            // reads it while handling the transition.
            f.match->SetPossessionTeam(Side(c.home));
            f.match->TransitionToState(c.state);
        }
        // Open play adds no count of its own and separates one case from the next.
        f.match->TransitionToState(State::OpenPlay);
        EXPECT_EQ(tally->GetCount(c.home, c.figure), before + 1);
        EXPECT_EQ(tally->GetCount(!c.home, c.figure), otherBefore);
        if (c.kind) {
            EXPECT_EQ(tally->GetRestartCount(c.home, *c.kind), kindBefore + 1);
        }
    }
    // The home scrum was in midfield and the away one near the try line, so neither side may have
    // a count under the other's kind.
    EXPECT_EQ(tally->GetRestartCount(true, RestartKind::FiveMetreScrum), 0);
    EXPECT_EQ(tally->GetRestartCount(false, RestartKind::Scrum), 0);
}

TEST_F(TallyTest, APenaltyCountsForTheAwardedSideByWhatItBecame) {
    struct Case {
        const char* name;
        std::optional<Option> option;
        bool shotAtGoal;
        bool kicked;
        State next;
        RestartKind kind;
    };
    // The first four rows choose an option; the rest leave it empty and make the tally infer the
    // kind from the shot, the kick or the next state. In the row without an option that is kicked
    // and then goes to a lineout, the kick decides, so the kind is to touch and not
    // PenaltyLineout.
    const Case cases[] = {
        {"tap", Option::TapAndGo, false, false, State::OpenPlay, RestartKind::PenaltyTapAndGo},
        {"to touch", Option::KickToTouch, false, true, State::Lineout, RestartKind::PenaltyKickToTouch},
        {"at goal", Option::KickToGoal, true, true, State::KickOff, RestartKind::PenaltyKickAtGoal},
        {"scrum", Option::Scrum, false, false, State::Scrum, RestartKind::PenaltyScrum},
        {"no option, kicked, lineout", std::nullopt, false, true, State::Lineout, RestartKind::PenaltyKickToTouch},
        {"no option, shot at goal", std::nullopt, true, true, State::Dropout, RestartKind::PenaltyKickAtGoal},
        {"no option, scrum", std::nullopt, false, false, State::Scrum, RestartKind::PenaltyScrum},
        {"no option, lineout", std::nullopt, false, false, State::Lineout, RestartKind::PenaltyLineout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t awarded = tally->GetCount(false, TallyFigure::Penalty);
        const int32_t kinds = tally->GetRestartCount(false, c.kind);
        const int32_t lineouts = tally->GetRestartCount(false, RestartKind::Lineout);
        const int32_t scrums = tally->GetRestartCount(false, RestartKind::Scrum);
        // The away side is awarded every penalty here, which lets the last check expect 0 for the
        // home side.
        Restart(State::Penalty, false, {10.0f, 10.0f});
        if (c.option) f.match->RequestPenaltyOption(Side(false), *c.option);
        // Lets the tally's Update run during the penalty, so it copies the option and has Penalty
        // as its state at the last update.
        f.RunFrames(1);
        // Must be posted before the penalty is left, since the tally accepts this message only in
        // that state.
        if (c.shotAtGoal) f.PostToPlayer(f.AwayPlayer(0), "TakePenaltyKick");
        // Release runs a frame, so the kick is noted before the next transition settles the
        // penalty's kind.
        if (c.kicked) Release(false, Ball::Mode::Kicked);
        if (MatchExtensions::IsRestartOfPlayState(c.next)) {
            Restart(c.next, false, {35.0f, 10.0f});
        } else {
            f.match->TransitionToState(c.next);
        }
        EXPECT_EQ(tally->GetCount(false, TallyFigure::Penalty), awarded + 1);
        EXPECT_EQ(tally->GetRestartCount(false, c.kind), kinds + 1);
        // The set piece a penalty became is a penalty restart, not a second one of its own kind.
        EXPECT_EQ(tally->GetRestartCount(false, RestartKind::Lineout), lineouts);
        EXPECT_EQ(tally->GetRestartCount(false, RestartKind::Scrum), scrums);
        // Without this the next case's kick would be Kicked after Kicked, which the tally does not
        // see as a change.
        ball->SetBallMode(Ball::Mode::Loose);
        f.match->TransitionToState(State::OpenPlay);
        // The frame makes the tally take in the loose ball before the next case begins.
        f.RunFrames(1);
    }
    EXPECT_EQ(tally->GetCount(true, TallyFigure::Penalty), 0);
}

// The lineout a penalty kicked into touch gives the kicking side is its penalty lineout; once
// anybody has held the ball, a lineout is an ordinary one again.
TEST_F(TallyTest, ALineoutFromAPenaltyKickedToTouchIsAPenaltyLineout) {
    // Both passes play the same penalty, kick and lineout; only the catch in between differs.
    for (const bool caughtFirst : {false, true}) {
        SCOPED_TRACE(caughtFirst ? "caught in play first" : "straight into touch");
        const int32_t touch = tally->GetRestartCount(false, RestartKind::PenaltyKickToTouch);
        const int32_t penaltyLineouts = tally->GetRestartCount(false, RestartKind::PenaltyLineout);
        const int32_t lineouts = tally->GetRestartCount(false, RestartKind::Lineout);
        const int32_t lineoutFigures = tally->GetCount(false, TallyFigure::Lineout);
        Restart(State::Penalty, false, {10.0f, 10.0f});
        f.match->RequestPenaltyOption(Side(false), Option::KickToTouch);
        f.RunFrames(1);
        // The kick is seen while the penalty still lasts, and so is not a kick in play.
        Release(false, Ball::Mode::Kicked);
        // Leaving the penalty for open play counts the kick to touch and marks the next lineout as
        // belonging to it.
        f.match->TransitionToState(State::OpenPlay);
        f.RunFrames(1);
        // The home side catches the kick. Any holder ends the claim, so the away lineout that
        // follows is an ordinary one.
        if (caughtFirst) Release(true, Ball::Mode::Held);
        Restart(State::Lineout, false, {35.0f, 20.0f});
        EXPECT_EQ(tally->GetRestartCount(false, RestartKind::PenaltyKickToTouch), touch + 1);
        // Straight into touch adds 1 here and 0 to ordinary lineouts; with a catch first it is the
        // other way round.
        EXPECT_EQ(tally->GetRestartCount(false, RestartKind::PenaltyLineout), penaltyLineouts + (caughtFirst ? 0 : 1));
        EXPECT_EQ(tally->GetRestartCount(false, RestartKind::Lineout), lineouts + (caughtFirst ? 1 : 0));
        // The Lineout figure rises in both passes, because it does not depend on how the lineout
        // came about.
        EXPECT_EQ(tally->GetCount(false, TallyFigure::Lineout), lineoutFigures + 1);
        ball->SetBallMode(Ball::Mode::Loose);
        f.match->TransitionToState(State::OpenPlay);
        f.RunFrames(1);
    }
}

TEST_F(TallyTest, KnockOnsAndBrokenTacklesCountFromTheirMessages) {
    f.PostToPlayer(f.HomePlayer(1), "KnockOn");
    f.PostToPlayer(f.HomePlayer(2), "TackleBreakaway");
    // Differs only in the case of its first letter and must not count, which the 0 for the away
    // side below checks.
    f.PostToPlayer(f.AwayPlayer(0), "knockOn");
    // No frame has run since the posts: messages are counted when they arrive, not in Update.
    EXPECT_EQ(tally->GetCount(true, TallyFigure::KnockOn), 1);
    EXPECT_EQ(tally->GetCount(false, TallyFigure::KnockOn), 0);
    // The carrier's side broke the tackle; the other side missed it.
    EXPECT_EQ(tally->GetCount(false, TallyFigure::MissedTackle), 1);
    EXPECT_EQ(tally->GetCount(true, TallyFigure::MissedTackle), 0);
}

TEST_F(TallyTest, ThrowsAreCountedAsPassesExceptTheLineoutThrowAndKicksOnlyInOpenPlay) {
    f.match->TransitionToState(State::OpenPlay);
    // After this frame both the current state and the one at the last update are open play, which
    // a kick in play requires.
    f.RunFrames(1);
    Release(true, Ball::Mode::Thrown);
    // A ball that merely comes loose adds to no figure.
    Release(true, Ball::Mode::Loose);
    Release(false, Ball::Mode::Kicked);
    EXPECT_EQ(tally->GetCount(true, TallyFigure::PassThrown), 1);
    EXPECT_EQ(tally->GetCount(false, TallyFigure::KickInPlay), 1);

    Restart(State::Lineout, true, {35.0f, 0.0f});
    f.RunFrames(1);
    // Announces the lineout throw. The tally then lets the next throw pass uncounted, so the pass
    // count stays at 1.
    f.PostToPlayer(f.HomePlayer(0), "LineoutThrow");
    Release(true, Ball::Mode::Thrown);
    EXPECT_EQ(tally->GetCount(true, TallyFigure::PassThrown), 1);

    // A kick-off kicked and followed by open play within the same frame is no kick in play.
    Restart(State::KickOff, false);
    // Leaves KickOff as the state at the last update. The kick and the change to open play then
    // fall into one frame, so the tally sees the kick with open play at one end only.
    f.RunFrames(1);
    ball->SetPreviousPossessionPlayer(PlayerRef(f.AwayPlayer(0)));
    ball->SetBallMode(Ball::Mode::Kicked);
    f.match->TransitionToState(State::OpenPlay);
    f.RunFrames(1);
    // Still the single kick from the first part of the test.
    EXPECT_EQ(tally->GetCount(false, TallyFigure::KickInPlay), 1);
}

TEST_F(TallyTest, TheCallForCodeThatDoesAThingCountsOnTheMatchesTallyOnly) {
    MatchTally::Count(f.match, Side(true), TallyFigure::MissedTackle);
    // An empty team and, below, a null match are accepted and count nothing, so of the three calls
    // only the first shows in the result.
    MatchTally::Count(f.match, TeamRef(), TallyFigure::MissedTackle);
    MatchTally::Count(nullptr, Side(true), TallyFigure::MissedTackle);
    EXPECT_EQ(tally->GetCount(true, TallyFigure::MissedTackle), 1);
    EXPECT_EQ(tally->GetCount(false, TallyFigure::MissedTackle), 0);
    // The lookup returns the very component the fixture added, not another one.
    EXPECT_EQ(MatchTally::Of(f.match), tally);
}

}  // namespace
}  // namespace RugbyBase
