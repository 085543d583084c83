// Energy and kit select: the refill with tokens, the timer texts, what a match needs and
// spends, the rewarded video's answers, a broken economy that never blocks play, the hub's
// play button (the popup without energy, kit select with it) and kit select's set-up record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>

#include "assembly/MatchAssembly.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "cloud/testing/CloudTesting.h"
#include "championship/ChampionshipManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "front_end/Energy.h"
#include "front_end/FrontEndTestSupport.h"
#include "front_end/HomeMenu.h"
#include "front_end/KitSelect.h"
#include "front_end/TournamentRunner.h"
#include "localisation/Localisation.h"
#include "match/MatchData.h"
#include "modes/LeagueModes.h"
#include "modes/ModeAssets.h"
#include "players/TeamData.h"
#include "saves/GameStateStore.h"
#include "saves/SettingsData.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellServices.h"
#include "shell/ShellWidgets.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace {

using Engine::GameObject;
using Halyard::EnergyController;

// An economy whose values a test sets.
class FakeEconomy final : public Halyard::IEnergyEconomy {
public:
    // The defaults describe a full energy, 10 of 10, with no tokens. One unit's share of the
    // regeneration time is 3000 / 10 = 300 s, the figure the expected times in the tests are
    // worked out from.
    bool HasEnergy = true;
    int64_t Energy = 10, Tokens = 0;
    int32_t Maximum = 10;
    // No clock runs in here: Next stays as a test set it however many frames pass, so a wait can
    // be compared exactly.
    double Regeneration = 3000.0, Next = 0.0;
    bool Unlimited = false;

    bool HasEnergyCurrency() const override { return HasEnergy; }
    int64_t EnergyBalance() const override { return Energy; }
    int32_t RegenerationMaximum() const override { return Maximum; }
    double RegenerationSeconds() const override { return Regeneration; }
    double NextRegenerateSeconds() const override { return Next; }
    int64_t TokenBalance() const override { return Tokens; }
    void AwardEnergy(const int64_t amount) override { Energy += amount; }
    // Nothing is clamped, neither at 0 here nor at Maximum when energy is awarded. An amount too
    // large therefore shows up in the balance a test compares instead of being hidden by a limit.
    void DeductEnergy(const int64_t amount) override { Energy -= amount; }
    void AwardTokens(const int64_t amount) override { Tokens += amount; }
    void DeductTokens(const int64_t amount) override { Tokens -= amount; }
    bool UnlimitedEnergyEquipped() const override { return Unlimited; }
};

// Puts a controller on a fake economy in an empty world. The tests keep the economy's pointer and
// change its values between calls, and the controller sees them since both share the one object.
class EnergyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // The expected texts, such as "Full" and "Unlimited", are the English ones, so the
        // language is fixed before anything is shown.
        Engine::Localisation::SetCurrentLanguage("English");
        economy = std::make_shared<FakeEconomy>();
        GameObject* const object = GameObject::Create("Energy controller");
        controller = object->AddComponent<EnergyController>();
        // Has to be set before a test runs its first frame, or the controller's Start would make
        // the native economy and the fake would never be asked.
        controller->Economy = economy;
    }
    void TearDown() override { Engine::Reset(); }

    std::shared_ptr<FakeEconomy> economy;
    EnergyController* controller = nullptr;
    // Thirty frames make one second of game time.
    Engine::HeadlessDriver driver{1.0f / 30.0f};
};

TEST_F(EnergyTest, ATokenThatOutrunsTheWaitSpendsEveryTokenAndFillsTheEnergy) {
    economy->Energy = 4;
    // One token is worth 300 s, more than the 250 s left, so the wait drops below zero and one
    // frame is enough to trigger the refill.
    economy->Next = 250.0;
    economy->Tokens = 1;
    driver.RunFrames(1);
    // The refill leaves the shortened wait at the value that caused it; it is worked out afresh in
    // a later frame.
    EXPECT_FLOAT_EQ(controller->AdjustedRegenTime(), -50.0f);  // 250 - 3000 / 10 x 1
    EXPECT_EQ(economy->Tokens, 0);
    // The balance rises by the 6 units lacking and not by one unit per token: 4 + 6 = 10.
    EXPECT_EQ(economy->Energy, 10);
    EXPECT_TRUE(controller->EnergyFull());

    // A wait the tokens do not outrun leaves both balances alone.
    economy->Energy = 4;
    // Two tokens take off 2 x 300 = 600 s, which leaves 400 s. As that is above zero, the tokens
    // only shorten the wait shown and are not spent yet.
    economy->Next = 1000.0;
    economy->Tokens = 2;
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(controller->AdjustedRegenTime(), 400.0f);
    EXPECT_EQ(economy->Tokens, 2);
    EXPECT_EQ(economy->Energy, 4);
}

