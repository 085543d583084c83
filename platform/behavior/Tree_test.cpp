// Execution of authored trees: hook order, status propagation, composites, decorators,
// conditional aborts, pausing and restarting.
#include "behavior/Tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "behavior/Composites.h"
#include "behavior/Decorators.h"
#include "behavior/TreeTestSupport.h"
#include "engine/Random.h"

namespace BT::Testing {
namespace {

// These aliases keep the expectation tables below short. They name the same enumerators, so they
// can be passed to SetVariable as well as compared with what Tick returns.
constexpr TaskStatus kSuccess = TaskStatus::Success;
constexpr TaskStatus kFailure = TaskStatus::Failure;
constexpr TaskStatus kRunning = TaskStatus::Running;

// Load has already started the tree and cleared the journal, so the awake lines are gone and the
// first expectation holds the hooks of the first Tick alone.
TEST(TreeExecution, StartAndFirstUpdateShareATickAndEndsRunDeepestFirst) {
    // R is bound to B's Result, which lets the test change what B reports between two ticks. A and
    // C give no Result and keep the Success their class sets.
    const auto tree = Load(R"({
      "variables": [{"name": "R", "type": "Test.SharedStatus", "value": "Running"}],
      "root": {"type": "BT.Sequence", "children": [
        {"type": "Test.Probe", "fields": {"Label": "A"}},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": {"var": "R"}}},
        {"type": "Test.Probe", "fields": {"Label": "C"}}]}})");
    // A succeeds within the tick and the sequence moves on without waiting for the next one, so B
    // also starts here. B reports Running, which becomes the result of the whole tree, and C is
    // not reached.
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    EXPECT_EQ(JournalText(), "A.start A.update A.end B.start B.update");
    // A running path joins the tasks from the root down to the running leaf with slashes. A task
    // without a name shows its type without the prefix, so B appears as "Probe" and its Label
    // plays no part.
    EXPECT_EQ(tree->RunningPath(), "Sequence/Probe");

    // The journal is one static list shared by every tree and test in the process. Without this
    // clear the next expectation would also hold the first tick's hooks.
    Journal().clear();
    // B is already running, so the next tick calls its update without a second start. Once it
    // reports Success it ends, and C runs from start to end in that same tick, which finishes the
    // root and empties the running path.
    tree->SetVariable("R", kSuccess);
    EXPECT_EQ(tree->Tick(0.1f), kSuccess);
    EXPECT_EQ(JournalText(), "B.update B.end C.start C.update C.end");
    EXPECT_TRUE(tree->IsFinished());
    EXPECT_EQ(tree->RunningPath(), "");
}

// Each row fixes what A reports, while B succeeds by default. A failure settles a sequence and a
// success settles a selector, so B is absent from the journal in those two rows. In the last row A
// fails, B succeeds, and the selector reports B's Success.
TEST(TreeExecution, SequenceAndSelectorStopAtTheirDecidingChild) {
    struct Case {
        const char* composite;
        const char* firstResult;
        TaskStatus expected;
        const char* journal;
    };
    const Case cases[] = {
        {"BT.Sequence", "Failure", kFailure, "A.start A.update A.end"},
        {"BT.Sequence", "Success", kSuccess, "A.start A.update A.end B.start B.update B.end"},
        {"BT.Selector", "Success", kSuccess, "A.start A.update A.end"},
        {"BT.Selector", "Failure", kSuccess, "A.start A.update A.end B.start B.update B.end"},
    };
    for (const Case& c : cases) {
        // The type and the result are spliced between raw string pieces that already carry the
        // JSON quotes, so a row must hold the bare word, such as Failure, and not a quoted one.
        const auto tree = Load(std::string(R"({"root": {"type": ")") + c.composite + R"(", "children": [
            {"type": "Test.Probe", "fields": {"Label": "A", "Result": ")" + c.firstResult + R"("}},
            {"type": "Test.Probe", "fields": {"Label": "B"}}]}})");
        EXPECT_EQ(tree->Tick(0.1f), c.expected) << c.composite << " " << c.firstResult;
        EXPECT_EQ(JournalText(), c.journal) << c.composite << " " << c.firstResult;
    }
}

// The probe A sits six levels down, below an evaluator whose test is the detached check "go". The
// test follows one result from that leaf back up to the root and then down into D, all within a
// single tick.
TEST(TreeExecution, ADeepRunningBranchHandsItsEndUpThroughEveryParentInTheSameTick) {
    const auto tree = Load(R"({
      "variables": [{"name": "R", "type": "Test.SharedStatus", "value": "Running"},
                    {"name": "Go", "type": "BT.SharedBool", "value": true}],
      "root": {"type": "BT.Sequence", "children": [
        {"type": "BT.Selector", "children": [
          {"type": "BT.Sequence", "children": [
            {"type": "BT.ConditionalEvaluator", "fields": {"ConditionalTask": {"task": "go"}}, "children": [
              {"type": "BT.Sequence", "children": [
                {"type": "Test.Probe", "fields": {"Label": "A", "Result": {"var": "R"}}},
                {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Failure"}}]}]}]},
          {"type": "Test.Probe", "fields": {"Label": "C"}}]},
        {"type": "Test.Probe", "fields": {"Label": "D", "Result": "Running"}}]},
      "detached": [{"type": "Test.Check", "id": "go", "fields": {"Value": {"var": "Go"}}}]})");
    // The check and one of the probes both carry the label C. A question mark marks the check, as
    // in "C?true", and a dot marks a hook of the probe, as in "C.start".
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    EXPECT_EQ(JournalText(), "C?true A.start A.update");
    // Still running: only the evaluator's test and the leaf run.
    Journal().clear();
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    EXPECT_EQ(JournalText(), "C?true A.update");
    // The leaf ends: its sequence runs on, fails, and the selector and root go on at once.
    Journal().clear();
    tree->SetVariable("R", kSuccess);
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    // A now succeeds, so its sequence starts B, which fails. That failure passes through the
    // evaluator and the sequence above it, the selector turns to C, C succeeds, and the root
    // starts D. The evaluator's test appears once, at the head of the tick, although the branch
    // below it ran on and ended.
    EXPECT_EQ(JournalText(), "C?true A.update A.end B.start B.update B.end C.start C.update C.end D.start D.update");
    EXPECT_EQ(tree->RunningPath(), "Sequence/Probe");

    // A test failing mid-branch is asked once, stops the branch below it, and the run goes on.
    const auto again = Load(R"({
      "variables": [{"name": "Go", "type": "BT.SharedBool", "value": true}],
      "root": {"type": "BT.Sequence", "children": [
        {"type": "BT.Selector", "children": [
          {"type": "BT.ConditionalEvaluator", "fields": {"ConditionalTask": {"task": "go"}}, "children": [
            {"type": "BT.Sequence", "children": [
              {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]}]},
          {"type": "Test.Probe", "fields": {"Label": "C", "Result": "Running"}}]}]},
      "detached": [{"type": "Test.Check", "id": "go", "fields": {"Value": {"var": "Go"}}}]})");
    EXPECT_EQ(again->Tick(0.1f), kRunning);
    Journal().clear();
    // With Go false the evaluator's test fails before the walk gets down to A. A therefore gets an
    // end without another update, and the selector goes on to its second child in the same tick.
    again->SetVariable("Go", false);
    EXPECT_EQ(again->Tick(0.1f), kRunning);
    EXPECT_EQ(JournalText(), "C?false A.end C.start C.update");
    EXPECT_EQ(again->RunningPath(), "Sequence/Selector/Probe");
}

// The tree here changes its running branch in several ways: by an abort, by a pause, by a stop and
// by a leaf ending. After each one the next tick must reach the leaf that is running now, and an
// unchanged tick must reach the same leaf as before.
TEST(TreeExecution, AWalkGoesTheWayTheLastOneWentOnlyWhileNothingOnItHasChanged) {
    const auto tree = Load(R"({
      "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": false},
                    {"name": "BResult", "type": "Test.SharedStatus", "value": "Running"}],
      "root": {"type": "BT.Sequence", "children": [
        {"type": "BT.Selector", "children": [
          {"type": "BT.Sequence", "name": "High", "fields": {"AbortType": "LowerPriority"}, "children": [
            {"type": "Test.Check", "fields": {"Value": {"var": "Flag"}}},
            {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
          {"type": "BT.Sequence", "name": "Low", "children": [
            {"type": "Test.Probe", "fields": {"Label": "B", "Result": {"var": "BResult"}}}]}]},
        {"type": "Test.Probe", "fields": {"Label": "D", "Result": "Running"}}]}})");
    // The helper clears the journal first, then returns the tick's hooks and the running path as
    // one string. Each expectation thus checks both what ran and where the run stands. It also
    // requires Running, which holds throughout because D stays running once it is reached.
    const auto tick = [&] {
        Journal().clear();
        EXPECT_EQ(tree->Tick(0.1f), kRunning);
        return JournalText() + " | " + tree->RunningPath();
    };
    EXPECT_EQ(tick(), "C?false B.start B.update | Sequence/Selector/Low/Probe");
    // High has failed, yet its check is asked in each tick while Low runs, because High aborts
    // lower priorities. Check does not name its inputs, so its answer is not remembered from one
    // tick to the next.
    EXPECT_EQ(tick(), "C?false B.update | Sequence/Selector/Low/Probe");
    tree->SetVariable("Flag", true);  // an abort takes the chain to another branch
    // The first "C?true" is the trial that finds the change. B is then interrupted, and High runs
    // from its first child, which asks the check a second time before A starts.
    EXPECT_EQ(tick(), "C?true B.end C?true A.start A.update | Sequence/Selector/High/Probe");
    // No check is asked now: the run is inside High itself, and LowerPriority watches while a
    // later branch runs.
    EXPECT_EQ(tick(), "A.update | Sequence/Selector/High/Probe");
    tree->Pause();
    tree->Resume();
    EXPECT_EQ(tick(), "A.update | Sequence/Selector/High/Probe");
    // The hooks that Stop causes are not compared, since the helper clears the journal before its
    // tick. What counts is the next line, where High is entered afresh, fails on the cleared Flag,
    // and B gets a new start.
    tree->Stop();  // and the run from the start
    tree->Start();
    tree->SetVariable("Flag", false);
    EXPECT_EQ(tick(), "C?false B.start B.update | Sequence/Selector/Low/Probe");
    tree->SetVariable("BResult", kSuccess);  // the end of the leaf the chain led to
    // B's success ends Low and the selector, so the root moves on to D in the same tick and the
    // path loses the selector's level.
    EXPECT_EQ(tick(), "C?false B.update B.end D.start D.update | Sequence/Probe");
    EXPECT_EQ(tick(), "C?false D.update | Sequence/Probe");  // the record outlives the selector
}

// In each case A runs for two ticks, then succeeds, and B takes over. The cases differ in what
// lies between A and the composite that starts B, so the result climbs a different number of
// levels before the run goes down again.
TEST(TreeExecution, AChildsEndIsSeenByTheNextWalkWhateverItsParentDoesNext) {
    // The leaf the last walk stopped at ends; its parent starts another child, or ends and
    // hands its result up. The next tick's walk must go to where the run now is.
    struct Case {
        const char* branch;  // holds A (its result R) and, after it, B (running)
        const char* path;
    };
    // In the first case A's own parent starts B. In the others the parent of A ends first: the
    // inverter turns the Success into a Failure that makes the selector go on, the inner selector
    // passes the Success up, and the repeater with a Count of 1 is finished after one run.
    const Case cases[] = {
        {R"({"type": "BT.Sequence", "children": [
            {"type": "Test.Probe", "fields": {"Label": "A", "Result": {"var": "R"}}},
            {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]})",
         "Sequence/Sequence/Probe"},
        {R"({"type": "BT.Selector", "children": [
            {"type": "BT.Inverter", "children": [
              {"type": "Test.Probe", "fields": {"Label": "A", "Result": {"var": "R"}}}]},
            {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]})",
         "Sequence/Selector/Probe"},
        {R"({"type": "BT.Sequence", "children": [
            {"type": "BT.Selector", "children": [
              {"type": "Test.Probe", "fields": {"Label": "A", "Result": {"var": "R"}}}]},
            {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]})",
         "Sequence/Sequence/Probe"},
        {R"({"type": "BT.Sequence", "children": [
            {"type": "BT.Repeater", "fields": {"Count": 1}, "children": [
              {"type": "Test.Probe", "fields": {"Label": "A", "Result": {"var": "R"}}}]},
            {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]})",
         "Sequence/Sequence/Probe"},
    };
    for (const Case& c : cases) {
        // The branch is spliced in as a complete JSON object, the first child of the root. D
        // follows it but does not start in any case, because B keeps the branch running.
        const auto tree = Load(std::string(R"({
          "variables": [{"name": "R", "type": "Test.SharedStatus", "value": "Running"}],
          "root": {"type": "BT.Sequence", "children": [)") + c.branch + R"(,
            {"type": "Test.Probe", "fields": {"Label": "D", "Result": "Running"}}]}})");
        const auto tick = [&] {
            Journal().clear();
            EXPECT_EQ(tree->Tick(0.1f), kRunning);
            return JournalText();
        };
        EXPECT_EQ(tick(), "A.start A.update") << c.branch;
        EXPECT_EQ(tick(), "A.update") << c.branch;
        tree->SetVariable("R", kSuccess);
        // The journal is the same for all the branches even though their shapes differ, because
        // probes are the tasks here that write to it. The path below tells the shapes apart.
        EXPECT_EQ(tick(), "A.update A.end B.start B.update") << c.branch;
        EXPECT_EQ(tick(), "B.update") << c.branch;
        // A second unchanged tick is checked as well, so that both the first walk after the change
        // and one that follows a quiet walk are seen to update B without starting it again.
        EXPECT_EQ(tick(), "B.update") << c.branch;
        EXPECT_EQ(tree->RunningPath(), c.path) << c.branch;
    }
}

