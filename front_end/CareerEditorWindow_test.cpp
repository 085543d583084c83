// The player editor drawn in a window (under Xvfb with Mesa's software renderer): the preview
// shows the player, and a confirmed edit stores the avatar picture that the player button shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "career/Career.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "front_end/CareerEditor.h"
#include "front_end/HomeMenu.h"
#include "front_end/TournamentRunner.h"
#include "localisation/Localisation.h"
#include "presentation/PlayerAvatar.h"
#include "presentation/PresentationTestSupport.h"
#include "render/Texture2D.h"
#include "saves/GameStateStore.h"
#include "saves/SettingsData.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellServices.h"
#include "shell/ShellWidgets.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"

namespace Halyard {
namespace {

namespace fs = std::filesystem;

// Runs the editor in a real window with saves kept in memory, while the avatar picture goes to a
// folder on disk. The data path, store, settings and input locks are global state, so TearDown
// puts each of them back for the tests that follow.
class CareerEditorWindowTest : public RugbyBase::Testing::WindowTest {
protected:
    CareerEditorWindowTest() : WindowTest("player editor", 1280, 720) {}
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp only returns from that function, so the rest has to be left out
        // here. TearDown still runs after a skip, with folder empty.
        if (IsSkipped()) return;
        // The process id keeps test processes running side by side apart. Clearing the folder
        // first means an avatar.png found later was written by this run.
        folder = fs::temp_directory_path() / ("rugby-editor-window-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        Engine::Application::SetPersistentDataPath(folder.string());
        InputLocks::Reset();
        ShellServices::SetStore(&store);
        SettingsData::Instance() = SettingsData{};
        SettingsData::Instance().FavouriteTeamId = 6;
        Engine::Localisation::SetCurrentLanguage("English");
    }
    void TearDown() override {
        InputLocks::Reset();
        // The store is a member of this fixture, so the services must let go of it before the
        // fixture is destroyed.
        ShellServices::SetStore(nullptr);
        SettingsData::Instance() = SettingsData{};
        WindowTest::TearDown();
        Engine::Application::SetPersistentDataPath("");
        fs::remove_all(folder);
    }
    // Each frame advances a fixed 1/30 s whatever the real drawing time, so 40 frames are about
    // 1.3 s of menu time.
    static void Frames(const int count) {
        for (int i = 0; i < count; ++i) Engine::Loop::RunFrame(1.0f / 30.0f);
    }

    fs::path folder;
    Championship::MemoryGameStateStore store;
};

TEST_F(CareerEditorWindowTest, AConfirmedEditStoresTheAvatarThatThePlayerButtonShows) {
    window_->SyncScreenSize();
    Engine::Graphics::AddDrawingHook();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    Engine::GameObject* const canvas = Widgets::FullScreenCanvas("Front end", 0);
    Engine::GameObject* const object = Engine::GameObject::Create("Navigation");
    // Kept inactive until the start and home menus are assigned, so the navigation is never active
    // without them.
    object->SetActive(false);
    MenuNavigation* const navigation = object->AddComponent<MenuNavigation>();
    Engine::GameObject* const home = BuildFrontEndMenus(canvas, navigation, {});
    navigation->StartMenu = Engine::Ref<Engine::GameObject>(home);
    navigation->HomeMenu = Engine::Ref<Engine::GameObject>(home);
    navigation->DebugMenus = false;
    object->SetActive(true);
    Frames(2);
    TournamentRunner* const runner = TournamentRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(runner->EditProfileButton->CreatePanel->ActiveSelf());

    runner->OnEditPlayerClick();
    Frames(40);
    CareerEditPlayer* const editor = CareerEditPlayer::Instance();
    ASSERT_TRUE(editor->GetGameObject()->ActiveInHierarchy());
    CareerPlayerPreview* const preview = editor->PlayerViewer.Get();
    ASSERT_NE(preview, nullptr);
    // Taken once the opening has settled, so the next check counts only what the head change adds.
    // Moving two heads in one call must still cost a single picture.
    const int32_t drawn = preview->PicturesDrawn();
    EXPECT_GT(drawn, 0);
    editor->AppearanceEditor->CycleHeads(2);
    Frames(2);
    EXPECT_EQ(preview->PicturesDrawn(), drawn + 1);  // one picture per change

    editor->OnConfirmClicked();
    Frames(10);
    editor->OnConfirmed();
    Frames(40);
    ASSERT_TRUE(fs::exists(folder / "avatar.png"));
    std::string error;
    const auto picture = Engine::Texture2D::LoadPng((folder / "avatar.png").string(), "avatar", error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->Width(), CareerPlayerPreview::kAvatarSize);
    EXPECT_EQ(picture->Height(), CareerPlayerPreview::kAvatarSize);
    // Wales's red shirt at the bottom middle, the plain background in a top corner.
    const uint32_t shirt = picture->GetPixel(128, 8);
    // Red is the lowest byte and green the next: 0xff2010c0 would give red 192 and green 16, and
    // 192 > 32 passes.
    const int red = static_cast<int>(shirt & 0xff), green = static_cast<int>((shirt >> 8) & 0xff);
    EXPECT_GT(red, 2 * green) << red << "," << green;
    const uint32_t corner = picture->GetPixel(4, 250);
    EXPECT_GT(static_cast<int>((corner >> 8) & 0xff), static_cast<int>(corner & 0xff));  // green more than red
    if (const char* const dir = std::getenv("RUGBY_SCREENSHOT_DIR")) {
        fs::copy_file(folder / "avatar.png", fs::path(dir) / "editor_avatar.png", fs::copy_options::overwrite_existing);
    }
    EditPlayerButton* const button = runner->EditProfileButton.Get();
    // Before the edit the create panel was showing, so this proves that the confirm reached the
    // button.
    EXPECT_TRUE(button->EditPanel->ActiveSelf());
    EXPECT_TRUE(button->AvatarPicture->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(runner->GetCareer()->FileExists());
}

}  // namespace
}  // namespace Halyard
