// Step routines: the coroutine machinery, nesting and value hand-out, and the scheduler
// that advances the routines of components once per frame.
#include "engine/Routine.h"

#include <algorithm>
#include <new>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WorldState.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RUGBY_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define RUGBY_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define RUGBY_POISON(address, size) ((void)(address), (void)(size))
#define RUGBY_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace Engine {

// ---- [operations and steps]

void AsyncOperation::Finish() {
    if (done_) return;
    progress_ = 1.0f;
    done_ = true;
    Completed.Invoke(*this);
}

namespace {
constexpr double kTimeSlack = 1e-7;  // frame times summed in floating point land a hair short
}

bool RoutineStep::Ready() const {
    return ReadyAt(Time::TimeSinceStartAsDouble(), Time::RealtimeSinceStartupAsDouble());
}

bool RoutineStep::WaitOverAt(const double now, const double realNow) const {
    switch (kind) {
        case Kind::None:
        case Kind::Frame:
        case Kind::Value:
            return true;
        case Kind::Seconds:
            return now + kTimeSlack >= resumeAt;
        case Kind::RealSeconds:
            return realNow + kTimeSlack >= resumeAt;
        case Kind::Operation:
            return !operation || operation->IsDone();
        case Kind::Until:
            return !condition || condition();
        case Kind::While:
            return !condition || !condition();
    }
    return true;
}

// ---- [the routine pool]
// Coroutine frames and scheduler entries are short-lived and of few sizes: a player letting the
// ball go starts one that ends a moment later. Freed blocks wait in a free list per size class
// and are handed out again, so once warm starting and ending a routine allocates nothing.
// Blocks never go back to the heap: the pool holds about as many as once ran at a time. One
// thread runs routines (PlatformRules.h), so there is no lock. Under AddressSanitizer a waiting
// block is poisoned, so a use after the end of its routine is still caught.

namespace {

class RoutinePool {
public:
    void* Take(const std::size_t size) {
        const std::size_t sizeClass = ClassOf(size);
        if (sizeClass >= kClasses) return ::operator new(size);
        FreeBlock* const block = free_[sizeClass];
        if (block == nullptr) return Refill(sizeClass);
        RUGBY_UNPOISON(block, BlockSize(sizeClass));
        free_[sizeClass] = block->next;
        return block;
    }

    void Give(void* const address, const std::size_t size) noexcept {
        if (address == nullptr) return;
        const std::size_t sizeClass = ClassOf(size);
        if (sizeClass >= kClasses) {
            ::operator delete(address);
            return;
        }
        FreeBlock* const block = static_cast<FreeBlock*>(address);
        block->next = free_[sizeClass];
        free_[sizeClass] = block;
        RUGBY_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock), BlockSize(sizeClass) - sizeof(FreeBlock));
    }

private:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 32;  // blocks up to 2 KB; larger ones are the heap's
    static constexpr std::size_t kRefillBytes = 4096;

    // An empty class is given about 4 KB of blocks at once, so the routines that first run side
    // by side in play (several players letting the ball go within a second) find theirs made.
    void* Refill(const std::size_t sizeClass) {
        const std::size_t size = BlockSize(sizeClass);
        for (std::size_t made = size; made < kRefillBytes; made += size) Give(::operator new(size), size);
        return ::operator new(size);
    }

    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t ClassOf(const std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
    static std::size_t BlockSize(const std::size_t sizeClass) { return (sizeClass + 1) * kGranule; }

    FreeBlock* free_[kClasses] = {};
};

constinit RoutinePool routinePool;

}  // namespace

void* Routine::promise_type::operator new(const std::size_t size) { return routinePool.Take(size); }
void Routine::promise_type::operator delete(void* const frame, const std::size_t size) noexcept {
    routinePool.Give(frame, size);
}

void* Detail::RoutineEntry::operator new(const std::size_t size) { return routinePool.Take(size); }
void Detail::RoutineEntry::operator delete(void* const entry, const std::size_t size) noexcept {
    routinePool.Give(entry, size);
}

// ---- [Routine]

namespace {

void ClearWaits(RoutineStep& step) {
    step.operation.reset();
    step.condition = nullptr;
}

// step = RoutineStep{}, without building and moving a whole step when the wait it held
// has no operation or condition (the usual frame or time step: then it costs a few stores).
inline void ClearStep(RoutineStep& step) {
    step.kind = RoutineStep::Kind::None;
    step.value.Clear();
    step.resumeAt = 0.0;
    if (step.operation || step.condition) [[unlikely]] ClearWaits(step);
}

// to = from, copying the operation and condition only when either side holds one.
void CopyStep(RoutineStep& to, const RoutineStep& from) {
    to.kind = from.kind;
    to.value = from.value;
    to.resumeAt = from.resumeAt;
    if (to.operation || from.operation) to.operation = from.operation;
    if (to.condition || from.condition) to.condition = from.condition;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
        frameStep_ = std::move(other.frameStep_);
        frameStepEnded_ = other.frameStepEnded_;
    }
    return *this;
}

