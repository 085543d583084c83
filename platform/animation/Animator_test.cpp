#include "animation/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "animation/BehaviourFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

// Counts heap allocations while armed, to show a steady update makes none.
namespace {
bool gCountAllocations = false;
int gAllocations = 0;
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer owns the allocator there
#define RUGBY_COUNTS_ALLOCATIONS 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(const std::size_t size) {
    if (gCountAllocations) ++gAllocations;
    if (void* const p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace Engine::Animation {
namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The journal itself allocates; it stays quiet while allocations are counted.
void Note(const std::string& label, const char* callback) {
    if (!gCountAllocations) Journal().push_back(label + callback);
}

// Writes every callback it hears as "label:Callback".
class Recorder : public StateMachineBehaviour {
public:
    bool Configure(const BehaviourConfig& config, std::string& error) override {
        return BehaviourFields(config, error).Read("label", label_);
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int32_t) override { Note(label_, ":Enter"); }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int32_t) override { Note(label_, ":Exit"); }
    void OnStateMachineEnter(Animator&, int32_t) override { Note(label_, ":MachineEnter"); }
    void OnStateMachineExit(Animator&, int32_t) override { Note(label_, ":MachineExit"); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int32_t) override { ++updates; }
    int updates = 0;

private:
    std::string label_;
};

// Keeps the base's empty update; counts its enters.
class EnterCounter : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int32_t) override { ++enters; }
    int enters = 0;
};

// Hears updates through the Recorder it derives from.
class RecorderChild : public Recorder {};

// Notes the animator's clip time of every "OnHit" it receives.
class HitReceiver : public Component, public IAnimationEventReceiver {
public:
    bool OnAnimationEvent(const AnimationEvent& event) override {
        static const AnimationEventReceivers<HitReceiver> kReceivers{{"OnHit", &HitReceiver::OnHit},
                                                                     {"Step", &HitReceiver::Step}};
        return kReceivers.Dispatch(*this, event);
    }
    void OnHit() { hits.push_back(clock); }
    void Step(const int32_t foot) { steps.push_back(foot); }
    float clock = 0.0f;
    std::vector<float> hits;
    std::vector<int32_t> steps;
};

const char* const kController = R"({
  "name": "Test",
  "parameters": [
    {"name": "Speed", "type": "Float"},
    {"name": "Mult", "type": "Float", "default": 1},
    {"name": "Index", "type": "Int"},
    {"name": "Flag", "type": "Bool"},
    {"name": "Go", "type": "Trigger"}
  ],
  "layers": [
    {"name": "Base Layer",
     "root": {
       "default": "Idle",
       "states": [
         {"name": "Idle", "length": 1, "loop": true, "rootMotion": {"velocityZParameter": "Speed"},
          "behaviours": [{"type": "Recorder", "label": "Idle"}],
          "transitions": [{"to": "Jog", "conditions": [["Go", "If"]]}]},
         {"name": "Jog", "length": 0.5, "loop": true, "events": [{"function": "Step", "time": 0.1, "int": 1},
                                                                 {"function": "Step", "time": 0.35, "int": 2}],
          "transitions": [{"to": "Idle", "conditions": [["Flag", "If"]], "duration": 0.2}]}
       ],
       "machines": [
         {"name": "Act", "default": "A1",
          "behaviours": [{"type": "Recorder", "label": "Act"}],
          "states": [
            {"name": "A1", "length": 1, "speedParameter": "Mult", "tag": "Busy",
             "rootMotion": {"keys": [[0, 0, 2, 0], [1, 0, 2, 0]]},
             "events": [{"function": "OnHit", "time": 0.4}],
             "transitions": [{"to": "A2", "exitTime": 1}]},
            {"name": "A2", "length": 0.5, "speedParameter": "Mult", "transitions": [{"exit": true, "exitTime": 1}]}
          ],
          "transitions": [{"to": "Idle"}]}
       ]
     },
     "anyState": [
       {"to": "Act", "conditions": [["Index", "Equals", 1]]},
       {"to": "Idle", "conditions": [["Flag", "If"]], "duration": 0.1}
     ]},
    {"name": "Arm", "weight": 0.5, "root": {"default": "Hold", "states": [{"name": "Hold", "length": 1, "loop": true}]}}
  ]
})";

// Any-state transitions most of which wait on one int parameter, in two layers.
const char* const kKeyedAnyStates = R"({"name": "Keyed",
    "parameters": [{"name": "Act", "type": "Int"}, {"name": "Other", "type": "Int"}, {"name": "Flag", "type": "Bool"},
                   {"name": "F", "type": "Float"}],
    "layers": [
      {"name": "Base", "root": {"default": "Idle", "states": [
         {"name": "Idle", "length": 1, "loop": true}, {"name": "A", "length": 1, "loop": true},
         {"name": "B", "length": 1, "loop": true}, {"name": "C", "length": 1, "loop": true},
         {"name": "D", "length": 1, "loop": true}, {"name": "E", "length": 1, "loop": true}]},
       "anyState": [
         {"to": "A", "conditions": [["Flag", "If"]]},
         {"to": "B", "conditions": [["Act", "Equals", 2]]},
         {"to": "C", "conditions": [["Flag", "IfNot"], ["Act", "Equals", 5]]},
         {"to": "D", "conditions": [["Other", "Equals", 2]]},
         {"to": "E", "conditions": [["Act", "Equals", 2], ["Other", "Equals", 1]]},
         {"to": "A", "conditions": [["Act", "Equals", 3]]}]},
      {"name": "Free", "root": {"default": "X", "states": [{"name": "X", "length": 1, "loop": true},
                                                         {"name": "Y", "length": 1, "loop": true}]},
       "anyState": [{"to": "X", "conditions": [["Flag", "If"]]}, {"to": "Y", "conditions": [["F", "Greater", 1]]}]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Journal().clear();
        registry_.Register<Recorder>("Recorder");
        std::string error;
        controller_ = AnimatorController::Parse(nlohmann::json::parse(kController), "Test", registry_, error);
        ASSERT_TRUE(controller_) << error;
        object_ = GameObject::Create("Player");
        receiver_ = object_->AddComponent<HitReceiver>();
        animator_ = object_->AddComponent<Animator>();
        animator_->SetController(controller_);
    }
    void TearDown() override { Engine::Reset(); }

    // Runs updates of dt until the animator is back in Idle; gives the time it took.
    float RunUntilIdle(const float dt, const int maxSteps = 1000) {
        float elapsed = 0.0f;
        for (int i = 0; i < maxSteps; ++i) {
            receiver_->clock = elapsed + dt;
            animator_->Step(dt);
            elapsed += dt;
            if (animator_->CurrentStatePath(0) == "Idle" && !animator_->IsInTransition(0)) return elapsed;
        }
        return -1.0f;
    }

    BehaviourRegistry registry_;
    std::shared_ptr<const AnimatorController> controller_;
    GameObject* object_ = nullptr;
    HitReceiver* receiver_ = nullptr;
    Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStatesWithDefaultValues) {
    EXPECT_EQ(animator_->CurrentStatePath(0), "Idle");
    EXPECT_EQ(animator_->CurrentStatePath(1), "Hold");
    EXPECT_FLOAT_EQ(animator_->GetFloat("Mult"), 1.0f);
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(1), 0.5f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Idle:Enter"}));
}

TEST_F(AnimatorTest, ActionRouteRunsCallbacksInOrderAndLastsItsClips) {
    Journal().clear();
    animator_->SetInteger("Index", 1);
    animator_->Step(0.05f);
    EXPECT_EQ(animator_->CurrentStatePath(0), "Act/A1");
    EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsTag("Busy"));
    // The action holds the index while it plays; the caller clears it (as EndAction would).
    animator_->SetInteger("Index", 0);
    const float elapsed = RunUntilIdle(0.05f);
    // A1 (1 s) and A2 (0.5 s) play in full; each exit-time transition costs at most a step.
    EXPECT_GE(elapsed + 0.05f, 1.5f);
    EXPECT_LE(elapsed + 0.05f, 1.5f + 3 * 0.05f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Act:MachineEnter", "Act:Enter", "Idle:Exit", "Act:Enter",
                                                   "Act:Exit", "Act:MachineExit", "Idle:Enter", "Act:Exit"}));
}

