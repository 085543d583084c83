#pragma once
// Ceremony tasks: once a player has reached his spot before kick-off, his tree plays a
// warm-up drill, an anthem stance or the haka. Each task picks the variant, writes it into
// its action and begins it; the warm-up ends itself after a random time, the anthem and
// haka end when the tree stops them.
#include <string_view>
#include <vector>

#include "behavior/Registry.h"
#include "player_ai/PlayerTaskBases.h"
#include "players/PlayerActions.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

class WarmupTask : public PlayerTask<WarmupAction> {
public:
    enum class WarmupAnimations : int32_t {
        KneesUp = 0,
        SwingArmsBentOver = 1,
        SwingArmsUpright = 2,
        AnkleToArse = 3,
        TouchToes = 4,
        RollShoulders = 5,
        SideSkip = 6,
        PowerJog = 7,
    };

    float RandomDurationSecsMin = 1.0f;
    float RandomDurationSecsMax = 2.0f;
    std::vector<WarmupAnimations> RandomAnimationList{WarmupAnimations::KneesUp};

    std::string_view ActionName() const override { return "Warmup"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

    float RandomisedDuration() const { return _randomisedDuration; }

private:
    float _timeElapsed = 0.0f;
    float _randomisedDuration = 0.0f;

public:
    ENGINE_FIELDS_AFTER(WarmupTask, PlayerTask<WarmupAction>, RandomDurationSecsMin, RandomDurationSecsMax,
                        RandomAnimationList)
};

class NationalAnthemTask : public PlayerTask<NationalAnthemAction> {
public:
    enum class NationalAnthemAnimations : int32_t { ArmsBySide = 0, ArmsBehindBack = 1 };

    std::vector<NationalAnthemAnimations> RandomAnimationList{NationalAnthemAnimations::ArmsBySide,
                                                              NationalAnthemAnimations::ArmsBehindBack};

    std::string_view ActionName() const override { return "NationalAnthem"; }
    void OnStart() override;
    void OnEnd() override;

    ENGINE_FIELDS_AFTER(NationalAnthemTask, PlayerTask<NationalAnthemAction>, RandomAnimationList)
};

class HakaTask : public PlayerTask<HakaAction> {
public:
    enum class HakaAnimation : int32_t { Lead = 0, Follow = 1 };

    HakaAnimation Animation = HakaAnimation::Lead;

    std::string_view ActionName() const override { return "Haka"; }
    void OnStart() override;
    void OnEnd() override;

    ENGINE_FIELDS_AFTER(HakaTask, PlayerTask<HakaAction>, Animation)
};

void RegisterCeremony(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
