// The career's screens in the front end: the offers popup's polling and signing, the
// development popup's XP speeds and level counting, the season end's rings and messages, the
// hub's popup priority, and a career that comes back as it was after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "career/Career.h"
#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "front_end/CareerDevelopment.h"
#include "front_end/CareerEditor.h"
#include "front_end/CareerHomePanel.h"
#include "front_end/CareerHub.h"
#include "front_end/CareerOffers.h"
#include "front_end/CareerSeasonEnd.h"
#include "front_end/CareerWidgets.h"
#include "front_end/CompetitionHub.h"
#include "front_end/FrontEndTestSupport.h"
#include "modes/Metrics.h"
#include "shell/testing/ShellTesting.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace {

using Halyard::CareerHubPopups;
using Region = Championship::LeagueConstants::Region;
using RoundType = RugbyChampionshipBase::RoundType;
using Status = Career::CareerStatus;

class RecordedEvents final : public Metrics::Sink {
public:
    void LogCoreGameplayStart(std::string_view, std::string_view) override {}
    void LogCoreGameplayEnd(int32_t, int32_t, Metrics::EndMode) override {}
    void SendCustomEvent(const Metrics::CustomEvent& event) override { Events.push_back(event); }
    void LogUsageGoal(std::string_view) override {}
    std::vector<Metrics::CustomEvent> Events;
};

std::string TextOf(const Engine::Ref<Engine::UI::Text>& text) { return text ? text->GetText() : std::string("(none)"); }

class CareerScreensTest : public Halyard::Testing::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        Halyard::ShellServices::SetPrimaryScoresService(&scores);
        Metrics::SetSink(&events);
    }
    void TearDown() override {
        Metrics::SetSink(nullptr);
        Halyard::ShellServices::SetPrimaryScoresService(nullptr);
        FrontEndTest::TearDown();
    }
    // The career started from its home-menu panel: set up, saved, on the hub.
    Career* StartCareer(const Region nationality = Region::England) {
        BuildFrontEnd();
        runner->OnStartCareerClicked();
        // The new career's player is made in the editor first: confirmed as he is.
        if (auto* const editor = Halyard::CareerEditPlayer::Instance()) {
            for (int frame = 0; frame < 60 && !editor->GetGameObject()->ActiveInHierarchy(); ++frame) driver.RunFrames(1);
            if (editor->GetGameObject()->ActiveInHierarchy()) editor->OnConfirmed();
        }
        Career* const career = runner->GetCareer();
        EXPECT_NE(career, nullptr);
        if (!career) return nullptr;
        career->GetCareerPlayer()->Nationality = nationality;
        for (int32_t frame = 0; frame < 60 && !runner->ChampionshipHub->ActiveInHierarchy(); ++frame) driver.RunFrames(1);
        EXPECT_TRUE(runner->ChampionshipHub->ActiveInHierarchy());
        return career;
    }
    Halyard::CompetitionHub* Hub() const { return runner->ChampionshipHub->GetComponent<Halyard::CompetitionHub>(); }
    Halyard::ContractOfferTable* Offers() const {
        return Hub()->CareerPopups.ContractOffersPopup->GetComponent<Halyard::ContractOfferTable>();
    }
    std::vector<Halyard::ContractOfferRow*> Rows() const {
        return Offers()->TableParent->GetComponentsInChildren<Halyard::ContractOfferRow>();
    }

    ShellTesting::RecordingScores scores;
    RecordedEvents events;
};

