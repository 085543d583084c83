#pragma once
// The animator-driven actions of rucks, mauls, scrums and lineouts: what each writes into the
// action parameters when it begins and on every update of its state, and the baked trigger
// times the lineout's timing reads.
//
// Index: [Ruck] [Maul] [Scrum] [Lineout] [Registration]
#include <cstdint>
#include <memory>
#include <string>

#include "players/PlayerAction.h"
#include "players/PlayerActions.h"
#include "team_tactics/Lineout.h"
#include "team_tactics/Ruck.h"

namespace Engine::Animation {
class BehaviourRegistry;
}

namespace RugbyBase {

class Scrum;

// [Ruck] ---------------------------------------------------------------------------------

class RuckAction final : public PlayerAction, public IRuckActionSettings {
public:
    Ruck::Role RuckRole = Ruck::Role::Left;
    bool FirstFrontCenterIntoRuck = false;

    void SetRuckRole(const Ruck::Role role) override { RuckRole = role; }
    void SetFirstFrontCenterIntoRuck(const bool first) override { FirstFrontCenterIntoRuck = first; }
    void BeginAction() override;
    void SetActionAxes();
};

class RuckPickupBallAction final : public PlayerAction, public IRuckPickupBallActionSettings {
public:
    DodgeAction::Direction PickupDirection = DodgeAction::Direction::Left;

    void SetPickupDirection(const DodgeAction::Direction direction) override { PickupDirection = direction; }

    void BeginAction() override;
    void SetActionAxes();
};

// [Maul] ---------------------------------------------------------------------------------

class MaulAction final : public PlayerAction, public IMaulActionSettings {
public:
    using MaulBehaviour = IMaulActionSettings::MaulBehaviour;  // Possession 0, Supporting 1, HalfBack 2

    MaulBehaviour Behaviour = MaulBehaviour::Supporting;
    float SpeedFactor = 1.0f;

    void SetBehaviour(const MaulBehaviour behaviour) override { Behaviour = behaviour; }
    void BeginAction() override;
    void OnStateUpdate(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                       int32_t layerIndex) override;
    void SetInitialActionAxes();
    void SetSpeedActionAxis();
    bool Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) override;
};

// [Scrum] --------------------------------------------------------------------------------

class ScrumAction final : public PlayerAction {
public:
    float SpeedFactor = 1.0f;

    void BeginAction() override;
    void OnStateUpdate(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                       int32_t layerIndex) override;
    void SetActionAxes();
    bool Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) override;

private:
    void BindScrum();

    std::weak_ptr<Scrum> _scrum;  // the match owns the scrum
};

// [Lineout] ------------------------------------------------------------------------------

class LineoutGroupAction final : public PlayerAction, public ILineoutGroupActionSettings {
public:
    Lineout::Role LineoutRole = Lineout::Role::Fake | Lineout::Role::Catcher;
    float LineoutSide = 1.0f;
    bool Winner = false;

    // Seconds from the start of "Catch Left Real" to its catch (0 when none is baked, so the
    // lineout's timing never turns NaN).
    float CatchTime() const override { return _catchTime; }
    void SetLineoutValues(const int32_t role, const float side, const bool winner) override {
        LineoutRole = static_cast<Lineout::Role>(role);
        LineoutSide = side;
        Winner = winner;
    }

    void OnEnable() override;
    void BeginAction() override;
    void OnStateUpdate(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                       int32_t layerIndex) override;
    void SetActionAxes();

private:
    float _catchTime = 0.0f;
};

class LineoutThrowAction final : public PlayerAction, public ILineoutThrowActionTimes {
public:
    // Seconds from the start of "Release" to the release (0 when none is baked).
    float ThrowTime() const override { return _throwTime; }

    void OnEnable() override;

private:
    float _throwTime = 0.0f;
};

// [Registration] -------------------------------------------------------------------------

// The six classes under their own names, as the player animator asset names them.
void RegisterSetPieceActions(Engine::Animation::BehaviourRegistry& registry);

}  // namespace RugbyBase
