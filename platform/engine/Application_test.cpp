// Application: the data folders, product facts, quality settings and quitting.
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/World.h"

namespace Engine {
namespace {

// Resets on both sides of each test, because the application state outlives a test: product names,
// overrides and the quitting flag would otherwise reach the next one.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
};

TEST_F(ApplicationTest, PersistentDataLivesUnderTheUsersDataFolderUnlessOverridden) {
    const char* const xdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. From here on xdg serves
    // only as a null test, telling a variable that was set from one that was absent.
    const std::string saved = xdg != nullptr ? xdg : "";
    setenv("XDG_DATA_HOME", "/tmp/data-home", 1);
    Application::SetProductInfo("Maker", "Game", "1.2.3", "com.maker.game");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/data-home/Maker/Game");
    // The override is used whole, with no company or product folder appended.
    Application::SetPersistentDataPath("/tmp/elsewhere");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/elsewhere");
    EXPECT_EQ(Application::Version(), "1.2.3");
    EXPECT_EQ(Application::Identifier(), "com.maker.game");
    if (xdg != nullptr) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    Reset();
    EXPECT_EQ(Application::ProductName(), "Rugby");
    EXPECT_FALSE(Application::DataPath().empty());
}

TEST_F(ApplicationTest, QualitySettingsAndQuit) {
    Application::Quality().AnisotropicFiltering = AnisotropicFilteringMode::ForceEnable;
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    int raised = 0;
    Application::Quitting().AddListener([&] { ++raised; });
    Application::Quit();
    // This call finds the quitting flag set and returns without raising the event, so the count
    // stays at 1.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace Engine