// With no child to fail, a sequence succeeds. With no child to succeed, both selectors fail. Each
// settles in its first tick instead of staying at Running.
TEST(TreeExecution, EmptyCompositesSettleAtOnce) {
    EXPECT_EQ(Load(R"({"root": {"type": "BT.Sequence"}})")->Tick(0.1f), kSuccess);
    EXPECT_EQ(Load(R"({"root": {"type": "BT.Selector"}})")->Tick(0.1f), kFailure);
    EXPECT_EQ(Load(R"({"root": {"type": "BT.UtilitySelector"}})")->Tick(0.1f), kFailure);
}

// Both children update in each tick while the parallel runs. R starts at Running and is later set
// to Failure, so the second tick shows how one child's failure ends its sibling.
TEST(TreeExecution, ParallelEndsOnFirstFailureAndInterruptsTheOthers) {
    const auto tree = Load(R"({
      "variables": [{"name": "R", "type": "Test.SharedStatus", "value": "Running"}],
      "root": {"type": "BT.Parallel", "children": [
        {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": {"var": "R"}}}]}})");
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    // A parallel can have several running leaves. The path then holds one line for each, in child
    // order, separated by a newline.
    EXPECT_EQ(tree->RunningPath(), "Parallel/Probe\nParallel/Probe");
    Journal().clear();
    tree->SetVariable("R", kFailure);
    EXPECT_EQ(tree->Tick(0.1f), kFailure);
    // A has already had its update when B fails, as the children run in order. B ends by itself
    // first, and A's end follows as the interruption of a task that was still running.
    EXPECT_EQ(JournalText(), "A.update B.update B.end A.end");
}

// This is the mirror image of the plain parallel. The success of B decides the result and
// interrupts A, even though A comes first and is still running. Failure comes out once no child is
// left that could succeed.
TEST(TreeExecution, ParallelSelectorSucceedsOnFirstSuccessAndFailsWhenAllFail) {
    const auto winner = Load(R"({"root": {"type": "BT.ParallelSelector", "children": [
        {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Success"}}]}})");
    EXPECT_EQ(winner->Tick(0.1f), kSuccess);
    EXPECT_EQ(JournalText(), "A.start A.update B.start B.update B.end A.end");

    const auto losers = Load(R"({"root": {"type": "BT.ParallelSelector", "children": [
        {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Failure"}},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Failure"}}]}})");
    EXPECT_EQ(losers->Tick(0.1f), kFailure);
}

// Each row loads one decorator over a single probe with a fixed result, ticks it until it settles,
// and compares three things: the result, the number of ticks and the number of times the child
// started.
TEST(TreeExecution, DecoratorsShapeTheirChildsResult) {
    struct Case {
        const char* decorator;
        const char* fields;
        const char* childResult;
        TaskStatus expected;
        int ticks;        // ticks until the decorator ends
        int childStarts;  // runs of the child by then
    };
    // The repeater rows show that a failing child does not end the repetition unless EndOnFailure
    // is set. With a Count of 3 that gives 3 ticks and Success, or 1 tick and Failure. A Count of
    // 0 still takes one tick and succeeds without starting the child. UntilFailure reports Success
    // once its child fails.
    const Case cases[] = {
        {"BT.Inverter", "{}", "Success", kFailure, 1, 1},
        {"BT.Inverter", "{}", "Failure", kSuccess, 1, 1},
        {"BT.ReturnSuccess", "{}", "Failure", kSuccess, 1, 1},
        {"BT.ReturnFailure", "{}", "Success", kFailure, 1, 1},
        // Each repetition starts in the next tick.
        {"BT.Repeater", R"({"Count": 3})", "Failure", kSuccess, 3, 3},
        {"BT.Repeater", R"({"Count": 3, "EndOnFailure": true})", "Failure", kFailure, 1, 1},
        {"BT.Repeater", R"({"Count": 0})", "Failure", kSuccess, 1, 0},
        {"BT.UntilSuccess", "{}", "Success", kSuccess, 1, 1},
        {"BT.UntilFailure", "{}", "Failure", kSuccess, 1, 1},
    };
    for (const Case& c : cases) {
        const auto tree = Load(std::string(R"({"root": {"type": ")") + c.decorator + R"(", "fields": )" + c.fields +
                               R"(, "children": [{"type": "Test.Probe", "fields": {"Result": ")" + c.childResult +
                               R"("}}]}})");
        TaskStatus status = kRunning;
        int ticks = 0;
        // The limit of 10 lies well above the 3 ticks the longest row needs. A decorator that kept
        // running would leave the loop there and fail the comparisons instead of hanging the test.
        while (status == kRunning && ticks < 10) {
            status = tree->Tick(0.1f);
            ++ticks;
        }
        EXPECT_EQ(status, c.expected) << c.decorator << " " << c.fields;
        EXPECT_EQ(ticks, c.ticks) << c.decorator << " " << c.fields;
        EXPECT_EQ(tree->FindTask<Probe>()->Starts, c.childStarts) << c.decorator << " " << c.fields;
    }
}

// Both decorators could run on for ever within one tick, since the probe succeeds at once. The
// expected 5 starts after 5 ticks show that each new repetition waits for the next tick.
TEST(TreeExecution, RepeatersOfInstantTasksRunOncePerTick) {
    const auto tree = Load(R"({"root": {"type": "BT.Repeater", "fields": {"RepeatForever": true},
        "children": [{"type": "BT.UntilSuccess", "children": [{"type": "Test.Probe"}]}]}})");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tree->Tick(0.1f), kRunning);
    EXPECT_EQ(tree->FindTask<Probe>()->Starts, 5);
}

// A failed try ends the probe and reports Running, and the next tick starts the probe anew. The
// two failing ticks and the succeeding one make the 3 starts.
TEST(TreeExecution, UntilSuccessRetriesAFailingChildEachTick) {
    const auto tree = Load(R"({
      "variables": [{"name": "R", "type": "Test.SharedStatus", "value": "Failure"}],
      "root": {"type": "BT.UntilSuccess", "children": [{"type": "Test.Probe", "fields": {"Result": {"var": "R"}}}]}})");
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    tree->SetVariable("R", kSuccess);
    EXPECT_EQ(tree->Tick(0.1f), kSuccess);
    EXPECT_EQ(tree->FindTask<Probe>()->Starts, 3);
}

// ---- [Conditional aborts]

