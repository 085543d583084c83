// A process that saves, for the durability tests. Modes (DIR is the persistent folder):
//   write DIR N      saves generation N and exits
//   open DIR N       puts generation N inside a modification left open, then ends the
//                    process without quitting: only the end-of-process teardown can keep it
//   loop DIR         saves generations 1, 2, 3, ... until it is killed
//   check DIR        prints "whole N" for a whole save of generation N, else "missing"/"torn"
//   identity DIR [NAME]  sets the gamer name when given, prints "display-id gamer-name"
//   share DIR KEY N  loads the blob "Shared", prints "loaded", waits for the file DIR/go,
//                    then puts N under KEY
//   put DIR KEY N    loads the blob "Shared" and puts N under KEY
//   items DIR        prints every item of "Shared" as "KEY=N", in index order
// A generation is a 20 KB byte array whose bytes all equal N mod 256 and twenty integer
// items equal to N, so a reader can tell a whole save from a torn one.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bridge/HXKeyedDataBlob.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "bridge/testing/BridgeTesting.h"
#include "engine/Log.h"

namespace {

using Lattice::Types::HXKeyedDataBlob;
using Lattice::Types::HXString;

HXKeyedDataBlob Career() { return HXKeyedDataBlob(LATTICE_NATIVE(cloudServices_accessGameStateData)("Career"), false); }

void Put(const HXKeyedDataBlob& blob, const int32_t generation) {
    blob.PutItem("Career", std::vector<uint8_t>(20 * 1024, static_cast<uint8_t>(generation & 0xFF)));
    for (int i = 0; i < 20; ++i) blob.PutItem("item" + std::to_string(i), generation);
    blob.PutItem("generation", generation);
}

void Save(const int32_t generation) {
    const HXKeyedDataBlob blob = Career();
    blob.EnableModify();
    Put(blob, generation);
    blob.DisableModify();
}

int Check() {
    const HXKeyedDataBlob blob = Career();
    if (!blob.GetItemExists("Career")) {
        std::printf("missing\n");
        return 1;
    }
    const int32_t generation = blob.GetItem("generation", int32_t{-1});
    const auto bytes = blob.GetItem("Career", std::vector<uint8_t>{});
    bool whole = bytes && bytes->size() == 20 * 1024;
    for (const uint8_t byte : bytes.value_or(std::vector<uint8_t>{})) whole = whole && byte == static_cast<uint8_t>(generation & 0xFF);
    for (int i = 0; i < 20; ++i) whole = whole && blob.GetItem("item" + std::to_string(i), int32_t{-1}) == generation;
    std::printf(whole ? "whole %d\n" : "torn %d\n", generation);
    return whole ? 0 : 1;
}

}  // namespace

int main(const int argc, char** argv) {
    if (argc < 3) return 2;
    Engine::Log::SetSilenced(true);
    LatticeTesting::PrepareProcess(argv[2]);
    Lattice::PluginInterface::EnsureSetup();
    const std::string mode = argv[1];
    int result = 0;
    if (mode == "write" && argc == 4) {
        Save(std::atoi(argv[3]));
    } else if (mode == "open" && argc == 4) {
        Career().EnableModify();
        Put(Career(), std::atoi(argv[3]));
        return 0;  // no quit: the end of the process must tear down
    } else if (mode == "loop") {
        std::printf("ready\n");
        std::fflush(stdout);
        for (int32_t generation = 1;; ++generation) Save(generation);
    } else if (mode == "check") {
        result = Check();
    } else if ((mode == "share" || mode == "put") && argc == 5) {
        const HXKeyedDataBlob shared(LATTICE_NATIVE(cloudServices_accessGameStateData)("Shared"), false);
        shared.GetItemExists("any");
        if (mode == "share") {
            std::printf("loaded\n");
            std::fflush(stdout);
            for (int i = 0; i < 1000 && !std::filesystem::exists(std::string(argv[2]) + "/go"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        shared.EnableModify();
        shared.PutItem(std::string_view(argv[3]), std::atoi(argv[4]));
        shared.DisableModify();
        result = shared.Storage() == HXKeyedDataBlob::StorageState::Stored ? 0 : 1;
    } else if (mode == "items") {
        const HXKeyedDataBlob shared(LATTICE_NATIVE(cloudServices_accessGameStateData)("Shared"), false);
        for (int32_t i = 0; i < shared.ItemCount(); ++i) {
            const std::string key = shared.GetKeyFromIndex(i).value_or("");
            std::printf("%s=%d\n", key.c_str(), shared.GetItem(key, int32_t{-1}));
        }
    } else if (mode == "identity") {
        if (argc == 4) {
            const HXString name{std::string_view(argv[3])};
            LATTICE_NATIVE(cloudServices_setGamerName)(name.Ptr());
        }
        const HXString display(LATTICE_NATIVE(cloudServices_getDisplayUIDR)(), true);
        const HXString gamer(LATTICE_NATIVE(cloudServices_getGamerName)(), false);
        std::printf("%s %s\n", display.Value().value_or("-").c_str(), gamer.Value().value_or("-").c_str());
    } else {
        result = 2;
    }
    std::fflush(stdout);
    Lattice::PluginInterface::EnsureDestroy();
    return result;
}