TEST_F(EnergyTest, TimerTextsAndWhatOneVideoSaves) {
    struct Case {
        float Seconds;
        bool Full;
        const char* Text;
    };
    // 3725 s is 1 h 2 min 5 s. The short format shows hours and minutes from an hour up and
    // minutes and seconds below it, so "1:02" drops the 5 seconds. 59.5 s is cut to 59 and not
    // rounded up to a minute. A negative wait, which tokens can cause, and a NaN both read as
    // zero.
    for (const Case& c : {Case{3725.0f, false, "1:02"}, Case{3725.0f, true, "1:02:05"}, Case{59.5f, false, "00:59"},
                          Case{59.5f, true, "0:00:59"}, Case{900.0f, true, "0:15:00"},
                          Case{-50.0f, false, "00:00"}, Case{std::numeric_limits<float>::quiet_NaN(), true, "0:00:00"}}) {
        // The streamed values name the failing case, as the loop gives every case the same line.
        EXPECT_EQ(EnergyController::TimerText(c.Seconds, c.Full), c.Text) << c.Seconds << " " << c.Full;
    }
    // Asked before any frame has run: the saving depends on the regeneration time and the maximum,
    // not on the wait left.
    EXPECT_EQ(controller->GetRegenReductionTime(), "0:15:00");  // 3000 / 10 x 3

    // The countdown on a text: the shortened wait, then "Full" once refilled, "Unlimited" with the item.
    GameObject* const holder = GameObject::Create("Holder");
    auto* const text = holder->AddComponent<Engine::UI::Text>();
    auto* const radial = holder->AddComponent<Engine::UI::Image>();
    economy->Energy = 5;
    economy->Next = 3725.0;
    // The frame is needed because the controller works out the shortened wait in its Update, and
    // the display prints that stored value.
    driver.RunFrames(1);
    controller->UpdateTimerDisplay(radial, text, false);
    EXPECT_EQ(text->GetText(), "1:02");
    // Five of ten units fill half of the radial.
    EXPECT_FLOAT_EQ(radial->FillAmount(), 0.5f);
    // Same text and same time, only the format differs. The text must still be rewritten, which is
    // why the record of what was printed holds the format as well.
    controller->UpdateTimerDisplay(radial, text, true);
    EXPECT_EQ(text->GetText(), "1:02:05");
    // The item and the refill change the text even while the time stands still.
    economy->Unlimited = true;
    // The radial may be null, for a place that shows the text alone.
    controller->UpdateTimerDisplay(nullptr, text, true);
    EXPECT_EQ(text->GetText(), "Unlimited");
    economy->Unlimited = false;
    economy->Energy = 10;
    // No frame has run since the balance changed, so "Full" comes from the balance read during
    // this call and not from a value kept by Update.
    controller->UpdateTimerDisplay(nullptr, text, true);
    EXPECT_EQ(text->GetText(), "Full");
}

TEST_F(EnergyTest, AMatchNeedsThreeEnergyAndTheUnlimitedItemWaivesBothTheNeedAndTheCost) {
    // Exactly the 3 units of kEnergyPerSegment: the limit itself still allows a match, and paying
    // for it leaves 0. The 2 units below are the nearest balance that does not.
    economy->Energy = 3;
    EXPECT_TRUE(controller->CanPlayGame());
    controller->PlayGame();
    EXPECT_EQ(economy->Energy, 0);
    economy->Energy = 2;
    EXPECT_FALSE(controller->CanPlayGame());
    economy->Unlimited = true;
    EXPECT_TRUE(controller->CanPlayGame());
    controller->PlayGame();
    // With the item the balance of 2 stays as it was; a deduction would have taken it to -1.
    EXPECT_EQ(economy->Energy, 2);
}

