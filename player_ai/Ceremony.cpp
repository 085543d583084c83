/*
 * Starts and stops the ceremony animations through each task's action. On start, a task calls its
 * base first, then writes a variant number into the action and begins it, so the number is in
 * place when the action starts. A task without an action skips those steps. The warm-up also keeps
 * its own clock, which its update compares with a duration drawn at the start.
 */
#include "player_ai/Ceremony.h"

#include "engine/Random.h"

namespace RugbyBase::PlayerBehavior {

namespace {

// A uniformly chosen element of the list, or the first variant (0) when it is empty.
template <class E>
int32_t PickVariant(const std::vector<E>& list) {
    if (list.empty()) return 0;
    const int index = Engine::Random::Range(0, static_cast<int>(list.size()));
    // The enumerator's own value is returned, not its place in the list: a list holding just
    // PowerJog draws index 0 and returns 7. The draw indexes the list directly, so Range must
    // leave out its upper bound.
    return static_cast<int32_t>(list[static_cast<size_t>(index)]);
}

}  // namespace

void WarmupTask::OnStart() {
    PlayerTask<WarmupAction>::OnStart();
    // Clock and duration are set anew on each start, so a task that runs again does not inherit
    // the time of its last run.
    _timeElapsed = 0.0f;
    _randomisedDuration = Engine::Random::Range(RandomDurationSecsMin, RandomDurationSecsMax);
    if (Action() == nullptr) return;
    Action()->SetActionValues(PickVariant(RandomAnimationList));
    Action()->BeginAction();
}

BT::TaskStatus WarmupTask::OnUpdate() {
    _timeElapsed += DeltaTime();
    // Ending the warm-up does not settle the task's status; the base update below still reports
    // it.
    if (_timeElapsed > _randomisedDuration && Action() != nullptr) Action()->EndWarmup();
    return PlayerTask<WarmupAction>::OnUpdate();
}

void NationalAnthemTask::OnStart() {
    PlayerTask<NationalAnthemAction>::OnStart();
    if (Action() == nullptr) return;
    Action()->SetActionValues(PickVariant(RandomAnimationList));
    Action()->BeginAction();
}

void NationalAnthemTask::OnEnd() {
    if (Action() != nullptr) Action()->EndNationalAnthem();
}

void HakaTask::OnStart() {
    PlayerTask<HakaAction>::OnStart();
    if (Action() == nullptr) return;
    Action()->SetActionValues(static_cast<int32_t>(Animation));
    Action()->BeginAction();
}

void HakaTask::OnEnd() {
    if (Action() != nullptr) Action()->EndHaka();
}

void RegisterCeremony(BT::TaskRegistry& r) {
    const std::string ns = "RugbyBase.PlayerBehavior.";
    using W = WarmupTask::WarmupAnimations;
    r.RegisterEnum<W>(ns + "WarmupTask.WarmupAnimations",
                      {{"KneesUp", W::KneesUp},
                       {"SwingArmsBentOver", W::SwingArmsBentOver},
                       {"SwingArmsUpright", W::SwingArmsUpright},
                       {"AnkleToArse", W::AnkleToArse},
                       {"TouchToes", W::TouchToes},
                       {"RollShoulders", W::RollShoulders},
                       {"SideSkip", W::SideSkip},
                       {"PowerJog", W::PowerJog}});
    using N = NationalAnthemTask::NationalAnthemAnimations;
    r.RegisterEnum<N>(ns + "NationalAnthemTask.NationalAnthemAnimations",
                      {{"ArmsBySide", N::ArmsBySide}, {"ArmsBehindBack", N::ArmsBehindBack}});
    using H = HakaTask::HakaAnimation;
    r.RegisterEnum<H>(ns + "HakaTask.HakaAnimation", {{"Lead", H::Lead}, {"Follow", H::Follow}});
    r.Register<WarmupTask>(ns + "WarmupTask");
    r.Register<NationalAnthemTask>(ns + "NationalAnthemTask");
    r.Register<HakaTask>(ns + "HakaTask");
}

}  // namespace RugbyBase::PlayerBehavior
