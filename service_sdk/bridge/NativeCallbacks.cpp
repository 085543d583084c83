#include "bridge/NativeCallbacks.h"

#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Helpers {

namespace {

int32_t nextID = 0;

}  // namespace

std::mutex& DelegateLock() {
    static auto* const lock = new std::mutex();
    return *lock;
}

int32_t GenerateIDLocked() {
    const int32_t id = nextID;
    // Wraps from the largest id back to 0 without overflowing.
    nextID = id == INT32_MAX ? 0 : id + 1;
    return id;
}

int32_t DelegateIDHelper::GenerateID() {
    const std::lock_guard lock(DelegateLock());
    return GenerateIDLocked();
}

void DelegateIDHelper::SetNextIDForTesting(const int32_t next) {
    const std::lock_guard lock(DelegateLock());
    nextID = next;
}

// A truth value arrives as an int32, non-zero meaning true.
void NativeDelegateTypes::NativeDelegateFunctionV(const int32_t id) { DelegateWrapper::DelayCallDelegate<>(id, false); }
void NativeDelegateTypes::NativeDelegateFunctionB(const int32_t id, const int32_t value) {
    DelegateWrapper::DelayCallDelegate<bool>(id, value != 0, false);
}
void NativeDelegateTypes::NativeDelegateFunctionI(const int32_t id, const int32_t value) {
    DelegateWrapper::DelayCallDelegate<int32_t>(id, value, false);
}
void NativeDelegateTypes::NativeDelegateFunctionP(const int32_t id, const intptr_t value) {
    DelegateWrapper::DelayCallDelegate<intptr_t>(id, value, false);
}
void NativeDelegateTypes::NativeDelegateFunctionII(const int32_t id, const int32_t value1, const int32_t value2) {
    DelegateWrapper::DelayCallDelegate<int32_t, int32_t>(id, value1, value2, false);
}
void NativeDelegateTypes::NativeDelegateFunctionIP(const int32_t id, const int32_t value1, const intptr_t value2) {
    DelegateWrapper::DelayCallDelegate<int32_t, intptr_t>(id, value1, value2, false);
}
void NativeDelegateTypes::NativeDelegateFunctionLL(const int32_t id, const int64_t value1, const int64_t value2) {
    DelegateWrapper::DelayCallDelegate<int64_t, int64_t>(id, value1, value2, false);
}
void NativeDelegateTypes::NativeDelegateFunctionPB(const int32_t id, const intptr_t value1, const int32_t value2) {
    DelegateWrapper::DelayCallDelegate<intptr_t, bool>(id, value1, value2 != 0, false);
}
void NativeDelegateTypes::NativeDelegateFunctionPI(const int32_t id, const intptr_t value1, const int32_t value2) {
    DelegateWrapper::DelayCallDelegate<intptr_t, int32_t>(id, value1, value2, false);
}
void NativeDelegateTypes::NativeDelegateFunctionPL(const int32_t id, const intptr_t value1, const int64_t value2) {
    DelegateWrapper::DelayCallDelegate<intptr_t, int64_t>(id, value1, value2, false);
}
void NativeDelegateTypes::NativeDelegateFunctionPP(const int32_t id, const intptr_t value1, const intptr_t value2) {
    DelegateWrapper::DelayCallDelegate<intptr_t, intptr_t>(id, value1, value2, false);
}
void NativeDelegateTypes::NativeDelegateFunctionIPI(const int32_t id, const int32_t value1, const intptr_t value2,
                                                    const int32_t value3) {
    DelegateWrapper::DelayCallDelegate<int32_t, intptr_t, int32_t>(id, value1, value2, value3, false);
}
void NativeDelegateTypes::NativeDelegateFunctionPLL(const int32_t id, const intptr_t value1, const int64_t value2,
                                                    const int64_t value3) {
    DelegateWrapper::DelayCallDelegate<intptr_t, int64_t, int64_t>(id, value1, value2, value3, false);
}
void NativeDelegateTypes::NativeDelegateFunctionPPP(const int32_t id, const intptr_t value1, const intptr_t value2,
                                                    const intptr_t value3) {
    DelegateWrapper::DelayCallDelegate<intptr_t, intptr_t, intptr_t>(id, value1, value2, value3, false);
}

void EventManager::EnsureInitialised() { PluginInterface::EnsureSetup(); }

void EventManager::Register(const EventID eventID, const int32_t callbackID) {
    LATTICE_NATIVE(eventManager_registerEvent)(static_cast<int32_t>(eventID), callbackID);
}

}  // namespace Lattice::Helpers