TEST_F(EnergyTest, ABrokenEconomyIsLoggedAndNeverBlocksPlay) {
    // A maximum of 0: no infinite fill or timer, no refill, and play goes on.
    economy->Maximum = 0;
    // One unit is below the 3 a match needs, so when play is allowed further down it is because
    // the economy is broken and not because the energy suffices.
    economy->Energy = 1;
    economy->Next = 100.0;
    economy->Tokens = 2;
    // Several frames, so that the guard has to hold on each Update and neither balance drifts.
    driver.RunFrames(3);
    EXPECT_EQ(economy->Energy, 1);
    EXPECT_EQ(economy->Tokens, 2);
    GameObject* const holder = GameObject::Create("Holder");
    auto* const radial = holder->AddComponent<Engine::UI::Image>();
    auto* const text = holder->AddComponent<Engine::UI::Text>();
    controller->UpdateTimerDisplay(radial, text, false);
    EXPECT_FLOAT_EQ(radial->FillAmount(), 0.0f);
    // A dash stands for a saving that cannot be worked out, in place of a time.
    EXPECT_EQ(controller->GetRegenReductionTime(), "-");
    EXPECT_TRUE(controller->CanPlayGame());

    // No energy currency: not full, no saving to show, play goes on.
    economy->HasEnergy = false;
    // The maximum is put right again so that the missing currency alone accounts for the results
    // that follow.
    economy->Maximum = 10;
    economy->Energy = 0;
    EXPECT_FALSE(controller->EnergyFull());
    EXPECT_EQ(controller->GetRegenReductionTime(), "-");
    EXPECT_TRUE(controller->CanPlayGame());
}

