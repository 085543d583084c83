/*
 * Moves the ball between carriers, with possessionBall_ as the state the possession clock and both
 * transitions follow. A catch first releases a different ball this player holds, then makes the
 * ball's former carrier let go, and only then stores the ball, parents it to the hand and raises
 * the events. A release raises its events first, gives the ball back to the stadium, starts the
 * delayed layer change and clears the state last, so its listeners are called while possession is
 * still recorded.
 */
#include "players/PlayerPossession.h"

#include "engine/GameObject.h"
#include "engine/IdleHooks.h"
#include "match/Ball.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/Layers.h"
#include "match/StadiumPhysicsRoot.h"
#include "players/PassCalculation.h"
#include "players/Player.h"
#include "players/TouchdownCalculation.h"


namespace RugbyBase {

// Defined here, where both calculation types are complete: the header only forward-declares them,
// and a unique_ptr cannot delete an incomplete type.
PlayerPossession::PlayerPossession() = default;
PlayerPossession::~PlayerPossession() = default;

void PlayerPossession::Awake() {
    player_ = GetComponent<RugbyBase::Player>();
    // The possession clock runs only while a ball is held.
    Engine::SetHookIdle(*this, Engine::PerFrameHook::Update, !possessionBall_);
}

RugbyBase::Player* PlayerPossession::Player() const {
    // The player component may be added after this one on the same object.
    if (!player_) player_ = GetComponent<RugbyBase::Player>();
    return player_.Get();
}

void PlayerPossession::Start() {
    // Called for its effect of filling player_, which the lines below read directly.
    Player();
    EnsurePassCalculation();
    if (player_) touchdownCalculation_ = std::make_unique<RugbyBase::TouchdownCalculation>(*player_);
    // The first catch then parents the ball without growing the hand's child list.
    if (Engine::Transform* const hand = CarryingHand()) hand->ReserveChildren(hand->ChildCount() + 1);
}

Engine::Transform* PlayerPossession::CarryingHand() {
    Player();
    const bool leftHanded = player_ && player_->PlayerData && player_->PlayerData->LeftHanded;
    const auto hand = leftHanded ? PlayerKeyTransform::KeyTransformType::LeftHandBall
                                 : PlayerKeyTransform::KeyTransformType::RightHandBall;
    return player_ ? player_->GetKeyTransform(hand) : nullptr;
}

void PlayerPossession::Update() {
    if (possessionBall_) possessionDuration_ += Engine::Time::DeltaTime();
}

// Runs at Start and again on each catch, so a Player component added late still gets its pass
// calculation.
void PlayerPossession::EnsurePassCalculation() {
    if (!passCalculation_ && Player() != nullptr) passCalculation_ = std::make_unique<RugbyBase::PassCalculation>(*player_);
}

void PlayerPossession::PossessBall(const Engine::Ref<Ball>& ball) {
    if (possessionBall_) {
        if (possessionBall_ == ball) {
            Engine::Log::Warning("Attempted to repossess a ball on a player which already has possession of the same ball!");
            return;
        }
        DepossessBall();
    }
    if (!ball) return;
    // The former carrier must let go before the ball goes into this hand: its release re-parents
    // the ball and would pull it out again.
    if (const Engine::Ref<RugbyBase::Player> carrier = ball->PossessionPlayer(); carrier && carrier->PlayerPossession) {
        carrier->PlayerPossession->DepossessBall();
    }
    possessionBall_ = ball;
    Engine::SetHookIdle(*this, Engine::PerFrameHook::Update, false);
    TakeIntoHand(*ball);
    possessionDuration_ = 0.0f;
}

void PlayerPossession::TakeIntoHand(Ball& ball) {
    if (Engine::Transform* const bone = CarryingHand()) {
        Engine::Transform* const ballTransform = ball.GetTransform();
        ballTransform->SetParent(bone, Engine::ParentMode::KeepLocal);
        ballTransform->SetLocalPosition(Engine::Vector3::zero);
        ballTransform->SetLocalRotation(Engine::Quaternion::identity);
        ballTransform->SetLocalScale(Engine::Vector3::one);
    }
    // A recent release may still have its layer change pending. Let go at 0 s and catch at 0.4 s,
    // and without this stop the carrier would return to the plain player layer at 1 s with the
    // ball in hand.
    if (_revertRoutine) {
        StopRoutine(_revertRoutine);
        _revertRoutine = {};
    }
    GetGameObject()->SetLayer(Layers::kPossessionPlayer);
    EnsurePassCalculation();
    if (passCalculation_) passCalculation_->SetLock(false);
    const Engine::Ref<RugbyBase::Player> self = player_;
    ball.OnBallPossessed.Invoke(self);
    OnBallPossessed.Invoke(possessionBall_);
}

void PlayerPossession::DepossessBall() {
    if (!possessionBall_) return;
    // A local copy, so the steps after the events do not depend on the member; it is tested again
    // below because listeners have run in between.
    const Engine::Ref<Ball> ball = possessionBall_;
    const Engine::Ref<RugbyBase::Player> self = player_;
    ball->OnBallDepossessed.Invoke(self);
    OnBallDepossessed.Invoke(ball);
    if (ball) {
        Engine::Transform* const ballTransform = ball->GetTransform();
        Engine::Transform* const stadium = StadiumPhysicsRoot::InstanceTransform();
        ballTransform->SetParent(stadium != nullptr ? stadium : GetTransform()->Root(), Engine::ParentMode::KeepWorld);
        ballTransform->SetLocalScale(Engine::Vector3::one);
    }
    // At most one change is pending, since a further release needs a catch first and that catch
    // stops the earlier routine.
    if (GetGameObject()->ActiveInHierarchy()) _revertRoutine = StartRoutine(RevertLayerRoutine());
    possessionBall_ = nullptr;
    Engine::SetHookIdle(*this, Engine::PerFrameHook::Update, true);
    possessionDuration_ = 0.0f;
}

Engine::Routine PlayerPossession::RevertLayerRoutine() {
    co_yield Engine::WaitForSeconds{kRevertLayerDelay};
    GetGameObject()->SetLayer(Layers::kPlayer);
    _revertRoutine = {};
}

}  // namespace RugbyBase