constexpr const char* kAbortTree = R"({
  "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": %FLAG%}],
  "root": {"type": "BT.Selector", "children": [
    {"type": "BT.Sequence", "name": "High", "fields": {"AbortType": "%ABORT%"}, "children": [
      {"type": "Test.Check", "fields": {"Value": {"var": "Flag"}}},
      {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
    {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]}})";

// Fills the two placeholders of kAbortTree and loads the result. The lengths 6 and 7 are those of
// "%FLAG%" and "%ABORT%" and must change with them. The flag goes in without quotes as a JSON
// boolean, while the abort type lands between quotes that the template already holds, so it must
// be a bare name such as Self.
std::unique_ptr<Tree> LoadAbortTree(const std::string& abort, const bool flag) {
    std::string text = kAbortTree;
    text.replace(text.find("%FLAG%"), 6, flag ? "true" : "false");
    text.replace(text.find("%ABORT%"), 7, abort);
    return Load(text);
}

// The run begins inside High with Flag set, so the condition that let A start is the one that
// turns. Both must act like Self here, as the running task belongs to the composite that owns the
// check.
TEST(ConditionalAborts, SelfAbortEndsTheRunningBranchWhenItsConditionTurns) {
    for (const char* abort : {"Self", "Both"}) {
        const auto tree = LoadAbortTree(abort, true);
        tree->Tick(0.1f);
        EXPECT_EQ(tree->RunningPath(), "Selector/High/Probe") << abort;
        Journal().clear();
        tree->SetVariable("Flag", false);
        EXPECT_EQ(tree->Tick(0.1f), kRunning);
        // Re-evaluated, A interrupted, the sequence resumes at the check, fails, B runs.
        EXPECT_EQ(JournalText(), "C?false A.end C?false B.start B.update") << abort;
        EXPECT_EQ(tree->RunningPath(), "Selector/Probe") << abort;
    }
}

// UntilSuccess answers a failed check with Running, not with Failure. That matters for the watch:
// the trial run then has no opposite result to compare with the earlier success, so A keeps
// running although Flag is now false.
TEST(ConditionalAborts, ARetryingDecoratorIsReevaluatedOncePerTick) {
    // The trial run of a watched branch must not retry a failing child within the tick.
    for (const char* abort : {"Self", "Both"}) {
        const auto tree = Load(std::string(R"({
          "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": true}],
          "root": {"type": "BT.Selector", "children": [
            {"type": "BT.Sequence", "fields": {"AbortType": ")") + abort + R"("}, "children": [
              {"type": "BT.UntilSuccess", "children": [{"type": "Test.Check", "fields": {"Value": {"var": "Flag"}}}]},
              {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
            {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]}})");
        tree->Tick(0.1f);
        EXPECT_EQ(tree->RunningPath(), "Selector/Sequence/Probe") << abort;
        tree->SetVariable("Flag", false);
        Journal().clear();
        EXPECT_EQ(tree->Tick(0.1f), kRunning) << abort;
        EXPECT_EQ(JournalText(), "C?false A.update") << abort;  // a retry in progress is no change
        tree->SetVariable("Flag", true);
        EXPECT_EQ(tree->Tick(0.1f), kRunning) << abort;
        EXPECT_EQ(tree->RunningPath(), "Selector/Sequence/Probe") << abort;
    }
}

// The inverter makes a true Flag fail the first branch, so B is running after the first tick.
// Clearing Flag is what makes the condition hold and triggers the abort.
TEST(ConditionalAborts, ABranchTriedInTheAbortCheckRunsAgainInTheSameTicksWalk) {
    // The inverter starts in the trial run and again when the abort makes the walk run it.
    const auto tree = Load(R"({
      "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": true}],
      "root": {"type": "BT.Selector", "children": [
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "BT.Inverter", "children": [{"type": "Test.Check", "fields": {"Value": {"var": "Flag"}}}]},
          {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]}})");
    tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Probe");
    tree->SetVariable("Flag", false);
    Journal().clear();
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    // The two "C?false" lines are the trial and the real run. In both the inverter turns the
    // failure into a success, and in the second one the sequence goes on to A.
    EXPECT_EQ(JournalText(), "C?false B.end C?false A.start A.update");
    EXPECT_EQ(tree->RunningPath(), "Selector/Sequence/Probe");
}

// Here the run begins outside High, in B. The second tick leaves Flag alone and shows that the
// trial by itself does not disturb B. The third sets Flag, and the changed result brings the run
// back to High.
TEST(ConditionalAborts, LowerPriorityAbortInterruptsALaterBranch) {
    for (const char* abort : {"LowerPriority", "Both"}) {
        const auto tree = LoadAbortTree(abort, false);
        tree->Tick(0.1f);
        EXPECT_EQ(tree->RunningPath(), "Selector/Probe") << abort;
        Journal().clear();
        tree->Tick(0.1f);
        EXPECT_EQ(JournalText(), "C?false B.update") << abort;
        Journal().clear();
        tree->SetVariable("Flag", true);
        tree->Tick(0.1f);
        EXPECT_EQ(JournalText(), "C?true B.end C?true A.start A.update") << abort;
        EXPECT_EQ(tree->RunningPath(), "Selector/High/Probe") << abort;
    }
}

// Stopping in the middle must leave no trace of the old watch, and the restarted run must build
// one that works. Losing it would leave just B's update in the final journal. The expected text
// shows one trial before B's end and one real run after it.
TEST(ConditionalAborts, RecordsDroppedByAStopAreKeptAfreshOnceTheTreeStartsOver) {
    const auto tree = LoadAbortTree("LowerPriority", false);
    tree->Tick(0.1f);  // High fails and is recorded; B runs
    tree->Stop();
    tree->Start();
    tree->Tick(0.1f);
    tree->Tick(0.1f);  // High ends again with its record standing, under a run that goes on
    tree->SetVariable("Flag", true);
    Journal().clear();
    tree->Tick(0.1f);
    EXPECT_EQ(JournalText(), "C?true B.end C?true A.start A.update");
    EXPECT_EQ(tree->RunningPath(), "Selector/High/Probe");
}

// A watched test that names its inputs under a Both composite, then a running fallback.
std::unique_ptr<Tree> LoadCountedTree(const std::string& value) {
    // The value is spliced in without quotes, so the caller passes a whole JSON value. It is
    // either a reference to the variable Flag or a literal such as false, which leaves the field
    // with a variable of its own.
    return Load(R"({
      "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": false}],
      "root": {"type": "BT.Selector", "children": [
        {"type": "BT.Sequence", "fields": {"AbortType": "Both"}, "children": [
          {"type": "Test.CountedCheck", "fields": {"Value": )" + value + R"(}},
          {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]}})");
}

// CountedCheck names the variable behind its Value in ResultInputs. That lets the tree keep the
// last answer and skip the trial while the variable is not written. The check writes nothing to
// the journal, so the test counts its runs instead.
TEST(ConditionalAborts, ATestOfNamedInputsRunsAgainOnlyOnceTheyAreWritten) {
    const auto tree = LoadCountedTree(R"({"var": "Flag"})");
    auto* const check = tree->FindTask<CountedCheck>();
    tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Probe");
    // These 3 ticks follow the first one, which makes 4 in all. Without a remembered answer the
    // check would have run 4 times.
    for (int i = 0; i < 3; ++i) tree->Tick(0.1f);
    EXPECT_EQ(check->Runs, 2);  // the first run and one trial run; the rest remembered
    tree->SetVariable("Flag", false);  // the same value: not a write
    tree->Tick(0.1f);
    EXPECT_EQ(check->Runs, 2);
    // A real change makes the next tick run the check again. It now succeeds, and the run moves
    // from the fallback B into the first sequence.
    tree->SetVariable("Flag", true);
    tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Sequence/Probe");
    tree->SetVariable("Flag", false);  // and back: the Self side of the abort sees it too
    tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Probe");
}

// With the literal false there is no variable of the tree to set, so the write goes straight
// through the field of the task. It must be noticed just as a write to a named variable is.
TEST(ConditionalAborts, AWriteToAnUnnamedInputIsSeen) {
    const auto tree = LoadCountedTree("false");
    auto* const check = tree->FindTask<CountedCheck>();
    for (int i = 0; i < 3; ++i) tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Probe");
    // The count is taken after three ticks and compared with the one after a fourth. The test
    // needs it to stand still and does not depend on its size.
    const int runs = check->Runs;
    tree->Tick(0.1f);
    EXPECT_EQ(check->Runs, runs);
    check->Value.SetValue(true);
    tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Sequence/Probe");
}

// The inverter stands between the watching sequence and the test that names its inputs. The
// remembered answer must work through it: a true Flag fails the branch, and four ticks cost 2 runs
// of the check.
TEST(ConditionalAborts, AnInvertedTestOfNamedInputsIsRememberedToo) {
    const auto tree = Load(R"({
      "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": true}],
      "root": {"type": "BT.Selector", "children": [
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "BT.Inverter", "children": [{"type": "Test.CountedCheck", "fields": {"Value": {"var": "Flag"}}}]},
          {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]}})");
    auto* const check = tree->FindTask<CountedCheck>();
    for (int i = 0; i < 4; ++i) tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Probe");
    EXPECT_EQ(check->Runs, 2);  // the first run and one trial run; the rest remembered
    tree->SetVariable("Flag", false);
    tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Sequence/Probe");
}

// StateCheck reads a static flag, not a variable. It reports no variable inputs and hands out the
// address of its write counter in StateInputs, so the tree can tell from the counter whether a new
// trial is needed.
TEST(ConditionalAborts, ATestOfGameStateRunsAgainOnlyOnceItsCounterMoves) {
    // Holds is static and outlives each tree, and some tests here leave it true. It must be set
    // before the first tick, or the run could begin in the wrong branch.
    StateCheck::Set(false);
    const auto tree = Load(R"({
      "root": {"type": "BT.Selector", "children": [
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.StateCheck"},
          {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]}})");
    auto* const check = tree->FindTask<StateCheck>();
    for (int i = 0; i < 4; ++i) tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Probe");
    EXPECT_EQ(check->Runs, 2);
    // Set raises the counter even when the value stays the same. The counter shows that something
    // was written, not that the answer differs, so one more run is spent and the branch stays
    // where it is.
    StateCheck::Set(false);  // counted as a change: tried again, still false
    tree->Tick(0.1f);
    EXPECT_EQ(check->Runs, 3);
    EXPECT_EQ(tree->RunningPath(), "Selector/Probe");
    StateCheck::Set(true);
    tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Sequence/Probe");
}