TEST_F(EnergyTest, OnlyAFinishedVideoGivesItsThreeTokens) {
    GameObject* const canvas = Halyard::Widgets::FullScreenCanvas("Front end", 0);
    Halyard::EnergyShopPopup* const popup = Halyard::CreateEnergyShopPopup(canvas, controller);
    economy->Energy = 1;
    economy->Next = 3000.0;
    // The popup is created hidden, and it has to be active before the frame for its texts and
    // button to be brought up to date.
    popup->GetGameObject()->SetActive(true);
    driver.RunFrames(1);
    Halyard::RewardedVideoPlacement* const video = popup->Advertising.Get();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(popup->TenEnergyVideoButton->Interactable());
    EXPECT_FLOAT_EQ(popup->TenEnergyVideoCanvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(popup->TenEnergyRegenTime->GetText(), "0:15:00");
    // The popup uses the full format: 3000 s is 0 h 50 min 0 s.
    EXPECT_EQ(popup->TenEnergyTimer->GetText(), "0:50:00");

    const std::map<Halyard::ShowResult, int64_t> tokens = {
        {Halyard::ShowResult::Finished, 3}, {Halyard::ShowResult::Skipped, 0}, {Halyard::ShowResult::Failed, 0}};
    for (const auto& [result, expected] : tokens) {
        // Starting each round from 0 keeps the results apart. The 3 tokens of a finished video
        // take 900 s off the 3000 s wait, which leaves 2100 s, so no refill spends them before
        // they are counted.
        economy->Tokens = 0;
        video->NextResult = result;
        popup->WatchVideo();
        EXPECT_TRUE(video->Screen->ActiveSelf());
        // While its screen is up the placement is not ready, so a second video cannot start over
        // the first.
        EXPECT_FALSE(video->IsReady(Halyard::RewardedVideoPlacement::kPlacement));
        // 30 frames are 1 s, half of the video: no token may be given before the result is known.
        // The 40 frames after it bring the total to 70, about 2.3 s, which is past the end.
        driver.RunFrames(30);  // the stand-in plays for 2 s
        EXPECT_EQ(economy->Tokens, 0);
        driver.RunFrames(40);
        EXPECT_FALSE(video->Screen->ActiveSelf());
        EXPECT_EQ(economy->Tokens, expected) << static_cast<int>(result);
    }

    // A full energy needs no video: the button is off and dimmed, the refill countdown hidden.
    economy->Energy = 10;
    // The button, its dimming and the countdown follow the balance in the popup's Update, so a
    // frame has to run after the change.
    driver.RunFrames(1);
    EXPECT_FALSE(popup->TenEnergyVideoButton->Interactable());
    EXPECT_FLOAT_EQ(popup->TenEnergyVideoCanvasGroup->Alpha(), 0.4f);
    EXPECT_FALSE(popup->TenRefilInCanvas->ActiveSelf());
    EXPECT_EQ(popup->TenEnergyTimer->GetText(), "Full");
}

// ---- [The hub's play button and kit select]
class KitSelectTest : public Halyard::Testing::FrontEndTest {
protected:
    void SetUp() override {
        // The base set-up puts the settings back to their defaults, so the favourite team has to
        // be chosen after it.
        FrontEndTest::SetUp();
        SettingsData::Instance().FavouriteTeamId = 1;
        economy = std::make_shared<FakeEconomy>();
        Halyard::FrontEndOptions options;
        // Handed over before the menus are built, because BuildFrontEnd also runs the first frame,
        // and after that an economy is no longer taken up.
        options.EnergyEconomy = economy;
        BuildFrontEnd(options);
    }
    // A six nations with the user's team chosen, on its hub.
    void StartSixNations() {
        runner->OnStartSixClicked();
        // 120 frames are 4 s, time for the change of menu to end before the next step is taken.
        driver.RunFrames(120);
        runner->SetTeamSelected(1, -1);
        driver.RunFrames(120);
        // A failed ASSERT leaves this helper only; the test that called it goes on.
        ASSERT_EQ(navigation->CurrentMenuName(), "Competition hub");
    }
    // Null when the menu or its component is not there, so a test has to check the result before
    // using it.
    Halyard::KitSelectTournament* KitSelect() const {
        GameObject* const menu = runner->KitSelectMenu.Get();
        return menu ? menu->GetComponent<Halyard::KitSelectTournament>() : nullptr;
    }

    std::shared_ptr<FakeEconomy> economy;
};

TEST_F(KitSelectTest, WithTwoEnergyThePlayButtonOpensThePopupAndNoKitSelect) {
    ASSERT_NE(runner, nullptr);
    StartSixNations();
    // One unit short of a match. It is set once the hub is reached, as the economy starts out
    // full.
    economy->Energy = 2;
    economy->Next = 600.0;
    driver.RunFrames(1);
    // The hub's indicator: two of ten, ten minutes to the refill.
    Engine::Transform* const indicator = runner->ChampionshipHub->GetTransform()->Find("Energy/Ten energy/Timer");
    ASSERT_NE(indicator, nullptr);
    // Without tokens the 600 s are shown unshortened, and below an hour the short format gives
    // minutes and seconds.
    EXPECT_EQ(indicator->GetGameObject()->GetComponent<Engine::UI::Text>()->GetText(), "10:00");
    runner->OnTournamentPlayClicked();
    // Two seconds, enough for a wrongly opened kit select to have become the current menu.
    driver.RunFrames(60);
    EXPECT_EQ(navigation->CurrentMenuName(), "Competition hub");
    EXPECT_EQ(navigation->CurrentPopupName(), "Energy popup");
    EXPECT_FALSE(runner->KitSelectMenu->ActiveSelf());
    EXPECT_EQ(economy->Energy, 2);
    // The popup's countdown beside the hub's: each text shows the wait in its own format.
    const auto* const popup = runner->EnergyPopup->GetComponent<Halyard::EnergyShopPopup>();
    // The same 600 s in the full format. Each display keeps its own record of what it printed, so
    // neither stops the other from being updated.
    EXPECT_EQ(popup->TenEnergyTimer->GetText(), "0:10:00");
    EXPECT_EQ(indicator->GetGameObject()->GetComponent<Engine::UI::Text>()->GetText(), "10:00");
}

TEST_F(KitSelectTest, WithEnoughEnergyKitSelectSetsTheFixtureUpAndATournamentSpendsNothing) {
    ASSERT_NE(runner, nullptr);
    StartSixNations();
    // Just enough for one match, so spending would show at the end as 0.
    economy->Energy = 3;
    economy->Next = 600.0;
    // The settings have to be in place before the press, since the set-up record is read below as
    // soon as kit select is open.
    SettingsData::Instance().MatchTime = 2;
    SettingsData::Instance().DayNight = 1;
    runner->OnTournamentPlayClicked();
    driver.RunFrames(60);
    EXPECT_EQ(navigation->CurrentMenuName(), "Kit select");
    Engine::Transform* const indicator = runner->KitSelectMenu->GetTransform()->Find("Energy/Ten energy/Timer");
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetGameObject()->GetComponent<Engine::UI::Text>()->GetText(), "10:00");
    Halyard::KitSelectTournament* const screen = KitSelect();
    ASSERT_NE(screen, nullptr);
    const auto& setUp = screen->GameSetup();
    ASSERT_TRUE(setUp && setUp->Match);
    const auto& timekeeping = *setUp->Match->Timekeeping;
    EXPECT_EQ(timekeeping.NormalRealtimeDurationSeconds, 600);
    // Extra time and sudden death each last a quarter of the normal time: 600 / 4 = 150 s.
    EXPECT_EQ(timekeeping.ExtraTimeRealtimeDurationSeconds, 150);
    EXPECT_EQ(timekeeping.SuddenDeathRealtimeDurationSeconds, 150);
    EXPECT_TRUE(setUp->Match->Progression->CanTieEndOfNormalTime);  // a league fixture may end level
    EXPECT_TRUE(setUp->SceneOptions.IsNight);
    EXPECT_EQ(setUp->SceneOptions.StadiumSceneName, setUp->SceneOptions.StadiumHumanName + "_night");
    // The fixture decides which side the user is on, so the expected icon is derived from the
    // record; exactly one of the two may show.
    const bool userAway = setUp->Match->UserTeam == RugbyBase::MatchData::UserTeamSelection::Away;
    EXPECT_EQ(screen->UserHomeTeamIcon->ActiveSelf(), !userAway);
    EXPECT_EQ(screen->UserAwayTeamIcon->ActiveSelf(), userAway);

    // The kits shown are the kits worn; a toggle switches the side's kit and its material.
    const auto* const home = dynamic_cast<const RugbyBase::TeamDataHandle*>(setUp->Match->HomeTeam.get());
    // The cast gives null for another kind of team, and the check stops the test before the data
    // is used.
    ASSERT_TRUE(home && home->Data);
    EXPECT_TRUE(home->Data->ActiveKitMaterial);
    // Either kit may be worn at first, so the expected one follows the screen's own answer.
    // HomeKitAway says that the home side wears its away kit, not that it plays away.
    EXPECT_EQ(home->Data->ActiveKit, screen->HomeKitAway() ? home->Data->AwayKit() : home->Data->HomeKit());
    screen->HomeAwayShirtToggle->SetIsOn(true);
    EXPECT_TRUE(screen->HomeKitAway());
    EXPECT_EQ(home->Data->ActiveKit, home->Data->AwayKit());
    // The two toggles exclude each other: switching one on has to switch the other off.
    EXPECT_FALSE(screen->HomeHomeShirtToggle->IsOn());
    screen->HomeHomeShirtToggle->SetIsOn(true);
    EXPECT_EQ(home->Data->ActiveKit, home->Data->HomeKit());

    // A tournament match needs the energy but spends none (the scene loader may be absent here).
    screen->AdvancePressed();
    EXPECT_EQ(economy->Energy, 3);
}