Routine Routine::EveryFrame(std::unique_ptr<FrameStep> step) {
    Routine routine;
    routine.frameStep_ = std::move(step);
    return routine;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::promise_type::~promise_type() {
    if (child) child.destroy();
}

namespace {
const RoutineStep kNoStep;  // Current() of a routine without a body
RoutineStep FramePause() {
    RoutineStep step;
    step.kind = RoutineStep::Kind::Frame;
    return step;
}
const RoutineStep kFrameStep = FramePause();  // Current() of a running EveryFrame
}  // namespace

const RoutineStep& Routine::Current() const {
    if (handle_) return handle_.promise().current;
    return frameStep_ && !frameStepEnded_ ? kFrameStep : kNoStep;
}

bool Routine::AdvanceBody() {
    if (!handle_ || handle_.done()) return false;
    return Advance(handle_);
}

void Routine::SetPicker(const Picker picker, void* const slot) {
    if (!handle_) return;
    handle_.promise().picker = picker;
    handle_.promise().pickSlot = slot;
}

namespace {

// A step that hands out a value gives it to the routine's picker, when it has one.
bool HandOut(Routine::promise_type& p) {
    if (p.picker != nullptr && p.current.kind == RoutineStep::Kind::Value) [[unlikely]] {
        p.picker(p.current.value, p.pickSlot);
    }
    return true;
}

}  // namespace

// The inner routine's next step as this one's; false (and the inner gone) when it has ended.
bool Routine::AdvanceInner(promise_type& p) {
    if (Advance(p.child)) {
        CopyStep(p.current, p.child.promise().current);
        return HandOut(p);
    }
    p.child.destroy();
    p.child = {};
    return false;
}

void Routine::RethrowError(promise_type& p) {
    const std::exception_ptr error = std::exchange(p.error, nullptr);
    std::rethrow_exception(error);
}

// Inlined where it is used, so that the scheduler's usual step (a routine without an inner
// one) makes no call but the resumption itself.
[[gnu::always_inline]] inline bool Routine::Advance(const Handle handle) {
    promise_type& p = handle.promise();
    if (p.child) [[unlikely]] {
        if (AdvanceInner(p)) return true;
    }
    ClearStep(p.current);
    handle.resume();
    if (p.error) [[unlikely]] RethrowError(p);
    if (handle.done()) {
        ClearStep(p.current);
        return false;
    }
    return HandOut(p);
}

using Pause = Routine::promise_type::Pause;

Pause Routine::promise_type::yield_value(std::nullptr_t) { return yield_value(NextFrame); }

Pause Routine::promise_type::yield_value(Value value) {
    current.kind = RoutineStep::Kind::Value;
    current.value = std::move(value);
    return {};
}

Pause Routine::promise_type::yield_value(const WaitForSeconds wait) {
    current.kind = RoutineStep::Kind::Seconds;
    current.resumeAt = Time::TimeSinceStartAsDouble() + wait.seconds;
    return {};
}

Pause Routine::promise_type::yield_value(const WaitForSecondsRealtime wait) {
    current.kind = RoutineStep::Kind::RealSeconds;
    current.resumeAt = Time::RealtimeSinceStartupAsDouble() + wait.seconds;
    return {};
}

Pause Routine::promise_type::yield_value(WaitUntil wait) {
    current.kind = RoutineStep::Kind::Until;
    current.condition = std::move(wait.condition);
    return {};
}

Pause Routine::promise_type::yield_value(WaitWhile wait) {
    current.kind = RoutineStep::Kind::While;
    current.condition = std::move(wait.condition);
    return {};
}

Pause Routine::promise_type::yield_value(AsyncOperationPtr operation) {
    current.kind = RoutineStep::Kind::Operation;
    current.operation = std::move(operation);
    return {};
}

Pause Routine::promise_type::yield_value(const RoutineStep& step) {
    current = step;
    if (current.kind == RoutineStep::Kind::None) current.kind = RoutineStep::Kind::Frame;
    return {};
}

Pause Routine::promise_type::yield_value(Routine&& inner) {
    if (inner.frameStep_) [[unlikely]] Log::Error("A routine of frame steps cannot run inside another routine.");
    child = std::exchange(inner.handle_, {});  // held here first, so a throwing step cannot leak it
    if (!child) return {true};
    // The inner's first step runs now: yielding a routine is yielding each of its steps.
    if (Advance(child)) {
        CopyStep(current, child.promise().current);
        return {false};
    }
    child.destroy();
    child = {};
    return {true};  // it ended without yielding: no frame spent
}

// ---- [the scheduler]

namespace {

void Finish(Detail::RoutineEntry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    ++Detail::World().routinesStoppedSinceCompaction;
    if (Component* const owner = entry.owner.Get()) ObjectAccess::AdjustRoutineCount(owner, -1);
}

[[gnu::always_inline]] inline void Step(Detail::RoutineEntry& entry, const int frame) {
    entry.lastFrame = frame;
    bool more = false;
    try {
        more = entry.routine.MoveNext();
    } catch (const std::exception& error) {
        Log::ErrorFormat("A routine ended with an exception: {0}", error.what());
    } catch (...) {
        Log::Error("A routine ended with an exception.");
    }
    if (!more) Finish(entry);
}

Detail::RoutineEntry* FindEntry(const uint64_t id) {
    auto& routines = Detail::World().routines;
    const auto it = std::lower_bound(routines.begin(), routines.end(), id,
                                     [](const std::unique_ptr<Detail::RoutineEntry>& e, const uint64_t v) { return e->id < v; });
    return it != routines.end() && (*it)->id == id ? it->get() : nullptr;
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    const Detail::RoutineEntry* const entry = id != 0 ? FindEntry(id) : nullptr;
    return entry != nullptr && !entry->stopped;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!gameObject_->ActiveInHierarchy() || ObjectAccess::IsHeld(gameObject_) || ObjectAccess::TearingDown(*this) ||
        destroyed_) {
        Log::ErrorFormat("A routine couldn't be started because the game object '{0}' is inactive.", Name());
        return {};
    }
    auto& world = Detail::World();
    auto entry = std::make_unique<Detail::RoutineEntry>();
    entry->id = world.nextRoutineId++;
    entry->routine = std::move(routine);
    entry->owner = Ref<Component>(this);
    entry->ownerAddress = this;
    ++routineCount_;
    Detail::RoutineEntry& started = *entry;
    world.routines.push_back(std::move(entry));
    Step(started, world.time.frameCount);
    return RoutineHandle{started.id};
}

void Component::StopRoutine(const RoutineHandle handle) {
    if (!handle) return;
    if (Detail::RoutineEntry* const entry = FindEntry(handle.id); entry != nullptr && entry->ownerAddress == this) {
        Finish(*entry);
    }
}

void Component::StopAllRoutines() { ObjectAccess::StopRoutinesOf(this); }

void ObjectAccess::AdjustRoutineCount(Component* const owner, const int delta) { owner->routineCount_ += delta; }

void ObjectAccess::StopRoutinesOf(Component* const owner) {
    if (owner->routineCount_ <= 0) return;
    for (const auto& entry : Detail::World().routines) {
        if (entry->ownerAddress == owner && !entry->stopped) Finish(*entry);
    }
}

void ObjectAccess::RunRoutines() {
    auto& world = Detail::World();
    const int frame = world.time.frameCount;
    // The clocks stand still for the whole pass, so they are read once.
    const double now = Time::TimeSinceStartAsDouble();
    const double realNow = Time::RealtimeSinceStartupAsDouble();
    const std::size_t count = world.routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Detail::RoutineEntry& entry = *world.routines[i];
        if (entry.stopped || entry.lastFrame >= frame) continue;
        if (!entry.owner) {
            Finish(entry);
            continue;
        }
        if (!entry.routine.TakesFrameSteps() && !entry.routine.Current().ReadyAt(now, realNow)) continue;
        Step(entry, frame);
    }
    if (world.routinesStoppedSinceCompaction == 0) return;
    // Ended routines leave the list; their frames are freed after it is consistent again,
    // since a frame's locals may start routines (or stop others, counted for the next pass).
    world.routinesStoppedSinceCompaction = 0;
    auto& routines = world.routines;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i]->stopped) {
            world.routineGraveyard.push_back(std::move(routines[i]));
        } else {
            if (kept != i) routines[kept] = std::move(routines[i]);
            ++kept;
        }
    }
    routines.resize(kept);
    world.routineGraveyard.clear();
}

namespace Detail {
void ResetRoutines() {
    auto& world = World();
    auto routines = std::move(world.routines);
    world.routines.clear();
    routines.clear();
    world.routineGraveyard.clear();
    world.routinesStoppedSinceCompaction = 0;
}
}  // namespace Detail

}  // namespace Engine