// Two watched branches stand before the running fallback, one following a counter and the other a
// variable. Each must keep its own remembered answer, so that a move of one input does not cost a
// run of the other test.
TEST(ConditionalAborts, RecordsWhoseInputsAllStandAreNotReadAgainUntilOneMoves) {
    StateCheck::Set(false);
    const auto tree = Load(R"({
      "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": false}],
      "root": {"type": "BT.Selector", "children": [
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.StateCheck"},
          {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.CountedCheck", "fields": {"Value": {"var": "Flag"}}},
          {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]},
        {"type": "Test.Probe", "fields": {"Label": "C", "Result": "Running"}}]}})");
    auto* const state = tree->FindTask<StateCheck>();
    auto* const counted = tree->FindTask<CountedCheck>();
    // In the first of the 5 ticks both tests run as their branches are tried, and in the second
    // both have a trial. The remaining 3 ticks add nothing, which leaves 2 runs each.
    for (int i = 0; i < 5; ++i) tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Probe");
    EXPECT_EQ(state->Runs, 2);
    EXPECT_EQ(counted->Runs, 2);
    StateCheck::Set(false);  // one input moves: only its test runs again
    tree->Tick(0.1f);
    EXPECT_EQ(state->Runs, 3);
    EXPECT_EQ(counted->Runs, 2);
    Journal().clear();
    tree->SetVariable("Flag", true);  // the other moves: it is seen, and aborts
    tree->Tick(0.1f);
    EXPECT_EQ(counted->Runs, 4);  // its trial run, then its run as the branch starts again
    // Neither test writes to the journal, so these are the hooks of the probes alone: C is
    // interrupted and B takes over.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C.end", "B.start", "B.update"}));
    Journal().clear();
    StateCheck::Set(true);  // the earlier branch takes over once its own input moves
    tree->Tick(0.1f);
    // The run is now inside the second sequence, which is itself a lower priority for the first
    // one. The first record is therefore still watched, and its counter ends B in favour of A.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.end", "A.start", "A.update"}));
}

// One tree is built per position, so the input that moves is in turn the first, each of the middle
// ones and the last.
TEST(ConditionalAborts, AMoveOfAnyOneInputOfTheQuietSetIsSeen) {
    // Seven records, each following a variable of its own: wherever its input stands in the
    // set the quiet check reads, a write to it is seen and its branch takes over.
    constexpr int kBranches = 7;
    std::string variables;
    std::string branches;
    for (int i = 0; i < kBranches; ++i) {
        const std::string n = std::to_string(i);
        // Each round adds one variable and one branch that share a number, for example "V3" and a
        // sequence named "S3". The name of the sequence later shows in the running path and tells
        // which branch took over.
        variables += R"({"name": "V)" + n + R"(", "type": "BT.SharedBool", "value": false},)";
        branches += R"({"type": "BT.Sequence", "name": "S)" + n + R"(", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.CountedCheck", "fields": {"Value": {"var": "V)" + n + R"("}}},
          {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},)";
    }
    // Each variable ends in a comma, and the last one must go because nothing follows it in the
    // array. The branches keep theirs, since the probe P comes after them.
    variables.pop_back();
    // The tree is loaded anew for each position, so that all seven variables are false and P is
    // running before one of them is written.
    for (int moved = 0; moved < kBranches; ++moved) {
        const auto tree = Load(R"({"variables": [)" + variables + R"(], "root": {"type": "BT.Selector", "children": [)" +
                               branches + R"({"type": "Test.Probe", "fields": {"Label": "P", "Result": "Running"}}]}})");
        // Four ticks are enough for the first run and the trial of each test, and for quiet ticks
        // after them. The write below therefore meets answers that are already remembered.
        for (int i = 0; i < 4; ++i) tree->Tick(0.1f);
        EXPECT_EQ(tree->RunningPath(), "Selector/Probe") << moved;
        tree->SetVariable("V" + std::to_string(moved), true);
        tree->Tick(0.1f);
        // With moved at 3 the expected path is "Selector/S3/Probe". A write credited to another
        // record would show a different number, and a missed one would leave the path at
        // "Selector/Probe".
        EXPECT_EQ(tree->RunningPath(), "Selector/S" + std::to_string(moved) + "/Probe") << moved;
    }
}

// Check does not name its inputs and CountedCheck does, so one watched branch needs a trial in
// each tick while the other can rest on its remembered answer. The mix must not make the second
// run more often, nor the first less often.
TEST(ConditionalAborts, ARecordWithoutAMemoRunsEveryTickWhileTheOthersKeepTheirs) {
    const auto tree = Load(R"({
      "variables": [{"name": "Go", "type": "BT.SharedBool", "value": false},
                    {"name": "Flag", "type": "BT.SharedBool", "value": false}],
      "root": {"type": "BT.Selector", "children": [
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.Check", "fields": {"Value": {"var": "Go"}}},
          {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.CountedCheck", "fields": {"Value": {"var": "Flag"}}},
          {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]},
        {"type": "Test.Probe", "fields": {"Label": "C", "Result": "Running"}}]}})");
    auto* const counted = tree->FindTask<CountedCheck>();
    for (int i = 0; i < 3; ++i) tree->Tick(0.1f);
    Journal().clear();
    for (int i = 0; i < 3; ++i) tree->Tick(0.1f);
    // Each tick gives a pair: "C?false" from the check without named inputs and "C.update" from
    // the probe that happens to share its label.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C?false", "C.update", "C?false", "C.update", "C?false", "C.update"}));
    EXPECT_EQ(counted->Runs, 2);  // the first run and one trial run; the rest remembered
    Journal().clear();
    tree->SetVariable("Flag", true);
    tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Sequence/Probe");
    // The first record is tried before the second one, which is why "C?false" still leads the
    // journal although it is the other test that causes the abort.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C?false", "C.end", "B.start", "B.update"}));
    Journal().clear();
    tree->SetVariable("Go", true);  // the record tried at every check sees its change at once
    tree->Tick(0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C?true", "B.end", "C?true", "A.start", "A.update"}));
}

// CopyingCheck writes Flag from Go and then fails, so its own branch does not take over. The
// effect shows in the second branch, whose test depends on the variable written during the check.
TEST(ConditionalAborts, AWriteByATrialRunIsSeenByTheLaterRecordsOfTheSameCheck) {
    const auto tree = Load(R"({
      "variables": [{"name": "Go", "type": "BT.SharedBool", "value": false},
                    {"name": "Flag", "type": "BT.SharedBool", "value": false}],
      "root": {"type": "BT.Selector", "children": [
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.CopyingCheck", "fields": {"Source": {"var": "Go"}, "Target": {"var": "Flag"}}},
          {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.CountedCheck", "fields": {"Value": {"var": "Flag"}}},
          {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]},
        {"type": "Test.Probe", "fields": {"Label": "C", "Result": "Running"}}]}})");
    auto* const counted = tree->FindTask<CountedCheck>();
    // During these ticks the copy stores false over false, which does not count as a write. The
    // second test can therefore rely on its remembered answer even though the first one runs in
    // each tick.
    for (int i = 0; i < 4; ++i) tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Selector/Probe");
    EXPECT_EQ(counted->Runs, 2);  // the first run and one trial run; the rest remembered
    Journal().clear();
    tree->SetVariable("Go", true);  // read only by the test without a memo, whose trial writes Flag
    // The order within this one tick matters. The first trial sets Flag to true and fails as
    // before, then the second record finds its input moved, runs its test and gets a success, and
    // C gives way to B. Reading the inputs just once, before the first trial, would delay this by
    // a tick.
    tree->Tick(0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C.end", "B.start", "B.update"}));
    EXPECT_EQ(tree->RunningPath(), "Selector/Sequence/Probe");
    EXPECT_EQ(counted->Runs, 4);  // its trial in the same check, then its run as the branch starts
}

// The watched sequence is not a direct child of the selector but sits under ReturnFailure. The
// abort must still find the selector above it and send it back to that earlier child.
TEST(ConditionalAborts, LowerPriorityReachesThroughTheNodesAroundTheComposite) {
    const auto tree = Load(R"({
      "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": false}],
      "root": {"type": "BT.Selector", "children": [
        {"type": "BT.ReturnFailure", "children": [
          {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
            {"type": "Test.Check", "fields": {"Value": {"var": "Flag"}}},
            {"type": "Test.Probe", "fields": {"Label": "A"}}]}]},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]}})");
    tree->Tick(0.1f);
    tree->SetVariable("Flag", true);
    Journal().clear();
    tree->Tick(0.1f);
    // After the abort A succeeds and so does its sequence, but ReturnFailure reports a failure.
    // The selector therefore goes on to B, which starts a second time within the same tick.
    EXPECT_EQ(JournalText(), "C?true B.end C?true A.start A.update A.end B.start B.update");
}

