// The frame loop: the fixed order of one frame, the layer hooks, and the headless driver.
#include "engine/Loop.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/WorldState.h"

namespace Engine {

namespace {

struct FrameHook {
    uint64_t id;
    FramePhase phase;
    int order;
    std::function<void()> hook;
    // Set by RemoveHook. The hook is skipped from then on, but stays in its list until Settle
    // erases it.
    bool removed = false;
};

// Relies on Frame being the last enumerator; a phase added after it would fall outside the table.
constexpr std::size_t kPhaseCount = static_cast<std::size_t>(FramePhase::Frame) + 1;

// Registrations of the layers, one table per world; they outlive Engine::Reset. A list per
// phase, so a pass walks its own hooks only. Heap nodes, so a running hook never moves; hooks
// added during a pass join after it.
struct HookTable {
    std::array<std::vector<std::unique_ptr<FrameHook>>, kPhaseCount> phases;
    std::vector<std::unique_ptr<FrameHook>> pending;
    // Starts at 1 because an id of 0 is the empty HookId.
    uint64_t nextId = 1;
    // How many RunHooks calls are under way in this world. While it is above zero the phase lists
    // must not change.
    int passDepth = 0;
    bool removed = false;

    // upper_bound places a hook after those of equal order: with orders 0, 0 and 5, a new 0 goes
    // in at index 2. That keeps ties in the order added.
    void Insert(std::unique_ptr<FrameHook> hook) {
        auto& hooks = phases[static_cast<std::size_t>(hook->phase)];
        const auto at = std::upper_bound(hooks.begin(), hooks.end(), hook->order,
                                         [](const int order, const std::unique_ptr<FrameHook>& h) { return order < h->order; });
        hooks.insert(at, std::move(hook));
    }
    // Applies the removals and additions held back during a pass. It does nothing until the
    // outermost pass has ended, since changing a list earlier would upset the index RunHooks walks
    // with.
    void Settle() {
        if (passDepth > 0) return;
        if (removed) {
            for (auto& hooks : phases) std::erase_if(hooks, [](const std::unique_ptr<FrameHook>& h) { return h->removed; });
            removed = false;
        }
        for (auto& hook : pending) Insert(std::move(hook));
        pending.clear();
    }
};

HookTable& Table() {
    static WorldLocal<HookTable> table;
    return *table;
}

// The frame's world stays the current one for the whole frame, so its table is found once.
void RunHooks(HookTable& table, const FramePhase phase) {
    const auto& hooks = table.phases[static_cast<std::size_t>(phase)];
    ++table.passDepth;
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        FrameHook& hook = *hooks[i];
        // Tested just before the call, so a hook removed by an earlier one in the same pass does
        // not run.
        if (!hook.removed) hook.hook();
    }
    --table.passDepth;
    // Nearly every pass adds and removes nothing, and leaves nothing to settle.
    if (table.removed || !table.pending.empty()) table.Settle();
}

}  // namespace

HookId Loop::AddHook(const FramePhase phase, std::function<void()> hook, const int order) {
    HookTable& table = Table();
    auto added = std::make_unique<FrameHook>(FrameHook{table.nextId++, phase, order, std::move(hook)});
    const HookId id{added->id};
    // Any running pass defers the addition, even one of another phase. A Physics hook added by an
    // Input hook is inserted when the Input pass ends, in time for that frame's fixed steps.
    if (table.passDepth > 0) {
        table.pending.push_back(std::move(added));
    } else {
        table.Insert(std::move(added));
    }
    return id;
}

void Loop::RemoveHook(const HookId hook) {
    HookTable& table = Table();
    for (auto& hooks : table.phases) {
        for (auto& h : hooks) {
            // Only marks the hook, so a hook may remove itself while it runs without its function
            // being destroyed under it. An unknown id matches nothing.
            if (h->id == hook.id) h->removed = table.removed = true;
        }
    }
    // Pending hooks are not walked by any pass, so they can be erased at once and never run.
    std::erase_if(table.pending, [&](const std::unique_ptr<FrameHook>& h) { return h->id == hook.id; });
    table.Settle();
}

bool Loop::InFrame() { return Detail::World().inFrame; }

void ObjectAccess::ProcessEndOfFrame() {
    ProcessDestroyQueue();
    ProcessSceneOperations();
}

