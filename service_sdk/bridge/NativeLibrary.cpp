/*
 * Loads the native library the first time a function is needed and hands out its functions by
 * entry. Resolve answers from a cached slot; on a miss it gets the handle from Load, asks dlsym
 * and fills the slot. Slots and handle are atomics in one shared State, while the mutex covers
 * loading and the search directory. The handle is never closed here, so cached addresses stay
 * usable for the rest of the run.
 */
#include "bridge/NativeLibrary.h"

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <mutex>

#include "bridge/PluginHelpers.h"
#include "engine/ExecutablePath.h"

namespace Lattice::Native {

namespace {

// Expands the same entry list as the Entry enum, so position i holds the name of the entry with
// value i.
constexpr std::array<std::string_view, kEntryCount> kNames = {
#define LATTICE_ENTRY_NAME(result, name, parameters) #name,
    LATTICE_BRIDGE_ENTRIES(LATTICE_ENTRY_NAME)
#undef LATTICE_ENTRY_NAME
};

struct State {
    std::array<std::atomic<void*>, kEntryCount> entries{};
    std::mutex loadMutex;
    std::atomic<void*> library{nullptr};
    std::string searchDirectory;
};

State& S() {
    static State* const state = new State();  // outlives static teardown: the end-of-process step calls in
    return *state;
}


void* Load() {
    State& state = S();
    if (void* const loaded = state.library.load(std::memory_order_acquire)) return loaded;
    const std::lock_guard lock(state.loadMutex);
    // Another thread may have finished loading while this one waited for the mutex, so the handle
    // is read again.
    if (void* const loaded = state.library.load(std::memory_order_acquire)) return loaded;
    const std::string file = LibraryFileName();
    void* handle = nullptr;
    if (!state.searchDirectory.empty()) {
        std::string directory = state.searchDirectory;
        if (directory.back() != '/') directory.push_back('/');
        handle = dlopen((directory + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (handle == nullptr) handle = dlopen((Engine::ExecutableDirectory() + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // When all three attempts fail this stores null, so the next call tries the load again.
    state.library.store(handle, std::memory_order_release);
    return handle;
}

}  // namespace

std::string_view EntryName(const Entry entry) { return kNames[static_cast<std::size_t>(entry)]; }

std::string LibraryFileName() { return "lib" + std::string(PluginHelpers::NATIVE_DLL) + ".so"; }

void* Resolve(const Entry entry) {
    std::atomic<void*>& slot = S().entries[static_cast<std::size_t>(entry)];
    if (void* const function = slot.load(std::memory_order_acquire)) return function;
    void* const library = Load();
    const std::string name(EntryName(entry));
    void* const function = library != nullptr ? dlsym(library, name.c_str()) : nullptr;
    if (function == nullptr) throw NotSupportedException(name);
    // Reached only with a found function: a missing one has thrown and left its slot null. Threads
    // that miss together look up the same address, so they need no lock.
    slot.store(function, std::memory_order_release);
    return function;
}

// Matters only before a successful load, since Load then returns its handle without looking at the
// folder.
void SetSearchDirectory(std::string directory) {
    const std::lock_guard lock(S().loadMutex);
    S().searchDirectory = std::move(directory);
}

bool IsLoaded() { return S().library.load(std::memory_order_acquire) != nullptr; }

void SetEntryForTesting(const Entry entry, void* const function) {
    S().entries[static_cast<std::size_t>(entry)].store(function, std::memory_order_release);
}

void ResetEntriesForTesting() {
    for (auto& slot : S().entries) slot.store(nullptr, std::memory_order_release);
}

}  // namespace Lattice::Native
