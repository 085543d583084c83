#pragma once
// What the scrum and lineout roles ask of team tactics above the player AI: the lineout's
// entry points, timing and catcher group, and the values of its set-piece actions. Team
// tactics implements each beside its Lineout breakdown and its lineout actions; the roles find
// them with a cast and begin nothing where one is missing.
#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "players/ParticipantTypes.h"

namespace RugbyBase {

class Player;

namespace PlayerBehavior {
class BaseEvent;
}

// Lineout.Length and Lineout.Role (the job in the low bits, Real 16 and Fake 32 above).
enum class LineoutLength : int32_t { Short = 0, Medium = 1, Long = 2 };

struct LineoutEntryPointView {
    int32_t Role = 0;
    float DelayBeforeAction = 0.0f;
    PlayerRef Player;
};

class ILineoutRoles {
public:
    virtual ~ILineoutRoles() = default;
    // Entry point 0 of the possession side; none while there is none.
    virtual bool GetThrowerEntryPoint(LineoutEntryPointView& out) const = 0;
    // The winning side's catcher of the decided length; false while the length is undecided.
    virtual bool GetWinningCatcher(LineoutEntryPointView& out) const = 0;
    virtual bool GetEntryPoint(const PlayerRef& player, LineoutEntryPointView& out) const = 0;
    virtual void AdjustDelays(float throwDuration, float ballAirDuration, float catchDuration) = 0;
    // Every near player of both sides receives a clone with his own position and facing.
    virtual void FireEventOnEngagers(const PlayerBehavior::BaseEvent& baseEvent) = 0;
};

class ILineoutGroupActionSettings {
public:
    virtual ~ILineoutGroupActionSettings() = default;
    virtual void SetLineoutValues(int32_t role, float side, bool winner) = 0;
    virtual float CatchTime() const = 0;
};

class ILineoutThrowActionTimes {
public:
    virtual ~ILineoutThrowActionTimes() = default;
    virtual float ThrowTime() const = 0;
};

}  // namespace RugbyBase