TEST(ConditionalAborts, ACompositesRecordsGoWithoutDisturbingTheOthersKeptAroundThem) {
    // Each start drops the composite's own records, wherever they stand among the others, and
    // the last record fills each gap: the check then tries the records in the order this leaves.
    const auto tree = Load(R"({
      "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": false},
                    {"name": "AResult", "type": "Test.SharedStatus", "value": "Running"}],
      "root": {"type": "BT.Selector", "children": [
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.Check", "fields": {"Label": "a", "Value": {"var": "Flag"}}},
          {"type": "Test.Probe", "fields": {"Label": "A", "Result": {"var": "AResult"}}}]},
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.Check", "fields": {"Label": "b", "Value": false}}]},
        {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.Check", "fields": {"Label": "c", "Value": false}}]},
        {"type": "Test.Probe", "fields": {"Label": "P", "Result": "Running"}}]}})");
    tree->Tick(0.1f);  // kept: a b c
    // In the next tick the start of the first sequence removes a from the list a b c. The last
    // record c moves into the gap, giving c b, and the new record of a is added at the end: c b a.
    tree->SetVariable("Flag", true);
    Journal().clear();
    tree->Tick(0.1f);  // a's turn runs the first sequence again: c b, then a
    // The change of a does not cut the check short: b and c are tried too before P ends. Then the
    // first sequence runs and asks a once more.
    EXPECT_EQ(JournalText(), "a?true b?false c?false P.end a?true A.start A.update");
    tree->SetVariable("AResult", TaskStatus::Failure);
    // A fails, so the selector tries the other two sequences. From c b a, dropping b lets a fill
    // the gap, and b is added again: c a b. Dropping c then moves b to the front, and c is added
    // again: b a c.
    tree->Tick(0.1f);  // the other two run again: c a b, then b a c
    Journal().clear();
    tree->Tick(0.1f);
    // The trials follow the list left by the previous tick. Here a answers true as it did when it
    // was recorded, so nothing has changed and P simply goes on.
    EXPECT_EQ(JournalText(), "b?false a?true c?false P.update");
    tree->SetVariable("Flag", false);
    Journal().clear();
    tree->Tick(0.1f);  // each record found where it went
    // The change of a sends the selector back to its first child, and now all three sequences fail
    // again before P gets a new start. Each of them renews its record on the way, and from b a c
    // that leads to b c a, then a c b, then a b c.
    EXPECT_EQ(JournalText(), "b?false a?false c?false P.end a?false b?false c?false P.start P.update");
    Journal().clear();
    tree->Tick(0.1f);
    EXPECT_EQ(JournalText(), "a?false b?false c?false P.update");
}

// What differs between the cases is the abort type of the inner sequence that holds a and A. The
// first tick keeps three records in the order a b c, and the journal of the third tick shows which
// ones remain and in what order.
TEST(ConditionalAborts, AnEndWithTheRunGoingOnDropsOnlyTheRecordsOfCompositesWithoutLowerPriority) {
    // The first sequence ends and the run goes on above it (Q, then P beside it): a Self
    // record goes with it, and the last record fills its gap; a record that also watches
    // lower priority stays, and is tried while Q runs.
    struct Case {
        const char* abort;
        const char* check;  // the check once both branches run on
    };
    // In the Self case the removal of a moves the last record c to the front, leaving c b, and a
    // is no longer asked. In the other two cases the list stays a b c and a is still tried,
    // although its sequence has ended.
    const Case cases[] = {
        {"Self", "c?false b?false Q.update P.update"},
        {"Both", "a?true b?false c?false Q.update P.update"},
        {"LowerPriority", "a?true b?false c?false Q.update P.update"},
    };
    for (const Case& c : cases) {
        const auto tree = Load(std::string(R"({
          "variables": [{"name": "AResult", "type": "Test.SharedStatus", "value": "Running"}],
          "root": {"type": "BT.Parallel", "children": [
            {"type": "BT.Sequence", "children": [
              {"type": "BT.Sequence", "fields": {"AbortType": ")") + c.abort + R"("}, "children": [
                {"type": "Test.Check", "fields": {"Label": "a", "Value": true}},
                {"type": "Test.Probe", "fields": {"Label": "A", "Result": {"var": "AResult"}}}]},
              {"type": "Test.Probe", "fields": {"Label": "Q", "Result": "Running"}}]},
            {"type": "BT.Selector", "children": [
              {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
                {"type": "Test.Check", "fields": {"Label": "b", "Value": false}}]},
              {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
                {"type": "Test.Check", "fields": {"Label": "c", "Value": false}}]},
              {"type": "Test.Probe", "fields": {"Label": "P", "Result": "Running"}}]}]}})");
        tree->Tick(0.1f);  // kept: a b c
        tree->SetVariable("AResult", TaskStatus::Success);
        tree->Tick(0.1f);  // A and its sequence end, Q starts
        // This confirms that both sides of the parallel are running, Q on the left and P on the
        // right, before the journal is cleared for the tick that counts.
        EXPECT_EQ(tree->RunningPath(), "Parallel/Sequence/Probe\nParallel/Selector/Probe") << c.abort;
        Journal().clear();
        tree->Tick(0.1f);
        EXPECT_EQ(JournalText(), c.check) << c.abort;
    }
}

// The test runs once from inside High and once from the fallback, and flips Flag in each. In
// neither case may the check be asked again, so the journal holds one plain update.
TEST(ConditionalAborts, WithoutAnAbortTypeConditionsAreNotWatched) {
    for (const bool flag : {true, false}) {
        const auto tree = LoadAbortTree("None", flag);
        tree->Tick(0.1f);
        // The path depends on the starting value of Flag: it is High's probe A for true and the
        // fallback B for false. It is stored here so that the same comparison serves both rounds.
        const std::string running = tree->RunningPath();
        tree->SetVariable("Flag", !flag);
        Journal().clear();
        tree->Tick(0.1f);
        EXPECT_EQ(JournalText(), flag ? "A.update" : "B.update");
        EXPECT_EQ(tree->RunningPath(), running);
    }
}

// The two abort types are tried where they do not apply. Flag is changed in each tree, so a watch
// that reached too far would show at once as a check in the journal.
TEST(ConditionalAborts, SelfDoesNotWatchFromLowerBranchesAndLowerPriorityNotFromItsOwn) {
    const auto self = LoadAbortTree("Self", false);  // B runs; High has ended
    self->Tick(0.1f);
    self->SetVariable("Flag", true);
    Journal().clear();
    self->Tick(0.1f);
    EXPECT_EQ(JournalText(), "B.update");

    const auto lower = LoadAbortTree("LowerPriority", true);  // A runs inside High
    lower->Tick(0.1f);
    lower->SetVariable("Flag", false);
    Journal().clear();
    lower->Tick(0.1f);
    EXPECT_EQ(JournalText(), "A.update");
}

// The root is the watching composite itself, so there is no other branch to fall back to. The
// inverter lets the sequence pass while Flag is false.
TEST(ConditionalAborts, InvertedConditionsAreWatchedThroughTheirDecorator) {
    const auto tree = Load(R"({
      "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": false}],
      "root": {"type": "BT.Sequence", "fields": {"AbortType": "Self"}, "children": [
        {"type": "BT.Inverter", "children": [{"type": "Test.Check", "fields": {"Value": {"var": "Flag"}}}]},
        {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]}})");
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    tree->SetVariable("Flag", true);
    Journal().clear();
    EXPECT_EQ(tree->Tick(0.1f), kFailure);
    // The trial sees the inverted result turn and A is interrupted. The sequence then resumes at
    // the inverter, asks the check again, fails, and ends the tree with Failure.
    EXPECT_EQ(JournalText(), "C?true A.end C?true");
}

TEST(ConditionalAborts, ARecordStopsBeingWatchedWhenItsRunningAncestorBecomesAParallel) {
    // The lower-priority record stays while the parallel runs on, but a parallel is never
    // taken back to an earlier branch: once the selector ends, the check is left alone.
    const auto tree = Load(R"({
      "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": false},
                    {"name": "BResult", "type": "Test.SharedStatus", "value": "Running"}],
      "root": {"type": "BT.Parallel", "children": [
        {"type": "BT.Selector", "children": [
          {"type": "BT.Sequence", "fields": {"AbortType": "LowerPriority"}, "children": [
            {"type": "Test.Check", "fields": {"Value": {"var": "Flag"}}},
            {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
          {"type": "Test.Probe", "fields": {"Label": "B", "Result": {"var": "BResult"}}}]},
        {"type": "Test.Probe", "fields": {"Label": "D", "Result": "Running"}}]}})");
    tree->Tick(0.1f);
    tree->Tick(0.1f);  // the record is live: the selector runs B
    tree->SetVariable("BResult", TaskStatus::Success);
    Journal().clear();
    tree->Tick(0.1f);
    // The check is still tried at the head of this tick, as the selector was running when the tick
    // began. B's success then ends the selector, and D goes on beside it under the parallel.
    EXPECT_EQ(JournalText(), "C?false B.update B.end D.update");
    tree->SetVariable("Flag", true);
    Journal().clear();
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    // Flag is true by now, which would have called the first branch back while B was running. With
    // the selector gone the check is not even asked.
    EXPECT_EQ(JournalText(), "D.update");
}

// ---- [Pausing, restarting, fixed steps]

TEST(TreeLifecycle, PauseKeepsTheRunningTaskAndItsWaitResumesWhereItStopped) {
    // The probe beside the wait records the pause and resume hooks and keeps the parallel running
    // after the wait is over, so the tree can still be examined then.
    const auto tree = Load(R"({"root": {"type": "BT.Parallel", "children": [
        {"type": "BT.Wait", "fields": {"WaitTime": 1.0}},
        {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]}})");
    EXPECT_EQ(tree->Tick(0.5f), kRunning);  // the wait starts: 0 s passed
    EXPECT_EQ(tree->Tick(0.5f), kRunning);  // 0.5 s
    tree->Pause();
    EXPECT_EQ(tree->Tick(5.0f), kRunning);  // a paused tree does not tick
    tree->Resume();
    // Two updates come from the two ticks before the pause. The tick of 5 seconds adds nothing,
    // because the tree was paused when it was called.
    EXPECT_EQ(JournalText(), "A.start A.update A.update A.pause A.resume");
    Journal().clear();
    EXPECT_EQ(tree->Tick(0.5f), kRunning);  // 1 s: the wait is over, A still runs
    EXPECT_EQ(tree->RunningPath(), "Parallel/Probe");
    // One start shows that pausing and resuming neither ends the probe nor starts it again.
    EXPECT_EQ(tree->FindTask<Probe>()->Starts, 1);
}

// A tree that restarts still reports the Success of each run from Tick, but it does not count as
// finished. Two ticks therefore give two complete runs of the root.
TEST(TreeLifecycle, RestartWhenCompleteRunsTheRootAgainInTheNextTick) {
    const auto tree = Load(R"({"root": {"type": "Test.Probe"}})");
    tree->SetRestartWhenComplete(true);
    EXPECT_EQ(tree->Tick(0.1f), kSuccess);
    EXPECT_EQ(tree->Tick(0.1f), kSuccess);
    EXPECT_FALSE(tree->IsFinished());
    EXPECT_EQ(tree->FindTask<Probe>()->Starts, 2);

    // The restart that is already due still takes place: the third tick runs the probe once more,
    // which makes 3 starts. After it the tree is finished, and a further tick leaves the count
    // unchanged.
    tree->SetRestartWhenComplete(false);
    tree->Tick(0.1f);
    EXPECT_TRUE(tree->IsFinished());
    tree->Tick(0.1f);
    EXPECT_EQ(tree->FindTask<Probe>()->Starts, 3);
}

