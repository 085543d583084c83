// The career player editor on the front end as the shell builds it: names typed through the
// event system, cancel and confirm through the runner, the head and hair cycling rules, the
// positions, the straps, the confirm popup and the player button.
#include "front_end/CareerEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "career/Career.h"
#include "career/CareerPlayer.h"
#include "championship/ChampionshipManager.h"
#include "engine/Application.h"
#include "engine/Loop.h"
#include "front_end/CareerSeasonEnd.h"
#include "front_end/FrontEndTestSupport.h"
#include "input/Input.h"
#include "input/ScriptedInputSource.h"
#include "modes/RugbyChampionshipData.h"
#include "presentation/CustomPlayer.h"
#include "presentation/PlayerAvatar.h"
#include "render/Camera.h"
#include "shell/CloudInterface.h"
#include "shell/MenuNavigation.h"
#include "ui/InputField.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {
namespace {

using RugbyBase::PlayerData;

// Drives the editor through the runner and menus of a complete front end. The tests mostly compare
// two players: the copy being edited, from Edited(), and the career's own, which must change only
// on a confirm.
class CareerEditorTest : public Testing::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("career_editor_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The data path and the gamer name are in place before the front end is built, so nothing
        // built or opened later sees older values. The known gamer name also lets the cancel test
        // check that it comes back.
        Engine::Application::SetPersistentDataPath(folder.string());
        CloudInterface::GetLifetimeStats().GamerName = "Rugby Fan";
        BuildFrontEnd();
        editor = CareerEditPlayer::Instance();
    }
    void TearDown() override {
        // Scripted input is global, so it is cleared here to keep keys and text from reaching the
        // next test. The front end is then torn down while its data folder still exists.
        Engine::Input::Clear();
        FrontEndTest::TearDown();
        Engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(folder);
    }
    // Goes in by the same runner call as the player button and runs 60 frames, so the menu change
    // is over before a test touches the widgets.
    void OpenEditor() {
        runner->OnEditPlayerClick();
        driver.RunFrames(60);
        ASSERT_TRUE(editor->GetGameObject()->ActiveInHierarchy());
    }
    // The Halyard:: qualifier is needed: without it the name would find this member and the call
    // would recurse without end.
    Career* ActiveCareer() const { return Halyard::ActiveCareer(); }
    // A reference into the editor's working copy, for use once the editor is open. Writing through
    // it bypasses the widgets and their callbacks, so tests use it to set up a state as well as to
    // read the result.
    PlayerData& Edited() const { return editor->EditedPlayer()->CustomData; }
    // Each event in a frame of its own, keys released on the next.
    void Play(const std::vector<Engine::InputEvent>& stream) {
        std::vector<Engine::InputEvent> timed;
        for (const Engine::InputEvent& e : stream) {
            timed.push_back(e);
            // Only key presses get a release; text events have none. Return, Backspace, four
            // letters and Return are 7 events and become 10.
            if (e.Type == Engine::InputEventType::KeyDown) timed.push_back({0, Engine::InputEventType::KeyUp, e.Code, 0, 0});
        }
        // Replaces the zero times with 40, 80, 120 ms and so on. The 40 ms gap is longer than the
        // 33.3 ms frame, so no two events fall in the same frame.
        for (std::size_t i = 0; i < timed.size(); ++i) timed[i].TimestampMs = static_cast<int64_t>(40 * (i + 1));
        Engine::ScriptedInputSource script(timed);
        for (std::size_t frame = 0; frame <= timed.size() + 1; ++frame) {
            // The script plays first so that its event is already in when the front end runs the
            // frame.
            script.PlayFrame(1.0f / 30.0f);
            driver.RunFrames(1);
        }
    }
    static Engine::InputEvent Key(const Engine::KeyCode key) {
        return {0, Engine::InputEventType::KeyDown, static_cast<int32_t>(key), 0, 0};
    }
    // Characters go in as text events, not key codes. With char32_t each code point is one event,
    // so U"Rhys" gives four.
    static std::vector<Engine::InputEvent> Typed(const std::u32string& text) {
        std::vector<Engine::InputEvent> events;
        for (const char32_t c : text) events.push_back({0, Engine::InputEventType::Text, static_cast<int32_t>(c), 0, 0});
        return events;
    }