TEST_F(CareerScreensTest, TheOffersArriveOneByOneAndPollingStopsWhenTheSearchHasEnded) {
    Career* const career = StartCareer();
    ASSERT_NE(career, nullptr);
    ASSERT_EQ(career->SaveData->Status, Status::ChooseContract);
    Halyard::ContractOfferTable* const table = Offers();
    // The hub opened the offers popup; with no offers held the search runs behind a busy sign.
    ASSERT_TRUE(table->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(table->BusyIndicator->ActiveSelf());
    int32_t shown = 0;
    std::vector<int32_t> counts;
    for (int32_t frame = 0; frame < 200 && table->WaitingForOffers(); ++frame) {
        driver.RunFrames(1);
        if (table->OffersFound() != shown) counts.push_back(shown = table->OffersFound());
    }
    EXPECT_FALSE(table->WaitingForOffers());
    EXPECT_FALSE(table->BusyIndicator->ActiveSelf());
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 4}));
    driver.RunFrames(1);
    ASSERT_EQ(Rows().size(), 4u);
    // Each row names its club and league and shows the club's rating truncated.
    const auto offers = career->GetContractOffers();
    ASSERT_TRUE(offers && offers->size() == 4u);
    const Halyard::ContractOfferRow& first = *Rows()[0];
    const auto club = career->GetTeamData((*offers)[0].TeamId);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(TextOf(first.TeamName), club->FullTeamName);
    EXPECT_FALSE(TextOf(first.LeagueName).empty());
    EXPECT_EQ(static_cast<const Halyard::RadialBar*>(first.TeamRating.Get())->Value(),
              static_cast<int32_t>(RugbyBase::TeamDataExtensions::GetOverallRating(*club)));

    // Fewer than four offers held and no search running: shown at once, and the table does
    // not go on polling for offers that will never come.
    const std::vector<Career::ClubContract> two = {(*offers)[0], (*offers)[1]};
    table->GetGameObject()->SetActive(false);
    career->SaveData->AvailableOffers = two;
    table->GetGameObject()->SetActive(true);
    EXPECT_FALSE(table->BusyIndicator->ActiveSelf());
    driver.RunFrames(1);
    EXPECT_EQ(table->OffersFound(), 2);
    EXPECT_FALSE(table->WaitingForOffers());
    EXPECT_FALSE(table->BusyIndicator->ActiveSelf());
    EXPECT_EQ(career->GetContractOffers()->size(), 2u);
}