TEST_F(AnimatorTest, MachineCallbacksFireWhateverTheRouteInOrOut) {
    Journal().clear();
    ASSERT_TRUE(animator_->Play("Act/A2"));  // straight to an inner state, past the machine's entry
    ASSERT_TRUE(animator_->Play("Act/A1"));  // moving inside: no machine callback
    ASSERT_TRUE(animator_->Play("Jog"));     // straight out
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Act:MachineEnter", "Act:Enter", "Idle:Exit", "Act:Enter", "Act:Exit",
                                                   "Act:MachineExit", "Act:Exit"}));
    EXPECT_FALSE(animator_->Play("Nowhere"));
}

TEST_F(AnimatorTest, EventsFireAtTheirBakedTimesUnderTheSpeedMultiplier) {
    struct Case {
        float multiplier;
        float expectedTime;  // real seconds from the start of A1
    };
    for (const Case c : {Case{1.0f, 0.4f}, Case{2.0f, 0.2f}, Case{0.5f, 0.8f}}) {
        SetUp();
        animator_->SetFloat("Mult", c.multiplier);
        animator_->SetInteger("Index", 1);
        const float dt = 1.0f / 64.0f;  // exact in binary, so the times compare exactly
        animator_->Step(dt);          // enters A1 and plays its first step
        receiver_->clock = dt;
        for (int i = 0; i < 200 && receiver_->hits.empty(); ++i) {
            receiver_->clock += dt;
            animator_->Step(dt);
        }
        ASSERT_EQ(receiver_->hits.size(), 1u) << c.multiplier;
        // Raised in the first update that reaches the baked time.
        EXPECT_GE(receiver_->hits[0] + 1e-6f, c.expectedTime) << c.multiplier;
        EXPECT_LT(receiver_->hits[0], c.expectedTime + dt) << c.multiplier;
    }
}

TEST_F(AnimatorTest, LoopingEventsFireEveryCycleWithTheirIntArgument) {
    animator_->SetTrigger("Go");
    animator_->Step(0.0f);
    EXPECT_EQ(animator_->CurrentStatePath(0), "Jog");
    EXPECT_FALSE(animator_->GetBool("Go"));  // consumed by the transition
    for (int i = 0; i < 10; ++i) animator_->Step(0.1f);  // two cycles of 0.5 s
    EXPECT_EQ(receiver_->steps, (std::vector<int32_t>{1, 2, 1, 2}));
}

// A layer with nothing to fire takes a short way; one whose any-state inputs change every
// update (to values that fire nothing) takes the full one. Both play alike.
TEST_F(AnimatorTest, SettledLayersPlayAsLayersCheckedEveryUpdate) {
    auto* const other = GameObject::Create("Checked");
    auto* const checkedReceiver = other->AddComponent<HitReceiver>();
    auto* const checked = other->AddComponent<Animator>();
    checked->SetController(controller_);
    const auto play = [&](const int steps, const float dt) {
        for (int i = 0; i < steps; ++i) {
            checked->SetInteger("Index", 2 + i % 2);
            checked->Step(dt);
            animator_->Step(dt);
            for (int l = 0; l < 2; ++l) {
                ASSERT_EQ(checked->GetCurrentAnimatorStateInfo(l).normalizedTime,
                          animator_->GetCurrentAnimatorStateInfo(l).normalizedTime);
            }
        }
    };
    play(10, 0.07f);  // Idle, whose listener hears every update
    const auto updates = [](const Animator* a) { return a->GetBehaviours<Recorder>()[0]->updates; };
    EXPECT_EQ(updates(checked), updates(animator_));
    EXPECT_EQ(updates(animator_), 10);
    for (Animator* const a : {checked, animator_}) a->SetTrigger("Go");
    play(40, 0.07f);  // Jog, raising its events every cycle
    EXPECT_EQ(checkedReceiver->steps, receiver_->steps);
    EXPECT_FALSE(receiver_->steps.empty());
}

TEST_F(AnimatorTest, AnyStateTransitionSkipsTheStateItIsAlreadyIn) {
    animator_->SetTrigger("Go");
    animator_->Step(0.1f);
    animator_->SetBool("Flag", true);
    animator_->Step(0.05f);  // any-state wins over the state's own transition
    EXPECT_TRUE(animator_->IsInTransition(0));
    EXPECT_EQ(animator_->GetNextAnimatorStateInfo(0).shortNameHash, StringToHash("Idle"));
    Journal().clear();
    for (int i = 0; i < 5; ++i) animator_->Step(0.05f);
    EXPECT_FALSE(animator_->IsInTransition(0));
    EXPECT_EQ(animator_->CurrentStatePath(0), "Idle");
    EXPECT_TRUE(Journal().empty());  // no re-entry of Idle while the flag stays up
}

TEST_F(AnimatorTest, AnyStateIntoAMachineIsSkippedWhileInsideIt) {
    animator_->SetInteger("Index", 1);
    animator_->Step(0.5f);
    animator_->Step(0.6f);  // A1 ends; exit time takes it to A2 next update
    animator_->Step(0.01f);
    EXPECT_EQ(animator_->CurrentStatePath(0), "Act/A2");  // not sent back to A1
}

// A failed any-state check is not repeated until the active state or one of its inputs
// changes: both must bring the check back.
TEST_F(AnimatorTest, AnyStateChecksFollowTheActiveStateAndTheirInputs) {
    animator_->SetBool("Flag", true);
    animator_->Step(0.1f);  // the any-state transition into Idle is skipped from Idle
    EXPECT_EQ(animator_->CurrentStatePath(0), "Idle");
    EXPECT_FALSE(animator_->IsInTransition(0));
    animator_->SetTrigger("Go");  // not an any-state input
    animator_->Step(0.1f);      // Idle's own transition: into Jog at once
    EXPECT_EQ(animator_->CurrentStatePath(0), "Jog");
    animator_->Step(0.05f);  // Flag still up, and from Jog the way to Idle is open
    ASSERT_TRUE(animator_->IsInTransition(0));
    EXPECT_EQ(animator_->GetNextAnimatorStateInfo(0).shortNameHash, StringToHash("Idle"));
    animator_->Step(0.06f);  // the any-state blend (0.1 s) is over; Jog's own (0.2 s) would not be
    EXPECT_FALSE(animator_->IsInTransition(0));
    EXPECT_EQ(animator_->CurrentStatePath(0), "Idle");
    animator_->SetInteger("Index", 1);
    animator_->Step(0.1f);
    EXPECT_EQ(animator_->CurrentStatePath(0), "Act/A1");
}

// A state whose transitions all failed is not checked again until a parameter they read
// changes: other writes leave it where it is, and the awaited one still takes it on.
TEST_F(AnimatorTest, StateTransitionsWakeForTheParametersTheyRead) {
    for (int i = 0; i < 3; ++i) {
        animator_->SetFloat("Speed", 1.0f + static_cast<float>(i));  // read by no transition of Idle
        animator_->Step(0.1f);
        EXPECT_EQ(animator_->CurrentStatePath(0), "Idle") << i;
    }
    animator_->SetTrigger("Go");
    animator_->Step(0.1f);
    EXPECT_EQ(animator_->CurrentStatePath(0), "Jog");
    EXPECT_FALSE(animator_->GetBool("Go"));  // consumed by the transition
    // Back in Idle (from Jog by Flag), a new trigger takes it on again.
    animator_->SetBool("Flag", true);
    EXPECT_GT(RunUntilIdle(0.05f), 0.0f);
    animator_->SetBool("Flag", false);
    animator_->Step(0.1f);
    EXPECT_EQ(animator_->CurrentStatePath(0), "Idle");
    animator_->SetTrigger("Go");
    animator_->Step(0.1f);
    EXPECT_EQ(animator_->CurrentStatePath(0), "Jog");
}