TEST(TreeLifecycle, AwakeRunsOnceAndStopEndsEveryRunningTask) {
    // Load is not used here, because it starts the tree and then clears the journal, which would
    // remove the awake line this test is about.
    auto asset = ExternalBehaviorTree::FromText("Test.json", R"({"root": {"type": "BT.Sequence", "children": [
        {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]}})", Registry());
    const auto tree = asset->Instantiate();
    Journal().clear();
    tree->Start();
    tree->Tick(0.1f);
    tree->FixedTick();
    tree->Stop();
    tree->Start();
    tree->Tick(0.1f);
    // The awake hook appears at the first Start and not at the second. Stop gives the running
    // probe its end, so the following run begins with a start and does not just carry on with an
    // update.
    EXPECT_EQ(JournalText(), "A.awake A.start A.update A.fixed A.end A.start A.update");
    // The root takes index 0 and its child the next one, so index 1 is the probe.
    EXPECT_EQ(tree->TaskAt(1).Status(), kRunning);
}

// ---- [Hooks a class leaves empty, and where tasks live]

TEST(TreeHooks, TheRegistryTellsWhichHooksAClassDeclares) {
    // The two flags say whether a class has a fixed step hook and whether it has a start or end
    // hook. HookedCheck derives from Check and differs from it in the second one, so the answer
    // must come from the class registered and not from its base.
    struct Case {
        const char* type;
        bool fixedHook;
        bool startEndHooks;
    };
    for (const Case& c : {Case{"Test.Probe", true, true}, Case{"Test.Check", false, false},
                          Case{"Test.HookedCheck", false, true}, Case{"BT.Inverter", false, true}}) {
        const TaskTypeInfo* const type = Registry().FindTask(c.type);
        // A fatal assertion is needed here, since the pointer is read on the next lines. It leaves
        // the whole test when a name is not registered.
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(type->HasFixedHook, c.fixedHook) << c.type;
        EXPECT_EQ(type->HasStartEndHooks, c.startEndHooks) << c.type;
    }
}

// The table holds tasks without children as well as composites and decorators, so each kind of
// fact is seen both set and clear. ConditionalEvaluator is a decorator that also has the continue
// test, unlike Inverter.
TEST(TreeHooks, TheRegistryTellsWhatEachClassIsAndWhichParentHooksItHas) {
    struct Case {
        const char* type;
        TaskClassFacts facts;
    };
    const Case cases[] = {
        {"Test.Probe", {false, false, false, false, true, true}},
        {"Test.Check", {false, false, false, true, true, true}},
        {"BT.Sequence", {true, true, false, false, false, false}},
        {"BT.Parallel", {true, true, false, false, false, false}},
        {"BT.Inverter", {true, false, true, false, false, false}},
        {"BT.ConditionalEvaluator", {true, false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        const TaskTypeInfo* const type = Registry().FindTask(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(type->Facts.Parent, c.facts.Parent) << c.type;
        EXPECT_EQ(type->Facts.Composite, c.facts.Composite) << c.type;
        EXPECT_EQ(type->Facts.Decorator, c.facts.Decorator) << c.type;
        EXPECT_EQ(type->Facts.Conditional, c.facts.Conditional) << c.type;
        // For Probe and Check the two facts after this line are not compared, so whatever their
        // rows hold for them does not matter.
        if (!c.facts.Parent) continue;  // the protocol hooks are a parent's
        EXPECT_EQ(type->Facts.ContinueTest, c.facts.ContinueTest) << c.type;
        EXPECT_EQ(type->Facts.ChildStartHook, c.facts.ChildStartHook) << c.type;
    }
}

TEST(TreeHooks, ATreeBuiltWithoutClassFactsFindsThemFromItsTasks) {
    // Root Sequence (aborting itself) over an Inverter over a Check, then a running Probe.
    auto root = std::make_unique<Sequence>();
    // The tree is put together from C++ objects here, with no JSON and no registry entry for its
    // tasks. The abort type must be set before the object is moved into the list of tasks.
    root->AbortType = AbortType::Self;
    auto check = std::make_unique<Check>();
    check->Value.SetValue(false);
    // The plain pointer is taken while the unique pointer still holds the check. The list of
    // tasks, and then the tree, owns the object afterwards, and the test uses the pointer to
    // change Value while the tree lives.
    Check* const test = check.get();
    std::vector<std::unique_ptr<Task>> tasks;
    tasks.push_back(std::move(root));
    tasks.push_back(std::make_unique<Inverter>());
    tasks.push_back(std::move(check));
    auto probe = std::make_unique<Probe>();
    probe->Label = "A";
    probe->Result = kRunning;
    tasks.push_back(std::move(probe));
    // The nodes match the tasks by index, with a parent before its children. The inverter and the
    // probe belong to the root at 0 and the check to the inverter at 1. Node 0 keeps its default
    // because it is the root.
    std::vector<Tree::Node> nodes(4);
    nodes[1].Parent = 0;
    nodes[2].Parent = 1;
    nodes[3].Parent = 0;
    Tree tree("ByHand", std::move(tasks), std::move(nodes), {});
    tree.Start();
    // This drops the line the probe's awake hook may have written in Start, along with whatever an
    // earlier test left behind, as Load is not there to do it.
    Journal().clear();
    EXPECT_EQ(tree.Tick(0.1f), kRunning);
    EXPECT_EQ(JournalText(), "C?false A.start A.update");
    // The inverted test is watched: once it turns, the sequence starts again from it.
    test->Value.SetValue(true);
    Journal().clear();
    EXPECT_EQ(tree.Tick(0.1f), kFailure);
    EXPECT_EQ(JournalText(), "C?true A.end C?true");
}

// Both selectors watch their conditions, and both checks follow the same variable. HookedCheck has
// start and end hooks while Check has none, so the journal shows whether a trial calls the hooks
// of the class it deals with.
TEST(TreeHooks, AReevaluatedConditionalStillRunsTheStartAndEndOfItsOwnClass) {
    const auto tree = Load(R"({
      "variables": [{"name": "Flag", "type": "BT.SharedBool", "value": false}],
      "root": {"type": "BT.Selector", "fields": {"AbortType": "LowerPriority"}, "children": [
        {"type": "BT.Selector", "fields": {"AbortType": "LowerPriority"}, "children": [
          {"type": "Test.HookedCheck", "fields": {"Value": {"var": "Flag"}}},
          {"type": "Test.Check", "fields": {"Value": {"var": "Flag"}}}]},
        {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]}})");
    tree->Tick(0.1f);
    Journal().clear();
    tree->Tick(0.1f);
    EXPECT_EQ(JournalText(), "H.start H?false H.end C?false A.update");
    tree->SetVariable("Flag", true);
    Journal().clear();
    tree->Tick(0.1f);
    // Both records are tried and both have turned, then A ends. The inner selector starts again
    // from the hooked check, which succeeds and settles it, so the second check is not asked
    // another time.
    EXPECT_EQ(JournalText(), "H.start H?true H.end C?true A.end H.start H?true H.end");
}

// Three kinds of branch run side by side: a probe two sequences down, a wait that writes nothing
// to the journal, and a probe directly under the parallel. The checks have already ended by the
// time of the fixed step and take no part in it.
TEST(TreeHooks, AFixedStepReachesEveryRunningHookUnderBranchesWithoutOne) {
    const auto tree = Load(R"({"root": {"type": "BT.Parallel", "children": [
        {"type": "BT.Sequence", "children": [
          {"type": "Test.Check"},
          {"type": "BT.Sequence", "children": [{"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]}]},
        {"type": "BT.Sequence", "children": [{"type": "Test.Check", "fields": {"Label": "D"}}, {"type": "BT.Wait", "fields": {"WaitTime": 5.0}}]},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]}})");
    tree->Tick(0.1f);
    Journal().clear();
    tree->FixedTick();
    EXPECT_EQ(JournalText(), "A.fixed B.fixed");
}

// The array makes this task about 100 KB in size, so that the storage has to deal with an object
// that does not fit into one of its ordinary blocks.
struct BigTask : Action {
    char Bytes[100 * 1024] = {};
};

TEST(TaskStorage, TasksMadeInAScopeLiveInItAndOthersComeFromTheHeap) {
    // The storage is declared before the list of tasks. Locals are destroyed in reverse order, so
    // even on an early exit the tasks go before the memory they live in.
    TaskStorage storage;
    std::vector<std::unique_ptr<Task>> inside;
    EXPECT_EQ(TaskStorage::Current(), nullptr);
    {
        // While a scope exists, its storage is the current one. Scopes nest: leaving the inner one
        // must bring back the outer storage, not null, which the checks after the inner block
        // confirm.
        const TaskStorage::Scope scope(storage);
        EXPECT_EQ(TaskStorage::Current(), &storage);
        {
            TaskStorage inner;
            const TaskStorage::Scope nested(inner);
            EXPECT_EQ(TaskStorage::Current(), &inner);
        }
        EXPECT_EQ(TaskStorage::Current(), &storage);
        // More than one block's worth, and one task larger than a block.
        for (int i = 0; i < 1000; ++i) inside.push_back(std::make_unique<Probe>());
        inside.push_back(std::make_unique<BigTask>());
        // A small task is made once more after the oversized one, so that the storage also has to
        // carry on with ordinary requests afterwards.
        inside.push_back(std::make_unique<Check>());
    }
    EXPECT_EQ(TaskStorage::Current(), nullptr);
    // No scope is open any more, so this probe has nothing to do with the storage. Its label is
    // read again at the end, after all the other tasks are gone.
    auto outside = std::make_unique<Probe>();
    outside->Label = "heap";
    // Packed in the order made.
    EXPECT_LT(reinterpret_cast<const char*>(inside[0].get()), reinterpret_cast<const char*>(inside[1].get()));
    // The last of the 1000 probes still has its default label, although two more tasks were made
    // in the same storage after it.
    EXPECT_EQ(static_cast<Probe&>(*inside[999]).Label, "P");
    inside.clear();  // before the storage, as a tree does
    EXPECT_EQ(outside->Label, "heap");
}

TEST(TaskStorage, AnInstantiatedTreeStillRunsAndEndsItsTasksWhenDestroyed) {
    auto tree = Load(R"({"root": {"type": "BT.Sequence", "children": [
        {"type": "Test.Probe", "fields": {"Label": "A"}},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Running"}}]}})");
    EXPECT_EQ(tree->Tick(0.1f), kRunning);
    EXPECT_EQ(JournalText(), "A.start A.update A.end B.start B.update");
    // B is still running when the tree goes away. The destruction takes place inside the test
    // body, so trouble in ending or releasing tasks would show up here.
    tree.reset();
}

// ---- [Instances]

TEST(TreeInstances, EachTreeHasItsOwnTasksAndVariablesAndFieldsPersistAcrossRuns) {
    // Both trees come from one asset, so data shared between them by mistake would show as a
    // change in the second tree after a write to the first.
    auto asset = ExternalBehaviorTree::FromText("Test.json", R"({
      "variables": [{"name": "Speed", "type": "BT.SharedFloat", "value": 2.5}],
      "root": {"type": "Test.Probe", "fields": {"Utility": 7}}})", Registry());
    const auto first = asset->Instantiate();
    const auto second = asset->Instantiate();
    ASSERT_TRUE(first && second);
    // Different addresses show that each instance owns its tasks. The variable and the field are
    // then written in the first tree, and the second must still give the loaded 2.5 and 7.
    EXPECT_NE(&first->TaskAt(0), &second->TaskAt(0));
    first->SetVariable("Speed", 9.0f);
    EXPECT_FLOAT_EQ(second->GetVariableValue<float>("Speed"), 2.5f);
    // A field's own variable is per tree too.
    static_cast<Probe&>(first->TaskAt(0)).Utility.SetValue(1.0f);
    EXPECT_FLOAT_EQ(static_cast<Probe&>(second->TaskAt(0)).Utility.Value(), 7.0f);

    // With the restart on, two ticks run the probe of the first tree twice. Its counter reaches 2
    // because the same object is used for both runs, while the second tree is not started and
    // stays at 0.
    first->SetRestartWhenComplete(true);
    first->Start();
    first->Tick(0.1f);
    first->Tick(0.1f);
    EXPECT_EQ(first->FindTask<Probe>()->Starts, 2);
    EXPECT_EQ(second->FindTask<Probe>()->Starts, 0);
}

// ---- [Random and priority selectors]

TEST(OrderedSelectors, RandomCompositesRunEveryChildOnceInASeededOrder) {
    // A random selector whose children all fail and a random sequence whose children all succeed.
    for (const auto& [composite, result] : {std::pair{"BT.RandomSelector", "Failure"}, std::pair{"BT.RandomSequence", "Success"}}) {
        // The results are chosen so that no child settles the composite early: failures keep a
        // selector going and successes keep a sequence going. All four children therefore run in
        // one tick, and their order can be read from the journal.
        std::string children;
        for (const char* label : {"0", "1", "2", "3"}) {
            children += std::string(children.empty() ? "" : ",") + R"({"type": "Test.Probe", "fields": {"Label": ")" +
                        label + R"(", "Result": ")" + result + R"("}})";
        }
        const std::string text = std::string(R"({"root": {"type": ")") + composite + R"(", "children": [)" + children + "]}}";
        // Seeding comes before loading, so everything the tree draws follows from the seed. The
        // result is the order of the labels, for example "2031".
        auto order = [&](const int seed) {
            Engine::Random::InitState(seed);
            const auto tree = Load(text);
            // The result is turned into a string first, because comparing two plain character
            // pointers would compare addresses and not text.
            EXPECT_EQ(tree->Tick(0.1f), std::string(result) == "Success" ? kSuccess : kFailure);
            std::string starts;
            for (const std::string& line : Journal()) {
                // The first character stands for the child, which works because each label is a
                // single digit.
                if (line.ends_with(".start")) starts += line.front();
            }
            return starts;
        };
        const std::string first = order(42);
        // Four starts in which each of the four labels can be found mean that each child ran
        // exactly once.
        EXPECT_EQ(first.size(), 4u) << composite;
        for (const char child : std::string("0123")) EXPECT_NE(first.find(child), std::string::npos) << composite;
        EXPECT_EQ(order(42), first) << composite;
        bool another = false;
        // Two seeds may well give the same order, so up to 19 seeds are tried. The loop stops at
        // the first one that gives another order than seed 42.
        for (int seed = 1; seed < 20 && !another; ++seed) another = order(seed) != first;
        EXPECT_TRUE(another) << composite << ": the order never changes";
    }
}

// The priorities are 1, 3, 1 and 2 in child order. B has the highest and runs first, its failure
// passes the turn to D, and D's success ends the selector before A or C gets a start.
TEST(OrderedSelectors, PrioritySelectorRunsTheHighestPriorityFirstTiesInOrder) {
    const auto tree = Load(R"({"root": {"type": "BT.PrioritySelector", "children": [
        {"type": "Test.Probe", "fields": {"Label": "A", "Priority": 1, "Result": "Failure"}},
        {"type": "Test.Probe", "fields": {"Label": "B", "Priority": 3, "Result": "Failure"}},
        {"type": "Test.Probe", "fields": {"Label": "C", "Priority": 1, "Result": "Failure"}},
        {"type": "Test.Probe", "fields": {"Label": "D", "Priority": 2}}]}})");
    EXPECT_EQ(tree->Tick(0.1f), kSuccess);
    EXPECT_EQ(JournalText(), "B.start B.update B.end D.start D.update D.end");
}

