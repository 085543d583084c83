/*
 * Holds one flag for each world; setter and getter share it through the same reference, so they
 * cannot disagree.
 */
#include "controls/OnScreenControls.h"

#include "engine/World.h"

namespace VarnelGameControls {

namespace {
bool& Follow() {
    static Engine::WorldLocal<bool> follow;
    return *follow;
}
}  // namespace

void SetOnScreenControlsFollowDevice(const bool value) { Follow() = value; }
bool OnScreenControlsFollowDevice() { return Follow(); }

}  // namespace VarnelGameControls
