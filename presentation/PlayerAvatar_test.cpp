// The avatar picture's file in the persistent data folder: written whole or not at all,
// refused outside the folder, and the camera that takes it switched on by the photographer.
#include "presentation/PlayerAvatar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/PresentationTestSupport.h"
#include "render/Camera.h"
#include "render/Screenshot.h"

namespace RugbyBase {
namespace {

namespace fs = std::filesystem;

class PlayerAvatarTest : public Testing::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        folder_ = fs::temp_directory_path() / ("rugby-avatar-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        Engine::Application::SetPersistentDataPath(folder_.string());
        avatar_ = Engine::GameObject::Create("Avatar")->AddComponent<PlayerAvatar>();
    }
    void TearDown() override {
        Engine::Application::SetPersistentDataPath("");
        fs::remove_all(folder_);
        FreshEngineTest::TearDown();
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

    fs::path folder_;
    PlayerAvatar* avatar_ = nullptr;
};

TEST_F(PlayerAvatarTest, FilesAreWrittenWholeReadBackAndDeletedInsideTheDataFolder) {
    // The folder is made on the first save.
    ASSERT_TRUE(avatar_->SaveFileData("avatar.png", Bytes("first")));
    EXPECT_EQ(Read("avatar.png"), "first");
    ASSERT_TRUE(avatar_->SaveFileData("avatar.png", Bytes("second picture")));
    EXPECT_EQ(Read("avatar.png"), "second picture");
    EXPECT_EQ(avatar_->LoadFileData("avatar.png"), Bytes("second picture"));
    EXPECT_FALSE(fs::exists(folder_ / "avatar.png.new"));

    EXPECT_TRUE(avatar_->DeleteFileData("avatar.png"));
    EXPECT_FALSE(fs::exists(folder_ / "avatar.png"));
    EXPECT_TRUE(avatar_->DeleteFileData("avatar.png"));  // nothing there is no failure
    EXPECT_EQ(avatar_->LoadFileData("avatar.png"), std::nullopt);

    // A name is a file of the folder, never a way out of it.
    Engine::LogCapture log;
    for (const char* const name : {"../avatar.png", "pictures/avatar.png", "..", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(avatar_->SaveFileData(name, Bytes("x")));
        EXPECT_EQ(avatar_->LoadFileData(name), std::nullopt);
        EXPECT_FALSE(avatar_->DeleteFileData(name));
    }
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "avatar.png") && Read("../avatar.png") == "x");
}

TEST_F(PlayerAvatarTest, AFailedWriteIsReportedAndKeepsThePreviousPicture) {
    ASSERT_TRUE(avatar_->SaveFileData("avatar.png", Bytes("kept")));
    // Where the new file would be written stands a folder: the write cannot happen.
    fs::create_directories(folder_ / "avatar.png.new");
    Engine::LogCapture log;
    EXPECT_FALSE(avatar_->SaveFileData("avatar.png", Bytes("lost")));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to save avatar.png"));
    EXPECT_EQ(Read("avatar.png"), "kept");

    // A data folder that cannot be made is reported the same way.
    fs::remove_all(folder_);
    std::ofstream(folder_.string()) << "a file, not a folder";
    EXPECT_FALSE(avatar_->SaveFileData("avatar.png", Bytes("lost")));
    fs::remove(folder_);
}

TEST_F(PlayerAvatarTest, SavingNeedsTheActiveRenderTarget) {
    avatar_->AvatarRenderTexture = std::make_shared<Engine::RenderTexture>("Avatar", 16, 16);
    Engine::LogCapture log;
    // Outside a camera's drawing nothing is the active target.
    EXPECT_FALSE(avatar_->Save());
    EXPECT_FALSE(avatar_->Save(std::make_shared<Engine::RenderTexture>("Other", 16, 16)));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Render texture is not currently active."));
    EXPECT_FALSE(fs::exists(folder_ / "avatar.png"));
}

TEST_F(PlayerAvatarTest, LoadShowsTheStoredPictureAndDeleteRemovesIt) {
    Engine::GameObject* const none = Engine::GameObject::Create("No player");
    avatar_->NoPlayerImage = none;
    avatar_->AvatarRenderTexture = std::make_shared<Engine::RenderTexture>("Avatar", 2, 2);
    // No file: nothing changes.
    EXPECT_FALSE(avatar_->Load(avatar_->AvatarRenderTexture));
    EXPECT_TRUE(none->ActiveSelf());

    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(avatar_->SaveFileData("avatar.png", Engine::EncodePng(2, 2, pixels)));
    ASSERT_TRUE(avatar_->Load(avatar_->AvatarRenderTexture));
    ASSERT_NE(avatar_->AvatarImage(), nullptr);
    EXPECT_EQ(avatar_->AvatarImage()->GetPixel(0, 0), 0xff0000ffu);  // bottom left, red
    EXPECT_EQ(avatar_->AvatarImage()->GetPixel(1, 1), 0xffffffffu);
    EXPECT_FALSE(none->ActiveSelf());

    avatar_->Delete();
    EXPECT_TRUE(none->ActiveSelf());
    EXPECT_EQ(avatar_->AvatarImage(), nullptr);
    EXPECT_FALSE(fs::exists(folder_ / "avatar.png"));

    // A damaged file is not a picture: reported, and left where it is.
    ASSERT_TRUE(avatar_->SaveFileData("avatar.png", Bytes("not a png")));
    Engine::LogCapture log;
    EXPECT_FALSE(avatar_->Load(avatar_->AvatarRenderTexture));
    EXPECT_TRUE(fs::exists(folder_ / "avatar.png"));
    // Without a render texture the file stays.
    avatar_->AvatarRenderTexture = nullptr;
    avatar_->Delete();
    EXPECT_TRUE(fs::exists(folder_ / "avatar.png"));
}

TEST_F(PlayerAvatarTest, ThePhotographerSwitchesTheSnapshotCameraOn) {
    auto* const photographer = Engine::GameObject::Create("Photographer")->AddComponent<SnapshotPhotographer>();
    photographer->TakeSnapshot();  // no camera: nothing happens
    Engine::GameObject* const eye = Engine::GameObject::Create("Snapshot camera");
    photographer->SnapshotCamera = eye->AddComponent<Engine::Camera>();
    eye->SetActive(false);
    photographer->TakeSnapshot(SnapshotPhotographer::SnapshotSource::EditPlayer);
    EXPECT_TRUE(eye->ActiveSelf());
}

}  // namespace
}  // namespace RugbyBase