    std::filesystem::path folder;
    CareerEditPlayer* editor = nullptr;
};

TEST_F(CareerEditorTest, TypedNamesGoToTheCopyAndACancelLeavesThePlayerAndTheGamerNameAsTheyWere) {
    OpenEditor();
    ASSERT_NE(ActiveCareer(), nullptr);
    // A copy by value: a pointer would follow later changes and the comparisons below would prove
    // nothing.
    const CareerPlayer before = *ActiveCareer()->GetCareerPlayer();
    EXPECT_EQ(editor->FirstName->GetText(), before.CustomData.FirstName);

    // The first name field: Enter starts the edit, Backspace clears, the name is typed.
    editor->FirstName->Select();
    // One Backspace has to empty the whole field, because the name is then expected to be exactly
    // "Rhys" with nothing left of the old one.
    std::vector<Engine::InputEvent> stream{Key(Engine::KeyCode::Return), Key(Engine::KeyCode::Backspace)};
    for (const auto& e : Typed(U"Rhys")) stream.push_back(e);
    stream.push_back(Key(Engine::KeyCode::Return));
    Play(stream);
    EXPECT_EQ(Edited().FirstName, "Rhys");
    // The gamer name follows the edit at once, before any confirm, joining the new first name to
    // the unchanged last name. That is why a cancel has to restore it.
    EXPECT_EQ(CloudInterface::GetLifetimeStats().GamerName, "Rhys Player");
    EXPECT_EQ(ActiveCareer()->GetCareerPlayer()->CustomData.FirstName, before.CustomData.FirstName);
    // A second kind of change, made through a tab and not a text field, so the cancel is tested on
    // both.
    editor->AppearanceEditor->CycleHeads(3);
    EXPECT_NE(Edited().Head, before.CustomData.Head);

    // Escape cancels: the player as he was, the gamer name back, the championship before (none).
    Play({Key(Engine::KeyCode::Escape)});
    driver.RunFrames(60);
    EXPECT_FALSE(editor->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(navigation->CurrentMenuName(), "Home menu");
    EXPECT_EQ(Championship::ChampionshipManager::Instance()->ActiveChampionship(), nullptr);
    // Read through the runner, since the cancel leaves no championship active.
    const CareerPlayer* const after = runner->GetCareer()->GetCareerPlayer();
    EXPECT_EQ(after->CustomData.FirstName, before.CustomData.FirstName);
    EXPECT_EQ(after->CustomData.Head, before.CustomData.Head);
    EXPECT_EQ(CloudInterface::GetLifetimeStats().GamerName, "Rugby Fan");
    EXPECT_FALSE(runner->GetCareer()->FileExists());  // nothing saved
}

TEST_F(CareerEditorTest, ConfirmAppliesSavesTakesTheAvatarAndRestoresTheChampionshipBefore) {
    // Editing from a six-nations hub leaves the six nations active afterwards.
    auto sixNations = std::shared_ptr<Championship::IChampionship>(runner->SixNationsMode.TournamentData->CreateChampionship());
    // A manager is added only when there is none yet, so Instance() stays the one that the front
    // end uses.
    if (Championship::ChampionshipManager::Instance() == nullptr) {
        Engine::GameObject::Create("Championship manager")->AddComponent<Championship::ChampionshipManager>();
    }
    // The test keeps its own shared pointer, so the check after the confirm can compare the very
    // same object.
    Championship::ChampionshipManager::Instance()->SetActiveChampionship(sixNations);
    OpenEditor();
    // Opening the editor makes the career the active championship in place of the six nations,
    // which the confirm later has to bring back.
    ASSERT_NE(ActiveCareer(), nullptr);
    Edited().LastName = "Jenkins";
    // Slots count from 0 and shirts from 1, so slot 8 is shirt 9, as the popup shows.
    editor->PositionPicker->Positions[8].Button->SetIsOn(true);  // scrum-half
    editor->OnConfirmClicked();
    driver.RunFrames(30);
    CareerEditConfirmPopup* const popup = editor->ConfirmPopup.Get();
    ASSERT_TRUE(popup->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(popup->PlayerName->GetText(), "A Jenkins");
    EXPECT_EQ(popup->ShirtNumber->GetText(), "9");
    // The key must be spelt as in the translation table. The fixed English text on the next check
    // guards against a missing key, where both sides of this comparison could be equally wrong.
    EXPECT_EQ(popup->PositionName->GetText(), Engine::Localisation::GetTranslation("PlayerPositions/SrumHalf_9"));
    EXPECT_EQ(popup->PositionName->GetText(), "Scrum-half");

    editor->OnConfirmed();
    // The snapshot camera is on for one picture (stored where a drawing device reads it back).
    EXPECT_TRUE(editor->PlayerViewer->Photographer->SnapshotCamera->GetGameObject()->ActiveSelf());
    driver.RunFrames(60);
    EXPECT_EQ(Championship::ChampionshipManager::Instance()->ActiveChampionship(), sixNations);
    Career* const career = runner->GetCareer();
    ASSERT_NE(career, nullptr);
    EXPECT_EQ(career->GetCareerPlayer()->CustomData.LastName, "Jenkins");
    // Picking the slot sets the number and the build together: shirt 9 counts as a back.
    EXPECT_EQ(career->GetCareerPlayer()->CustomData.ShirtNumber, 9);
    EXPECT_EQ(career->GetCareerPlayer()->CustomData.BodyType, PlayerData::PlayerBuild::Back);
    EXPECT_TRUE(career->FileExists());
    EXPECT_EQ(navigation->CurrentMenuName(), "Home menu");
    EXPECT_EQ(runner->EditProfileButton->NameText->GetText(), "A Jenkins");
    EXPECT_TRUE(runner->EditProfileButton->EditPanel->ActiveSelf());
}

TEST_F(CareerEditorTest, HeadCyclingWrapsAndFollowsTheHairColourRules) {
    OpenEditor();
    EditPlayerAppearanceTab& tab = *editor->AppearanceEditor;
    const auto count = static_cast<int32_t>(tab.HeadVarieties.size());
    // The wrap is tested from the first head: one step back must land on count - 1, and one step
    // on must return to 0.
    ASSERT_EQ(tab.CurrentHead(), 0);
    tab.CycleHeads(-1);
    EXPECT_EQ(tab.CurrentHead(), count - 1);
    tab.CycleHeads(1);
    EXPECT_EQ(tab.CurrentHead(), 0);

    // WhiteOrAsian hair colour 0 onto a BlackOrPacific head: colour 1, toggles 2 and 3 off limits.
    Edited().HairColour = 0;
    tab.CycleHeads(5);
    // The checks below hold only if head 5 belongs to the other face group, so a reordered head
    // list stops the test here.
    ASSERT_EQ(Edited().FaceType, PlayerData::ModelGroup::BlackOrPacific);
    EXPECT_EQ(Edited().HairColour, 1);
    EXPECT_FALSE(tab.HairColours[2]->Interactable());
    EXPECT_FALSE(tab.HairColours[3]->Interactable());
    EXPECT_TRUE(tab.HairColours[1]->IsOn());
    // Back on head 0 the colour stays 1, because that is allowed for both groups. Only the limits
    // on the toggles are lifted.
    tab.CycleHeads(-5);
    EXPECT_EQ(Edited().FaceType, PlayerData::ModelGroup::WhiteOrAsian);
    EXPECT_EQ(Edited().HairColour, 1);
    EXPECT_TRUE(tab.HairColours[2]->Interactable());
    // A colour toggle maps through the face type's table.
    tab.HairColours[0]->SetIsOn(true);
    // The toggle's index is not the stored colour: for this face type toggle 0 stands for colour
    // 3. Skin toggles store their index as it is, so toggle 4 gives 4.
    EXPECT_EQ(Edited().HairColour, 3);
    tab.SkinColours[4]->SetIsOn(true);
    EXPECT_EQ(Edited().SkinToneOverlay, 4);
    // No frame runs between the toggle and this check, so the preview has to be updated within the
    // toggle's own callback.
    const auto* const head = editor->PlayerViewer->Player.Get();
    EXPECT_EQ(head->CurrentSkin, 4);  // the preview followed
}

TEST_F(CareerEditorTest, HeadgearResetsAndSkipsTheLastHairStyleWithinOneTurn) {
    OpenEditor();
    EditPlayerAppearanceTab& tab = *editor->AppearanceEditor;
    const auto styles = static_cast<int32_t>(tab.HairNameKeys.size());
    // Starts on the one style that headgear rules out, so putting on a scrum cap has to reset it
    // to 0.
    Edited().HairStyle = styles - 1;
    tab.CycleHeads(10);  // the first head with a scrum cap
    // Accessories is a set of flags, so the cap's bit is masked out and other accessories on the
    // same head do not matter.
    ASSERT_EQ(Edited().Accessories & PlayerData::Accessory::ScrumCap, PlayerData::Accessory::ScrumCap);
    EXPECT_EQ(Edited().HairStyle, 0);
    tab.CycleHairStyles(-1);
    // With 6 styles, a step back from 0 would wrap to 5, which is skipped, and so ends on 4.
    EXPECT_EQ(Edited().HairStyle, styles - 2);  // the last style is skipped
    // As many steps as there are styles pass the wrap at least once. With 6 styles the walk from 4
    // is 0, 1, 2, 3, 4, 0 and never 5.
    for (int i = 0; i < styles; ++i) {
        tab.CycleHairStyles(1);
        EXPECT_LT(Edited().HairStyle, styles - 1);
    }
    // One style only, and headgear on: no style is allowed, and the cycling still ends.
    tab.HairNameKeys.resize(1);
    // With one style, index 0 is also the last and so is ruled out. The search must give up after
    // one turn and keep 0; looping until an allowed style turned up would hang.
    Edited().HairStyle = 0;
    tab.CycleHairStyles(1);
    EXPECT_EQ(Edited().HairStyle, 0);
    // Beards wrap.
    tab.CycleBeards(-1);
    EXPECT_EQ(Edited().FacialHair, PlayerData::FacialHairType::LongBeard);
}

TEST_F(CareerEditorTest, PositionsStrapsAndALockedPlayer) {
    OpenEditor();
    PositionSelector& positions = *editor->PositionPicker;
    // The default player is a fly-half: the backs tab and slot 9.
    EXPECT_TRUE(positions.BacksTab->IsOn());
    EXPECT_TRUE(positions.Positions[9].Button->IsOn());
    positions.ForwardsTab->SetIsOn(true);
    positions.Positions[0].Button->SetIsOn(true);
    EXPECT_EQ(Edited().ShirtNumber, 1);
    EXPECT_EQ(Edited().BodyType, PlayerData::PlayerBuild::Forward);
    // Choosing slot 0 must also switch off slot 9, although that one belongs to the other tab: one
    // position is on across both.
    for (std::size_t i = 1; i < positions.Positions.size(); ++i) EXPECT_FALSE(positions.Positions[i].Button->IsOn()) << i;
    EXPECT_EQ(editor->PlayerViewer->Player->CurrentBuild, PlayerData::PlayerBuild::Forward);

    EditPlayerExtrasTab& extras = *editor->AccessoriesEditor;
    EXPECT_TRUE(extras.LegsButtons[1]->Interactable());
    extras.ArmsButtons[1]->SetIsOn(true);
    // The mask picks out the arm flags, so straps elsewhere or headgear cannot upset the
    // comparison.
    EXPECT_EQ(Edited().Accessories & EditPlayerExtrasTab::kArmsMask, PlayerData::Accessory::WristStrapRight);
    // Leg choice 3 sets every flag in the leg mask, that is, both legs at once.
    extras.LegsButtons[3]->SetIsOn(true);
    EXPECT_EQ(Edited().Accessories & EditPlayerExtrasTab::kLegsMask, EditPlayerExtrasTab::kLegsMask);
    positions.BacksTab->SetIsOn(true);
    positions.Positions[9].Button->SetIsOn(true);
    EXPECT_EQ(Edited().ShirtNumber, 10);
    EXPECT_FALSE(extras.LegsButtons[1]->Interactable());  // no leg straps for a back

    // A running career's player keeps his position and nationality.
    editor->OnCancelClicked();
    driver.RunFrames(60);
    // The lock is set on the career's own player while the editor is closed. Opening it again
    // makes a new copy and sets the widgets from that.
    runner->GetCareer()->GetCareerPlayer()->Locked = true;
    OpenEditor();
    EXPECT_FALSE(editor->NationalityButton->Interactable());
    for (const auto& entry : positions.Positions) EXPECT_FALSE(entry.Button->Interactable());
}

TEST_F(CareerEditorTest, TheNationalityButtonOpensTheChoiceAndTheEditorShowsTheNationChosen) {
    using Region = Championship::LeagueConstants::Region;
    OpenEditor();
    // Both the region and the shown text are copied now, as the editor's widgets are refreshed on
    // the way back.
    const Region before = ActiveCareer()->GetCareerPlayer()->Nationality;
    const std::string shownBefore = editor->Nationality->GetText();
    editor->NationalityButton->OnClick.Invoke();
    driver.RunFrames(60);
    ASSERT_TRUE(editor->NationalitySelect->ActiveInHierarchy());
    // The editor is inactive while the nations are shown, so its working copy has to survive being
    // switched off and on again.
    EXPECT_FALSE(editor->GetGameObject()->ActiveInHierarchy());
    auto* const nations = editor->NationalitySelect->GetComponentInChildren<CareerSelectNationality>();
    ASSERT_NE(nations, nullptr);
    // Takes the first nation that differs from the current one, so the test depends neither on the
    // order of the buttons nor on the default nation.
    const auto link = std::find_if(nations->ButtonLinks.begin(), nations->ButtonLinks.end(),
                                   [before](const auto& l) { return l.Country != before; });
    ASSERT_NE(link, nations->ButtonLinks.end());
    // The toggle only makes the choice; going back is a separate step, as it is for the user.
    link->Button->SetIsOn(true);
    MenuNavigation::Instance()->NavigateBack();
    driver.RunFrames(60);
    // Back on the editor: the copy has the nation and shows it; the player keeps his until confirmed.
    ASSERT_TRUE(editor->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(editor->EditedPlayer()->Nationality, link->Country);
    EXPECT_NE(editor->Nationality->GetText(), shownBefore);
    EXPECT_EQ(ActiveCareer()->GetCareerPlayer()->Nationality, before);
}

TEST_F(CareerEditorTest, TheCreateLookKeepsTheStoredAvatar) {
    // The content is not a real picture, since only the file's existence matters here. The
    // temporary stream closes at the end of the statement, so the file is on disk before the
    // button is set.
    std::ofstream(folder / "avatar.png") << "png";
    EditPlayerButton* const button = runner->EditProfileButton.Get();
    ASSERT_NE(button, nullptr);
    // With no player to show, the button must take its create look without deleting the picture
    // left by an earlier edit.
    button->SetPlayer(nullptr, true, nullptr);
    EXPECT_TRUE(button->CreatePanel->ActiveSelf());
    EXPECT_FALSE(button->EditPanel->ActiveSelf());
    EXPECT_TRUE(std::filesystem::exists(folder / "avatar.png"));
}

}  // namespace
}  // namespace Halyard
