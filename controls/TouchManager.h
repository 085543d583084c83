#pragma once
// VarnelTouch::TouchManager: the touches of the current frame as a flat list of TouchUpdate
// records, for the controls' input pump (which polls once a frame, reads every record and
// clears the buffer).
//
// The records come from the native touch library "vavazaradav-evi" (native/touch/), loaded
// by name at the bridge's set-up and reached through three C entry points (the platform's
// finger events are pushed into it as they arrive, with their own timestamps), or, with
// UseLegacyTouch, from the engine's own touch list. When the library or one of its entry
// points cannot be found, or its set-up fails, the bridge falls back to the engine's touch
// list for the rest of the run (logged once) rather than losing all touch input.
//
// The native boundary is guarded: a reported count above what the library's buffer holds is
// capped, and a record is only read inside the buffer.
//
// The buffer is reused: made with room for 256 records, grown only when a poll brings more,
// never shrunk; Clear resets a counter. A steady frame allocates nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VarnelTouch {

// The record exchanged with the native library: 24 bytes, little-endian, no gaps.
struct TouchUpdate {
    int64_t Time = 0;  // milliseconds; only differences are used
    int32_t PointerID = 0;
    int32_t Phase = 0;
    float X = 0.0f;  // screen pixels from the left edge
    float Y = 0.0f;  // screen pixels from the bottom edge
};
static_assert(sizeof(TouchUpdate) == 24 && offsetof(TouchUpdate, X) == 16, "the native record layout");

// The entry points of the native library.
struct TouchLibraryEntries {
    int32_t (*Setup)() = nullptr;
    void (*SetEnable)(int32_t enabled) = nullptr;
    const void* (*GetTouchUpdates)(uint32_t* count) = nullptr;
    // Optional: how many records the returned buffer holds, so a larger count is capped.
    uint32_t (*GetTouchUpdateCapacity)() = nullptr;
    // Optional: where the platform's finger events are handed to the library as they happen.
    void (*PushTouch)(int64_t timeMs, int32_t pointerId, int32_t phase, float x, float y) = nullptr;
};

class TouchManager {
public:
    static constexpr const char* kNativeDLL = "vavazaradav-evi";
    static constexpr int32_t kTouchInvalid = 0;
    static constexpr int32_t kTouchCancel = 1;
    static constexpr int32_t kTouchDown = 2;
    static constexpr int32_t kTouchMove = 3;
    static constexpr int32_t kTouchStationary = 4;
    static constexpr int32_t kTouchUp = 5;
    static constexpr int32_t kTouchUpdateSize = static_cast<int32_t>(sizeof(TouchUpdate));

    static void PollForTouches();
    static int32_t TouchUpdateCount();
    // A default record for an index outside 0..count - 1.
    static void GetTouchUpdate(int32_t index, TouchUpdate& touchUpdate);
    static void Clear();

    static bool Enabled();
    static void SetEnabled(bool enabled);
    static bool UseLegacyTouch();
    static void SetUseLegacyTouch(bool useLegacyTouch);

    // True once the native path has been given up for the engine's touch list.
    static bool NativeUnavailable();
    // Entries buffered (grows only).
    static int32_t BufferSize();

    // Tests and tools: set the bridge up again over these entries (missing ones fall back
    // as a missing library does), or load the library from this folder first.
    static void ResetForTesting(const TouchLibraryEntries& entries);
    static void SetSearchDirectory(std::string directory);
    static void ResetForTesting();
};

}  // namespace VarnelTouch