// A state whose transitions each have an unmet condition stays while only their other inputs
// change; once that condition is met, the transition's others decide, as a full check would
// (also for a transition into a machine, whose entry reads further parameters).
TEST_F(AnimatorTest, StateTransitionsWaitOnTheConditionsTheyFoundUnmet) {
    std::string error;
    const auto controller = AnimatorController::Parse(nlohmann::json::parse(R"({"name": "Gate",
        "parameters": [{"name": "X", "type": "Float"}, {"name": "Y", "type": "Float"}, {"name": "Flag", "type": "Bool"}],
        "layers": [{"name": "Base", "root": {"default": "A", "states": [
          {"name": "A", "length": 1, "loop": true, "transitions": [
            {"to": "M", "conditions": [["X", "Greater", 1], ["Y", "Less", 0]]},
            {"to": "C", "conditions": [["Flag", "If"]]}]},
          {"name": "C", "length": 1, "loop": true}],
          "machines": [{"name": "M", "default": "B", "states": [{"name": "B", "length": 1, "loop": true}]}]}}]})"),
                                                      "Gate", registry_, error);
    ASSERT_TRUE(controller) << error;
    animator_->SetController(controller);
    struct Case {
        float x, y;
        bool flag;
        const char* state;
    };
    const Case cases[] = {
        {0, 1, false, "A"},    {0, -1, false, "A"}, {2, -1, false, "M/B"},  // X unmet, then met: Y decides
        {2, 1, false, "A"},    {0, 1, false, "A"},  {0, -1, false, "A"},    // Y unmet; once met, X is
        {2, -1, false, "M/B"}, {0, 1, true, "C"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (i == 3 || i == 7) animator_->Play("A");
        animator_->SetFloat("X", c.x);
        animator_->SetFloat("Y", c.y);
        animator_->SetBool("Flag", c.flag);
        animator_->Step(0.1f);
        EXPECT_EQ(animator_->CurrentStatePath(0), c.state) << i;
    }
}

