#pragma once
// Engine::Routine: step routines as C++20 coroutines, advanced once per frame in the
// routine phase of the frame (after the per-frame hooks, before the animators).
//
//   Engine::Routine Build(Engine::Ref<Match>& out) {
//       co_yield Engine::NextFrame;                         // pause one frame (also: co_yield nullptr)
//       co_yield Engine::WaitForSeconds{0.5f};              // scaled game time
//       co_yield Engine::WaitForSecondsRealtime{1.0f};      // real time
//       co_yield SceneManager::LoadSceneAsync("Stadium", LoadSceneMode::Additive);  // until done
//       Team* home = nullptr;
//       co_yield GenerateTeam(data).PickInto(home);         // run it to its end, one step per
//                                                           // frame; its values are handed out as
//                                                           // ours, and the last Team* lands in home
//       co_yield match;                                     // hand out a value (pauses one frame);
//                                                           // also: co_yield Engine::Value(match)
//       co_yield Engine::WaitUntil{[&] { return ready; }};  // checked once per frame
//   }
//   const Engine::RoutineHandle h = component->StartRoutine(Build(ref));
//
// Rules:
// - The first step runs inside StartRoutine; a routine that ends without yielding costs
//   no frame. A nested routine that ends without yielding costs its outer none either.
// - Yielding an inner routine is the same as yielding each of the inner's steps in turn
//   (values and waits alike), so an outer routine hands out the inner's values as its own.
// - A step that hands out a value pauses one frame, like a plain pause.
// - A routine started during a frame is advanced again no earlier than the next frame.
// - An exception escaping a routine is logged as an error and ends that routine.
// - Routines can also be driven by hand with MoveNext()/Current(), e.g. to inspect each value.
// - A routine keeps its parameters: take them by value, or make sure what a reference
//   names outlives the routine (a component's member routine keeps `this`, which the
//   component's destruction stops in time).
// Advancing a running routine allocates nothing (beyond what the routine's own body does), and
// once warm neither does starting or ending one: frames and scheduler entries come from a pool.
// Work taken every frame for as long as it lasts can run as a routine of frame steps
// (Routine::EveryFrame, below): a call a frame in place of a resumption; its caller makes its step.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace Engine {

// The progress of an asynchronous engine operation (a scene load or unload).
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    // 0..1; a scene load holds at 0.9 while its activation is not allowed.
    float Progress() const { return progress_; }
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(const bool allow) { allowSceneActivation_ = allow; }
    // Raised once, when the operation completes.
    Event<AsyncOperation&> Completed;

    // For the engine side that runs the operation.
    void SetProgress(const float progress) { progress_ = progress; }
    void Finish();

private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

// A value handed out by a step: an engine object (the built director, match, side...),
// picked out by type with As<T>().
class Value {
public:
    Value() = default;
    template <class T>
        requires std::is_base_of_v<Object, T>
    explicit Value(T* object) : object_(static_cast<Object*>(object)) {}
    template <class T>
        requires std::is_base_of_v<Object, T>
    explicit Value(const Ref<T>& object) : Value(object.Get()) {}

    bool HasValue() const { return static_cast<bool>(object_); }
    // Drops the handle, if any (a handle whose object is gone still holds its share).
    void Clear() {
        if (!object_.IsSameHandle(Ref<Object>())) object_ = Ref<Object>();
    }
    Object* Get() const { return object_.Get(); }
    template <class T>
    T* As() const { return dynamic_cast<T*>(object_.Get()); }

private:
    Ref<Object> object_;
};

struct NextFrameTag {};
inline constexpr NextFrameTag NextFrame{};
struct WaitForSeconds { float seconds = 0.0f; };
struct WaitForSecondsRealtime { float seconds = 0.0f; };
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

// What the last step of a routine handed out, i.e. what it waits for before the next.
struct RoutineStep {
    // The kinds that never wait (None, Frame, Value) come first: ReadyAt tests them at once.
    enum class Kind : uint8_t { None, Frame, Value, Seconds, RealSeconds, Operation, Until, While };
    Kind kind = Kind::None;
    Value value;                  // Kind::Value
    double resumeAt = 0.0;        // Seconds (game time) / RealSeconds (real time since start-up)
    AsyncOperationPtr operation;  // Operation
    std::function<bool()> condition;  // Until / While

    // True when the wait is over and the routine may take its next step.
    bool Ready() const;
    // Ready, given the game clock (Time::TimeSinceStartAsDouble) and the real one.
    bool ReadyAt(const double now, const double realNow) const {
        return kind <= Kind::Value || WaitOverAt(now, realNow);  // a frame or value step: always
    }

private:
    bool WaitOverAt(double now, double realNow) const;
};

