#pragma once
// The frame loop and its drivers.
//
// One frame, in this order (Loop::RunFrame):
//   1. Input hooks.
//   2. Zero or more fixed steps of Time::FixedDeltaTime() (0.02 s), as many as the scaled,
//      capped frame time accumulated allows; each runs every FixedUpdate, then the physics
//      hooks (the physics layer registers its step and callbacks there).
//   3. Start of newly enabled components, then every Update.
//   4. Step routines.
//   5. Animator hooks (the animation layer).
//   6. Every LateUpdate.
//   7. Frame hooks, on unscaled time (audio mixing, the interface): they run whatever the
//      time scale, and read Time::UnscaledDeltaTime().
//   8. Drawing hooks (the renderer).
//   9. End of frame: deferred destruction, then queued scene work (Scene.h).
// Update, LateUpdate and FixedUpdate run in the order of the execution-order table, ties in
// creation order. A component enabled during a phase joins from the next phase that runs.
// A steady frame allocates nothing.
//
// Hooks survive Engine::Reset(); the layer that adds one removes it.
#include <cstdint>
#include <functional>

namespace Engine {

enum class FramePhase { Input, Physics, Animators, Drawing, Frame };

struct HookId {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Loop {
public:
    // Hooks of a phase run by ascending `order`, ties in the order added.
    static HookId AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    static void RemoveHook(HookId hook);

    // Runs one frame of `unscaledDeltaTime` seconds of real time.
    static void RunFrame(float unscaledDeltaTime);
    static bool InFrame();
};

// Runs the loop with a fixed simulated frame time, as fast as the processor allows.
class HeadlessDriver {
public:
    explicit HeadlessDriver(float frameTime = 1.0f / 60.0f);
    float FrameTime() const { return frameTime_; }
    void SetFrameTime(float frameTime) { frameTime_ = frameTime; }
    // Runs `frames` frames (fewer when the application quits); returns how many ran.
    int RunFrames(int frames);
    // Runs frames until `done` is true after a frame, at most `maxFrames`; returns how many ran.
    int RunUntil(const std::function<bool()>& done, int maxFrames);

private:
    float frameTime_;
};

// What the windowed driver needs of the window system: a clock, the event pump and the swap.
class FramePlatform {
public:
    virtual ~FramePlatform() = default;
    // Monotonic seconds.
    virtual double Now() = 0;
    // Reads the window system's events into the input state; runs before the frame.
    virtual void PollInput() = 0;
    // Shows the frame just drawn (with vsync this waits for the display).
    virtual void Present() = 0;
    // Waits until Now() reaches `time`; the driver's pacing where vsync is unavailable.
    virtual void WaitUntil(double time) = 0;
};

// Runs the loop on real time: each frame polls input, runs Loop::RunFrame on the time since
// the last frame (capped at Time::MaximumDeltaTime(), so a stall does not flood the fixed
// steps), then presents. Application::TargetFrameRate() above zero paces the frames.
class WindowedDriver {
public:
    explicit WindowedDriver(FramePlatform& platform);
    // Runs one frame; false once the application is quitting.
    bool RunFrame();
    // Runs frames until the application quits, at most `maxFrames` when it is not negative;
    // returns how many ran.
    int Run(int maxFrames = -1);

private:
    FramePlatform& platform_;
    double lastFrame_ = -1.0;
};

}  // namespace Engine