// ---- [Utility selector]

std::string UtilityTree(const std::vector<std::string>& utilities, const std::vector<std::string>& results) {
    // Builds a utility selector with one probe per entry, labelled with its index. The two lists
    // must be equally long, as both are read with the same index. Utilities go in as raw JSON, so
    // an infinity needs its own quotes, while results are bare words that receive theirs here.
    std::string children;
    for (std::size_t i = 0; i < utilities.size(); ++i) {
        if (!children.empty()) children += ",";
        children += R"({"type": "Test.Probe", "fields": {"Label": ")" + std::to_string(i) + R"(", "Utility": )" +
                    utilities[i] + R"(, "Result": ")" + results[i] + R"("}})";
    }
    return R"({"root": {"type": "BT.UtilitySelector", "children": [)" + children + "]}}";
}

// Reads the order of starts back from the journal, one character for each. Labels must be one
// character long for this, and since Load clears the journal, the text covers the ticks of the
// tree loaded last.
std::string Runs() {
    std::string runs;
    for (const std::string& line : Journal()) {
        if (line.ends_with(".start")) runs += line.front();
    }
    return runs;
}

TEST(UtilitySelector, RunsTheStrictlyGreatestUtilityAndFallsBackInOrderOfUtility) {
    struct Case {
        std::vector<std::string> utilities;
        std::vector<std::string> results;
        TaskStatus expected;
        const char* runs;
    };
    // In the row 1, 3, 2 with results Success, Failure, Failure, child 1 runs first and fails,
    // child 2 follows with 2 and fails, and child 0 succeeds, hence "120". A child at negative
    // infinity is left out even when all the others have failed, which turns the row ending in
    // "20" into a failure.
    const Case cases[] = {
        {{"1", "3", "2"}, {"Success", "Success", "Success"}, kSuccess, "1"},
        {{"2", "2", "1"}, {"Success", "Success", "Success"}, kSuccess, "0"},                // a tie keeps the earlier
        {{"\"-Infinity\"", "-1000"}, {"Success", "Success"}, kSuccess, "1"},                 // never negative infinity
        {{"5", "\"Infinity\""}, {"Success", "Success"}, kSuccess, "1"},                      // positive infinity wins
        {{"1", "3", "2"}, {"Success", "Failure", "Failure"}, kSuccess, "120"},              // next best after a failure
        {{"1", "\"-Infinity\"", "2"}, {"Failure", "Success", "Failure"}, kFailure, "20"},   // ... never the excluded
        {{"\"-Infinity\"", "\"-Infinity\""}, {"Success", "Success"}, kFailure, ""},          // nothing applies
    };
    for (const Case& c : cases) {
        const auto tree = Load(UtilityTree(c.utilities, c.results));
        EXPECT_EQ(tree->Tick(0.1f), c.expected) << c.runs;
        EXPECT_EQ(Runs(), c.runs);
    }
}

TEST(UtilitySelector, ACompositeChildScoresTheSumOfItsChildrenAndScoringHappensOnlyAtStart) {
    const auto tree = Load(R"({
      "variables": [{"name": "U", "type": "BT.SharedFloat", "value": 1},
                    {"name": "R", "type": "Test.SharedStatus", "value": "Running"}],
      "root": {"type": "BT.UtilitySelector", "children": [
        {"type": "BT.Sequence", "children": [
          {"type": "Test.Probe", "fields": {"Label": "A", "Utility": 2}},
          {"type": "BT.Wait", "fields": {"WaitTime": 0}},
          {"type": "Test.Probe", "fields": {"Label": "B", "Utility": 2, "Result": {"var": "R"}}}]},
        {"type": "Test.Probe", "fields": {"Label": "C", "Utility": {"var": "U"}}}]}})");
    // U changes before the first tick, so the selector scores the probe C with 3.9 and not with
    // the 1 from the JSON text.
    tree->SetVariable("U", 3.9f);
    EXPECT_EQ(tree->Tick(0.1f), kRunning);  // 2 + 0 + 2 beats 3.9
    const auto* selector = tree->FindTask<UtilitySelector>();
    EXPECT_FLOAT_EQ(selector->Utilities()[0], 4.0f);
    // The selector has already made its choice, so the new value of U must neither end the running
    // sequence nor alter the stored score of C, which is compared with 3.9 below.
    tree->SetVariable("U", 100.0f);
    tree->Tick(0.1f);
    // The journal has not been cleared since loading, so this covers both ticks. A and B started
    // once each, and C did not start.
    EXPECT_EQ(Runs(), "AB");
    EXPECT_FLOAT_EQ(selector->Utilities()[1], 3.9f);
}

