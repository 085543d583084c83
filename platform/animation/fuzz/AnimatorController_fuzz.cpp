// Animator controllers over untrusted files, loaded by name as the game loads them, with a
// behaviour class registered so that attached behaviours are read too.
#include <cstddef>
#include <cstdint>

#include "animation/AnimatorController.h"
#include "animation/StateMachineBehaviour.h"
#include "engine/fuzz/FuzzAssets.h"

namespace {
class Listener : public Engine::Animation::StateMachineBehaviour {};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (Engine::Animation::BehaviourRegistry::Global().Register<Listener>("Listener"), true);
    (void)registered;
    const auto documents = Engine::Fuzz::Documents(data, size, 1);
    Engine::Fuzz::WriteAsset("animation/Fuzz.json", documents[0]);
    Engine::Fuzz::UseFuzzRoot();
    const auto controller = Engine::Animation::AnimatorController::Load("animation/Fuzz");
    if (!controller && controller.Error().empty()) __builtin_trap();
    return 0;
}