// A state leaving its machine waits on the conditions it found unmet like any other, though the
// way out reads more: other writes, those of the way out's own inputs too, leave it where it is;
// once a condition is met (an int compared as a number, too) the transition is taken, the way
// out found with the values of then.
TEST_F(AnimatorTest, StatesLeavingTheirMachineWaitOnTheConditionsTheyFoundUnmet) {
    std::string error;
    const auto controller = AnimatorController::Parse(nlohmann::json::parse(R"({"name": "Leave",
        "parameters": [{"name": "Index", "type": "Int"}, {"name": "Pick", "type": "Int"}, {"name": "Speed", "type": "Float"}],
        "layers": [{"name": "Base", "root": {"default": "Idle", "states": [
          {"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "length": 1, "loop": true}],
          "machines": [{"name": "Act", "default": "Hold", "states": [
            {"name": "Hold", "length": 1, "loop": true,
             "transitions": [{"exit": true, "conditions": [["Index", "NotEqual", 1]]},
                             {"to": "Walk", "conditions": [["Pick", "Greater", 5]]}]}],
            "transitions": [{"to": "Walk", "conditions": [["Pick", "Equals", 2]]}, {"to": "Idle"}]}]}}]})"),
                                                      "Leave", registry_, error);
    ASSERT_TRUE(controller) << error;
    animator_->SetController(controller);
    struct Case {
        bool enter;  // play Hold first
        int32_t index, pick;
        const char* state;
    };
    const Case cases[] = {
        {true, 1, 0, "Act/Hold"},  {false, 1, 2, "Act/Hold"}, {false, 1, 0, "Act/Hold"},
        {false, 1, 2, "Act/Hold"}, {false, 0, 2, "Walk"},     // the way out read as the index is met
        {true, 1, 2, "Act/Hold"},  {false, 1, 0, "Act/Hold"}, {false, 3, 0, "Idle"},
        {true, 1, 0, "Act/Hold"},  {false, 1, 5, "Act/Hold"}, {false, 1, 6, "Walk"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (c.enter) animator_->Play("Act/Hold");
        animator_->SetInteger("Index", c.index);
        animator_->SetInteger("Pick", c.pick);
        animator_->SetFloat("Speed", static_cast<float>(i));  // read by no transition at all
        animator_->Step(0.1f);
        EXPECT_EQ(animator_->CurrentStatePath(0), c.state) << i;
    }
}

// Any-state transitions fire as a check of every one in order would pick them, those keyed on an
// action value among the others.
TEST_F(AnimatorTest, AnyStateTransitionsKeyedOnAValueFireInTheirOrder) {
    std::string error;
    const auto controller = AnimatorController::Parse(nlohmann::json::parse(kKeyedAnyStates), "Keyed", registry_, error);
    ASSERT_TRUE(controller) << error;
    struct Case {
        int32_t act, other;
        bool flag;
        const char* state;
    };
    const Case cases[] = {
        {2, 0, false, "B"}, {2, 0, true, "A"}, {2, 1, false, "B"}, {5, 2, false, "C"}, {5, 2, true, "A"},
        {4, 2, false, "D"}, {3, 0, false, "A"}, {7, 0, false, "Idle"}, {5, 0, false, "C"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        animator_->SetController(controller);
        animator_->SetInteger("Act", c.act);
        animator_->SetInteger("Other", c.other);
        animator_->SetBool("Flag", c.flag);
        animator_->Step(0.1f);
        EXPECT_EQ(animator_->CurrentStatePath(0), c.state) << i;
    }
}

// Each layer advances, and the base layer moves the root, by the states of the controller it
// plays now, whichever it played before.
TEST_F(AnimatorTest, LayersPlayTheStatesOfTheControllerSetLast) {
    const auto parse = [&](const float speed, const float length, const char* motion) {
        std::string error;
        const auto controller = AnimatorController::Parse(
            nlohmann::json::parse(std::string(R"({"name": "Pace", "parameters": [{"name": "V", "type": "Float"}],
              "layers": [{"name": "Base", "root": {"default": "Go", "states": [{"name": "Go", "loop": true, "length": )") +
                                  std::to_string(length) + R"(, "speed": )" + std::to_string(speed) +
                                  R"(, "rootMotion": )" + motion + "}]}}]}"),
            "Pace", registry_, error);
        EXPECT_TRUE(controller) << error;
        return controller;
    };
    const auto slow = parse(1.0f, 2.0f, R"({"velocityZParameter": "V"})");
    const auto fast = parse(3.0f, 0.5f, R"({"velocityXParameter": "V"})");
    struct Case {
        const std::shared_ptr<const AnimatorController>* controller;
        bool rebind;
        float normalizedTime;
        Vector3 delta;
    };
    const Case cases[] = {
        {&slow, false, 0.05f, {0.0f, 0.0f, 0.2f}}, {&fast, false, 0.6f, {0.2f, 0.0f, 0.0f}},
        {&fast, true, 0.6f, {0.2f, 0.0f, 0.0f}},   {&slow, false, 0.05f, {0.0f, 0.0f, 0.2f}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (c.rebind) {
            animator_->Rebind();
        } else {
            animator_->SetController(*c.controller);
        }
        animator_->SetFloat("V", 2.0f);
        animator_->Step(0.1f);
        EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, c.normalizedTime) << i;
        EXPECT_EQ(animator_->DeltaPosition(), c.delta) << i;
    }
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnlyWhenOn) {
    object_->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    animator_->SetFloat("Speed", 3.0f);
    animator_->Step(0.5f);
    EXPECT_NEAR(animator_->DeltaPosition().x, 1.5f, 1e-4f);
    EXPECT_NEAR(object_->GetTransform()->Position().x, 0.0f, 1e-6f);
    animator_->SetApplyRootMotion(true);
    int moves = 0;
    animator_->OnAnimatorMove.AddListener([&] { ++moves; });
    animator_->Step(0.5f);
    EXPECT_NEAR(object_->GetTransform()->Position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(object_->GetTransform()->Position().z, 0.0f, 1e-4f);
    EXPECT_EQ(moves, 1);
    // Clip-keyed motion plays with the clip's speed: A1 moves 2 m/s, at multiplier 2 twice that.
    animator_->SetFloat("Mult", 2.0f);
    animator_->SetInteger("Index", 1);
    animator_->Step(0.25f);
    EXPECT_NEAR(animator_->DeltaPosition().x, 1.0f, 1e-4f);
}

// Without a turn the update's rotation is identity to the bit; with one it is the yaw's Euler rotation.
TEST(AnimatorRootTurnTest, DeltaRotationIsIdentityWithoutTurnAndTheYawWithOne) {
    Engine::Reset();
    BehaviourRegistry registry;
    std::string error;
    const auto controller = AnimatorController::Parse(nlohmann::json::parse(R"({
      "name": "Turns", "parameters": [{"name": "Turn", "type": "Float"}],
      "layers": [{"name": "Base", "root": {"default": "Still", "states": [
        {"name": "Still", "length": 1, "loop": true, "transitions": [{"to": "Spin", "conditions": [["Turn", "Greater", 0]]}]},
        {"name": "Spin", "length": 2, "loop": true, "rootMotion": {"keys": [[0, 0, 0, 90], [1, 0, 0, 90]]}}]}}]})"),
                                                      "Turns", registry, error);
    ASSERT_TRUE(controller) << error;
    Animator* const animator = GameObject::Create("Turner")->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Step(0.1f);
    const Quaternion still = animator->DeltaRotation();
    const float bits[] = {still.x, still.y, still.z, still.w};
    const float identity[] = {0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(std::memcmp(bits, identity, sizeof bits), 0);
    animator->SetFloat("Turn", 1.0f);
    // Far into the looping clip (past its first cycles) the keyed turn still plays.
    for (int i = 0; i < 50; ++i) animator->Step(0.1f);
    ASSERT_EQ(animator->CurrentStatePath(0), "Spin");
    EXPECT_NEAR(animator->DeltaYaw(), 9.0f, 1e-4f);
    const Quaternion expected = Quaternion::Euler(0.0f, 9.0f, 0.0f);
    EXPECT_FLOAT_EQ(animator->DeltaRotation().y, expected.y);
    EXPECT_FLOAT_EQ(animator->DeltaRotation().w, expected.w);
    Engine::Reset();
}

// One looping state moved by root motion read from the parameters X, Z and Turn.
std::shared_ptr<const AnimatorController> ParseRootMotionController(BehaviourRegistry& registry, std::string& error) {
    return AnimatorController::Parse(nlohmann::json::parse(R"({
      "name": "Root", "parameters": [{"name": "X", "type": "Float"}, {"name": "Z", "type": "Float"},
                                     {"name": "Turn", "type": "Float"}],
      "layers": [{"name": "Base", "root": {"default": "Move", "states": [
        {"name": "Move", "length": 1, "loop": true,
         "rootMotion": {"velocityXParameter": "X", "velocityZParameter": "Z", "turnParameter": "Turn"}}]}}]})"),
                                     "Root", registry, error);
}

// The root products kept from the last update follow each of their inputs: the object's
// rotation (signs of zeros too), the displacement and the turn give the bits the long way does.
TEST(AnimatorRootTurnTest, RootMotionFollowsRotationStepAndTurnToTheBit) {
    Engine::Reset();
    BehaviourRegistry registry;
    std::string error;
    const auto controller = ParseRootMotionController(registry, error);
    ASSERT_TRUE(controller) << error;
    Animator* const animator = GameObject::Create("Mover")->AddComponent<Animator>();
    animator->SetController(controller);
    animator->SetApplyRootMotion(true);
    Transform* const transform = animator->GetTransform();
    const Quaternion yawed = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    struct Case {
        float x, z, turn;
        bool rotate;  // set the rotation below first
        Quaternion rotation;
    };
    const Case cases[] = {
        {0.0f, 2.0f, 0.0f, false, {}},
        {0.0f, 2.0f, 0.0f, false, {}},
        {0.0f, 2.0f, 0.0f, true, yawed},
        {0.0f, 2.0f, 0.0f, false, {}},
        {1.0f, 2.0f, 0.0f, false, {}},
        {1.0f, 2.0f, 45.0f, false, {}},
        {1.0f, 2.0f, 45.0f, false, {}},
        {1.0f, 2.0f, 0.0f, false, {}},
        {0.0f, 0.0f, 0.0f, true, {0.0f, 0.6f, 0.0f, 0.8f}},
        {0.0f, 0.0f, 0.0f, true, {-0.0f, 0.6f, -0.0f, 0.8f}},
        {0.0f, 0.0f, -0.0f, false, {}},
    };
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (c.rotate) transform->SetRotation(c.rotation);
        animator->SetFloat("X", c.x);
        animator->SetFloat("Z", c.z);
        animator->SetFloat("Turn", c.turn);
        const Quaternion rotation = transform->Rotation();
        const Vector3 position = transform->Position();
        const float yaw = c.turn * 0.1f;
        const Quaternion turn = std::signbit(yaw) || yaw != 0.0f ? Quaternion::Euler(0.0f, yaw, 0.0f) : Quaternion::identity;
        animator->Step(0.1f);
        const Vector3 displacement = rotation * Vector3(c.x * 0.1f, 0.0f, c.z * 0.1f);
        EXPECT_TRUE(same(animator->DeltaPosition(), displacement)) << i;
        EXPECT_TRUE(same(animator->DeltaRotation(), turn)) << i;
        Transform* const check = GameObject::Create("Check")->GetTransform();
        check->SetPosition(position + displacement);
        check->SetRotation(rotation * turn);
        EXPECT_TRUE(same(transform->Position(), check->Position())) << i;
        EXPECT_TRUE(same(transform->Rotation(), check->Rotation())) << i;
    }
    Engine::Reset();
}

// Under a parent, root motion writes the local pose the long way gives, to the bit, whichever of
// its inputs changed since the last update: the parent's pose, the object's own pose, the motion.
TEST(AnimatorRootTurnTest, RootMotionUnderAParentFollowsEveryInputToTheBit) {
    Engine::Reset();
    BehaviourRegistry registry;
    std::string error;
    const auto controller = ParseRootMotionController(registry, error);
    ASSERT_TRUE(controller) << error;
    // The parent starts at identity, where a still object's writes give back its pose exactly, so
    // the same inputs come again; its moves after that change what those writes give.
    Transform* const parent = GameObject::Create("Stadium")->GetTransform();
    Transform* const outer = GameObject::Create("Outer")->GetTransform();
    outer->SetLocalRotation(Quaternion::Euler(0.0f, -71.0f, 0.0f));
    // Two parents, one unturned and one half-turned, under which these local rotations give the
    // object the same world rotation to the bit (every component of it is nonzero).
    Transform* const standA = GameObject::Create("Stand A")->GetTransform();
    standA->SetLocalPosition({2.0f, 0.0f, 1.0f});
    Transform* const standB = GameObject::Create("Stand B")->GetTransform();
    standB->SetLocalPosition({-4.1f, 0.0f, 9.7f});
    standB->SetLocalRotation({0.0f, 1.0f, 0.0f, 0.0f});
    const Quaternion world = Quaternion::Euler(20.0f, 30.0f, 40.0f);
    const Quaternion underB(-world.z, -world.w, world.x, world.y);
    Animator* const animator = GameObject::Create("Mover")->AddComponent<Animator>();
    animator->SetController(controller);
    animator->SetApplyRootMotion(true);
    Transform* const transform = animator->GetTransform();
    transform->SetParent(parent, ParentMode::KeepLocal);
    transform->SetLocalPosition({1.3f, 0.0f, 2.9f});
    enum class Change { None, MoveParent, TurnParent, ScaleParent, MoveObject, TurnObject, NestParent, UnnestParent, ToStandA, ToStandB };
    struct Case {
        float x, z, turn;
        Change change;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, Change::None},        {0.0f, 0.0f, 0.0f, Change::None},
        {0.0f, 2.0f, 0.0f, Change::None},        {0.0f, 2.0f, 0.0f, Change::None},
        {0.0f, 0.0f, 0.0f, Change::None},        {0.0f, 0.0f, 0.0f, Change::None},
        {0.0f, 0.0f, 0.0f, Change::MoveObject},  {0.0f, 0.0f, 0.0f, Change::None},
        {0.0f, 0.0f, 0.0f, Change::TurnObject},  {0.0f, 0.0f, 0.0f, Change::None},
        {0.0f, 0.0f, 0.0f, Change::MoveParent},  {0.0f, 0.0f, 0.0f, Change::None},
        {0.0f, 0.0f, 0.0f, Change::TurnParent},  {0.0f, 0.0f, 0.0f, Change::None},
        {0.0f, 0.0f, 0.0f, Change::ScaleParent}, {0.0f, 0.0f, 0.0f, Change::None},
        {1.0f, 2.0f, 0.0f, Change::None},        {1.0f, 2.0f, 40.0f, Change::None},
        {1.0f, 2.0f, 40.0f, Change::TurnParent}, {0.0f, 0.0f, 0.0f, Change::NestParent},
        {0.0f, 0.0f, 0.0f, Change::None},        {0.0f, 3.0f, 0.0f, Change::UnnestParent},
        {0.0f, 3.0f, 0.0f, Change::None},        {0.0f, 0.0f, 0.0f, Change::None},
        {0.0f, 0.0f, 0.0f, Change::ToStandA},    {0.0f, 0.0f, 0.0f, Change::None},
        {0.0f, 0.0f, 0.0f, Change::ToStandB},    {0.0f, 0.0f, 0.0f, Change::None},
    };
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        switch (c.change) {
            case Change::None: break;
            case Change::MoveParent: parent->SetLocalPosition(parent->LocalPosition() + Vector3(3.1f, 0.2f, -7.3f)); break;
            case Change::TurnParent: parent->SetLocalRotation(parent->LocalRotation() * Quaternion::Euler(0.0f, 33.3f, 0.0f)); break;
            case Change::ScaleParent: parent->SetLocalScale({0.7f, 0.7f, 0.7f}); break;
            case Change::MoveObject: transform->SetLocalPosition(transform->LocalPosition() + Vector3(0.5f, 0.0f, 0.0f)); break;
            case Change::TurnObject: transform->SetLocalRotation(Quaternion::Euler(0.0f, 123.0f, 0.0f)); break;
            case Change::NestParent: parent->SetParent(outer, ParentMode::KeepLocal); break;
            case Change::UnnestParent: parent->SetParent(nullptr, ParentMode::KeepLocal); break;
            case Change::ToStandA:
                transform->SetParent(standA, ParentMode::KeepLocal);
                transform->SetLocalRotation(world);
                break;
            case Change::ToStandB:
                transform->SetParent(standB, ParentMode::KeepLocal);
                transform->SetLocalRotation(underB);
                ASSERT_TRUE(same(transform->Rotation(), world));
                break;
        }
        animator->SetFloat("X", c.x);
        animator->SetFloat("Z", c.z);
        animator->SetFloat("Turn", c.turn);
        Transform* const check = GameObject::Create("Check")->GetTransform();
        check->SetParent(transform->Parent(), ParentMode::KeepLocal);
        check->SetLocalPosition(transform->LocalPosition());
        check->SetLocalRotation(transform->LocalRotation());
        const Quaternion rotation = check->Rotation();
        const float yaw = c.turn * 0.1f;
        const Quaternion turn = yaw != 0.0f ? Quaternion::Euler(0.0f, yaw, 0.0f) : Quaternion::identity;
        animator->Step(0.1f);
        const Vector3 displacement = rotation * Vector3(c.x * 0.1f, 0.0f, c.z * 0.1f);
        check->SetPosition(check->Position() + displacement);
        check->SetRotation(rotation * turn);
        EXPECT_TRUE(same(transform->LocalPosition(), check->LocalPosition())) << i;
        EXPECT_TRUE(same(transform->LocalRotation(), check->LocalRotation())) << i;
    }
    Engine::Reset();
}

// OnAnimatorIK is raised for the IK layers only, in layer order, every update; a listener that
// swaps the controller is followed into the new one's later layers.
TEST(AnimatorIKTest, RaisedForEachIKLayerInOrder) {
    Engine::Reset();
    BehaviourRegistry registry;
    std::string error;
    const auto parse = [&](const char* text) {
        auto controller = AnimatorController::Parse(nlohmann::json::parse(text), "IK", registry, error);
        EXPECT_TRUE(controller) << error;
        return controller;
    };
    const auto three = parse(R"({"name": "IK", "layers": [
      {"name": "Base", "ikPass": true, "root": {"default": "S", "states": [{"name": "S", "length": 1, "loop": true}]}},
      {"name": "Arm", "root": {"default": "S", "states": [{"name": "S", "length": 1, "loop": true}]}},
      {"name": "Head", "ikPass": true, "root": {"default": "S", "states": [{"name": "S", "length": 1, "loop": true}]}}]})");
    const auto none = parse(R"({"name": "IK", "layers": [
      {"name": "Base", "root": {"default": "S", "states": [{"name": "S", "length": 1, "loop": true}]}},
      {"name": "Arm", "root": {"default": "S", "states": [{"name": "S", "length": 1, "loop": true}]}},
      {"name": "Head", "ikPass": true, "root": {"default": "S", "states": [{"name": "S", "length": 1, "loop": true}]}},
      {"name": "Tail", "ikPass": true, "root": {"default": "S", "states": [{"name": "S", "length": 1, "loop": true}]}}]})");
    ASSERT_TRUE(three && none);
    Animator* const animator = GameObject::Create("Reacher")->AddComponent<Animator>();
    animator->SetController(three);
    std::vector<int32_t> layers;
    bool swap = false;
    animator->OnAnimatorIK.AddListener([&](const int32_t layer) {
        layers.push_back(layer);
        if (swap && layer == 0) animator->SetController(none);
    });
    animator->Step(0.1f);
    animator->Step(0.1f);
    EXPECT_EQ(layers, (std::vector<int32_t>{0, 2, 0, 2}));
    layers.clear();
    swap = true;
    animator->Step(0.1f);
    EXPECT_EQ(layers, (std::vector<int32_t>{0, 2, 3}));
    layers.clear();
    animator->Step(0.1f);
    EXPECT_EQ(layers, (std::vector<int32_t>{2, 3}));
    animator->SetController(nullptr);
    animator->Step(0.1f);
    EXPECT_EQ(layers, (std::vector<int32_t>{2, 3}));
    Engine::Reset();
}

// A state's listeners hear every update it is active for, and none while another plays.
TEST_F(AnimatorTest, StateUpdatesReachOnlyTheActiveStatesListeners) {
    Recorder* const idle = animator_->GetBehaviours<Recorder>()[0];
    animator_->Step(0.1f);
    animator_->Step(0.1f);
    EXPECT_EQ(idle->updates, 2);
    animator_->SetTrigger("Go");
    for (int i = 0; i < 5; ++i) animator_->Step(0.1f);
    EXPECT_EQ(animator_->CurrentStatePath(0), "Jog");
    EXPECT_EQ(idle->updates, 2);
    animator_->SetBool("Flag", true);
    animator_->Step(0.1f);  // into the blend back to Idle: Idle is the active state
    EXPECT_EQ(idle->updates, 3);
    animator_->SetBool("Flag", false);
    animator_->Step(0.1f);
    animator_->Step(0.1f);
    EXPECT_EQ(idle->updates, 5);
}

TEST(BehaviourRegistryTest, AClassHearsUpdatesWhenItOrABaseBelowTheRootDeclaresThem) {
    static_assert(!BehaviourRegistry::HearsStateUpdate<StateMachineBehaviour>());
    static_assert(!BehaviourRegistry::HearsStateUpdate<EnterCounter>());
    static_assert(BehaviourRegistry::HearsStateUpdate<Recorder>());
    static_assert(BehaviourRegistry::HearsStateUpdate<RecorderChild>());
    BehaviourRegistry registry;
    registry.Register<EnterCounter>("EnterCounter");
    registry.Register<RecorderChild>("RecorderChild");
    EXPECT_FALSE(registry.Find("EnterCounter")->hearsStateUpdate);
    EXPECT_TRUE(registry.Find("RecorderChild")->hearsStateUpdate);
}

// Behaviours that keep the empty update are left out of the per-update calls only: they
// still hear enters, and the others still hear every update.
TEST(AnimatorListenersTest, UpdatesSkipOnlyTheBehavioursWithoutOne) {
    Engine::Reset();
    Journal().clear();
    BehaviourRegistry registry;
    registry.Register<EnterCounter>("EnterCounter");
    registry.Register<Recorder>("Recorder");
    registry.Register<RecorderChild>("RecorderChild");
    const char* const json = R"({
      "name": "Listeners", "parameters": [{"name": "Go", "type": "Trigger"}],
      "layers": [{"name": "Base Layer", "root": {"default": "Outer", "states": [
          {"name": "Outer", "length": 1, "loop": true, "behaviours": [{"type": "EnterCounter"}],
           "transitions": [{"to": "Group", "conditions": [["Go", "If"]]}]}],
        "machines": [{"name": "Group", "default": "Inner",
          "behaviours": [{"type": "RecorderChild", "label": "Group"}, {"type": "EnterCounter"}],
          "states": [{"name": "Inner", "length": 1, "loop": true,
                      "behaviours": [{"type": "EnterCounter"}, {"type": "Recorder", "label": "Inner"}]}]}]}}]
    })";
    std::string error;
    const auto controller = AnimatorController::Parse(nlohmann::json::parse(json), "Listeners", registry, error);
    ASSERT_TRUE(controller) << error;
    Animator* const animator = GameObject::Create("Player")->AddComponent<Animator>();
    animator->SetController(controller);
    const std::vector<EnterCounter*> counters = animator->GetBehaviours<EnterCounter>();
    const std::vector<Recorder*> recorders = animator->GetBehaviours<Recorder>();
    ASSERT_EQ(counters.size(), 3u);
    ASSERT_EQ(recorders.size(), 2u);
    for (int i = 0; i < 3; ++i) animator->Step(0.1f);
    EXPECT_EQ(counters[0]->enters, 1);
    animator->SetTrigger("Go");
    for (int i = 0; i < 4; ++i) animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentStatePath(0), "Group/Inner");
    EXPECT_EQ(counters[1]->enters, 1);
    EXPECT_EQ(counters[2]->enters, 1);
    // The move happens in the first of the four updates, whose update calls reach Inner.
    EXPECT_EQ(recorders[0]->updates, 4);
    EXPECT_EQ(recorders[1]->updates, 4);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Group:MachineEnter", "Group:Enter", "Inner:Enter"}));
    Engine::Reset();
}

