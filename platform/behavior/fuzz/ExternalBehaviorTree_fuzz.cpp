// Tree assets with includes over untrusted files: the input holds up to four documents,
// trees/Main.json and the trees it may include (trees/A.json, trees/B.json, trees/C.json).
// Preparing and instancing must end in a tree or an error, within the node and depth limits.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "behavior/ExternalBehaviorTree.h"
#include "engine/fuzz/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto documents = Engine::Fuzz::Documents(data, size, 4);
    Engine::Fuzz::WriteAsset("trees/Main.json", documents[0]);
    Engine::Fuzz::WriteAsset("trees/A.json", documents[1]);
    Engine::Fuzz::WriteAsset("trees/B.json", documents[2]);
    Engine::Fuzz::WriteAsset("trees/C.json", documents[3]);
    Engine::Fuzz::UseFuzzRoot();
    const std::shared_ptr<BT::ExternalBehaviorTree> asset = BT::ExternalBehaviorTree::Named("Main");
    if (asset->Init()) {
        if (asset->NodeCount() == 0 || asset->NodeCount() > 20000) __builtin_trap();
        const std::unique_ptr<BT::Tree> tree = asset->Instantiate();
        if (!tree) __builtin_trap();  // a prepared asset always instances
    } else if (asset->Error().empty()) {
        __builtin_trap();  // a failure always says why
    }
    (void)BT::ExternalBehaviorTree::FromText("Text.json", std::string(documents[0]))->Instantiate();
    return 0;
}
