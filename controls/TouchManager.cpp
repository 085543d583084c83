/*
 * Collects touch records from a native library or from the engine's own input into one buffer per
 * world. The first use sets the bridge up: it loads the library, finds its entry points and starts
 * it, and if that fails the engine's touches are used until a reset. Platform finger events are
 * pushed to the library as they arrive, and a poll copies its records back. Polls add behind the
 * records already held, so a caller polls, reads by index and then clears.
 */
#include "controls/TouchManager.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "engine/ExecutablePath.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/Input.h"

namespace VarnelTouch {

namespace {

// Without the library telling how many records its buffer holds, no poll reads more than this.
constexpr uint32_t kMaxRecordsPerPoll = 1024;
constexpr std::size_t kInitialCapacity = 256;

// Only the first touchUpdateCount elements of touchUpdates are valid; those behind are old storage
// kept for reuse. The feed token means something only while feeding is true.
struct State {
    bool setUp = false;
    std::vector<TouchUpdate> touchUpdates;
    int32_t touchUpdateCount = 0;
    bool useLegacyTouch = false;
    bool enabled = true;
    bool nativeUnavailable = false;
    TouchLibraryEntries entries;
    std::string searchDirectory;
    bool entriesGiven = false;
    Engine::ListenerToken feed{};
    bool feeding = false;
};

// The bridge of the current world.
State& S() {
    static Engine::WorldLocal<State> state;
    return *state;
}


// The library by its bare name, in the platform's file form: the search folder first, then
// the executable's folder, then the system's search path. Only this one name is ever loaded.
void* LoadLibrary(const std::string& searchDirectory) {
    const std::string file = std::string("lib") + TouchManager::kNativeDLL + ".so";
    void* handle = nullptr;
    if (!searchDirectory.empty()) {
        std::string directory = searchDirectory;
        if (directory.back() != '/') directory.push_back('/');
        // RTLD_NOW makes a library with unresolved symbols fail here, where the next place can
        // still be tried, and not at a first call.
        handle = dlopen((directory + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (handle == nullptr) handle = dlopen((Engine::ExecutableDirectory() + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <class F>
void Resolve(void* const library, const char* const name, F& out) {
    // A missing name gives null, which callers test before use; PushTouch and
    // GetTouchUpdateCapacity may be missing without stopping set-up.
    out = reinterpret_cast<F>(dlsym(library, name));
}

TouchLibraryEntries LoadEntries(const std::string& searchDirectory) {
    TouchLibraryEntries entries;
    // The handle is never closed, so the function pointers taken from it stay valid.
    void* const library = LoadLibrary(searchDirectory);
    if (library == nullptr) return entries;
    Resolve(library, "VarnelTouch_Setup", entries.Setup);
    Resolve(library, "VarnelTouch_SetEnable", entries.SetEnable);
    Resolve(library, "VarnelTouch_GetTouchUpdates", entries.GetTouchUpdates);
    Resolve(library, "VarnelTouch_GetTouchUpdateCapacity", entries.GetTouchUpdateCapacity);
    Resolve(library, "VarnelTouch_PushTouch", entries.PushTouch);
    return entries;
}

void FallBack(State& state, const std::string_view why) {
    state.nativeUnavailable = true;
    Engine::Log::WarningFormat("VarnelTouch unavailable ({0}); using the engine's touches.", why);
}

int32_t EnginePhase(const Engine::TouchPhase phase) {
    switch (phase) {
        case Engine::TouchPhase::Began: return TouchManager::kTouchDown;
        case Engine::TouchPhase::Moved: return TouchManager::kTouchMove;
        case Engine::TouchPhase::Stationary: return TouchManager::kTouchStationary;
        case Engine::TouchPhase::Ended: return TouchManager::kTouchUp;
        case Engine::TouchPhase::Canceled: return TouchManager::kTouchCancel;
    }
    return TouchManager::kTouchInvalid;
}

// Makes room for `extra` more records behind the valid ones.
void Reserve(State& state, const std::size_t extra) {
    // The storage only grows: with 3 records held and 2 to come it needs 5 elements, and after a
    // Clear the same elements serve again without allocating.
    const std::size_t needed = static_cast<std::size_t>(state.touchUpdateCount) + extra;
    if (state.touchUpdates.size() < needed) state.touchUpdates.resize(needed);
}

void PollNative(State& state) {
    uint32_t count = 0;
    const void* const records = state.entries.GetTouchUpdates(&count);
    if (records == nullptr || count == 0) return;
    const uint32_t capacity =
        state.entries.GetTouchUpdateCapacity ? state.entries.GetTouchUpdateCapacity() : kMaxRecordsPerPoll;
    // Records past the capacity are dropped: a count of 1500 with no capacity call copies 1024.
    const uint32_t n = std::min(count, capacity);
    Reserve(state, n);
    const auto* const bytes = static_cast<const unsigned char*>(records);
    for (uint32_t i = 0; i < n; ++i) {
        // Copying bytes asks no alignment of the library's buffer.
        std::memcpy(&state.touchUpdates[static_cast<std::size_t>(state.touchUpdateCount) + i],
                    bytes + static_cast<std::size_t>(i) * static_cast<std::size_t>(TouchManager::kTouchUpdateSize),
                    sizeof(TouchUpdate));
    }
    state.touchUpdateCount += static_cast<int32_t>(n);
}

void PollEngine(State& state) {
    const auto touches = Engine::Input::Touches();
    Reserve(state, touches.size());
    // All touches of one poll share one time in milliseconds since start, so 2.5 s gives 2500.
    const auto time = static_cast<int64_t>(Engine::Time::TimeSinceStartAsDouble() * 1000.0);
    for (const Engine::Touch& touch : touches) {
        TouchUpdate& record = state.touchUpdates[static_cast<std::size_t>(state.touchUpdateCount++)];
        record.Time = time;
        record.PointerID = touch.FingerId;
        record.Phase = EnginePhase(touch.Phase);
        record.X = touch.Position.x;
        record.Y = touch.Position.y;
    }
}

void SendEnable(const State& state) {
    if (!state.nativeUnavailable && state.entries.SetEnable) {
        // The library is on only while polling is enabled and the engine's touches are not chosen;
        // either switch alone turns it off.
        state.entries.SetEnable(state.enabled && !state.useLegacyTouch ? 1 : 0);
    }
}

// Hands every finger event of the platform to the library as it arrives.
void StartFeeding(State& state) {
    if (state.feeding || !state.entries.PushTouch) return;
    state.feed = Engine::Input::TouchChanged().AddListener([](const Engine::Touch& touch) {
        // The state is looked up at each event, not captured, so the event goes to the bridge of
        // the world current at that moment.
        const State& s = S();
        if (s.nativeUnavailable || !s.entries.PushTouch) return;
        s.entries.PushTouch(touch.TimestampMs, touch.FingerId, EnginePhase(touch.Phase), touch.Position.x, touch.Position.y);
    });
    state.feeding = true;
}

void StopFeeding(State& state) {
    if (!state.feeding) return;
    Engine::Input::TouchChanged().RemoveListener(state.feed);
    state.feeding = false;
}

void SetUp(State& state) {
    if (state.setUp) return;
    // Marked first, so that a failed set-up is not tried again on every later call.
    state.setUp = true;
    // An earlier feed has to go before the entries change, as StartFeeding does nothing while one
    // is registered.
    StopFeeding(state);
    state.touchUpdates.clear();
    state.touchUpdates.reserve(kInitialCapacity);
    state.touchUpdateCount = 0;
    state.useLegacyTouch = false;
    state.enabled = true;
    state.nativeUnavailable = false;
    // The search directory is read here alone, so it has to be set before the first use to count.
    if (!state.entriesGiven) state.entries = LoadEntries(state.searchDirectory);
    const TouchLibraryEntries& e = state.entries;
    if (!e.Setup) return FallBack(state, "VarnelTouch_Setup not found");
    if (!e.SetEnable) return FallBack(state, "VarnelTouch_SetEnable not found");
    if (!e.GetTouchUpdates) return FallBack(state, "VarnelTouch_GetTouchUpdates not found");
    const int32_t code = e.Setup();
    if (code != 0) {
        Engine::Log::WarningFormat("Failed to configure VarnelTouch; returned error {0}.", code);
        FallBack(state, "set-up failed");
        return;
    }
    StartFeeding(state);
}

// The bridge, set up on first use.
State& Ready() {
    State& state = S();
    SetUp(state);
    return state;
}

}  // namespace

void TouchManager::PollForTouches() {
    State& state = Ready();
    // While disabled, records already held stay until Clear.
    if (!state.enabled) return;
    if (state.useLegacyTouch || state.nativeUnavailable) {
        PollEngine(state);
    } else {
        PollNative(state);
    }
}

int32_t TouchManager::TouchUpdateCount() {
    return Ready().touchUpdateCount;
}

void TouchManager::GetTouchUpdate(const int32_t index, TouchUpdate& touchUpdate) {
    const State& state = Ready();
    // An index outside the valid records yields a default record, not an old one left in the
    // storage.
    touchUpdate = index >= 0 && index < state.touchUpdateCount ? state.touchUpdates[static_cast<std::size_t>(index)]
                                                                : TouchUpdate{};
}

void TouchManager::Clear() {
    Ready().touchUpdateCount = 0;
}

bool TouchManager::Enabled() {
    return Ready().enabled;
}

void TouchManager::SetEnabled(const bool enabled) {
    State& state = Ready();
    state.enabled = enabled;
    SendEnable(state);
}

bool TouchManager::UseLegacyTouch() {
    return Ready().useLegacyTouch;
}

void TouchManager::SetUseLegacyTouch(const bool useLegacyTouch) {
    State& state = Ready();
    state.useLegacyTouch = useLegacyTouch;
    SendEnable(state);
}

bool TouchManager::NativeUnavailable() {
    return Ready().nativeUnavailable;
}

int32_t TouchManager::BufferSize() {
    // Counts the storage, old records included, so Clear does not lower it.
    return static_cast<int32_t>(Ready().touchUpdates.size());
}

void TouchManager::ResetForTesting(const TouchLibraryEntries& entries) {
    // Set-up runs again with the given entries, so a missing one leads to the fallback; both
    // switches return to their defaults.
    State& state = S();
    state.setUp = false;
    state.entries = entries;
    state.entriesGiven = true;
    SetUp(state);
}

void TouchManager::SetSearchDirectory(std::string directory) { S().searchDirectory = std::move(directory); }

void TouchManager::ResetForTesting() {
    State& state = S();
    state.setUp = false;
    // Drops the use of given entries, so set-up loads the library again.
    state.entriesGiven = false;
    SetUp(state);
}

}  // namespace VarnelTouch