TEST_F(AnimatorTest, LayerWeightsAreClampedWhereApplied) {
    animator_->SetLayerWeight(1, 1.8f);
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(1), 1.0f);
    animator_->SetLayerWeight(1, -0.4f);
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(1), 0.0f);
    animator_->SetLayerWeight(1, std::nanf(""));
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(1), 0.0f);
    animator_->SetLayerWeight(0, 0.2f);
    EXPECT_FLOAT_EQ(animator_->GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndChangesNothing) {
    LogCapture log;
    animator_->SetFloat("Nope", 1.0f);
    animator_->SetFloat("Nope", 2.0f);
    animator_->SetInteger("Speed", 3);  // wrong type
    EXPECT_FLOAT_EQ(animator_->GetFloat("Nope"), 0.0f);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(AnimatorTest, LookedUpParametersActAsTheirNames) {
    AnimatorParameter speed("Speed");
    AnimatorParameter index("Index");
    AnimatorParameter flag("Flag");
    AnimatorParameter go("Go");
    animator_->SetFloat(speed, 2.5f);
    animator_->SetInteger(index, 4);
    animator_->SetBool(flag, true);
    animator_->SetTrigger("Go");
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator_->GetInteger("Index"), 4);
    EXPECT_TRUE(animator_->GetBool("Flag"));
    EXPECT_FLOAT_EQ(animator_->GetFloat(speed), 2.5f);
    EXPECT_EQ(animator_->GetInteger(index), 4);
    EXPECT_TRUE(animator_->GetBool(go));  // a trigger reads as a bool

    LogCapture log;
    AnimatorParameter nope("Nope");
    animator_->SetFloat(nope, 1.0f);
    animator_->SetFloat("Nope", 2.0f);
    animator_->SetBool(speed, true);  // wrong type
    EXPECT_FLOAT_EQ(animator_->GetFloat(nope), 0.0f);
    EXPECT_FLOAT_EQ(animator_->GetFloat(speed), 2.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// Writes through parameters already found reach a write listener set later, and none once it is cleared.
TEST_F(AnimatorTest, LookedUpParameterWritesFollowTheWriteListener) {
    AnimatorParameter speed("Speed");
    AnimatorParameter flag("Flag");
    animator_->SetFloat(speed, 1.0f);
    animator_->SetBool(flag, true);
    std::vector<int32_t> heard;
    animator_->SetParameterWriteListener([&](const int32_t id) { heard.push_back(id); });
    animator_->SetFloat(speed, 2.0f);
    animator_->SetBool(flag, false);
    EXPECT_EQ(heard, (std::vector<int32_t>{speed.Id(), flag.Id()}));
    animator_->SetParameterWriteListener(nullptr);
    animator_->SetFloat(speed, 3.0f);
    animator_->SetBool(flag, true);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 3.0f);
    EXPECT_TRUE(animator_->GetBool("Flag"));
}

// A parameter keeps its slot per controller: after a swap it finds the name again, or warns.
TEST_F(AnimatorTest, LookedUpParametersFollowTheController) {
    std::string error;
    const auto reordered = AnimatorController::Parse(nlohmann::json::parse(R"({"name": "Other",
        "parameters": [{"name": "Flag", "type": "Bool"}, {"name": "Extra", "type": "Float"},
                       {"name": "Speed", "type": "Float"}],
        "layers": [{"name": "Base", "root": {"default": "Idle", "states": [{"name": "Idle", "length": 1}]}}]})"),
                                                     "Other", registry_, error);
    ASSERT_TRUE(reordered) << error;
    AnimatorParameter speed("Speed");
    AnimatorParameter index("Index");
    animator_->SetFloat(speed, 1.5f);
    animator_->SetInteger(index, 2);

    GameObject* const other = GameObject::Create("Other");
    Animator* const second = other->AddComponent<Animator>();
    second->SetController(reordered);
    second->SetFloat(speed, 3.0f);  // the same parameter on another animator
    EXPECT_FLOAT_EQ(second->GetFloat("Speed"), 3.0f);
    EXPECT_FLOAT_EQ(second->GetFloat("Extra"), 0.0f);
    EXPECT_FLOAT_EQ(animator_->GetFloat(speed), 1.5f);

    animator_->SetController(reordered);
    animator_->SetFloat(speed, 4.0f);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 4.0f);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Extra"), 0.0f);
    LogCapture log;
    animator_->SetInteger(index, 5);  // not in this controller
    EXPECT_EQ(animator_->GetInteger(index), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    animator_->SetController(nullptr);
    animator_->SetFloat(speed, 6.0f);
    EXPECT_FLOAT_EQ(animator_->GetFloat(speed), 0.0f);
}