// ---- [A custom composite on the protocol: weighted random choice without repeats.]

class WeightedSelectorForTest : public Composite {
public:
    // Lists all the children with their priorities and draws the first one. The draw comes last
    // because it needs the full total. The status is not reset here: OnEnd and OnConditionalAbort
    // do that, and a Success left over from an earlier run would keep CanExecute from letting a
    // child run.
    void OnStart() override {
        entries_.clear();
        total_ = 0;
        for (int i = 0; i < ChildCount(); ++i) {
            entries_.push_back({i, Children()[static_cast<std::size_t>(i)]->GetPriority()});
            total_ += entries_.back().priority;
        }
        Roll();
    }
    // With no entries left, the index 0 is just a placeholder. CanExecute is false in that state,
    // so the index is not meant to be used.
    int CurrentChildIndex() override { return entries_.empty() ? 0 : entries_[current_].index; }
    // The selector goes on while there are children it has not tried and none has succeeded.
    // Running out of entries after a failure ends it with that failure.
    bool CanExecute() override { return !entries_.empty() && status_ != TaskStatus::Success; }
    // The child that has just ended is taken out of the list and its weight out of the total, then
    // the next one is drawn from what remains. This is what prevents a repeat within one run.
    void OnChildExecuted(int, const TaskStatus status) override {
        if (!entries_.empty()) {
            total_ -= entries_[current_].priority;
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(current_));
            Roll();
        }
        status_ = status;
    }
    // An abort begins the choice afresh with all the children, whichever child it points to. The
    // status must be cleared here too, since an earlier result would otherwise still count.
    void OnConditionalAbort(int) override {
        OnStart();
        status_ = TaskStatus::Inactive;
    }
    void OnEnd() override {
        status_ = TaskStatus::Inactive;
        entries_.clear();
    }

private:
    // The index of the child is stored with its weight, because removing entries shifts their
    // positions and a position would soon stop matching the child.
    struct Entry {
        int index;
        float priority;
    };
    // Draws a number up to the total and walks the entries, taking each weight off until one
    // covers the rest. With weights 1 and 3, a draw of 0.6 picks the first entry, while 2.5 leaves
    // 1.5 after the first and picks the second. When all weights are 0 the draw is 0 and the first
    // entry is taken.
    void Roll() {
        float r = Engine::Random::Range(0.0f, total_);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].priority >= r) {
                current_ = i;
                return;
            }
            r -= entries_[i].priority;
        }
    }
    std::vector<Entry> entries_;
    float total_ = 0;
    // This is a position in entries_, not the index of a child. CurrentChildIndex translates it.
    std::size_t current_ = 0;
    TaskStatus status_ = TaskStatus::Inactive;
};

// The hooks are called by hand here, in the order start, result, abort, without ticking the tree.
// That reaches states a normal run may not pass through, such as an abort back to a later child.
TEST(CompositeProtocol, TheRuntimesSerialClassesNameOnlyTheirOwnChildrenWhileTheyCanExecute) {
    // The walk runs the child these classes name without checking the index: whatever their
    // children report, and wherever an abort sends them back, CanExecute must not hold with
    // an index outside their children.
    struct Case {
        const char* type;
        int leastChildren;
        int mostChildren;
    };
    // The two composites are tried from empty up to three children, while each decorator gets
    // exactly one child.
    const Case cases[] = {{"BT.Sequence", 0, 3},     {"BT.Selector", 0, 3},     {"BT.Inverter", 1, 1},
                          {"BT.Repeater", 1, 1},     {"BT.UntilSuccess", 1, 1}, {"BT.UntilFailure", 1, 1},
                          {"BT.ReturnSuccess", 1, 1}, {"BT.ReturnFailure", 1, 1}};
    for (const Case& c : cases) {
        const char* const type = c.type;
        for (int count = c.leastChildren; count <= c.mostChildren; ++count) {
            std::string children;
            for (int i = 0; i < count; ++i) children += std::string(i ? "," : "") + R"({"type": "Test.Probe"})";
            const auto tree = Load(std::string(R"({"root": {"type": ")") + type + R"(", "children": [)" + children + "]}}");
            ASSERT_TRUE(tree);
            // The cast needs no check at run time, because each type in the table is a parent,
            // either a composite or a decorator.
            auto& parent = static_cast<ParentTask&>(*tree->Root());
            // An index is judged only while CanExecute holds, since a parent that is done may name
            // one past its last child.
            const auto check = [&](const std::string& step) {
                if (!parent.CanExecute()) return;
                const int index = parent.CurrentChildIndex();
                EXPECT_TRUE(index >= 0 && index < parent.ChildCount()) << type << " of " << count << " after " << step;
            };
            for (const TaskStatus result : {kSuccess, kFailure}) {
                // The lower limit of 1 gives a composite without children one round as well, so
                // its state after the start is checked too. No abort is sent in that case.
                for (int abortAt = 0; abortAt < std::max(count, 1); ++abortAt) {
                    parent.OnStart();
                    check("start");
                    // The extra step leaves room for one result before the abort and then one for
                    // each child. The limit is also needed for the repeating decorators, which can
                    // go on executing without end when their child keeps giving the same result.
                    for (int step = 0; step < count + 1 && parent.CanExecute(); ++step) {
                        parent.OnChildExecuted(parent.CurrentChildIndex(), result);
                        check("a result");
                        if (count > 0 && step == 0) {
                            parent.OnConditionalAbort(abortAt);
                            check("an abort");
                        }
                    }
                }
            }
        }
    }
}

TEST(CompositeProtocol, ACustomCompositeRunsChildrenItChoosesUntilOneSucceeds) {
    // The registry is a static object shared by the tests, and the type must be in it before the
    // text that names it is loaded.
    Registry().Register<WeightedSelectorForTest>("Test.WeightedSelector");
    const auto zeros = Load(R"({"root": {"type": "Test.WeightedSelector", "children": [
        {"type": "Test.Probe", "fields": {"Label": "A", "Result": "Failure"}},
        {"type": "Test.Probe", "fields": {"Label": "B", "Result": "Failure"}},
        {"type": "Test.Probe", "fields": {"Label": "C", "Result": "Failure"}}]}})");
    // The probes give no Priority, so all the weights are 0. The selector then works through its
    // children in order and reports the failure of the last one.
    EXPECT_EQ(zeros->Tick(0.1f), kFailure);
    EXPECT_EQ(Runs(), "ABC");  // every roll draws 0 and the first remaining child qualifies

    int secondFirst = 0;
    // The fixed seed makes the 400 draws the same in each run of the test, so the comparison with
    // a tolerance below does not pass or fail by luck.
    Engine::Random::InitState(7);
    for (int i = 0; i < 400; ++i) {
        const auto weighted = Load(R"({"root": {"type": "Test.WeightedSelector", "children": [
            {"type": "Test.Probe", "fields": {"Label": "A", "Priority": 1}},
            {"type": "Test.Probe", "fields": {"Label": "B", "Priority": 3, "Result": "Failure"}}]}})");
        EXPECT_EQ(weighted->Tick(0.1f), kSuccess);
        const std::string runs = Runs();
        // A succeeds, so it ends the selector whenever it is drawn. B fails and leaves A as the
        // sole remaining choice. The order is therefore either A alone or B followed by A.
        EXPECT_TRUE(runs == "A" || runs == "BA") << runs;
        secondFirst += runs == "BA";
    }
    // B should come first with a chance of 3 / (1 + 3) = 0.75. For 400 draws the standard
    // deviation is about 0.02, so the tolerance of 0.07 is a little over three of them.
    EXPECT_NEAR(secondFirst / 400.0, 0.75, 0.07);
}

// Classes derived from the runtime's own: the tree calls their overrides, not their bases'.
class FirstChildOnlySequence : public Sequence {
public:
    // The added condition ends the sequence after one child, even when the base class would go on
    // to the next. A tree that called the base version directly would run B as well.
    bool CanExecute() override { return !ran_ && Sequence::CanExecute(); }
    // The flag must be cleared at each start, or a second run of the same object would end without
    // running a child.
    void OnStart() override {
        Sequence::OnStart();
        ran_ = false;
    }
    // The base class goes first, so that the sequence has taken in the child's result and can
    // report it once CanExecute turns false.
    void OnChildExecuted(const int childIndex, const TaskStatus childStatus) override {
        Sequence::OnChildExecuted(childIndex, childStatus);
        ran_ = true;
    }

private:
    bool ran_ = false;
};

// The override replaces the inversion with a fixed Success. Its child succeeds in the test below,
// so the base class would give Failure and the difference is visible.
class SucceedingInverter : public Inverter {
public:
    TaskStatus OverrideStatus(TaskStatus) override { return TaskStatus::Success; }
};

TEST(CompositeProtocol, ClassesDerivedFromTheRuntimesOwnKeepTheirOverrides) {
    Registry().Register<FirstChildOnlySequence>("Test.FirstChildOnlySequence");
    Registry().Register<SucceedingInverter>("Test.SucceedingInverter");
    // Derived and original classes stand side by side in one tree. The plain inverter over D comes
    // after the derived one over C, so the same child result must lead to different outcomes.
    const auto tree = Load(R"({"root": {"type": "BT.Sequence", "children": [
        {"type": "Test.FirstChildOnlySequence", "children": [
          {"type": "Test.Probe", "fields": {"Label": "A"}},
          {"type": "Test.Probe", "fields": {"Label": "B"}}]},
        {"type": "Test.SucceedingInverter", "children": [{"type": "Test.Probe", "fields": {"Label": "C"}}]},
        {"type": "BT.Inverter", "children": [{"type": "Test.Probe", "fields": {"Label": "D"}}]},
        {"type": "Test.Probe", "fields": {"Label": "E"}}]}})");
    // The first child succeeds after A alone and the derived inverter succeeds after C. The plain
    // inverter turns D's Success into a Failure, which ends the root before E. B is missing from
    // the journal because of the overridden CanExecute.
    EXPECT_EQ(tree->Tick(0.1f), kFailure);
    EXPECT_EQ(JournalText(), "A.start A.update A.end C.start C.update C.end D.start D.update D.end");
}

}  // namespace
}  // namespace BT::Testing
