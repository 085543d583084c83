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
void NativeDelegateTypes::NativeDelegateFunctionV(const int32_t id) { DelegateWrapper::DelayCallDelegate<DelegateShape::V>(id, false); }
void NativeDelegateTypes::NativeDelegateFunctionB(const int32_t id, const int32_t value) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::B>(id, false, value != 0);
}
void NativeDelegateTypes::NativeDelegateFunctionI(const int32_t id, const int32_t value) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::I>(id, false, value);
}
void NativeDelegateTypes::NativeDelegateFunctionP(const int32_t id, const intptr_t value) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::P>(id, false, value);
}
void NativeDelegateTypes::NativeDelegateFunctionII(const int32_t id, const int32_t value1, const int32_t value2) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::II>(id, false, value1, value2);
}
void NativeDelegateTypes::NativeDelegateFunctionIP(const int32_t id, const int32_t value1, const intptr_t value2) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::IP>(id, false, value1, value2);
}
void NativeDelegateTypes::NativeDelegateFunctionLL(const int32_t id, const int64_t value1, const int64_t value2) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::LL>(id, false, value1, value2);
}
void NativeDelegateTypes::NativeDelegateFunctionPB(const int32_t id, const intptr_t value1, const int32_t value2) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::PB>(id, false, value1, value2 != 0);
}
void NativeDelegateTypes::NativeDelegateFunctionPI(const int32_t id, const intptr_t value1, const int32_t value2) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::PI>(id, false, value1, value2);
}
void NativeDelegateTypes::NativeDelegateFunctionPL(const int32_t id, const intptr_t value1, const int64_t value2) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::PL>(id, false, value1, value2);
}
void NativeDelegateTypes::NativeDelegateFunctionPP(const int32_t id, const intptr_t value1, const intptr_t value2) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::PP>(id, false, value1, value2);
}
void NativeDelegateTypes::NativeDelegateFunctionIPI(const int32_t id, const int32_t value1, const intptr_t value2,
                                                    const int32_t value3) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::IPI>(id, false, value1, value2, value3);
}
void NativeDelegateTypes::NativeDelegateFunctionPLL(const int32_t id, const intptr_t value1, const int64_t value2,
                                                    const int64_t value3) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::PLL>(id, false, value1, value2, value3);
}
void NativeDelegateTypes::NativeDelegateFunctionPPP(const int32_t id, const intptr_t value1, const intptr_t value2,
                                                    const intptr_t value3) {
    DelegateWrapper::DelayCallDelegate<DelegateShape::PPP>(id, false, value1, value2, value3);
}

void EventManager::EnsureInitialised() { PluginInterface::EnsureSetup(); }

void EventManager::Register(const EventID eventID, const int32_t callbackID) {
    LATTICE_NATIVE(eventManager_registerEvent)(static_cast<int32_t>(eventID), callbackID);
}

}  // namespace Lattice::Helpers
