// The frame loop: the fixed order of one frame, the layer hooks, and the headless driver.
#include "engine/Loop.h"

#include <algorithm>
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
    bool removed = false;
};

// Registrations of the layers, one table per world; they outlive Engine::Reset. Heap nodes, so a running hook
// never moves; hooks added during a pass join after it.
struct HookTable {
    std::vector<std::unique_ptr<FrameHook>> hooks;
    std::vector<std::unique_ptr<FrameHook>> pending;
    uint64_t nextId = 1;
    int passDepth = 0;
    bool removed = false;

    void Insert(std::unique_ptr<FrameHook> hook) {
        const auto at = std::upper_bound(hooks.begin(), hooks.end(), hook->order,
                                         [](const int order, const std::unique_ptr<FrameHook>& h) { return order < h->order; });
        hooks.insert(at, std::move(hook));
    }
    void Settle() {
        if (passDepth > 0) return;
        if (removed) {
            std::erase_if(hooks, [](const std::unique_ptr<FrameHook>& h) { return h->removed; });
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

void RunHooks(const FramePhase phase) {
    HookTable& table = Table();
    ++table.passDepth;
    for (std::size_t i = 0; i < table.hooks.size(); ++i) {
        FrameHook& hook = *table.hooks[i];
        if (hook.phase == phase && !hook.removed) hook.hook();
    }
    --table.passDepth;
    table.Settle();
}

}  // namespace

HookId Loop::AddHook(const FramePhase phase, std::function<void()> hook, const int order) {
    HookTable& table = Table();
    auto added = std::make_unique<FrameHook>(FrameHook{table.nextId++, phase, order, std::move(hook)});
    const HookId id{added->id};
    if (table.passDepth > 0) {
        table.pending.push_back(std::move(added));
    } else {
        table.Insert(std::move(added));
    }
    return id;
}

void Loop::RemoveHook(const HookId hook) {
    HookTable& table = Table();
    for (auto& h : table.hooks) {
        if (h->id == hook.id) h->removed = table.removed = true;
    }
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
    Detail::TimeState& time = world.time;
    const float unscaled = std::max(unscaledDeltaTime, 0.0f);
    ++time.frameCount;
    time.unscaledDeltaTime = unscaled;
    time.unscaledTime += unscaled;
    time.realtime += unscaled;
    time.deltaTime = std::min(unscaled, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    // Last frame's drawings were there for the viewers between frames; now they age.
    Debug::BeginFrame(time.deltaTime);

    RunHooks(FramePhase::Input);

    time.fixedAccumulator += time.deltaTime;
    const double step = time.fixedDeltaTime;
    while (time.fixedAccumulator + 1e-7 >= step) {
        time.fixedAccumulator -= step;
        time.fixedTime += step;
        time.inFixedStep = true;
        ObjectAccess::FlushStarts();
        ObjectAccess::RunFixedUpdates();
        RunHooks(FramePhase::Physics);
        time.inFixedStep = false;
    }
    time.fixedAccumulator = std::max(time.fixedAccumulator, 0.0);

    ObjectAccess::FlushStarts();
    ObjectAccess::RunUpdates();
    ObjectAccess::RunRoutines();
    RunHooks(FramePhase::Animators);
    ObjectAccess::RunLateUpdates();
    RunHooks(FramePhase::Frame);
    RunHooks(FramePhase::Drawing);
    ObjectAccess::ProcessEndOfFrame();
    world.inFrame = false;
}

HeadlessDriver::HeadlessDriver(const float frameTime) : frameTime_(frameTime) {}

int HeadlessDriver::RunFrames(const int frames) {
    int ran = 0;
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
    const double elapsed = lastFrame_ < 0.0 ? nominal : start - lastFrame_;
    lastFrame_ = start;
    platform_.PollInput();
    const float capped = static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(Time::MaximumDeltaTime())));
    Loop::RunFrame(capped);
    platform_.Present();
    if (rate > 0) platform_.WaitUntil(start + 1.0 / rate);
    return !Application::IsQuitting();
}

int WindowedDriver::Run(const int maxFrames) {
    int ran = 0;
    while ((maxFrames < 0 || ran < maxFrames) && !Application::IsQuitting()) {
        RunFrame();
        ++ran;
    }
    return ran;
}

}  // namespace Engine