TEST(KitSelectPreview, ThePreviewModelsAreTheFirstPlayersOfTheirBuildInSlotsOneToFourteen) {
    RugbyBase::TeamData team;
    for (int32_t i = 0; i < 23; ++i) {
        auto player = std::make_shared<RugbyBase::PlayerData>();
        // Slots 0 to 7 are forwards and 8 to 22 are backs.
        player->BodyType = i < 8 ? RugbyBase::PlayerData::PlayerBuild::Forward : RugbyBase::PlayerData::PlayerBuild::Back;
        team.Roster.push_back(player);
    }
    // Slot 0 holds a forward too, yet the answer is 1: the search begins at slot 1.
    EXPECT_EQ(Halyard::KitSelectTournament::PreviewRosterSlot(team, true), 1);
    EXPECT_EQ(Halyard::KitSelectTournament::PreviewRosterSlot(team, false), 8);  // the scrum-half
    for (auto& player : team.Roster) player->BodyType = RugbyBase::PlayerData::PlayerBuild::Forward;
    // With no back left to find, the answer falls back to slot 0, which the search itself does not
    // return.
    EXPECT_EQ(Halyard::KitSelectTournament::PreviewRosterSlot(team, false), 0);
}


// ---- [The native economy]
#ifdef LATTICE_BRIDGE_TEST_DIR
// The native economy lacking the token currency, and (the library standing in) without a root
// inventory: the lookup's "Object with ID {0} was not found." and the missing inventory are
// logged once each, and play goes on. Run in a fresh copy of the program, on the library we
// build, with definitions of its own.
int NativeEconomyCase() {
    // The process id in the name keeps runs that happen at the same time out of each other's
    // files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("energy-economy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "read-only" / "lattice");
    // "VIPEnergyTokens" is left out on purpose, while the energy starts at 4, enough for one match
    // and no second.
    std::ofstream(folder / "read-only" / "lattice" / "Economy.json") << R"({
      "currencies": [ { "id": "VIPEnergy", "type": "Energy", "initial": 4, "maximum": 10, "regenerationAmount": 1, "regenerationInterval": 300 } ],
      "items": [ { "id": "UnlimitedEnergyItem", "group": "Energy", "consumable": true, "consumptionUnits": "_Minutes_", "consumableLife": 60 } ],
      "inventory": { "id": "Root", "slots": [ { "id": "EnergySlot", "group": "Energy" } ] }
    })";
    // The library's folder and the program's paths come before the economy is created, as that is
    // when they are needed.
    Lattice::Native::SetSearchDirectory(LATTICE_BRIDGE_TEST_DIR);
    Engine::Application::SetDataPath((folder / "read-only").string());
    Engine::Application::SetPersistentDataPath((folder / "saves").string());
    Engine::Application::SetProductInfo("Varnel", "Rugby", "1.0.0", "com.example.rugby");
    // Failures are counted and returned as the exit code, because a gtest expectation failing in
    // the child process would not reach the parent's results.
    int failures = 0;
    const auto check = [&failures](const bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "FAILED: %s\n", what);
        failures += !ok;
    };
    {
        // Capturing starts before the economy is created, since the missing id is logged during
        // that call.
        Engine::LogCapture log;
        const auto errorsWith = [&log](const std::string_view part) {
            int count = 0;
            for (const std::string& text : log.Texts(Engine::LogLevel::Error)) count += text.find(part) != std::string::npos;
            return count;
        };
        // The replaced call answers with a null handle, which makes an economy whose definitions
        // do have an inventory look as if it had no root.
        LATTICE_REPLACING(kqEconomyInventory_getRootInventory) noRoot([] { return intptr_t{0}; });
        const std::shared_ptr<Halyard::IEnergyEconomy> economy = Halyard::CreateLatticeEnergyEconomy();
        check(errorsWith("Object with ID VIPEnergyTokens was not found.") == 1, "the missing token currency is logged");
        check(economy->HasEnergyCurrency() && economy->EnergyBalance() == 4, "the energy is there");
        economy->AwardTokens(3);  // nowhere to go: nothing happens
        check(economy->TokenBalance() == 0, "no tokens");
        // Asked twice so that the count below shows the error is not logged again on the second
        // call.
        check(!economy->UnlimitedEnergyEquipped() && !economy->UnlimitedEnergyEquipped(), "no unlimited energy without a root");
        check(errorsWith("The economy has no root inventory") == 1, "the missing root is logged once");
        EnergyController* const controller = Engine::GameObject::Create("Energy controller")->AddComponent<EnergyController>();
        controller->Economy = economy;
        check(controller->CanPlayGame(), "a match can be played");
        controller->PlayGame();
        // The energy itself is intact, so the usual cost applies: 4 - 3 = 1.
        check(economy->EnergyBalance() == 1, "the match spent 3");
    }
    // The plugin is shut down before the folder it was given is removed.
    Lattice::PluginInterface::EnsureDestroy();
    std::filesystem::remove_all(folder);
    return failures;
}

TEST(EnergyEconomyTest, AMissingIdAndNoRootInventoryAreLoggedAndNeverBlockPlay) {
    // This style starts the program anew for the child, so no library or engine state of earlier
    // tests is carried into the case.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(NativeEconomyCase()), testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