TEST_F(AnimatorTest, BehavioursAreOnePerAttachmentInControllerOrder) {
    const std::vector<Recorder*> recorders = animator_->GetBehaviours<Recorder>();
    ASSERT_EQ(recorders.size(), 2u);
    auto* other = GameObject::Create("Other")->AddComponent<Animator>();
    other->SetController(controller_);
    EXPECT_NE(other->GetBehaviours<Recorder>()[0], recorders[0]);
    animator_->Step(0.1f);
    animator_->Step(0.1f);
    EXPECT_EQ(recorders[0]->updates, 2);  // Idle's recorder
    EXPECT_EQ(other->GetBehaviours<Recorder>()[0]->updates, 0);
}

TEST_F(AnimatorTest, RecordingPlaysBackStatesParametersAndPose) {
    animator_->SetApplyRootMotion(true);
    animator_->SetFloat("Speed", 2.0f);
    animator_->StartRecording(100);
    for (int i = 0; i < 8; ++i) animator_->Step(0.125f);  // 2 m along +z
    animator_->SetInteger("Index", 1);
    animator_->Step(0.125f);
    animator_->StopRecording();
    EXPECT_FLOAT_EQ(animator_->RecorderStopTime() - animator_->RecorderStartTime(), 1.125f);
    animator_->StartPlayback();
    animator_->SetPlaybackTime(0.5f);
    EXPECT_EQ(animator_->CurrentStatePath(0), "Idle");
    EXPECT_NEAR(object_->GetTransform()->LocalPosition().z, 1.0f, 1e-4f);
    animator_->SetPlaybackTime(10.0f);  // clamped to the end
    EXPECT_EQ(animator_->CurrentStatePath(0), "Act/A1");
    EXPECT_EQ(animator_->GetInteger("Index"), 1);
    animator_->Step(1.0f);  // playback poses only
    EXPECT_EQ(animator_->CurrentStatePath(0), "Act/A1");
    animator_->StopPlayback();
    EXPECT_EQ(animator_->RecorderMode(), AnimatorRecorderMode::Offline);
}