TEST_F(CareerScreensTest, SigningCompletesTheRoundSavesAndClosesThePopupsAfterTheHomeLeagueWarning) {
    // An Australian must play at home: a club abroad asks first, a home club signs at once.
    Career* const career = StartCareer(Region::Australia);
    ASSERT_NE(career, nullptr);
    const Career::ClubContract abroad{118, Region::England, 4};
    const Career::ClubContract home{218, Region::Australia, 4};
    Halyard::ContractOfferTable* const table = Offers();
    // Closing the popup stops its search, which drops the partial list as it goes.
    table->GetGameObject()->SetActive(false);
    driver.RunFrames(1);
    career->SaveData->AvailableOffers = std::vector<Career::ClubContract>{abroad, home};
    table->GetGameObject()->SetActive(true);
    driver.RunFrames(2);
    const std::vector<Halyard::ContractOfferRow*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    Halyard::ContractWarningPopup* const warning = table->InternationalWarningPopup.Get();

    rows[0]->OnAccept();
    EXPECT_TRUE(warning->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(table->GetGameObject()->ActiveSelf());
    EXPECT_EQ(career->SaveData->Status, Status::ChooseContract);
    EXPECT_EQ(TextOf(warning->ClubNameText), career->GetTeamData(118)->FullTeamName);
    warning->OnCancel();
    EXPECT_FALSE(warning->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(table->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(scores.completed.empty());
    driver.RunFrames(2);

    // Confirmed in the warning: signed exactly as a direct accept signs.
    ASSERT_EQ(Rows().size(), 2u);
    Rows()[0]->OnAccept();
    warning->OnAccept();
    EXPECT_EQ(career->SaveData->CurrentContract, abroad);
    EXPECT_NE(career->SaveData->Status, Status::ChooseContract);
    EXPECT_NE(career->SaveData->Status, Status::AcceptedContract);  // the round was completed
    EXPECT_EQ(scores.completed, std::vector<std::string>{"firstcontract"});
    ASSERT_EQ(events.Events.size(), 1u);
    EXPECT_EQ(events.Events[0].Name, "contractsigned");
    ASSERT_EQ(events.Events[0].Attributes.size(), 2u);
    EXPECT_EQ(std::get<std::string>(events.Events[0].Attributes[0].second), career->GetTeamData(118)->FullTeamName);
    EXPECT_FALSE(warning->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(table->GetGameObject()->ActiveSelf());
    // Saved: a fresh career on the same store reads the contract.
    Career stored(std::dynamic_pointer_cast<const CareerDefinition>(runner->CareerMode.TournamentData));
    stored.SetGameStateStore(&store);
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.SaveData->CurrentContract, abroad);
    EXPECT_EQ(stored.SaveData->Status, career->SaveData->Status);
}

TEST_F(CareerScreensTest, TheXPBarFillsAtTheClampedRateAndCountsTheLevelsCrossed) {
    // 2 XP per second, but never below 0.2 or above 2 levels per second.
    struct Case {
        float Span;
        float Rate;
    };
    for (const Case c : {Case{5.0f, 2.0f}, Case{20.0f, 4.0f}, Case{300.0f, 60.0f}, Case{0.5f, 1.0f}}) {
        EXPECT_FLOAT_EQ(Halyard::CareerPlayerDevelopment::FillRateFor(2.0f, {0.2f, 2.0f}, c.Span), c.Rate) << c.Span;
    }
    Career* const career = StartCareer();
    ASSERT_NE(career, nullptr);
    CareerPlayer& player = *career->GetCareerPlayer();
    player.ExperiencePointsTotal = 0;
    player.ExperiencePointsForPreviousLevel = 0;
    player.ExperiencePointsForNextLevel = 20;
    player.UnclaimedXP = 10;
    player.MatchRatingPoints = 12;
    Halyard::CareerPlayerDevelopment* const development =
        Hub()->CareerPopups.PlayerDevelopmentPopup->GetComponent<Halyard::CareerPlayerDevelopment>();
    development->GetGameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(development->AdjustedFillRate(), 4.0f);
    // Continue during the rating shows it whole and starts the XP; one second fills 4 XP.
    development->Step(0.25f);
    ASSERT_EQ(development->Stage(), Halyard::CareerPlayerDevelopment::MenuStage::PlayerRating);
    development->OnContinueClick();
    EXPECT_EQ(development->Stage(), Halyard::CareerPlayerDevelopment::MenuStage::Experience);
    EXPECT_EQ(TextOf(development->RatingPanel->Rank), development->RatingPanel->RankText[1]);
    development->Step(1.0f);
    EXPECT_FLOAT_EQ(development->CurrentXP(), 4.0f);

    // From the start of the curve: 8 XP pass the level ends at 3 and 6 (twice up, 2 points).
    player.ExperiencePointsForNextLevel = CareerPlayer::kFirstLevelExperience;
    player.UnclaimedXP = 8;
    development->GetGameObject()->SetActive(false);
    development->GetGameObject()->SetActive(true);
    development->OnContinueClick();  // during the start-up pause: the XP jumps to its end
    EXPECT_TRUE(development->Finished());
    EXPECT_EQ(TextOf(development->XPBarPanel->LevelText), "3");
    EXPECT_EQ(TextOf(development->XPBarPanel->TPText), "2");
    // Continue claims the XP and, with points unspent, opens training.
    development->OnContinueClick();
    EXPECT_EQ(player.UnclaimedXP, 0);
    EXPECT_EQ(player.TrainingPointsEarned, 2);
    EXPECT_EQ(development->Stage(), Halyard::CareerPlayerDevelopment::MenuStage::TrainingPoints);
    auto* const training = development->TrainingPointsPanel->GetComponent<Halyard::TrainingPointsPanel>();
    ASSERT_TRUE(training->GetGameObject()->ActiveSelf());
    // Points left and key attributes not maxed: no way out until they are spent.
    EXPECT_FALSE(training->ConfirmButton->ActiveSelf());
    training->OnTrainingButtonClicked(training->StaminaPanel.Get());
    EXPECT_FALSE(training->ConfirmButton->ActiveSelf());
    training->OnTrainingButtonClicked(training->StaminaPanel.Get());
    EXPECT_EQ(player.TrainingPointsSpent.Stamina, 2);
    EXPECT_EQ(TextOf(training->TPRemainingText), "0");
    EXPECT_TRUE(training->ConfirmButton->ActiveSelf());
    // Leaving refreshes the player button with the level reached.
    ASSERT_EQ(development->EditProfileButton.Get(), runner->EditProfileButton.Get());
    runner->EditProfileButton->LevelText->SetText("");
    development->OnContinueClick();
    EXPECT_FALSE(development->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(runner->EditProfileButton->LevelText), std::to_string(player.DisplayLevel()));
}

TEST_F(CareerScreensTest, TheSeasonEndShowsItsRingsAndTheMessageOfThePlaceFinished) {
    BuildFrontEnd();
    Halyard::SeasonEndPopup* const popup = Hub()->CareerPopups.EndOfSeasonPopup->GetComponent<Halyard::SeasonEndPopup>();
    popup->PopulateStats(10, 7, 2, 1);
    EXPECT_EQ(TextOf(popup->WonPercent), "70%");
    EXPECT_EQ(TextOf(popup->LostPercent), "20%");
    EXPECT_EQ(TextOf(popup->DrawnPercent), "10%");
    EXPECT_FLOAT_EQ(popup->WonRadial->FillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(popup->LostRadial->FillAmount(), 0.9f);
    popup->PopulateStats(3, 2, 1, 0);
    EXPECT_EQ(TextOf(popup->WonPercent), "66%");
    popup->PopulateStats(0, 0, 0, 0);
    EXPECT_EQ(TextOf(popup->WonPercent) + TextOf(popup->LostPercent) + TextOf(popup->DrawnPercent), "---");
    EXPECT_FLOAT_EQ(popup->WonRadial->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(popup->LostRadial->FillAmount(), 0.0f);

    using M = Halyard::SeasonEndPopup::Message;
    // Ten clubs, two up and two down.
    const std::vector<M> middle = {M::PromotedChampions, M::Promoted, M::MidTable, M::MidTable, M::MidTable,
                                   M::MidTable,          M::MidTable, M::MidTable, M::Relegated, M::RelegatedBottom};
    for (int32_t p = 0; p < 10; ++p) EXPECT_EQ(Halyard::SeasonEndPopup::ChooseMessage(p, 10, 2, 2), middle[static_cast<size_t>(p)]) << p;
    // The top league, one down; the bottom league, one up.
    EXPECT_EQ(Halyard::SeasonEndPopup::ChooseMessage(0, 6, 0, 1), M::HighestChampions);
    EXPECT_EQ(Halyard::SeasonEndPopup::ChooseMessage(1, 6, 0, 1), M::HighestRunnersUp);
    EXPECT_EQ(Halyard::SeasonEndPopup::ChooseMessage(3, 6, 0, 1), M::MidTable);
    EXPECT_EQ(Halyard::SeasonEndPopup::ChooseMessage(5, 6, 0, 1), M::RelegatedBottom);
    EXPECT_EQ(Halyard::SeasonEndPopup::ChooseMessage(6, 7, 1, 0), M::LowestBottom);
    popup->ShowPanel(M::Relegated);
    EXPECT_TRUE(popup->RelegatedPanel->ActiveSelf());
    popup->ShowPanel(M::MidTable);
    EXPECT_FALSE(popup->RelegatedPanel->ActiveSelf());
    EXPECT_TRUE(popup->MidTablePanel->ActiveSelf());
}

TEST_F(CareerScreensTest, TheHubRaisesOneCareerPopupInItsPriority) {
    CareerHubPopups popups;
    Engine::GameObject* const object = Engine::GameObject::Create("Popup");
    for (auto* ref : {&popups.PlayerDevelopmentPopup, &popups.ContractOffersPopup, &popups.InternationalCallUpPopup, &popups.EndOfSeasonPopup}) {
        *ref = Engine::Ref<Engine::GameObject>(object);
    }
    using P = CareerHubPopups::Popup;
    struct Case {
        bool UnclaimedXP;
        RoundType Round;
        P Expected;
    };
    for (const Case c : {Case{true, RoundType::CareerContractOffers, P::PlayerDevelopment}, Case{true, RoundType::SeasonEnded, P::PlayerDevelopment},
                         Case{false, RoundType::CareerContractOffers, P::ContractOffers},
                         Case{false, RoundType::CareerInternationalCallup, P::InternationalCallUp},
                         Case{false, RoundType::SeasonEnded, P::EndOfSeason}, Case{false, RoundType::Match, P::None},
                         Case{false, RoundType::ChampionshipWon, P::None}}) {
        EXPECT_EQ(popups.Choose(c.UnclaimedXP, c.Round), c.Expected) << static_cast<int>(c.Round);
    }
    // A career whose club won its league: the season is over all the same.
    EXPECT_EQ(popups.Choose(false, RoundType::ChampionshipWon, true), P::EndOfSeason);
    // The season's end is raised once per load of the front end; an unset popup is skipped.
    popups._seasonEndSeen = true;
    EXPECT_EQ(popups.Choose(false, RoundType::SeasonEnded), P::None);
    popups.PlayerDevelopmentPopup = {};
    EXPECT_EQ(popups.Choose(true, RoundType::CareerContractOffers), P::ContractOffers);

    // On the hub: unclaimed XP hides the offers on that redraw.
    Career* const career = StartCareer();
    ASSERT_NE(career, nullptr);
    const CareerHubPopups& hub = Hub()->CareerPopups;
    EXPECT_TRUE(hub.ContractOffersPopup->ActiveSelf());
    navigation->PopupHideAll();
    career->GetCareerPlayer()->UnclaimedXP = 5;
    navigation->RefreshCurrentMenu();
    EXPECT_TRUE(hub.PlayerDevelopmentPopup->ActiveSelf());
    EXPECT_FALSE(hub.ContractOffersPopup->ActiveSelf());
}

TEST_F(CareerScreensTest, ACareerSurvivesARestartOnTheSameStore) {
    Career* const career = StartCareer();
    ASSERT_NE(career, nullptr);
    Offers()->GetGameObject()->SetActive(false);
    driver.RunFrames(1);
    const auto offers = career->GetContractOffersDirect();
    ASSERT_FALSE(offers.empty());
    career->SaveData->AvailableOffers = std::vector<Career::ClubContract>{offers[0]};
    Offers()->GetGameObject()->SetActive(true);
    driver.RunFrames(1);
    ASSERT_EQ(Rows().size(), 1u);
    Rows()[0]->OnAccept();
    ASSERT_EQ(career->SaveData->CurrentContract, offers[0]);
    navigation->NavigateHome();
    driver.RunFrames(40);
    const auto shown = [this] {
        auto* const panel = home->GetComponentInChildren<Halyard::MainMenuCareer>(true);
        return std::vector<std::string>{TextOf(panel->Season), TextOf(panel->LeagueName), TextOf(panel->UserTeam.Name), TextOf(panel->NextTeam.Name),
                                        TextOf(panel->PlayLabel)};
    };
    const std::vector<std::string> before = shown();
    EXPECT_EQ(before[0], "Season 1");
    EXPECT_EQ(before[2], career->GetTeamData(offers[0].TeamId)->FullTeamName);
    EXPECT_FALSE(before[3].empty());
    EXPECT_EQ(before[4], "Resume");

    // A new run on the same store.
    Engine::Reset();
    Halyard::InputLocks::Reset();
    BuildFrontEnd();
    ASSERT_NE(runner->GetCareer(), nullptr);
    EXPECT_EQ(shown(), before);
    // Resuming goes straight to the hub, with no offers popup.
    runner->OnStartCareerClicked();
    driver.RunFrames(40);
    EXPECT_TRUE(runner->ChampionshipHub->ActiveSelf());
    EXPECT_FALSE(Hub()->CareerPopups.ContractOffersPopup->ActiveSelf());
}

TEST_F(CareerScreensTest, TheCallUpIsConfirmedAndSavedAndTheNationToggleSetsTheEditedPlayer) {
    // Started as English: his nation's elite and A sides are in the career's database.
    Career* const career = StartCareer();
    ASSERT_NE(career, nullptr);
    navigation->PopupHideAll();
    const int32_t national = career->Definition()->GetInternationalEliteTeamId(career->GetCareerPlayer()->Nationality);
    ASSERT_NE(career->GetTeamData(national), nullptr);
    career->SaveData->InternationalTeamId = national;
    career->SaveData->Status = Status::InternationalNotification;
    Halyard::CareerInternationalPopup* const callUp =
        Hub()->CareerPopups.InternationalCallUpPopup->GetComponent<Halyard::CareerInternationalPopup>();
    navigation->PopupShow(callUp->GetGameObject());
    EXPECT_EQ(TextOf(callUp->TeamName), RugbyBase::TeamDataExtensions::GetFullTeamName(*career->GetTeamData(national)));
    callUp->OnConfirm();
    EXPECT_EQ(career->SaveData->Status, Status::InternationalReady);
    EXPECT_FALSE(callUp->GetGameObject()->ActiveSelf());
    Career stored(std::dynamic_pointer_cast<const CareerDefinition>(runner->CareerMode.TournamentData));
    stored.SetGameStateStore(&store);
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.SaveData->Status, Status::InternationalReady);

    // The nation toggles write the edited copy, not the career's player.
    Engine::GameObject* const editor = Engine::GameObject::Create("Editor");
    editor->SetActive(false);
    Halyard::CareerSelectNationality* const nations =
        Halyard::CreateNationalitySelector(editor, 0.0f, 0.0f, {Region::England, Region::France, Region::Wales});
    editor->SetActive(true);
    ASSERT_EQ(nations->ButtonLinks.size(), 3u);
    EXPECT_TRUE(nations->ButtonLinks[0].Button->IsOn());
    EXPECT_FALSE(nations->ButtonLinks[1].Button->IsOn());
    nations->ButtonLinks[0].Button->SetIsOn(false);  // switched off: nothing changes
    EXPECT_EQ(career->GetEditPlayer(false)->Nationality, Region::England);
    EXPECT_TRUE(nations->ButtonLinks[0].Button->IsOn());
    nations->ButtonLinks[1].Button->SetIsOn(true);
    EXPECT_EQ(career->GetEditPlayer(false)->Nationality, Region::France);
    EXPECT_EQ(career->GetCareerPlayer()->Nationality, Region::England);
    EXPECT_FALSE(nations->ButtonLinks[0].Button->IsOn());
}

TEST_F(CareerScreensTest, TheEndOfALeagueSeasonIsReportedFromTheFirstSeasonOn) {
    Career* const career = StartCareer();
    ASSERT_NE(career, nullptr);
    const auto countEnds = [this] {
        return std::count_if(events.Events.begin(), events.Events.end(), [](const auto& e) { return e.Name == "careerendofleagueseason"; });
    };
    // A new career at its offers: no season played yet, nothing sent.
    Halyard::CareerHub::SendCareerStatistics(*career);
    EXPECT_EQ(countEnds(), 0);
    career->SaveData->SeasonsPlayed = 1;
    career->SaveData->CurrentContract = {118, Region::England, 4};
    Halyard::CareerHub::SendCareerStatistics(*career);
    ASSERT_EQ(countEnds(), 1);
    EXPECT_EQ(std::get<std::string>(events.Events.back().Attributes[0].second), "CareerLeagues/England4");
}

}  // namespace
