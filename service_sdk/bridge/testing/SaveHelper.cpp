// A process that saves, for the durability tests: "write DIR N" saves generation N once
// and exits; "loop DIR" saves generations 1, 2, 3, ... until it is killed. Each generation
// is a 20 KB byte array whose bytes all equal the generation (mod 256) plus twenty integer
// items equal to it, so a reader can tell a whole save from a torn one.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/HXKeyedDataBlob.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "engine/Log.h"
#include "bridge/testing/BridgeTesting.h"

namespace {

void SaveGeneration(const int32_t generation) {
    const intptr_t handle = LATTICE_NATIVE(cloudServices_accessGameStateData)("Career");
    const Lattice::Types::HXKeyedDataBlob blob(handle, false);
    blob.EnableModify();
    blob.PutItem("Career", std::vector<uint8_t>(20 * 1024, static_cast<uint8_t>(generation & 0xFF)));
    for (int i = 0; i < 20; ++i) blob.PutItem("item" + std::to_string(i), generation);
    blob.PutItem("generation", generation);
    blob.DisableModify();
}

}  // namespace

int main(const int argc, char** argv) {
    if (argc < 3) return 2;
    Engine::Log::SetSilenced(true);
    LatticeTesting::PrepareProcess(argv[2]);
    Lattice::PluginInterface::EnsureSetup();
    if (std::strcmp(argv[1], "write") == 0 && argc == 4) {
        SaveGeneration(std::atoi(argv[3]));
        Lattice::PluginInterface::EnsureDestroy();
        return 0;
    }
    if (std::strcmp(argv[1], "loop") == 0) {
        std::printf("ready\n");
        std::fflush(stdout);
        for (int32_t generation = 1;; ++generation) SaveGeneration(generation);
    }
    return 2;
}