TEST_F(AnimatorTest, PlaybackRestoresRecordedBonePosesExactlyAndBlendsBetweenFrames) {
    Transform* const hip = GameObject::Create("Hip", object_)->GetTransform();
    Transform* const knee = GameObject::Create("Knee", hip->GetGameObject())->GetTransform();
    animator_->SetFloat("Speed", 1.0f);
    constexpr int kCapacity = 420;
    animator_->StartRecording(kCapacity);
    // One frame more than the ring holds: the starting pose (frame 0) falls out.
    for (int i = 1; i <= kCapacity; ++i) {
        hip->SetLocalPosition({0.0f, 1.0f, 0.01f * static_cast<float>(i)});
        knee->SetLocalRotation(Quaternion::Euler(static_cast<float>(i % 90), 0.0f, 0.0f));
        animator_->Step(0.25f);
    }
    animator_->StopRecording();
    EXPECT_FLOAT_EQ(animator_->RecorderStartTime(), 0.25f);
    EXPECT_FLOAT_EQ(animator_->RecorderStopTime(), 105.0f);
    hip->SetLocalPosition({9.0f, 9.0f, 9.0f});
    animator_->StartPlayback();
    struct Case {
        float time;
        float hipZ;
        float kneeAngle;
    };
    // Recorded times give their frame exactly; between two frames the pose is blended.
    for (const Case c : {Case{0.25f, 0.01f, 1.0f}, Case{25.0f, 1.0f, 10.0f}, Case{25.125f, 1.005f, 10.5f},
                         Case{0.0f, 0.01f, 1.0f}, Case{500.0f, 4.2f, 60.0f}}) {
        animator_->SetPlaybackTime(c.time);
        EXPECT_NEAR(hip->LocalPosition().z, c.hipZ, 1e-5f) << c.time;
        EXPECT_NEAR(Quaternion::Angle(knee->LocalRotation(), Quaternion::Euler(c.kneeAngle, 0.0f, 0.0f)), 0.0f, 0.05f)
            << c.time;
    }
    animator_->SetPlaybackTime(50.0f);
    const Quaternion recorded = Quaternion::Euler(20.0f, 0.0f, 0.0f);
    EXPECT_EQ(knee->LocalRotation().x, recorded.x);  // the frame's own bits, not a blend
    EXPECT_EQ(hip->LocalPosition().z, 0.01f * 200.0f);
    animator_->StopPlayback();
}

TEST_F(AnimatorTest, ARecordingStartedAgainPlaysBackOnlyItsOwnFrames) {
    animator_->SetFloat("Speed", 1.0f);
    animator_->StartRecording(4);
    for (int i = 0; i < 6; ++i) animator_->Step(0.25f);  // round the ring and over
    animator_->StopRecording();
    animator_->SetFloat("Speed", 3.0f);
    animator_->StartRecording(4);  // the same length: the rings are reused
    animator_->Step(0.25f);
    animator_->StopRecording();
    EXPECT_FLOAT_EQ(animator_->RecorderStartTime(), 0.0f);
    EXPECT_FLOAT_EQ(animator_->RecorderStopTime(), 0.25f);
    animator_->SetFloat("Speed", 7.0f);
    animator_->StartPlayback();
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 3.0f);
    animator_->SetPlaybackTime(10.0f);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 3.0f);
    EXPECT_EQ(animator_->CurrentStatePath(0), "Idle");
    animator_->StopPlayback();
}

TEST_F(AnimatorTest, UpdateModesFollowTheirClocks) {
    auto* unscaled = GameObject::Create("Unscaled")->AddComponent<Animator>();
    auto* physics = GameObject::Create("Physics")->AddComponent<Animator>();
    unscaled->SetController(controller_);
    physics->SetController(controller_);
    unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    physics->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    for (Animator* a : {animator_, unscaled, physics}) a->SetFloat("Speed", 1.0f);
    Time::SetTimeScale(0.5f);
    HeadlessDriver driver(0.1f);
    driver.RunFrames(10);  // 1 s real, 0.5 s scaled, 25 fixed steps of 0.02 s
    const auto timeOf = [](const Animator* a) { return a->GetCurrentAnimatorStateInfo(0).normalizedTime; };
    EXPECT_NEAR(timeOf(animator_), 0.5f, 1e-4f);
    EXPECT_NEAR(timeOf(unscaled), 1.0f, 1e-4f);
    EXPECT_NEAR(timeOf(physics), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, PhysicsAnimatorsStepInEachFixedStepBeforeTheSimulation) {
    animator_->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    // A physics hook at the default order, as the simulation's, sees this step's advance.
    std::vector<float> seen;
    const HookId hook = Loop::AddHook(FramePhase::Physics, [&] {
        seen.push_back(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime);
    });
    const auto frames = [&](const int count) {
        seen.clear();
        HeadlessDriver(0.04f).RunFrames(count);  // two fixed steps of 0.02 s a frame
        return animator_->GetCurrentAnimatorStateInfo(0).normalizedTime;
    };
    EXPECT_NEAR(frames(1), 0.04f, 1e-6f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.02f, 1e-6f);
    EXPECT_NEAR(seen[1], 0.04f, 1e-6f);
    animator_->SetEnabled(false);  // neither a disabled animator
    EXPECT_NEAR(frames(1), 0.04f, 1e-6f);
    animator_->SetUpdateMode(AnimatorUpdateMode::Normal);  // nor a mode changed while disabled
    animator_->SetEnabled(true);
    EXPECT_NEAR(frames(1), 0.08f, 1e-6f);  // the animators phase, once a frame
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1], 0.04f, 1e-6f);
    animator_->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);  // and back while enabled
    EXPECT_NEAR(frames(1), 0.12f, 1e-6f);
    EXPECT_NEAR(seen[0], 0.10f, 1e-6f);
    Loop::RemoveHook(hook);
}

// Whoever follows the mode hears every setting after it took effect, in the order added, one
// added while the others are told included.
TEST_F(AnimatorTest, UpdateModeListenersHearEverySettingInOrder) {
    std::vector<std::pair<int, AnimatorUpdateMode>> heard;
    animator_->AddUpdateModeListener([&] { heard.emplace_back(1, animator_->UpdateMode()); });
    animator_->AddUpdateModeListener([&] {
        heard.emplace_back(2, animator_->UpdateMode());
        if (heard.size() == 2) {
            animator_->AddUpdateModeListener([&] { heard.emplace_back(3, animator_->UpdateMode()); });
        }
    });
    animator_->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    animator_->SetEnabled(false);
    animator_->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);  // the same, and disabled
    const std::vector<std::pair<int, AnimatorUpdateMode>> expected = {
        {1, AnimatorUpdateMode::AnimatePhysics}, {2, AnimatorUpdateMode::AnimatePhysics},
        {3, AnimatorUpdateMode::AnimatePhysics}, {1, AnimatorUpdateMode::AnimatePhysics},
        {2, AnimatorUpdateMode::AnimatePhysics}, {3, AnimatorUpdateMode::AnimatePhysics},
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(AnimatorTest, SteadyUpdatesAllocateNothing) {
#if !defined(RUGBY_COUNTS_ALLOCATIONS)
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
    animator_->SetTrigger("Go");
    animator_->Step(0.5f);  // Jog: looping events every cycle
    animator_->SetFloat("Speed", 4.0f);
    animator_->SetApplyRootMotion(true);
    receiver_->steps.reserve(64);
    receiver_->hits.reserve(8);
    gAllocations = 0;
    gCountAllocations = true;
    for (int i = 0; i < 100; ++i) {
        animator_->Step(1.0f / 60.0f);
        if (i == 30) animator_->SetInteger("Index", 1);  // into the action and out again
        if (i == 40) animator_->SetInteger("Index", 0);
        Animator::UpdateAnimators(1.0f / 60.0f, 1.0f / 60.0f);
    }
    gCountAllocations = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_FALSE(receiver_->steps.empty());
}

TEST_F(AnimatorTest, DisabledAnimatorIsNotAdvancedByThePhase) {
    animator_->SetEnabled(false);
    Animator::UpdateAnimators(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator_->SetEnabled(true);
    Animator::UpdateAnimators(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

// ---- [Loading]

// Built before main, so destroyed after every function-local static of the library.
struct ExitSurvivor {
    std::unique_ptr<Animator> animator;
};
ExitSurvivor gExitSurvivor;

// An animator still alive when the program exits unregisters after static destruction
// has begun; under the address sanitizer a freed registry would fail this exit.
TEST(AnimatorExitTest, AnAnimatorDestroyedAfterStaticsAtExitUnregistersCleanly) {
    EXPECT_EXIT(
        {
            gExitSurvivor.animator = std::make_unique<Animator>();
            gExitSurvivor.animator->OnEnable();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AnimatorControllerTest, RejectsBrokenControllersNamingTheField) {
    BehaviourRegistry registry;
    registry.Register<Recorder>("Recorder");
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"layers": []})", "layers: expected a non-empty list"},
        {R"({"layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 0}]}}]})",
         "state \"I\".length: expected a positive number"},
        {R"({"layers": [{"name": "B", "root": {"default": "X", "states": [{"name": "I", "length": 1}]}}]})",
         "root.default: no state or state machine \"X\""},
        {R"({"layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 1, "colour": 1}]}}]})",
         "unknown field \"colour\""},
        {R"({"layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 1,
             "transitions": [{"to": "I", "conditions": [["Missing", "If"]]}]}]}}]})",
         "no parameter named \"Missing\""},
        {R"({"parameters": [{"name": "F", "type": "Float"}],
             "layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 1,
             "transitions": [{"to": "I", "conditions": [["F", "Equals", 1]]}]}]}}]})",
         "parameter \"F\" is of the wrong type here"},
        {R"({"layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 1,
             "events": [{"function": "E", "time": 2}]}]}}]})",
         "events[0].time: expected 0 to the state's length"},
        {R"({"layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 1,
             "behaviours": [{"type": "Ghost"}]}]}}]})",
         "unknown behaviour class \"Ghost\""},
        {R"({"layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 1,
             "behaviours": [{"type": "Recorder", "labl": "x"}]}]}}]})",
         "unknown field \"labl\""},
        {R"({"layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 1,
             "transitions": [{"exit": true, "exitTime": 1}]}]}}]})",
         "no enclosing state machine to exit"},
        {R"({"layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 1},
             {"name": "I", "length": 1}]}}]})",
         "share the path \"I\""},
        // Values of the right kind but out of what the fields can hold, and a non-string name.
        {R"({"name": 1, "layers": []})", "top level.name: expected a non-empty string"},
        {R"({"parameters": [{"name": "N", "type": "Int", "default": 4294967296}], "layers": []})",
         "parameters[0].default: expected an integer of 32 bits"},
        {R"({"parameters": [{"name": "F", "type": "Float", "default": 1e300}], "layers": []})",
         "parameters[0].default: expected a finite number"},
        {R"({"parameters": [{"name": "F", "type": "Float"}],
             "layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 1,
             "transitions": [{"to": "I", "conditions": [["F", "Greater", -1e39]]}]}]}}]})",
         "expected a numeric threshold"},
        {R"({"layers": [{"name": "B", "root": {"default": "I", "states": [{"name": "I", "length": 1,
             "events": [{"function": "E", "time": 0, "int": -2147483649}]}]}}]})",
         "events[0].int: expected an integer of 32 bits"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto controller = AnimatorController::Parse(nlohmann::json::parse(c.json), "Broken", registry, error);
        EXPECT_FALSE(controller) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.rfind("Broken", 0), 0u) << error;
    }
}

