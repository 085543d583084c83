// Engine::Time: reads of the clocks the frame loop keeps in the world.
#include "engine/Time.h"

#include <algorithm>

namespace Engine {

namespace {
// Reads and changes the clocks of the current world, so each world has its own time; nothing here
// advances them. The setters keep values in range, and the freeze calls share one token count that
// decides whether the live time scale or the saved one is in force.
Detail::TimeState& T() { return World::Current().Clocks(); }
}  // namespace

float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(const float seconds) { T().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::MaximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(const float seconds) { T().maximumDeltaTime = std::max(seconds, 0.0001f); }
float Time::TimeSinceStart() { return static_cast<float>(TimeSinceStartAsDouble()); }
double Time::TimeSinceStartAsDouble() {
    const Detail::TimeState& time = T();
    // Inside a fixed step game time is the step's own clock, to agree with DeltaTime().
    return time.inFixedStep ? time.fixedTime : time.time;
}
float Time::UnscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::FixedTime() { return static_cast<float>(T().fixedTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(T().realtime); }
double Time::RealtimeSinceStartupAsDouble() { return T().realtime; }
float Time::TimeScale() { return T().timeScale; }
// With the scale at 1, a freeze followed by SetTimeScale(0.5) leaves the live scale at 0, and the
// last unfreeze brings in 0.5.
void Time::SetTimeScale(const float scale) {
    Detail::TimeState& time = T();
    (time.freezeCount > 0 ? time.scaleBeforeFreeze : time.timeScale) = std::max(scale, 0.0f);
}
void Time::FreezeTime() {
    Detail::TimeState& time = T();
    // A second token must not save the scale again: it would save 0, and time would stay stopped
    // after the last give-back.
    if (time.freezeCount++ > 0) return;
    time.scaleBeforeFreeze = time.timeScale;
    time.timeScale = 0.0f;
}
void Time::UnfreezeTime() {
    Detail::TimeState& time = T();
    if (time.freezeCount <= 0) return;
    if (--time.freezeCount == 0) time.timeScale = time.scaleBeforeFreeze;
}
int Time::TimeFreezeCount() { return T().freezeCount; }
void Time::ClearTimeFreezes() {
    Detail::TimeState& time = T();
    // With no token held the saved scale may be out of date, so it must not be restored.
    if (time.freezeCount == 0) return;
    time.freezeCount = 0;
    time.timeScale = time.scaleBeforeFreeze;
}
bool Time::InFixedTimeStep() { return T().inFixedStep; }

}  // namespace Engine
