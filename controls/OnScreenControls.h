#pragma once
// Whether the on-screen stick and buttons show. Where a keyboard or pad may play (the game's
// window), they show only while touch (or the mouse standing in for a finger) is the device in
// use, and stay out of the way otherwise; they still take touches while hidden, so the first
// touch brings them back. Elsewhere (tests, a touch device) they always show.
#include "input/Input.h"

namespace VarnelGameControls {

void SetOnScreenControlsFollowDevice(bool follow);
bool OnScreenControlsFollowDevice();
// 1 when they show, 0 while hidden for the device in use.
inline float OnScreenControlsAlpha() {
    return !OnScreenControlsFollowDevice() || Engine::Input::LastDevice() == Engine::InputDevice::Touch ? 1.0f : 0.0f;
}

}  // namespace VarnelGameControls