TEST(AnimatorControllerTest, NamesResolveFromTheirMachineOutward) {
    BehaviourRegistry registry;
    std::string error;
    const auto controller = AnimatorController::Parse(nlohmann::json::parse(R"({
      "parameters": [{"name": "X", "type": "Float"}],
      "layers": [{"name": "Base", "root": {"default": "Idle",
        "states": [{"name": "Idle", "length": 1}, {"name": "Left", "length": 1}],
        "machines": [{"name": "M", "default": "Left",
          "entry": [{"to": "Right", "conditions": [["X", "Greater", 0.5]]}],
          "states": [{"name": "Left", "length": 1, "transitions": [{"to": "Idle", "exitTime": 1}]},
                     {"name": "Right", "length": 1}]}]}}]
    })"), "Names", registry, error);
    ASSERT_TRUE(controller) << error;
    const auto& layer = controller->Layers()[0];
    const int32_t inner = controller->FindState(0, "M/Left");
    ASSERT_GE(inner, 0);
    EXPECT_EQ(layer.machines[1].defaultDestination, inner);  // its own Left, not the root's
    EXPECT_EQ(layer.states[inner].transitions[0].destination, controller->FindState(0, "Idle"));
    std::vector<ParameterValue> values(1);
    EXPECT_EQ(controller->ResolveEntry(0, 1, values), inner);
    values[0].floatValue = 0.7f;
    EXPECT_EQ(controller->ResolveEntry(0, 1, values), controller->FindState(0, "M/Right"));
    EXPECT_EQ(layer.states[inner].fullPathHash, StringToHash("Base.M/Left"));
}

TEST(AnimatorControllerTest, EveryParameterIsFoundByItsNameHashAndNoOther) {
    constexpr int kCount = 40;  // several probes long in places
    nlohmann::json parameters = nlohmann::json::array();
    for (int i = 0; i < kCount; ++i) parameters.push_back({{"name", "P" + std::to_string(i)}, {"type", "Int"}});
    const nlohmann::json json = {
        {"parameters", parameters},
        {"layers", {{{"name", "Base"}, {"root", {{"default", "Idle"}, {"states", {{{"name", "Idle"}, {"length", 1}}}}}}}}}};
    BehaviourRegistry registry;
    std::string error;
    const auto controller = AnimatorController::Parse(json, "Many", registry, error);
    ASSERT_TRUE(controller) << error;
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(controller->FindParameter(StringToHash("P" + std::to_string(i))), i);
    EXPECT_EQ(controller->FindParameter(StringToHash("P40")), -1);
    EXPECT_EQ(controller->FindParameter(StringToHash("")), -1);
}

// Deeper than one 64-bit word of machines, with a sibling branch the state is not in.
// Any-state transitions keyed on the int parameter most of them ask to equal a value: for each
// value the candidates are those keyed on it and those without a key, in their order; a layer
// with no such conditions keeps all its transitions for every value.
TEST(AnimatorControllerTest, AnyStateCandidatesAreTheTransitionsThatCouldHoldInOrder) {
    BehaviourRegistry registry;
    std::string error;
    const auto controller = AnimatorController::Parse(nlohmann::json::parse(kKeyedAnyStates), "Keyed", registry, error);
    ASSERT_TRUE(controller) << error;
    struct Case {
        int32_t act;
        std::vector<int32_t> base;
    };
    const Case cases[] = {
        {2, {0, 1, 3, 4}}, {3, {0, 3, 5}}, {5, {0, 2, 3}}, {4, {0, 3}},     {1, {0, 3}},
        {6, {0, 3}},       {0, {0, 3}},    {-7, {0, 3}},   {INT32_MAX, {0, 3}}, {INT32_MIN, {0, 3}},
    };
    std::vector<ParameterValue> values(controller->Parameters().size());
    for (const Case& c : cases) {
        values[0].intValue = c.act;
        const auto base = controller->AnyStateCandidates(0, values);
        EXPECT_EQ(std::vector<int32_t>(base.begin(), base.end()), c.base) << c.act;
        const auto free = controller->AnyStateCandidates(1, values);
        EXPECT_EQ(std::vector<int32_t>(free.begin(), free.end()), (std::vector<int32_t>{0, 1})) << c.act;
    }
}

TEST(AnimatorControllerTest, StateMembershipCoversEveryEnclosingMachineAndNoOther) {
    constexpr int kDepth = 70;
    nlohmann::json inner = {{"name", "Side"}, {"default", "S"}, {"states", {{{"name", "S"}, {"length", 1}}}}};
    nlohmann::json chain = {{"name", "M" + std::to_string(kDepth - 1)}, {"default", "Deep"},
                            {"states", {{{"name", "Deep"}, {"length", 1}}}}};
    for (int i = kDepth - 2; i >= 0; --i) {
        chain = {{"name", "M" + std::to_string(i)}, {"default", "M" + std::to_string(i + 1)},
                 {"machines", nlohmann::json::array({chain})}};
    }
    const nlohmann::json root = {{"layers", {{{"name", "Base"}, {"root", {{"default", "Idle"},
        {"states", {{{"name", "Idle"}, {"length", 1}}}}, {"machines", {inner, chain}}}}}}}};
    BehaviourRegistry registry;
    std::string error;
    const auto controller = AnimatorController::Parse(root, "Deep", registry, error);
    ASSERT_TRUE(controller) << error;
    std::string path;
    for (int i = 0; i < kDepth; ++i) path += "M" + std::to_string(i) + "/";
    const int32_t deep = controller->FindState(0, path + "Deep");
    const int32_t idle = controller->FindState(0, "Idle");
    ASSERT_GE(deep, 0);
    const int32_t side = controller->FindStateMachine(0, "Side");
    const int32_t machines = static_cast<int32_t>(controller->Layers()[0].machines.size());
    ASSERT_EQ(machines, kDepth + 2);
    for (int32_t m = 0; m < machines; ++m) {
        EXPECT_EQ(controller->IsStateInMachine(0, deep, m), m != side) << m;
        EXPECT_EQ(controller->IsStateInMachine(0, idle, m), m == 0) << m;
    }
    EXPECT_FALSE(controller->IsStateInMachine(0, deep, -1));
    EXPECT_FALSE(controller->IsStateInMachine(0, deep, machines));
}

}  // namespace
}  // namespace Engine::Animation
