#pragma once
/* The C entry points of the native touch library "vavazaradav-evi".
 *
 * Records are packed, little-endian, 24 bytes each: int64 time (ms), int32 pointer id,
 * int32 phase (0 invalid, 1 cancel, 2 down, 3 move, 4 stationary, 5 up), float x, float y
 * (pixels from the bottom left).
 *
 * VarnelTouch_Setup            starts capturing; 0 on success.
 * VarnelTouch_SetEnable        1 delivers touches, 0 drops them until enabled again.
 * VarnelTouch_PushTouch        the platform hands over one finger event as it happens, with its
 *                              own timestamp; a phase outside 0..5 is stored as 0 (invalid).
 * VarnelTouch_GetTouchUpdates  every record since the last call, once, in order; writes the
 *                              count; null when there are none. The memory stays valid until
 *                              the next call.
 * VarnelTouch_GetTouchUpdateCapacity  how many records the returned buffer can hold at most:
 *                              a count is never above it, and a reader caps at it.
 * Records beyond the capacity between two reads are dropped, oldest kept. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VARNEL_TOUCH_EXPORT __attribute__((visibility("default")))

VARNEL_TOUCH_EXPORT int32_t VarnelTouch_Setup(void);
VARNEL_TOUCH_EXPORT void VarnelTouch_SetEnable(int32_t enabled);
VARNEL_TOUCH_EXPORT void VarnelTouch_PushTouch(int64_t timeMs, int32_t pointerId, int32_t phase, float x, float y);
VARNEL_TOUCH_EXPORT const void* VarnelTouch_GetTouchUpdates(uint32_t* count);
VARNEL_TOUCH_EXPORT uint32_t VarnelTouch_GetTouchUpdateCapacity(void);

#ifdef __cplusplus
}
#endif
