#pragma once
// The environment of every test program that talks to the library built beside it: fresh
// data folders for the run, the library torn down and the folders removed at its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/PluginInterface.h"
#include "bridge/testing/BridgeTesting.h"
#include "engine/Application.h"

namespace LatticeTesting {

class BridgeEnvironment final : public testing::Environment {
public:
    void SetUp() override {
        // Death tests start a fresh copy of this program for just their test.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        PrepareProcess();
        Folders() = {Engine::Application::DataPath(), Engine::Application::PersistentDataPath()};
        // Death tests end their process with exit, past TearDown: their folders go at exit.
        std::atexit(&RemoveFolders);
    }
    void TearDown() override {
        Lattice::PluginInterface::EnsureDestroy();
        RemoveFolders();
    }

private:
    static std::vector<std::string>& Folders() {
        static auto* const folders = new std::vector<std::string>();
        return *folders;
    }
    static void RemoveFolders() {
        std::error_code ignored;
        for (const std::string& folder : Folders()) std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace LatticeTesting
