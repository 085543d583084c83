#pragma once
// Engine::Time: the clocks of the frame loop.
//
// DeltaTime() is the scaled time of the current frame (during a fixed step: the fixed step
// itself); UnscaledDeltaTime() ignores the time scale. TimeSinceStart() is game time (the
// sum of scaled frame times); RealtimeSinceStartup() is real time, which the headless driver
// simulates from its fixed frame time so that runs repeat. FrameCount() counts the frames
// run so far (the current one included); it is 0 before the first frame.
// A frame's time is capped at MaximumDeltaTime() before scaling, so a stall never piles
// up an avalanche of fixed steps.
//
// Freezing: whoever needs game time stopped for a while (a tutorial overlay, the pause
// overlay, a substitutions screen, the end of a match) takes a freeze token and gives it back
// when done. The first token remembers the scale in force and sets the scale to 0; giving
// back the last token restores the remembered scale, however the takers overlap. While
// frozen, SetTimeScale changes only the scale to be restored, so play stays stopped.
#include "engine/World.h"

namespace Engine {

namespace Detail {
// The clocks of one world, which the frame loop advances.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    float scaleBeforeFreeze = 1.0f;  // restored when the last freeze token is given back
    int freezeCount = 0;
    int frameCount = 0;
    bool inFixedStep = false;
};
}  // namespace Detail

class Time {
public:
    // DeltaTime() and FrameCount() are inline: they are read many times a frame.
    static float DeltaTime() {
        const Detail::TimeState& time = World::Current().Clocks();
        return time.inFixedStep ? time.fixedDeltaTime : time.deltaTime;
    }
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();           // 0.02 s unless changed
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();         // 1/3 s unless changed
    static void SetMaximumDeltaTime(float seconds);
    static float TimeSinceStart();           // game time, scaled
    static double TimeSinceStartAsDouble();
    static float UnscaledTime();             // sum of unscaled frame times
    static float FixedTime();                // game time of the last fixed step
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    static int FrameCount() { return World::Current().Clocks().frameCount; }
    static float TimeScale();                // 1 unless changed
    static void SetTimeScale(float scale);   // negative values are refused (kept at 0)
    static void FreezeTime();                // takes one freeze token
    static void UnfreezeTime();              // gives one back; nothing when none is held
    static int TimeFreezeCount();            // tokens held
    // Ends every freeze at once and restores the pre-freeze scale: for the end of a match or
    // scene, after which no taker is left to give its token back (later give-backs do nothing).
    static void ClearTimeFreezes();
    static bool TimeFrozen() { return TimeFreezeCount() > 0; }
    static bool InFixedTimeStep();
};

}  // namespace Engine