// A step taken once a frame in the routine phase without a coroutine, for work done every
// frame for as long as it lasts: run as a routine (Routine::EveryFrame) it keeps its place
// among the others in start order and costs a call a frame instead of a resumption. Tick is
// one step (the first runs inside StartRoutine, as a routine's first step does); false ends
// it. It is destroyed with its routine, as a coroutine's frame is.
class FrameStep {
public:
    virtual ~FrameStep() = default;
    virtual bool Tick() = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept
        : handle_(std::exchange(other.handle_, {})),
          frameStep_(std::move(other.frameStep_)),
          frameStepEnded_(other.frameStepEnded_) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // A routine whose every step is step->Tick(), a frame apart. Not for yielding from
    // another routine.
    static Routine EveryFrame(std::unique_ptr<FrameStep> step);

    bool Valid() const { return static_cast<bool>(handle_) || frameStep_ != nullptr; }
    bool Done() const { return frameStep_ ? frameStepEnded_ : !handle_ || handle_.done(); }

    // Runs the next step; false when the routine has ended (then Current() is Kind::None).
    // A step's exception propagates out of MoveNext.
    bool MoveNext() { return frameStep_ ? TickFrameStep() : AdvanceBody(); }
    const RoutineStep& Current() const;
    // A routine of frame steps (EveryFrame) never waits: each frame its Current() is ready.
    bool TakesFrameSteps() const { return frameStep_ != nullptr; }

    // Every value of type T this routine hands out (its own and its inner routines') is
    // stored in `slot` as it is handed out. The slot must outlive the routine.
    template <class T>
    Routine&& PickInto(T*& slot) && {
        SetPicker(&PickPointer<T>, &slot);
        return std::move(*this);
    }
    template <class T>
    Routine&& PickInto(Ref<T>& slot) && {
        SetPicker(&PickRef<T>, &slot);
        return std::move(*this);
    }

    using Picker = void (*)(const Value&, void*);

    struct promise_type {
        RoutineStep current;
        Handle child;  // inner routine being run to its end
        std::exception_ptr error;
        Picker picker = nullptr;
        void* pickSlot = nullptr;

        ~promise_type();
        // The frame comes from the routine pool (see Routine.cpp).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Pause {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Pause yield_value(NextFrameTag) {
            current.kind = RoutineStep::Kind::Frame;
            return {};
        }
        Pause yield_value(std::nullptr_t);
        Pause yield_value(Value value);
        template <class T>
            requires std::is_base_of_v<Object, T>
        Pause yield_value(T* object) { return yield_value(Value(object)); }
        template <class T>
            requires std::is_base_of_v<Object, T>
        Pause yield_value(const Ref<T>& object) { return yield_value(Value(object)); }
        Pause yield_value(WaitForSeconds wait);
        Pause yield_value(WaitForSecondsRealtime wait);
        Pause yield_value(WaitUntil wait);
        Pause yield_value(WaitWhile wait);
        Pause yield_value(AsyncOperationPtr operation);
        Pause yield_value(const RoutineStep& step);  // pass on a step of a routine driven by hand
        Pause yield_value(Routine&& inner);          // run the inner routine to its end
        Pause yield_value(Routine& inner) { return yield_value(std::move(inner)); }
    };

private:
    explicit Routine(const Handle handle) : handle_(handle) {}
    // Inline, so that the scheduler's step of a frame step is the call to Tick alone.
    // A step's exception ends it, as it ends a coroutine.
    bool TickFrameStep() {
        if (frameStepEnded_) return false;
        bool more = false;
        try {
            more = frameStep_->Tick();
        } catch (...) {
            frameStepEnded_ = true;
            throw;
        }
        frameStepEnded_ = !more;
        return more;
    }
    bool AdvanceBody();
    static bool Advance(Handle handle);
    static bool AdvanceInner(promise_type& p);
    [[noreturn]] static void RethrowError(promise_type& p);
    void SetPicker(Picker picker, void* slot);
    template <class T>
    static void PickPointer(const Value& value, void* slot) {
        if (T* const t = value.As<T>()) *static_cast<T**>(slot) = t;
    }
    template <class T>
    static void PickRef(const Value& value, void* slot) {
        if (T* const t = value.As<T>()) *static_cast<Ref<T>*>(slot) = Ref<T>(t);
    }

    Handle handle_;
    std::unique_ptr<FrameStep> frameStep_;  // instead of a coroutine (EveryFrame)
    bool frameStepEnded_ = false;
};

// Names one started routine; stop it with Component::StopRoutine.
struct RoutineHandle {
    uint64_t id = 0;
    // True while the routine has steps left and has not been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
