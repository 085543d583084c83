#include "controls/OnScreenControls.h"

namespace VarnelGameControls {

namespace {
bool follow = false;
}

void SetOnScreenControlsFollowDevice(const bool value) { follow = value; }
bool OnScreenControlsFollowDevice() { return follow; }

}  // namespace VarnelGameControls
