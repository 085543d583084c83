#pragma once
// The process-wide state of the service library: set-up and teardown, the log, the 14
// callback entry points and the event registrations, the texts kept alive for callbacks,
// the storage and the local cloud service.
//
// Threads: entries may be called from any thread. State is guarded by one lock; callbacks
// into the SDK are always made with that lock released, since the SDK may call back in.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "LatticeBridge.h"
#include "Registry.h"

namespace LatticeNative {

class Storage;
class Cloud;

enum class LogLevel : int32_t { Info = 0, Warning = 1, Error = 2, Critical = 3 };

// The library's last failure, as cloudServices_getLastFailureErrorCode reports it.
enum FailureCode : int32_t {
    kFailureNone = 0,
    kFailureStorageUnavailable = 1,  // the local storage could not be opened
    kFailureSaveNotWritten = 2,
    kFailureSaveDamaged = 3,  // a stored save could not be read whole
};

struct Delegates {
    LatticeDelegateV v = nullptr;
    LatticeDelegateB b = nullptr;
    LatticeDelegateI i = nullptr;
    LatticeDelegateP p = nullptr;
    LatticeDelegateII ii = nullptr;
    LatticeDelegateIP ip = nullptr;
    LatticeDelegateLL ll = nullptr;
    LatticeDelegatePB pb = nullptr;
    LatticeDelegatePI pi = nullptr;
    LatticeDelegatePL pl = nullptr;
    LatticeDelegatePP pp = nullptr;
    LatticeDelegateIPI ipi = nullptr;
    LatticeDelegatePLL pll = nullptr;
    LatticeDelegatePPP ppp = nullptr;
};

class Library {
public:
    // True between setupPlugin and destroyPlugin; every entry checks it first.
    static bool Alive() { return alive_.load(std::memory_order_acquire); }
    static Library& Get();

    void Setup(std::string readOnlyPath, std::string persistentPath, LatticeDebugDelegate log, std::string appName,
               std::string appVersion, std::string bundleId);
    void Destroy();

    void Log(LogLevel level, std::string_view text) const;
    // Logs the failure as an error and keeps it as the last failure.
    void Fail(FailureCode code, std::string text);
    FailureCode LastFailure() const { return lastFailure_; }
    const std::string& LastFailureText() const { return lastFailureText_; }

    // A copy of the text that stays valid until the pump after the next one.
    const char* KeepForCallback(std::string_view text);
    void BeginUpdate();

    // Events: the callback ids registered for a native event id, raised in registration order.
    void RegisterEvent(int32_t eventID, int32_t callbackID);
    std::vector<int32_t> CallbacksOf(int32_t eventID);
    Delegates Callbacks();
    void SetCallbacks(const Delegates& delegates);

    // Runs `work` on a library thread; threads are joined at teardown.
    void RunOnWorker(std::function<void()> work);

    std::recursive_mutex& Mutex() { return mutex_; }
    Storage* Store() { return storage_.get(); }
    Cloud* CloudService() { return cloud_.get(); }
    const std::string& ReadOnlyPath() const { return readOnlyPath_; }
    const std::string& PersistentPath() const { return persistentPath_; }
    const std::string& AppName() const { return appName_; }
    const std::string& BundleId() const { return bundleId_; }

private:
    static std::atomic<bool> alive_;
    std::recursive_mutex mutex_;
    std::mutex callbackMutex_;  // delegates, event registrations and kept texts
    std::string readOnlyPath_;
    std::string persistentPath_;
    std::string appName_;
    std::string appVersion_;
    std::string bundleId_;
    std::atomic<LatticeDebugDelegate> log_{nullptr};
    Delegates delegates_;
    std::unordered_map<int32_t, std::vector<int32_t>> events_;
    std::vector<std::unique_ptr<char[]>> keptNow_;
    std::vector<std::unique_ptr<char[]>> keptDelivering_;
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Cloud> cloud_;
    FailureCode lastFailure_ = kFailureNone;
    std::string lastFailureText_;
};

// Raising a native event: every callback registered for it, with the values of its shape.
void RaiseEventV(int32_t eventID);
void RaiseEventI(int32_t eventID, int32_t value);
void RaiseEventP(int32_t eventID, intptr_t value);
void RaiseEventIP(int32_t eventID, int32_t value1, intptr_t value2);

// Runs `work` on the live object of a handle with the library's lock held; `fallback` for a
// handle that is not a live T, or after teardown.
template <class T, class R, class Work>
R With(const LatticeHandle handle, const R fallback, Work&& work) {
    if (!Library::Alive()) return fallback;
    const auto object = Lookup<T>(handle);
    if (!object) return fallback;
    const std::lock_guard lock(Library::Get().Mutex());
    return work(*object);
}

inline std::string_view TextOf(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

}  // namespace LatticeNative
