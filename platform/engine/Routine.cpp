// Step routines: the coroutine machinery, nesting and value hand-out, and the scheduler
// that advances the routines of components once per frame.
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WorldState.h"

namespace Engine {

// ---- operations and steps ----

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
    switch (kind) {
        case Kind::None:
        case Kind::Frame:
        case Kind::Value:
            return true;
        case Kind::Seconds:
            return Time::TimeSinceStartAsDouble() + kTimeSlack >= resumeAt;
        case Kind::RealSeconds:
            return Time::RealtimeSinceStartupAsDouble() + kTimeSlack >= resumeAt;
        case Kind::Operation:
            return !operation || operation->IsDone();
        case Kind::Until:
            return !condition || condition();
        case Kind::While:
            return !condition || !condition();
    }
    return true;
}

// ---- Routine ----

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::promise_type::~promise_type() {
    if (child) child.destroy();
}

const RoutineStep& Routine::Current() const {
    static const RoutineStep none;
    return handle_ ? handle_.promise().current : none;
}

bool Routine::MoveNext() {
    if (!handle_ || handle_.done()) return false;
    return Advance(handle_);
}

void Routine::SetPicker(const Picker picker, void* const slot) {
    if (!handle_) return;
    handle_.promise().picker = picker;
    handle_.promise().pickSlot = slot;
}

bool Routine::Advance(const Handle handle) {
    promise_type& p = handle.promise();
    const auto handOut = [&p] {
        if (p.picker != nullptr && p.current.kind == RoutineStep::Kind::Value) p.picker(p.current.value, p.pickSlot);
        return true;
    };
    if (p.child) {
        if (Advance(p.child)) {
            p.current = p.child.promise().current;
            return handOut();
        }
        p.child.destroy();
        p.child = {};
    }
    p.current = RoutineStep{};
    handle.resume();
    if (p.error) {
        const std::exception_ptr error = std::exchange(p.error, nullptr);
        std::rethrow_exception(error);
    }
    if (handle.done()) {
        p.current = RoutineStep{};
        return false;
    }
    return handOut();
}

using Pause = Routine::promise_type::Pause;

Pause Routine::promise_type::yield_value(NextFrameTag) {
    current.kind = RoutineStep::Kind::Frame;
    return {};
}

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
    child = std::exchange(inner.handle_, {});  // held here first, so a throwing step cannot leak it
    if (!child) return {true};
    // The inner's first step runs now: yielding a routine is yielding each of its steps.
    if (Advance(child)) {
        current = child.promise().current;
        return {false};
    }
    child.destroy();
    child = {};
    return {true};  // it ended without yielding: no frame spent
}

// ---- the scheduler ----

namespace {

void Finish(Detail::RoutineEntry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    if (Component* const owner = entry.owner.Get()) ObjectAccess::AdjustRoutineCount(owner, -1);
}

void Step(Detail::RoutineEntry& entry, const int frame) {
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
    const std::size_t count = world.routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Detail::RoutineEntry& entry = *world.routines[i];
        if (entry.stopped || entry.lastFrame >= frame) continue;
        if (!entry.owner) {
            Finish(entry);
            continue;
        }
        if (!entry.routine.Current().Ready()) continue;
        Step(entry, frame);
    }
    // Ended routines leave the list; their frames are freed after it is consistent again,
    // since a frame's locals may start routines as they go.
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
}
}  // namespace Detail

}  // namespace Engine