void Loop::RunFrame(const float unscaledDeltaTime) {
    auto& world = Detail::World();
    if (world.inFrame) {
        Log::Error("A frame cannot be run from inside a frame.");
        return;
    }
    world.inFrame = true;
    HookTable& hooks = Table();
    Detail::TimeState& time = world.time;
    const float unscaled = std::max(unscaledDeltaTime, 0.0f);
    ++time.frameCount;
    time.unscaledDeltaTime = unscaled;
    time.unscaledTime += unscaled;
    time.realtime += unscaled;
    // The cap comes before the scale: 0.5 s with a maximum of 0.1 and a time scale of 0.5 gives
    // 0.05. The unscaled clocks above take the full 0.5.
    time.deltaTime = std::min(unscaled, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    // Last frame's drawings were there for the viewers between frames; now they age.
    Debug::BeginFrame(time.deltaTime);

    RunHooks(hooks, FramePhase::Input);

    time.fixedAccumulator += time.deltaTime;
    const double step = time.fixedDeltaTime;
    // Frames of 1/60 s with a step of 0.02 run 0, 1, 1, 1, 1 and 1 steps, five in 0.1 s. The small
    // tolerance keeps rounding from pushing a step that is due into the next frame.
    while (time.fixedAccumulator + 1e-7 >= step) {
        time.fixedAccumulator -= step;
        time.fixedTime += step;
        time.inFixedStep = true;
        ObjectAccess::FlushStarts();
        ObjectAccess::RunFixedUpdates();
        RunHooks(hooks, FramePhase::Physics);
        time.inFixedStep = false;
    }
    // The tolerance can let a step take slightly more than was there, leaving a tiny negative
    // remainder.
    time.fixedAccumulator = std::max(time.fixedAccumulator, 0.0);

    // Needed again even after fixed steps, because those may have enabled components, and a short
    // frame may have run no step at all.
    ObjectAccess::FlushStarts();
    ObjectAccess::RunUpdates();
    ObjectAccess::RunRoutines();
    RunHooks(hooks, FramePhase::Animators);
    ObjectAccess::RunLateUpdates();
    RunHooks(hooks, FramePhase::Frame);
    RunHooks(hooks, FramePhase::Drawing);
    ObjectAccess::ProcessEndOfFrame();
    // Cleared last, so end-of-frame work still counts as inside the frame and cannot start
    // another.
    world.inFrame = false;
}

HeadlessDriver::HeadlessDriver(const float frameTime) : frameTime_(frameTime) {}

int HeadlessDriver::RunFrames(const int frames) {
    int ran = 0;
    // Quitting is tested between frames, so the frame that asks to quit is completed and counted.
    while (ran < frames && !Application::IsQuitting()) {
        Loop::RunFrame(frameTime_);
        ++ran;
    }
    return ran;
}

int HeadlessDriver::RunUntil(const std::function<bool()>& done, const int maxFrames) {
    int ran = 0;
    while (ran < maxFrames && !Application::IsQuitting()) {
        Loop::RunFrame(frameTime_);
        ++ran;
        // Tested only after a frame, so one frame runs even if the condition already held. A
        // result of maxFrames does not tell whether it was met.
        if (done()) break;
    }
    return ran;
}

WindowedDriver::WindowedDriver(FramePlatform& platform) : platform_(platform) {}

bool WindowedDriver::RunFrame() {
    if (Application::IsQuitting()) return false;
    const double start = platform_.Now();
    // The first frame has no previous one: it runs as one paced frame.
    const int rate = Application::TargetFrameRate();
    const double nominal = rate > 0 ? 1.0 / rate : 1.0 / 60.0;
    // A negative lastFrame_ means no frame has run yet. At a target rate of 30 the first frame
    // then lasts 1/30 s, and with no target 1/60 s.
    const double elapsed = lastFrame_ < 0.0 ? nominal : start - lastFrame_;
    lastFrame_ = start;
    platform_.PollInput();
    const float capped = static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(Time::MaximumDeltaTime())));
    Loop::RunFrame(capped);
    platform_.Present();
    // Measured from the start of the frame, so its own work is part of the interval: at a rate of
    // 50, a frame that took 0.008 s waits about 0.012 s more.
    if (rate > 0) platform_.WaitUntil(start + 1.0 / rate);
    return !Application::IsQuitting();
}

int WindowedDriver::Run(const int maxFrames) {
    int ran = 0;
    // A negative maxFrames sets no limit, while zero runs nothing.
    while ((maxFrames < 0 || ran < maxFrames) && !Application::IsQuitting()) {
        RunFrame();
        ++ran;
    }
    return ran;
}

}  // namespace Engine
