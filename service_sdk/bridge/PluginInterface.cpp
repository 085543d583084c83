/*
 * Brings the native library up on the first EnsureSetup and takes it down once. Set-up creates the
 * dispatcher, then passes the library its paths and product texts, then the callback functions.
 * EnsureDestroy and the static finalizer both end in GuardedDestroy, where the two flags in the
 * shared State let only the first teardown after a set-up through. Log lines from the library come
 * back through DebugOutput.
 */
#include "bridge/PluginInterface.h"

#include <atomic>
#include <mutex>
#include <string>

#include "bridge/HXObject.h"
#include "bridge/MainThreadDispatcher.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginHelpers.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace Lattice {

namespace {

struct State {
    bool setup = false;
    std::recursive_mutex setupLock;  // set-up may re-enter itself through the dispatcher's creation
    // Never lowered again, which is what makes teardown final.
    bool destroyed = false;
    std::mutex destroyLock;
};

State& S() {
    static State* const state = new State();  // still there for the end-of-process step
    return *state;
}

void GuardedDestroy();

// The end-of-process sentinel: tears the library down when the quit step did not.
struct Finalizer {
    ~Finalizer() {
        atExit = true;  // the engine log may be gone by now: the library's last lines are dropped
        GuardedDestroy();
    }
    static inline std::atomic<bool> atExit{false};
};
// Its destructor runs when static objects are destroyed at normal process exit. If set-up never
// ran, or teardown already happened, GuardedDestroy does nothing.
Finalizer finalizer;

// Strips all trailing slashes before adding one, so "/data//" and "/data" both become "/data/",
// and an empty path becomes "/".
std::string WithOneSlash(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path + "/";
}

}  // namespace

// The flags are read under the lock, so a second thread waits for a running set-up instead of
// starting its own.
void PluginInterface::EnsureSetup() {
    const std::lock_guard lock(S().setupLock);
    if (!S().setup && !S().destroyed) DoSetup();
}

void PluginInterface::EnsureDestroy() { GuardedDestroy(); }

namespace {

void GuardedDestroy() {
    const std::lock_guard lock(S().destroyLock);
    if (S().setup && !S().destroyed) {
        S().destroyed = true;
        LATTICE_NATIVE(destroyPlugin)();
        // From here IsSetup answers false, while the destroyed flag keeps EnsureSetup from
        // starting over.
        S().setup = false;
    }
}

}  // namespace

bool PluginInterface::IsSetup() { return S().setup; }
bool PluginInterface::IsDestroyed() { return S().destroyed; }

void PluginInterface::DoSetup() {
    // Raised first: making the dispatcher below calls EnsureSetup again on this thread.
    S().setup = true;
    Helpers::MainThreadDispatcher::EnsureInstance();
    {
        // Named objects rather than temporaries, so all five texts exist until setupPlugin has
        // returned.
        const Types::NativeUTF8String readOnly(WithOneSlash(Engine::Application::DataPath()));
        const Types::NativeUTF8String persistent(WithOneSlash(Engine::Application::PersistentDataPath()));
        const Types::NativeUTF8String product(Engine::Application::ProductName());
        const Types::NativeUTF8String version(Engine::Application::Version());
        const Types::NativeUTF8String bundle(Engine::Application::Identifier());
        LATTICE_NATIVE(setupPlugin)(readOnly.NativePtr(), persistent.NativePtr(), &PluginInterface::DebugOutput,
                                    product.NativePtr(), version.NativePtr(), bundle.NativePtr());
    }
    using namespace Helpers;
    // The functions are matched by position, so their order must follow the parameters of
    // setupDelegates.
    LATTICE_NATIVE(setupDelegates)(
        &NativeDelegateTypes::NativeDelegateFunctionV, &NativeDelegateTypes::NativeDelegateFunctionB,
        &NativeDelegateTypes::NativeDelegateFunctionI, &NativeDelegateTypes::NativeDelegateFunctionP,
        &NativeDelegateTypes::NativeDelegateFunctionII, &NativeDelegateTypes::NativeDelegateFunctionIP,
        &NativeDelegateTypes::NativeDelegateFunctionLL, &NativeDelegateTypes::NativeDelegateFunctionPB,
        &NativeDelegateTypes::NativeDelegateFunctionPI, &NativeDelegateTypes::NativeDelegateFunctionPL,
        &NativeDelegateTypes::NativeDelegateFunctionPP, &NativeDelegateTypes::NativeDelegateFunctionIPI,
        &NativeDelegateTypes::NativeDelegateFunctionPLL, &NativeDelegateTypes::NativeDelegateFunctionPPP);
}

void PluginInterface::DoDestroy() { GuardedDestroy(); }

void PluginInterface::DebugOutput(const int32_t errorLevel, const char* const debugString) {
    if (Finalizer::atExit.load()) return;
    // A null line from the library is logged as an empty text.
    const std::string text = PluginHelpers::MarshalFromUTF8Bytes(debugString).value_or("");
    switch (errorLevel) {
        case static_cast<int32_t>(ErrorLevel::Warning): Engine::Log::Warning(text); break;
        case static_cast<int32_t>(ErrorLevel::Info): Engine::Log::Info(text); break;
        // Takes Error, Critical and any number outside the enum, so an unknown level such as 7 is
        // still reported.
        default: Engine::Log::Error(text); break;
    }
}

}  // namespace Lattice
