// The native touch library: buffers the finger events the platform pushes and hands them
// over, once each, in the packed record layout.
#include "touch/VarnelTouch.h"

#include <cstring>
#include <mutex>

namespace {

// Encodes pushed finger events as records in a pending buffer, and on a read copies them to a
// second buffer, empties the first and returns the copy. One static Library holds both buffers,
// the counts and the flags, and its mutex is taken by each entry point that touches them. Events
// are dropped until Setup has run.
constexpr uint32_t kCapacity = 1024;
constexpr std::size_t kRecordSize = 24;

struct Library {
    std::mutex mutex;
    bool setUp = false;
    bool enabled = true;
    // Filled by pushes; swapped with the delivered buffer on each read, so what a read
    // returned stays untouched until the next read.
    unsigned char pending[kCapacity * kRecordSize];
    uint32_t pendingCount = 0;
    unsigned char delivered[kCapacity * kRecordSize];
    uint32_t deliveredCount = 0;
};

Library& L() {
    static Library library;
    return library;
}

void StoreLittleEndian(unsigned char* const out, const uint64_t value, const int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

extern "C" {

int32_t VarnelTouch_Setup(void) {
    Library& l = L();
    const std::lock_guard lock(l.mutex);
    l.setUp = true;
    l.enabled = true;
    l.pendingCount = 0;
    l.deliveredCount = 0;
    return 0;
}

void VarnelTouch_SetEnable(const int32_t enabled) {
    Library& l = L();
    const std::lock_guard lock(l.mutex);
    l.enabled = enabled != 0;
    // Disabling also discards what is already buffered, so enabling again does not deliver old
    // touches.
    if (!l.enabled) l.pendingCount = 0;
}

void VarnelTouch_PushTouch(const int64_t timeMs, const int32_t pointerId, int32_t phase, const float x, const float y) {
    Library& l = L();
    const std::lock_guard lock(l.mutex);
    if (!l.setUp || !l.enabled || l.pendingCount >= kCapacity) return;
    if (phase < 0 || phase > 5) phase = 0;
    unsigned char* const record = l.pending + static_cast<std::size_t>(l.pendingCount) * kRecordSize;
    StoreLittleEndian(record, static_cast<uint64_t>(timeMs), 8);
    StoreLittleEndian(record + 8, static_cast<uint32_t>(pointerId), 4);
    StoreLittleEndian(record + 12, static_cast<uint32_t>(phase), 4);
    uint32_t bits = 0;
    // memcpy takes the float's bit pattern without breaking aliasing rules; the byte-wise store
    // then gives the same layout on any host.
    std::memcpy(&bits, &x, 4);
    StoreLittleEndian(record + 16, bits, 4);
    std::memcpy(&bits, &y, 4);
    StoreLittleEndian(record + 20, bits, 4);
    ++l.pendingCount;
}

const void* VarnelTouch_GetTouchUpdates(uint32_t* const count) {
    Library& l = L();
    const std::lock_guard lock(l.mutex);
    // This returns before anything is consumed, so the pending records are still there for the
    // next call.
    if (count == nullptr) return nullptr;
    std::memcpy(l.delivered, l.pending, static_cast<std::size_t>(l.pendingCount) * kRecordSize);
    l.deliveredCount = l.pendingCount;
    l.pendingCount = 0;
    *count = l.deliveredCount;
    return l.deliveredCount > 0 ? l.delivered : nullptr;
}

uint32_t VarnelTouch_GetTouchUpdateCapacity(void) { return kCapacity; }

}  // extern "C"
