/*
 * Two tree conditions read the director and answer Success or Failure at once, with any missing
 * link on the way counting as Failure. Both reach it from a presentation handle through
 * DirectorOfPresentation, and the state check can take it from a plain variable instead. The haka
 * check goes on from the director to its match and the match's data. Neither changes anything it
 * reads. RegisterDirectorConditions instantiates both for one handle type and names their fields.
 */
#pragma once
// Conditions of the match's trees on the director, reached through the presentation director
// (whose Object is the match's Director) or through a director variable. The presentation
// director belongs to the match presentation, above this library, so the conditions are
// templates over its variable's value type: a handle whose ->Object is the Director.
// The presentation layer instantiates and registers them.
#include <cstdint>

#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "match/Director.h"
#include "match/MatchBehaviorTasks.h"
#include "match/MatchData.h"

namespace RugbyBase::MatchBehavior {

using SharedDirectorVariable = BT::SharedVariable<Engine::Ref<RugbyBase::Director>>;

// An unset handle gives null, so callers need only one test. The handle type must convert to bool
// and lead through -> to an Object that offers Get().
template <class PresentationHandle>
RugbyBase::Director* DirectorOfPresentation(const PresentationHandle& presentation) {
    return presentation ? presentation->Object.Get() : nullptr;
}

template <class PresentationHandle>
class CheckMatchDirectorState : public BT::Conditional {
public:
    BT::SharedVariable<PresentationHandle> PresentationDirectorInstance;
    SharedDirectorVariable Director;
    // Left at its default, the condition succeeds only for a director that exists and is in this
    // state; a missing director is not treated as uninitialised.
    DirectorState::HighLevelState HighLevelStateToCompare = DirectorState::HighLevelState::Uninitialised;

    BT::TaskStatus OnUpdate() override {
        const RugbyBase::Director* director = nullptr;
        // A set presentation handle takes precedence. If it has no director behind it the
        // condition fails, and the Director variable is not tried as a second choice.
        if (PresentationDirectorInstance.Value()) {
            director = DirectorOfPresentation(PresentationDirectorInstance.Value());
        } else {
            director = Director.Value().Get();
        }
        const bool holds = director && director->HighLevelState() == HighLevelStateToCompare;
        return holds ? BT::TaskStatus::Success : BT::TaskStatus::Failure;
    }
};

template <class PresentationHandle>
class WillTeamPerformHaka : public BT::Conditional {
public:
    enum class HakaTeam : int32_t { HomeTeam = 0, AwayTeam = 1, EitherTeam = 2 };

    BT::SharedVariable<PresentationHandle> PresentationDirector;
    HakaTeam TeamToCheck = HakaTeam::EitherTeam;

    BT::TaskStatus OnUpdate() override {
        const RugbyBase::Director* const director = DirectorOfPresentation(PresentationDirector.Value());
        // Each step yields null if the one before it did, so the single test of data below covers
        // a missing director, match or match data.
        const RugbyBase::Match* const match = director ? director->Match.Get() : nullptr;
        const RugbyBase::MatchData* const data = match ? match->MatchData.get() : nullptr;
        if (!data) return BT::TaskStatus::Failure;
        // A missing team counts as not performing, so EitherTeam can still succeed on the other
        // team alone.
        const bool home = data->HomeTeam && data->HomeTeam->GetPerformsHaka();
        const bool away = data->AwayTeam && data->AwayTeam->GetPerformsHaka();
        // Starting from false means a value outside the three listed cases ends in Failure.
        bool holds = false;
        switch (TeamToCheck) {
            case HakaTeam::HomeTeam: holds = home; break;
            case HakaTeam::AwayTeam: holds = away; break;
            case HakaTeam::EitherTeam: holds = home || away; break;
        }
        return holds ? BT::TaskStatus::Success : BT::TaskStatus::Failure;
    }
};

// The registered names do not vary with PresentationHandle, so registering a second handle type in
// the same registry would use the same names again. Without an argument the global registry is
// filled.
template <class PresentationHandle>
void RegisterDirectorConditions(BT::TaskRegistry& registry = BT::TaskRegistry::Global()) {
    using Check = CheckMatchDirectorState<PresentationHandle>;
    using Haka = WillTeamPerformHaka<PresentationHandle>;
    registry.Register<Check>("RugbyBase.MatchBehavior.CheckMatchDirectorState")
        .Field("PresentationDirectorInstance", &Check::PresentationDirectorInstance)
        .Field("Director", &Check::Director)
        .Field("HighLevelStateToCompare", &Check::HighLevelStateToCompare);
    // HakaTeam is nested in the template, so each handle type has its own enum and it must be
    // registered here, where that type is known.
    registry.template RegisterEnum<typename Haka::HakaTeam>(
        "RugbyBase.MatchBehavior.WillTeamPerformHaka.HakaTeam",
        {{"HomeTeam", Haka::HakaTeam::HomeTeam}, {"AwayTeam", Haka::HakaTeam::AwayTeam},
         {"EitherTeam", Haka::HakaTeam::EitherTeam}});
    registry.Register<Haka>("RugbyBase.MatchBehavior.WillTeamPerformHaka")
        .Field("PresentationDirector", &Haka::PresentationDirector)
        .Field("TeamToCheck", &Haka::TeamToCheck);
}

}  // namespace RugbyBase::MatchBehavior
