// Set-up, teardown, the log, callbacks and the pump; the device entries.
#include "Library.h"

#include <chrono>
#include <cstring>
#include <filesystem>

#include "Blob.h"
#include "Cloud.h"
#include "Economy.h"
#include "Objects.h"
#include "Registry.h"
#include "Storage.h"

namespace LatticeNative {

std::atomic<bool> Library::alive_{false};

Library& Library::Get() {
    // Never destroyed: the SDK's end-of-process teardown may call in after static destruction.
    static Library* const library = new Library();
    return *library;
}

namespace {

std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

}  // namespace

void Library::Setup(std::string readOnlyPath, std::string persistentPath, const LatticeDebugDelegate log,
                    std::string appName, std::string appVersion, std::string bundleId) {
    log_.store(log);
    if (Alive()) {
        Log(LogLevel::Warning, "The service library is already set up.");
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        readOnlyPath_ = WithSlash(std::move(readOnlyPath));
        persistentPath_ = WithSlash(std::move(persistentPath));
        appName_ = std::move(appName);
        appVersion_ = std::move(appVersion);
        bundleId_ = std::move(bundleId);
        storage_ = std::make_unique<Storage>();
        std::error_code ignored;
        if (!persistentPath_.empty()) std::filesystem::create_directories(persistentPath_, ignored);
        std::string error;
        lastFailure_ = kFailureNone;
        lastFailureText_.clear();
        if (!storage_->Open(persistentPath_ + "LatticeBridge.db", error)) {
            Fail(kFailureStorageUnavailable, "The local storage could not be opened, saves will not be kept: " + error);
        } else if (!storage_->Rebuilt().empty()) {
            Log(LogLevel::Warning, storage_->Rebuilt());
        }
        cloud_ = std::make_unique<Cloud>();
        alive_.store(true, std::memory_order_release);
        cloud_->Load();
    }
    Log(LogLevel::Info, "The service library is set up with local storage.");
}

void Library::Destroy() {
    if (!Alive()) return;
    alive_.store(false, std::memory_order_release);
    std::vector<std::thread> workers;
    {
        const std::lock_guard lock(workersMutex_);
        workers.swap(workers_);
    }
    for (std::thread& worker : workers) {
        if (worker.joinable()) worker.join();
    }
    {
        const std::lock_guard lock(mutex_);
        FlushAndForgetGameStates();
        cloud_.reset();
        Economy::Shutdown();
        Registry::Instance().Clear();
        if (storage_) {
            storage_->Flush();
            storage_->Close();
        }
        storage_.reset();
    }
    {
        const std::lock_guard lock(callbackMutex_);
        events_.clear();
        delegates_ = Delegates{};
        keptNow_.clear();
        keptDelivering_.clear();
    }
    Log(LogLevel::Info, "The service library is torn down.");
    log_.store(nullptr);
}

void Library::Log(const LogLevel level, const std::string_view text) const {
    const LatticeDebugDelegate log = log_.load();
    if (log == nullptr) return;
    const std::string line(text);
    log(static_cast<int32_t>(level), line.c_str());
}

void Library::Fail(const FailureCode code, std::string text) {
    Log(LogLevel::Error, text);
    const std::lock_guard lock(mutex_);
    lastFailure_ = code;
    lastFailureText_ = std::move(text);
}

const char* Library::KeepForCallback(const std::string_view text) {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    const std::lock_guard lock(callbackMutex_);
    keptNow_.push_back(std::move(copy));
    return keptNow_.back().get();
}

// A text kept before pump N is delivered in pump N at the latest and freed at pump N + 1.
void Library::BeginUpdate() {
    std::vector<std::unique_ptr<char[]>> freed;
    const std::lock_guard lock(callbackMutex_);
    freed.swap(keptDelivering_);
    keptDelivering_.swap(keptNow_);
}

void Library::RegisterEvent(const int32_t eventID, const int32_t callbackID) {
    const std::lock_guard lock(callbackMutex_);
    events_[eventID].push_back(callbackID);
}

std::vector<int32_t> Library::CallbacksOf(const int32_t eventID) {
    const std::lock_guard lock(callbackMutex_);
    const auto it = events_.find(eventID);
    return it == events_.end() ? std::vector<int32_t>() : it->second;
}

Delegates Library::Callbacks() {
    const std::lock_guard lock(callbackMutex_);
    return delegates_;
}

void Library::SetCallbacks(const Delegates& delegates) {
    const std::lock_guard lock(callbackMutex_);
    delegates_ = delegates;
}

void Library::RunOnWorker(std::function<void()> work) {
    const std::lock_guard lock(workersMutex_);
    if (!Alive()) return;
    workers_.emplace_back(std::move(work));
}

void RaiseEventV(const int32_t eventID) {
    const auto callback = Library::Get().Callbacks().v;
    if (callback == nullptr) return;
    for (const int32_t id : Library::Get().CallbacksOf(eventID)) callback(id);
}

void RaiseEventI(const int32_t eventID, const int32_t value) {
    const auto callback = Library::Get().Callbacks().i;
    if (callback == nullptr) return;
    for (const int32_t id : Library::Get().CallbacksOf(eventID)) callback(id, value);
}

void RaiseEventP(const int32_t eventID, const intptr_t value) {
    const auto callback = Library::Get().Callbacks().p;
    if (callback == nullptr) return;
    for (const int32_t id : Library::Get().CallbacksOf(eventID)) callback(id, value);
}

void RaiseEventIP(const int32_t eventID, const int32_t value1, const intptr_t value2) {
    const auto callback = Library::Get().Callbacks().ip;
    if (callback == nullptr) return;
    for (const int32_t id : Library::Get().CallbacksOf(eventID)) callback(id, value1, value2);
}

int64_t SecondsSince2001() {
    constexpr int64_t kUnixAt2001 = 978307200;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() - kUnixAt2001;
}

}  // namespace LatticeNative

