/*
 * Checks that set-up and teardown each reach the library once, in order, and that log lines keep
 * their level. Recording functions are put into the entry slots; they note each call and forward
 * it to the real function, so the library still does its work. The lifecycle scenario runs in a
 * child process and reports through its exit code, because teardown cannot be undone for later
 * tests.
 */
#include "bridge/PluginInterface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/HXKeyedDataBlob.h"
#include "bridge/MainThreadDispatcher.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Lattice {
namespace {

// Set-up entries that record their calls, then pass them on to the library.
std::vector<std::string> calls;
// Strings rather than the raw pointers, so the paths can be inspected after the set-up call has
// returned.
std::string readOnlyPath;
std::string persistentPath;
decltype(&::setupPlugin) realSetupPlugin = nullptr;
decltype(&::setupDelegates) realSetupDelegates = nullptr;
decltype(&::destroyPlugin) realDestroyPlugin = nullptr;

// Must match the library's signature exactly: the cast to void* in RecordSetup removes the
// compiler's check.
void RecordSetupPlugin(const char* readOnly, const char* persistent, LatticeDebugDelegate log, const char* name,
                       const char* version, const char* bundle) {
    calls.emplace_back("setupPlugin");
    readOnlyPath = readOnly;
    persistentPath = persistent;
    realSetupPlugin(readOnly, persistent, log, name, version, bundle);
}
void RecordSetupDelegates(LatticeDelegateV v, LatticeDelegateB b, LatticeDelegateI i, LatticeDelegateP p, LatticeDelegateII ii,
                          LatticeDelegateIP ip, LatticeDelegateLL ll, LatticeDelegatePB pb, LatticeDelegatePI pi,
                          LatticeDelegatePL pl, LatticeDelegatePP pp, LatticeDelegateIPI ipi, LatticeDelegatePLL pll,
                          LatticeDelegatePPP ppp) {
    calls.emplace_back("setupDelegates");
    realSetupDelegates(v, b, i, p, ii, ip, ll, pb, pi, pl, pp, ipi, pll, ppp);
}
void RecordDestroyPlugin() {
    calls.emplace_back("destroyPlugin");
    realDestroyPlugin();
}

// The real functions are fetched before the slots are replaced. In the other order LATTICE_NATIVE
// would return the recorders, and each would call itself without end.
void RecordSetup() {
    realSetupPlugin = LATTICE_NATIVE(setupPlugin);
    realSetupDelegates = LATTICE_NATIVE(setupDelegates);
    realDestroyPlugin = LATTICE_NATIVE(destroyPlugin);
    Native::SetEntryForTesting(Native::Entry::setupPlugin, reinterpret_cast<void*>(&RecordSetupPlugin));
    Native::SetEntryForTesting(Native::Entry::setupDelegates, reinterpret_cast<void*>(&RecordSetupDelegates));
    Native::SetEntryForTesting(Native::Entry::destroyPlugin, reinterpret_cast<void*>(&RecordDestroyPlugin));
}

int Count(const char* name) { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }

void SetUpOnceTearDownOnce() {
    RecordSetup();
    // Three trailing slashes, which set-up must reduce to one before the path reaches the library.
    Engine::Application::SetDataPath("/data/read-only///");
    PluginInterface::EnsureSetup();
    Helpers::EventManager::RegisterEvent(Helpers::EventManager::EventID::Cloud_OnSaveCompleted, std::function<void()>([] {}));
    Helpers::MainThreadDispatcher::EnsureInstance();
    PluginInterface::EnsureSetup();
    // Comparing the whole list checks order as well as number: a repeated set-up or swapped calls
    // would both fail.
    const bool once = calls == std::vector<std::string>{"setupPlugin", "setupDelegates"};
    const bool oneObject = Engine::GameObject::Find(Helpers::MainThreadDispatcher::kObjectName) != nullptr &&
                   Helpers::MainThreadDispatcher::Instance() ==
               Engine::FindObjectOfType<Helpers::MainThreadDispatcher>(true);
    const bool slashes = readOnlyPath == "/data/read-only/" && !persistentPath.empty() && persistentPath.back() == '/' &&
                 persistentPath[persistentPath.size() - 2] != '/';
    Engine::Application::Quit();  // the quit step tears down
    // Teardown has already run in Quit, so this call must not add a second destroyPlugin to the
    // list.
    PluginInterface::EnsureDestroy();
    PluginInterface::EnsureSetup();  // final: nothing happens
    const bool destroyedOnce = Count("destroyPlugin") == 1 && Count("setupPlugin") == 1 && PluginInterface::IsDestroyed();
    // Calls after teardown are harmless.
    const Types::HXKeyedDataBlob blob(LATTICE_NATIVE(cloudServices_accessGameStateData)("Settings"), false);
    // The library stays loaded after destroyPlugin, so its entries can still be called. The test
    // expects a missing item, -1 from the release and a zero handle from the creation.
    const bool harmless = !blob.GetItemExists("Settings") && LATTICE_NATIVE(hxObject_release)(0x10010) == -1 &&
                  LATTICE_NATIVE(hxKeyedDataBlob_createR)() == 0;
    // The five results are gathered into one exit code, the only thing the parent test looks at.
    std::exit(once && oneObject && slashes && destroyedOnce && harmless ? 0 : 1);
}

TEST(PluginInterfaceTest, SetsUpOnceMakingOneDispatcherAndTearsDownOnce) {
    EXPECT_EXIT(SetUpOnceTearDownOnce(), testing::ExitedWithCode(0), "");
}

// Levels 3 and 7 both expect Error, which covers the default branch for a named level and for an
// unknown one.
TEST(PluginInterfaceTest, NativeLogLinesKeepTheirLevel) {
    const struct { int32_t level; Engine::LogLevel expected; } cases[] = {
        {0, Engine::LogLevel::Info},  {1, Engine::LogLevel::Warning}, {2, Engine::LogLevel::Error},
        {3, Engine::LogLevel::Error}, {7, Engine::LogLevel::Error},
    };
    for (const auto& entry : cases) {
        // Made anew for each case, so every level is checked against its own capture.
        Engine::LogCapture capture;
        PluginInterface::DebugOutput(entry.level, "native line");
        EXPECT_TRUE(capture.Contains(entry.expected, "native line")) << entry.level;
    }
}

}  // namespace
}  // namespace Lattice
