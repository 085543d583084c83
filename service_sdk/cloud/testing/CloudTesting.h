#pragma once
// Shared pieces of the cloud tests: the pump, and stand-ins that watch entry points while the
// library's own entries still do the work.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "bridge/MainThreadDispatcher.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace LatticeTesting {

// Pumps until `done` holds or ten seconds pass.
inline bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        Lattice::Helpers::MainThreadDispatcher::Instance()->UpdateNative();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// Pumps for a while, for deliveries that leave nothing to wait for.
inline void PumpFor(const std::chrono::milliseconds period) {
    const auto deadline = std::chrono::steady_clock::now() + period;
    while (std::chrono::steady_clock::now() < deadline) {
        Lattice::Helpers::MainThreadDispatcher::Instance()->UpdateNative();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Records every buffer handed back with freeUnmanagedArray (null ones too) and frees it.
struct ArrayReturns {
    static std::vector<const void*>& Returned() {
        static std::vector<const void*> returned;
        return returned;
    }
    static void Record(void* pointer) {
        Returned().push_back(pointer);
        std::free(pointer);
    }
    ArrayReturns() {
        Returned().clear();
        Lattice::Native::SetEntryForTesting(Lattice::Native::Entry::freeUnmanagedArray, reinterpret_cast<void*>(&Record));
    }
    ~ArrayReturns() { Lattice::Native::SetEntryForTesting(Lattice::Native::Entry::freeUnmanagedArray, nullptr); }
    std::size_t Count() const { return Returned().size(); }
};

// A malloc'd handle array, as the library hands out for R list results.
inline intptr_t* HandleArray(const std::vector<intptr_t>& handles) {
    auto* const array = static_cast<intptr_t*>(std::malloc(std::max<std::size_t>(1, handles.size()) * sizeof(intptr_t)));
    std::copy(handles.begin(), handles.end(), array);
    return array;
}

// The library's own function of an entry, whatever stands in for it.
template <class F>
F Real(const Lattice::Native::Entry entry) {
    return reinterpret_cast<F>(Lattice::Native::Resolve(entry));
}

// Counts the calls of one entry and forwards them to the library's own.
template <Lattice::Native::Entry E, class F>
struct Counting;
template <Lattice::Native::Entry E, class R, class... A>
struct Counting<E, R (*)(A...)> {
    static inline int count = 0;
    static inline R (*real)(A...) = nullptr;
    static R Call(A... args) {
        ++count;
        return real(args...);
    }
    Counting() {
        count = 0;
        Lattice::Native::SetEntryForTesting(E, nullptr);
        real = Real<R (*)(A...)>(E);
        Lattice::Native::SetEntryForTesting(E, reinterpret_cast<void*>(&Call));
    }
    ~Counting() { Lattice::Native::SetEntryForTesting(E, nullptr); }
    Counting(const Counting&) = delete;
};

// Stands in for one entry with a function of the test.
template <Lattice::Native::Entry E, class F>
struct Replacing;
template <Lattice::Native::Entry E, class R, class... A>
struct Replacing<E, R (*)(A...)> {
    static inline std::function<R(A...)> with;
    static R Call(A... args) { return with(args...); }
    explicit Replacing(std::function<R(A...)> function) {
        with = std::move(function);
        Lattice::Native::SetEntryForTesting(E, reinterpret_cast<void*>(&Call));
    }
    ~Replacing() {
        Lattice::Native::SetEntryForTesting(E, nullptr);
        with = nullptr;
    }
    Replacing(const Replacing&) = delete;
};

#define LATTICE_COUNTING(name) ::LatticeTesting::Counting<::Lattice::Native::Entry::name, decltype(&::name)>
#define LATTICE_REPLACING(name) ::LatticeTesting::Replacing<::Lattice::Native::Entry::name, decltype(&::name)>
#define LATTICE_REAL(name) ::LatticeTesting::Real<decltype(&::name)>(::Lattice::Native::Entry::name)

}  // namespace LatticeTesting