using namespace LatticeNative;

namespace {

std::string Copy(const char* text) { return std::string(TextOf(text)); }

}  // namespace

extern "C" {

void setupPlugin(const char* streamingAssetsPath, const char* persistentDataPath, const LatticeDebugDelegate debugDelegate,
                 const char* appName, const char* appVersion, const char* appBundleId) {
    Library::Get().Setup(Copy(streamingAssetsPath), Copy(persistentDataPath), debugDelegate, Copy(appName), Copy(appVersion),
                         Copy(appBundleId));
}

void setupDelegates(LatticeDelegateV delegateV, LatticeDelegateB delegateB, LatticeDelegateI delegateI,
                    LatticeDelegateP delegateP, LatticeDelegateII delegateII, LatticeDelegateIP delegateIP,
                    LatticeDelegateLL delegateLL, LatticeDelegatePB delegatePB, LatticeDelegatePI delegatePI,
                    LatticeDelegatePL delegatePL, LatticeDelegatePP delegatePP, LatticeDelegateIPI delegateIPI,
                    LatticeDelegatePLL delegatePLL, LatticeDelegatePPP delegatePPP) {
    if (!Library::Alive()) return;
    Library::Get().SetCallbacks(Delegates{delegateV, delegateB, delegateI, delegateP, delegateII, delegateIP, delegateLL,
                                          delegatePB, delegatePI, delegatePL, delegatePP, delegateIPI, delegatePLL,
                                          delegatePPP});
}

void destroyPlugin(void) { Library::Get().Destroy(); }

void eventManager_coreUpdate(const float elapsed) {
    if (!Library::Alive()) return;
    if (Cloud* const cloud = Library::Get().CloudService()) cloud->CoreUpdate(elapsed);
}

void eventManager_beginUpdate(void) {
    if (Library::Alive()) Library::Get().BeginUpdate();
}

void eventManager_endUpdate(void) {}

void eventManager_registerEvent(const int32_t eventID, const int32_t eventCallbackID) {
    if (Library::Alive()) Library::Get().RegisterEvent(eventID, eventCallbackID);
}

int64_t timing_getCurrentTime(void) { return SecondsSince2001(); }
// The local service has no time server: the device clock is not synchronised.
int32_t timing_getCurrentTimeSynchronised(void) { return 0; }

// The local service never shows a rating prompt: it has no store page to send the user to.
void appRate_setup(const char*, int32_t, int32_t, int32_t, int32_t, int32_t) {}
int32_t appRate_hasShownAtLeastOnce(void) { return 0; }
int32_t appRate_raiseSignificantEvent(void) { return 0; }
void appRate_dismissAppRate(void) {}
void appRate_showAppReviewPage(void) {
    if (Library::Alive()) Library::Get().Log(LogLevel::Info, "The app review page is not available offline.");
}
void appRate_composeSupportEmail(void) {
    if (Library::Alive()) Library::Get().Log(LogLevel::Warning, "E-mail is not supported by the local cloud service.");
}

// Raises one callback of the given shape (0 V .. 13 PPP) from a library thread. Pointer
// values carry the text when one is given, kept by the library's pointer-lifetime rule.
void hxDiagnostics_raiseCallback(const int32_t shape, const int32_t callbackID, const int64_t value1, const int64_t value2,
                                 const int64_t value3, const char* text) {
    if (!Library::Alive()) return;
    const Delegates d = Library::Get().Callbacks();
    const intptr_t pointer = text != nullptr ? reinterpret_cast<intptr_t>(Library::Get().KeepForCallback(text))
                                             : static_cast<intptr_t>(value1);
    const auto i1 = static_cast<int32_t>(value1);
    const auto i2 = static_cast<int32_t>(value2);
    const auto i3 = static_cast<int32_t>(value3);
    std::thread([=] {
        switch (shape) {
            case 0: if (d.v) d.v(callbackID); break;
            case 1: if (d.b) d.b(callbackID, i1); break;
            case 2: if (d.i) d.i(callbackID, i1); break;
            case 3: if (d.p) d.p(callbackID, pointer); break;
            case 4: if (d.ii) d.ii(callbackID, i1, i2); break;
            case 5: if (d.ip) d.ip(callbackID, i1, pointer); break;
            case 6: if (d.ll) d.ll(callbackID, value1, value2); break;
            case 7: if (d.pb) d.pb(callbackID, pointer, i2); break;
            case 8: if (d.pi) d.pi(callbackID, pointer, i2); break;
            case 9: if (d.pl) d.pl(callbackID, pointer, value2); break;
            case 10: if (d.pp) d.pp(callbackID, pointer, pointer); break;
            case 11: if (d.ipi) d.ipi(callbackID, i1, pointer, i3); break;
            case 12: if (d.pll) d.pll(callbackID, pointer, value2, value3); break;
            case 13: if (d.ppp) d.ppp(callbackID, pointer, pointer, pointer); break;
            default: break;
        }
    }).join();
}

}  // extern "C"
