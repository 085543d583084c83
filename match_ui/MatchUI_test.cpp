// The plain match interface against the headless widget model: its HUD and overlays by name,
// the event line's sentences and times, and the substitutions screen's lists, swaps, frozen
// time and paused controls.
#include "match_ui/MatchUI.h"
#include "team_badges/TeamBadges.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "match/Director.h"
#include "match/MatchClock.h"
#include "match/MatchData.h"
#include "match/MatchRules.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match_ui/MatchUIInterval.h"
#include "match_ui/MatchUIMessage.h"
#include "match_ui/MatchUIOverlays.h"
#include "match_ui/MatchUIScene.h"
#include "match_ui/MatchUIPause.h"
#include "match_ui/MatchUISubstitutions.h"
#include "match_ui/MatchUITestSupport.h"
#include "test_support/AllocationCounter.h"
#include "players/Player.h"
#include "players/PlayerData.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "ui/Canvas.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace RugbyBase {
namespace {

using HLS = DirectorState::HighLevelState;
using Position = PlayerPosition::Position;
// One frame is 0.02 s, so 0.1 s is five frames; the timed checks below keep at least that distance
// from a changeover.
constexpr float kUiFrame = 1.0f / 50.0f;

using Testing::StubControls;

class PlainMatchUITest : public ::testing::Test {
protected:
    // Builds a whole match before each test: two sides, rules, a director with stub controls, then
    // the interface made from that match. The substitutions fixture extends it, and its keyboard
    // and pad test calls it again in mid-test, which is why the engine is reset here as well as in
    // TearDown.
    void SetUp() override {
        Engine::Reset();
        Engine::UI::CanvasScreen::SetSize({1280.0f, 720.0f});
        scene = Testing::InterfaceMatch::Create();
        match = scene.match;
        messenger = scene.messenger;
        match->Rules = match->GetGameObject()->AddComponent<MatchUnionRules>();
        home = scene.MakeTeam("Home", "NZL", "New Zealand");
        away = scene.MakeTeam("Away", "FRA", "France");
        match->HomeTeam = home;
        match->AwayTeam = away;
        director = Engine::GameObject::Create("Director")->AddComponent<Director>();
        director->DirectorData = std::make_shared<DirectorData>();
        controls = Engine::GameObject::Create("Controls")->AddComponent<StubControls>();
        director->GameControls = controls;
        match->Director = director;
        ui = CreateMatchUI(match);
        // One frame runs before a test looks at the interface, so checks made straight after SetUp
        // see it started.
        driver.RunFrames(1);
        hud = ui->Hud();
        line = ui->Message();
        subs = ui->Substitutions();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these three
        // pointers without checking them.
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(subs, nullptr);
    }
    void TearDown() override { Engine::Reset(); }

    static Player* MakePlayer(Team* const team, const char* first, const char* last, const Position position,
                              const bool bench) {
        return Testing::InterfaceMatch::MakePlayer(team, first, last, position, bench);
    }
    std::string Name(const Player* player) const { return player->PlayerData->FullName(); }
    // Drives the interface as the director does, by message name and context. Overlay names travel
    // in the context.
    void Tell(const char* name, const char* context = "") {
        director->FireDirectorMessage(DirectorBaseMessage(name, context));
    }
    void Post(const MessagePtr& message) { messenger->OnMatchMessage.Invoke(message); }
    // The offending side goes in ReferenceTeam and the kind of offence in InfringementType. The
    // message has to be an InfringementMessage: a BaseMessage with the same name shows no line.
    void Restart(const char* name, const char* key, Team* const offender) {
        auto message = std::make_shared<MatchBehavior::InfringementMessage>();
        message->MessageName = name;
        message->InfringementType = key;
        message->ReferenceTeam = offender;
        Post(message);
    }
    // An empty time is allowed and shows as "[]" in the sentence.
    void Score(const char* name, Player* const scorer, const std::optional<float> time) {
        auto message = std::make_shared<MatchBehavior::BaseMessage>(name);
        message->ReferencePlayer = scorer;
        message->MatchTime = time;
        Post(message);
    }
    // Goes out on the player event rather than the match event: the arriving player is the event's
    // argument, the leaving one the message's ReferencePlayer.
    void Substitute(Player* const leaving, Player* const arriving) {
        auto message = std::make_shared<MatchBehavior::BaseMessage>("SubstituteOn");
        message->ReferencePlayer = leaving;
        messenger->OnPlayerMessage.Invoke(arriving, message);
    }
    // Adding a half rounds to the nearest frame. 0.6 s gives 30 frames, where plain truncation
    // could lose one if the division came out just under 30.
    void RunFor(const float seconds) { driver.RunFrames(static_cast<int>(seconds / kUiFrame + 0.5f)); }
    bool LineShown() const { return line->MessageText->GetGameObject()->ActiveSelf(); }
    std::string LineText() const { return line->MessageText->GetText(); }

    // The entries of a list by the names they show, and whether each can be picked.
    std::vector<std::string> Entries(const Engine::UI::ToggleGroup* list) const {
        std::vector<std::string> names;
        const Engine::Transform* const parent = list->GetTransform();
        for (int i = 0; i < parent->ChildCount(); ++i) {
            const Engine::GameObject* const child = parent->GetChild(i)->GetGameObject();
            // Entries of a closed screen stay children until the end of the frame, so those
            // already being destroyed are left out.
            if (child->IsDestroying()) continue;
            const auto* const toggle = child->GetComponent<Engine::UI::Toggle>();
            const auto* const label = child->GetComponentInChildren<Engine::UI::Text>(true);
            // The label is what the user sees, and after a swap it names the other player of the
            // pair; use Entry to find a toggle by the player it was built for.
            names.push_back((toggle->Interactable() ? "" : "locked ") + label->GetText());
        }
        return names;
    }
    // Searches through the screen's lookup, not the label, so a player's own toggle is still found
    // after a swap has put another name on it. Returns null when the list has no entry for him.
    Engine::UI::Toggle* Entry(const Engine::UI::ToggleGroup* list, const Player* player) const {
        const Engine::Transform* const parent = list->GetTransform();
        for (int i = 0; i < parent->ChildCount(); ++i) {
            auto* const toggle = parent->GetChild(i)->GetGameObject()->GetComponent<Engine::UI::Toggle>();
            if (toggle != nullptr && subs->PlayerOf(toggle) == player) return toggle;
        }
        return nullptr;
    }
    // Sets the toggle directly, without a click or a key. The assertion leaves only this helper,
    // so the calling test goes on after a missing entry.
    void Pick(const Engine::UI::ToggleGroup* list, const Player* player) {
        Engine::UI::Toggle* const entry = Entry(list, player);
        ASSERT_NE(entry, nullptr) << Name(player);
        entry->SetIsOn(true);
    }

    Engine::HeadlessDriver driver{kUiFrame};
    Testing::InterfaceMatch scene;
    // The scene's objects belong to the engine, not to the fixture; these pointers are good only
    // until the next reset or the destruction of the object they name.
    Match* match = nullptr;
    MatchMessenger* messenger = nullptr;
    Team* home = nullptr;
    Team* away = nullptr;
    RugbyBase::Director* director = nullptr;
    StubControls* controls = nullptr;
    MatchUI* ui = nullptr;
    MatchUIHUD* hud = nullptr;
    MatchUIMessage* line = nullptr;
    MatchUISubstitutions* subs = nullptr;
};

// ---- [HUD and overlays]

TEST_F(PlainMatchUITest, StartHidesEverythingAndPlayShowsTheHudAlone) {
    EXPECT_FALSE(hud->IsVisible());
    EXPECT_FALSE(ui->Fulltime()->IsVisible());
    EXPECT_FALSE(subs->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hud->HomeTeamText->GetText(), "NZL");
    EXPECT_EQ(hud->AwayTeamText->GetText(), "FRA");

    // An overlay is put up first so that the change to play has something to hide; without it the
    // check below would pass on an interface that hides nothing.
    Tell("showoverlay", "fulltime");
    director->OnDirectorStateChanged.Invoke(HLS::MatchInPlay);
    EXPECT_TRUE(hud->IsVisible());
    EXPECT_FALSE(ui->Fulltime()->IsVisible()) << "play hides every overlay first";
    director->OnDirectorStateChanged.Invoke(HLS::PreMatchIntro);
    EXPECT_FALSE(hud->IsVisible()) << "any other state hides the HUD";
}

TEST_F(PlainMatchUITest, OverlaysShowByTheirExactNamesFilledFromTheMatch) {
    Player* const captain = MakePlayer(home, "Aroha", "Tane", Position::Hooker, false);
    MakePlayer(away, "Luc", "Martel", Position::Prop, false);
    struct Case {
        const char* name;
        std::function<bool()> visible;
    };
    // Each case reads its card's visibility when called, so one table serves both the exact names
    // and the names that must show nothing.
    const std::vector<Case> cases{
        {"introteamversus", [&] { return ui->IntroTeamVersus()->IsVisible(); }},
        {"teamlineup", [&] { return ui->TeamLineup()->IsVisible(); }},
        {"halftime", [&] { return ui->Interval()->IsVisible(); }},
        {"fulltime", [&] { return ui->Fulltime()->IsVisible(); }},
    };
    for (const Case& c : cases) {
        Tell("showoverlay", c.name);
        RunFor(0.6f);  // the intro card waits half a second first
        EXPECT_TRUE(c.visible()) << c.name;
        Tell("hideoverlay", c.name);
        // No frame runs between the hide message and this check: hiding takes effect at once,
        // unlike the delayed intro card.
        EXPECT_FALSE(c.visible()) << c.name;
    }
    // The cards are hidden again by now, but their texts keep what the last showing filled in, so
    // they can still be read.
    EXPECT_EQ(ui->IntroTeamVersus()->HomeTeamName->GetText(), "New Zealand");
    EXPECT_EQ(ui->TeamLineup()->HomeTeamPlayerNames[0]->GetText(), Name(captain));
    EXPECT_EQ(ui->TeamLineup()->AwayTeamPlayerNames[0]->GetText(), "Luc Martel");
    EXPECT_EQ(ui->Fulltime()->AwayTeamName->GetText(), "France");
    EXPECT_EQ(ui->Fulltime()->HomeScoreText->GetText(), "0");
    // The cards show the badge each team's record names.
    const BadgeSpriteRef homeBadge = TeamBadges::BadgeSprite(*home->TeamData);
    const BadgeSpriteRef awayBadge = TeamBadges::BadgeSprite(*away->TeamData);
    // The badge must exist, or a card without a sprite would match it as null equal to null.
    ASSERT_NE(homeBadge, nullptr);
    for (const auto& [image, badge] : {std::pair{ui->IntroTeamVersus()->HomeTeamBadge, homeBadge},
                                       std::pair{ui->IntroTeamVersus()->AwayTeamBadge, awayBadge},
                                       std::pair{ui->TeamLineup()->HomeTeamBadge, homeBadge},
                                       std::pair{ui->Fulltime()->AwayTeamBadge, awayBadge}}) {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Sprite(), badge) << image->GetGameObject()->Name();
    }

    // "FullTime" differs from a real name only in its capitals, so the match is case-sensitive.
    // The wait after each name gives a delayed card time to show itself.
    for (const char* stranger : {"FullTime", "pause", "teammanagement", ""}) {
        Tell("showoverlay", stranger);
        RunFor(0.6f);
        for (const Case& c : cases) EXPECT_FALSE(c.visible()) << stranger << " showed " << c.name;
    }
}

TEST_F(PlainMatchUITest, TheIntroCardWaitsHalfASecondOfGameTimeAndAHideStopsIt) {
    Tell("showoverlay", "introteamversus");
    // The card is due at 0.5 s: 20 frames in it is still hidden, and after 10 more, at 0.6 s, it
    // is up.
    RunFor(0.4f);
    EXPECT_FALSE(ui->IntroTeamVersus()->IsVisible());
    RunFor(0.2f);
    EXPECT_TRUE(ui->IntroTeamVersus()->IsVisible());

    // Puts the card away first, so the second showing starts hidden and has its own wait to
    // cancel.
    Tell("hidealloverlays");
    Tell("showoverlay", "introteamversus");
    Tell("hideoverlay", "introteamversus");
    // Twice the wait, so a show that was only put off would appear within it.
    RunFor(1.0f);
    EXPECT_FALSE(ui->IntroTeamVersus()->IsVisible()) << "a hide before the wait ends cancels the show";
}

TEST_F(PlainMatchUITest, TheHudFollowsTheClockScoresAndAdvantageEachFrame) {
    MatchClock* const clock = match->GetGameObject()->AddComponent<MatchClock>();
    clock->SetTimekeepingData(std::make_shared<MatchTimekeepingData>());
    match->Clock = clock;
    clock->BeginPeriod(Match::MatchPeriod::FirstHalf, 0);
    // 754.4 s is 12 minutes and 34.4 seconds; the display drops the fraction and reads 12:34.
    clock->SetCurrentOfficialTimeClamped(754.4f);
    // An advantage with none of its fields set is enough: the HUD object follows whether one
    // exists.
    match->CurrentAdvantage = std::make_shared<Advantage>();
    driver.RunFrames(1);
    EXPECT_EQ(hud->ClockText->GetText(), "12:34");
    EXPECT_TRUE(hud->AdvantageObject->ActiveSelf());
    match->CurrentAdvantage.reset();
    driver.RunFrames(1);
    EXPECT_FALSE(hud->AdvantageObject->ActiveSelf());
    EXPECT_EQ(hud->HomeScoreText->GetText(), "0");
}

TEST_F(PlainMatchUITest, ASteadyFrameOfTheHudAllocatesNothing) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    MatchClock* const clock = match->GetGameObject()->AddComponent<MatchClock>();
    match->Clock = clock;
    clock->BeginPeriod(Match::MatchPeriod::FirstHalf, 0);
    director->OnDirectorStateChanged.Invoke(HLS::MatchInPlay);
    // Warm-up frames, run before the count starts, so allocations made only on the first frames of
    // play are not charged to the steady state.
    driver.RunFrames(5);
    const long before = ::Testing::Allocations();
    for (int i = 0; i < 50; ++i) {
        // A quarter second a frame moves the shown time on every fourth frame, from 10:00 to 10:12
        // (the last value is 612.25 s). The clock text is therefore rewritten during the count,
        // and that too must allocate nothing.
        clock->SetCurrentOfficialTimeClamped(600.0f + static_cast<float>(i) * 0.25f);  // the clock ticks over
        driver.RunFrames(1);
    }
    EXPECT_EQ(::Testing::Allocations() - before, 0);
    EXPECT_EQ(hud->ClockText->GetText(), "10:12");
}

// ---- [Event line]

TEST_F(PlainMatchUITest, EventLinesSayWhatHappenedInFixedSentences) {
    Player* const scorer = MakePlayer(home, "Aroha", "Tane", Position::Wing, false);
    struct Case {
        std::function<void()> post;
        std::string text;
    };
    // The edge cases are an empty offence, which leaves empty brackets, an unknown one, which is
    // shown as its raw key, and a score without a time, which gives "[]". 754.4 s reads 12:34 and
    // 60 s reads 01:00.
    const std::vector<Case> cases{
        {[&] { Restart("Scrum", "KnockOn", away); }, "Infringement by France (Knock-on): Scrum Awarded"},
        {[&] { Restart("Penalty", "", home); }, "Infringement by New Zealand (): Penalty Awarded"},
        {[&] { Restart("Penalty", "NotReleasing", away); }, "Infringement by France (Not releasing): Penalty Awarded"},
        {[&] { Restart("Scrum", "SomethingNew", away); }, "Infringement by France (SomethingNew): Scrum Awarded"},
        {[&] { Score("ScoreTry", scorer, 754.4f); }, "[12:34] Try scored by Aroha Tane for 5 points!"},
        {[&] { Score("ScoreConversion", scorer, 60.0f); }, "[01:00] Conversion scored by Aroha Tane for 2 points!"},
        {[&] { Score("ScorePenalty", scorer, 0.0f); }, "[00:00] Penalty scored by Aroha Tane for 3 points!"},
        {[&] { Score("ScoreDropGoal", scorer, std::nullopt); }, "[] Drop goal scored by Aroha Tane for 3 points!"},
        {[&] { Substitute(scorer, MakePlayer(home, "Rewi", "Kora", Position::Wing, true)); },
         "Player Rewi Kora substitutes for Aroha Tane"},
    };
    for (const Case& c : cases) {
        // Ends the previous case's line. Otherwise the new message would wait behind it and the
        // text would still be the old sentence.
        line->SetVisibility(false);
        c.post();
        EXPECT_TRUE(LineShown()) << c.text;
        EXPECT_EQ(LineText(), c.text);
    }
}

TEST_F(PlainMatchUITest, UnknownNamesAndPlainMessagesUnderRestartNamesShowNothing) {
    Post(std::make_shared<MatchBehavior::BaseMessage>("Scrum"));  // not an infringement
    // Message names are case-sensitive: "ScoreTry" is the one that shows a line.
    Post(std::make_shared<MatchBehavior::BaseMessage>("scoretry"));
    Post(std::make_shared<MatchBehavior::BaseMessage>("SubstituteOn"));  // a player message only
    EXPECT_FALSE(LineShown());
    // A hidden line could still have messages waiting, so the queue is checked as well.
    EXPECT_TRUE(line->QueuedMessages().empty());
}

TEST_F(PlainMatchUITest, LinesQueueInArrivalOrderEachForItsOwnTime) {
    Player* const off = MakePlayer(home, "Aroha", "Tane", Position::Wing, false);
    Player* const on = MakePlayer(home, "Rewi", "Kora", Position::Wing, true);
    // All three messages arrive together. The substitution holds the line from 0 to 2 s and the
    // score from 2 to 7 s, then the lineout follows. The checks fall at 1.9, 2.1, 6.9, 7.3 and
    // 12.5 s, on either side of the changeovers.
    Substitute(off, on);
    Score("ScoreTry", on, 100.0f);
    Restart("Lineout", "IntoTouchIndirect", away);
    EXPECT_EQ(LineText(), "Player Rewi Kora substitutes for Aroha Tane");
    RunFor(1.9f);
    EXPECT_EQ(LineText(), "Player Rewi Kora substitutes for Aroha Tane") << "a substitution stays 2 s";
    RunFor(0.2f);
    EXPECT_EQ(LineText(), "[01:40] Try scored by Rewi Kora for 5 points!");
    RunFor(4.8f);
    EXPECT_EQ(LineText(), "[01:40] Try scored by Rewi Kora for 5 points!") << "a score stays 5 s";
    RunFor(0.4f);
    EXPECT_EQ(LineText(), "Infringement by France (Ball in touch): Lineout Awarded");
    RunFor(5.2f);
    EXPECT_FALSE(LineShown()) << "the line hides once the queue is empty";
}

TEST_F(PlainMatchUITest, OpenPlayHidesTheLineAndDropsTheQueue) {
    // The scrum takes the line and the penalty waits behind it, so open play has both a shown and
    // a queued message to drop.
    Restart("Scrum", "KnockOn", away);
    Restart("Penalty", "Collapse", home);
    match->OnMatchStateChanged.Invoke(Match::MatchState::OpenPlay);
    EXPECT_FALSE(LineShown());
    EXPECT_TRUE(line->QueuedMessages().empty());
    // Longer than the 5 s a line can stay, so a penalty left in the queue would have come up.
    RunFor(6.0f);
    EXPECT_FALSE(LineShown()) << "the dropped penalty line never shows";

    // A new message after the drop shows at once, so clearing the queue does not leave the line
    // blocked.
    Restart("Dropout", "IntoDeadDefensive", away);
    EXPECT_TRUE(LineShown());
    EXPECT_EQ(LineText(), "Infringement by France (Ball made dead): Dropout Awarded");
}

TEST_F(PlainMatchUITest, TimeFrozenHoldsTheLine) {
    Restart("Scrum", "KnockOn", away);
    Engine::Time::FreezeTime();
    // 500 frames, twice the time that would hide the line if its timer ran on real time.
    RunFor(10.0f);
    EXPECT_TRUE(LineShown()) << "interface timers run on game time";
    Engine::Time::UnfreezeTime();
    // No frame ran before the freeze, so the line still has its full time to go and hides within
    // these 5.1 s.
    RunFor(5.1f);
    EXPECT_FALSE(LineShown());
}

// ---- [Substitutions screen]

class PlainSubstitutionsTest : public PlainMatchUITest {
protected:
    // Gives the home side two forwards and a back on the pitch, and two forwards and a back on the
    // bench. The order of creation is the order the lists are expected in.
    void SetUp() override {
        PlainMatchUITest::SetUp();
        prop = MakePlayer(home, "Sione", "Vai", Position::Prop, false);
        lock = MakePlayer(home, "Matiu", "Rangi", Position::Lock, false);
        wing = MakePlayer(home, "Aroha", "Tane", Position::Wing, false);
        benchProp = MakePlayer(home, "Hemi", "Pou", Position::Prop, true);
        benchWing = MakePlayer(home, "Rewi", "Kora", Position::Wing, true);
        // The bench hooker will stand in at wing: he is listed by the place he prefers.
        benchHooker = MakePlayer(home, "Tama", "Iti", Position::Hooker, true);
        benchHooker->PlayerPosition = Position::Wing;
        // The screen reads its side when it opens, so setting it after the interface was made is
        // soon enough.
        subs->Team = home;
    }
    // Activating the screen's object runs OnEnable at once, so the lists can be read without
    // running a frame.
    void Open() { subs->SetVisibility(true); }

    Player* prop = nullptr;
    Player* lock = nullptr;
    Player* wing = nullptr;
    Player* benchProp = nullptr;
    Player* benchWing = nullptr;
    Player* benchHooker = nullptr;
};

// Escape pauses the plain interface as it does the game's; the pause panel and the substitutions
// screen by keyboard alone and by a pad alone: a swap, then quitting the match.
TEST_F(PlainSubstitutionsTest, KeyboardAndPadPauseSubstituteAndQuit) {
    for (const Testing::MenuDevice& d : {Testing::MenuDevice::Keyboard(), Testing::MenuDevice::Controller()}) {
        SCOPED_TRACE(d.Name);
        // Starts each device on a fresh match. The pair recorded with the first device would
        // otherwise lock those players and break the count of one for the second.
        SetUp();
        // Made after SetUp, whose reset would clear away an earlier one.
        Engine::UI::EventSystem* const events =
            Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        Testing::MenuPlayer person(driver, *events);
        MatchUIPause* const pause = ui->Pause();
        ASSERT_NE(pause, nullptr);
        std::optional<Director::EndCondition> ended;
        // Keeps the reason the match ended, and stays empty if quitting never reaches the
        // director.
        director->OnDirectorEnded.AddListener([&](const Director::EndCondition c) { ended = c; });
        director->SetHighLevelState(HLS::MatchInPlay);
        driver.RunFrames(1);
        EXPECT_FALSE(pause->IsVisible());

        person.Press(d.Pause);
        ASSERT_TRUE(pause->IsVisible());
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        EXPECT_TRUE(controls->paused);
        // On the keyboard pause and back are both Escape, so the same key must open and then
        // resume; on the pad Start opens and East resumes.
        person.Press(d.Back);
        EXPECT_FALSE(pause->IsVisible()) << "the back key again resumes";
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(controls->paused);

        person.Press(d.Pause);
        const Engine::GameObject* const panel = pause->PauseCanvas->GetGameObject();
        ASSERT_TRUE(person.Reach(person.Named(panel, "Panel/SubstitutionsButton"), {d.Down}));
        person.Press(d.Submit);
        ASSERT_TRUE(subs->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(pause->IsVisible());
        ASSERT_TRUE(person.Reach(Entry(subs->ActiveForwards, lock)->GetGameObject(), {d.Down}));
        person.Press(d.Submit);
        // Follow checks an exact path, where Reach would search: from the second pitch forward,
        // right and then up must land on the first bench forward.
        ASSERT_EQ(person.Follow({d.Right, d.Up}), Entry(subs->SubForwards, benchProp)->GetGameObject());
        person.Press(d.Submit);
        const Engine::GameObject* const screen = subs->GetGameObject();
        // The directions are tried in turn, up to eight presses each, so this asks only that the
        // button can be reached and not by which route.
        ASSERT_TRUE(person.Reach(person.Named(screen, "Panel/SwapButton"), {d.Down, d.Right, d.Left}));
        person.Press(d.Submit);
        ASSERT_EQ(home->PreparedSubstitutions.size(), 1u);
        EXPECT_EQ(home->PreparedSubstitutions[0].first.Get(), lock);
        EXPECT_EQ(home->PreparedSubstitutions[0].second.Get(), benchProp);
        ASSERT_TRUE(person.Reach(person.Named(screen, "Panel/CloseButton"), {d.Right}));
        person.Press(d.Submit);
        EXPECT_FALSE(subs->GetGameObject()->ActiveSelf());
        ASSERT_TRUE(pause->IsVisible()) << "closing the screen comes back to the pause panel";
        // The screen has given back its own hold, yet time stays stopped for the pause panel that
        // has returned.
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        ASSERT_TRUE(person.Reach(person.Named(panel, "Panel/QuitButton"), {d.Down}));
        person.Press(d.Submit);
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(*ended, Director::EndCondition::ManualExit);
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        // The scale alone could look right with a freeze still held, so the count is checked too.
        EXPECT_EQ(Engine::Time::TimeFreezeCount(), 0);
        // Drops the input state, so nothing pressed on the keyboard carries over to the pad's
        // round.
        Engine::Input::Clear();
    }
}

TEST_F(PlainSubstitutionsTest, ListsAreBuiltFromTheSideInItsOrder) {
    Open();
    EXPECT_EQ(Entries(subs->ActiveForwards), (std::vector<std::string>{"Sione Vai", "Matiu Rangi"}));
    EXPECT_EQ(Entries(subs->ActiveBacks), (std::vector<std::string>{"Aroha Tane"}));
    // benchHooker is among the forwards because he prefers hooker, though his current place is on
    // the wing.
    EXPECT_EQ(Entries(subs->SubForwards), (std::vector<std::string>{"Hemi Pou", "Tama Iti"}));
    EXPECT_EQ(Entries(subs->SubBacks), (std::vector<std::string>{"Rewi Kora"}));
    EXPECT_FALSE(subs->TemplateToggle->GetGameObject()->ActiveSelf());
}

TEST_F(PlainSubstitutionsTest, PendingPairsAreListedLockedOnTheirNewSide) {
    // Recorded straight on the side before opening, so this tests how the lists are built without
    // relying on Swap.
    home->PreparedSubstitutions.emplace_back(PlayerRef(wing), PlayerRef(benchWing));
    // A player paired to come on is listed by PlayerPosition, not by the place he prefers; a wing
    // puts him with the backs.
    benchWing->PlayerPosition = Position::Wing;
    Open();
    EXPECT_EQ(Entries(subs->SubBacks), (std::vector<std::string>{"locked Aroha Tane"}));
    EXPECT_EQ(Entries(subs->ActiveBacks), (std::vector<std::string>{"locked Rewi Kora"}));
}

TEST_F(PlainSubstitutionsTest, ASwapPairsTheSelectionsOfEachGroupAndLocksThem) {
    Open();
    Pick(subs->ActiveForwards, lock);
    Pick(subs->SubForwards, benchProp);
    subs->Swap();
    ASSERT_EQ(home->PreparedSubstitutions.size(), 1u) << "the backs, with no selection, add nothing";
    EXPECT_EQ(home->PreparedSubstitutions[0].first.Get(), lock);
    EXPECT_EQ(home->PreparedSubstitutions[0].second.Get(), benchProp);
    // Entries keep their rows and only the names cross over: the second pitch row now shows the
    // arriving prop, and the first bench row the leaving lock.
    EXPECT_EQ(Entries(subs->ActiveForwards), (std::vector<std::string>{"Sione Vai", "locked Hemi Pou"}));
    EXPECT_EQ(Entries(subs->SubForwards), (std::vector<std::string>{"locked Matiu Rangi", "Tama Iti"}));
    EXPECT_FALSE(subs->ActiveForwards->AnyTogglesOn());
    EXPECT_FALSE(subs->SubForwards->AnyTogglesOn());

    // A second swap in the same opening appends after the first.
    Pick(subs->ActiveBacks, wing);
    Pick(subs->SubBacks, benchWing);
    Pick(subs->ActiveForwards, prop);
    Pick(subs->SubForwards, benchHooker);
    subs->Swap();
    // One pair from the first swap and two from this one.
    ASSERT_EQ(home->PreparedSubstitutions.size(), 3u);
    EXPECT_EQ(home->PreparedSubstitutions[1].first.Get(), prop) << "forwards swap before backs";
    EXPECT_EQ(home->PreparedSubstitutions[2].first.Get(), wing);
    EXPECT_EQ(home->PreparedSubstitutions[2].second.Get(), benchWing);
}

TEST_F(PlainSubstitutionsTest, OneSelectionAloneRecordsNothingAndLockedEntriesCannotBePaired) {
    Open();
    Pick(subs->ActiveForwards, lock);
    subs->Swap();
    EXPECT_TRUE(home->PreparedSubstitutions.empty());
    // A lone selection is neither recorded nor cleared, so the user can pick the partner and press
    // swap again.
    EXPECT_TRUE(Entry(subs->ActiveForwards, lock)->IsOn()) << "it waits for its partner";

    Pick(subs->SubForwards, benchProp);
    subs->Swap();
    // A locked entry (still that of the player it listed), even if switched on by hand, is no selection.
    Entry(subs->ActiveForwards, lock)->SetIsOn(true);
    // With the locked entry ignored, benchHooker is the only selection, so this swap has no pair
    // to add and the count stays at one.
    Pick(subs->SubForwards, benchHooker);
    subs->Swap();
    EXPECT_EQ(home->PreparedSubstitutions.size(), 1u);
}

TEST_F(PlainSubstitutionsTest, OpenFreezesTimeAndPausesControlsUntilItClosesHoweverItCloses) {
    // A scale other than 1 shows that closing restores the earlier scale instead of resetting it
    // to normal speed.
    Engine::Time::SetTimeScale(0.5f);  // slow motion in force
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    // The first closes the screen directly; the others reach it through the director's message,
    // end and state events.
    const std::vector<Case> cases{
        {"its close button", [&] { subs->Close(); }},
        {"hiding every overlay", [&] { director->FireDirectorMessage(DirectorBaseMessage("hidealloverlays", "")); }},
        {"the director's end", [&] { director->OnDirectorEnded.Invoke(Director::EndCondition::ManualExit); }},
        {"play resuming", [&] { director->OnDirectorStateChanged.Invoke(HLS::MatchInPlay); }},
    };
    for (const Case& c : cases) {
        Open();
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << c.how;
        EXPECT_TRUE(controls->paused) << c.how;
        c.close();
        // Checked before another frame runs, so time and controls must come back within the close
        // itself.
        EXPECT_EQ(Engine::Time::TimeScale(), 0.5f) << c.how;
        EXPECT_FALSE(controls->paused) << c.how;
        EXPECT_EQ(subs->EntryCount(), 0) << c.how;
        // The lookup empties at once, but the copies themselves go at the end of a frame.
        driver.RunFrames(1);
        EXPECT_TRUE(Entries(subs->ActiveForwards).empty()) << c.how << ": entries go with the screen";
    }
    // Four openings and four closes must balance.
    EXPECT_EQ(Engine::Time::TimeFreezeCount(), 0);
}

TEST_F(PlainSubstitutionsTest, TheScreenGivesBackOnlyWhatItTook) {
    // Closed before ever opening, it leaves a slow-motion scale and paused controls alone.
    Engine::Time::SetTimeScale(0.25f);
    controls->Pause();
    // The screen holds neither a freeze nor a pause here, so closing must leave the scale and the
    // controls as they were.
    subs->Close();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.25f);
    EXPECT_TRUE(controls->paused);
    controls->Resume();

    // Opened over the pause overlay's freeze, it leaves time stopped for the overlay on closing.
    Engine::Time::FreezeTime();
    Open();
    subs->Close();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    Engine::Time::UnfreezeTime();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.25f);

    // Destroyed while open (the match torn down), it gives back its token.
    Open();
    // The screen goes with the interface, so from here on only Engine::Time is read and none of
    // the fixture's interface pointers.
    Engine::DestroyImmediate(ui->GetGameObject());
    EXPECT_EQ(Engine::Time::TimeFreezeCount(), 0);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.25f);
}

TEST_F(PlainSubstitutionsTest, TheHudsButtonOpensTheScreenOnlyForAUserSide) {
    Engine::UI::Button* opener = nullptr;
    Engine::GameObject* const screen = hud->HudCanvas->GetGameObject();
    // Inactive children are searched as well, since the HUD has not been shown in this test.
    for (Engine::UI::Button* const button : screen->GetComponentsInChildren<Engine::UI::Button>(true)) {
        if (button->GetGameObject()->Name() == "SubstitutionsButton") opener = button;
    }
    ASSERT_NE(opener, nullptr);
    subs->Team = nullptr;  // a match of two computer sides
    opener->OnClick.Invoke();
    EXPECT_FALSE(subs->GetGameObject()->ActiveSelf());
    subs->Team = home;
    opener->OnClick.Invoke();
    EXPECT_TRUE(subs->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // Gives back the freeze and the pause that the second click took.
    subs->Close();
}

TEST_F(PlainSubstitutionsTest, WithoutItsSideOrDirectorOpeningDoesNothing) {
    subs->Team = nullptr;
    // The object does become active, but OnEnable leaves before it takes the freeze, pauses the
    // controls or builds an entry.
    Open();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(controls->paused);
    EXPECT_EQ(subs->EntryCount(), 0);
}

TEST_F(PlainSubstitutionsTest, ReopeningListsLastOpeningsSwapsLocked) {
    Open();
    Pick(subs->ActiveBacks, wing);
    Pick(subs->SubBacks, benchWing);
    subs->Swap();
    // The pairs are kept on the side and not on the screen, so they outlive the entries destroyed
    // here.
    subs->Close();
    benchWing->PlayerPosition = Position::Wing;
    // Lets the first opening's copies be destroyed before the lists are built again.
    driver.RunFrames(1);
    Open();
    EXPECT_EQ(Entries(subs->ActiveBacks), (std::vector<std::string>{"locked Rewi Kora"}));
    EXPECT_EQ(Entries(subs->SubBacks), (std::vector<std::string>{"locked Aroha Tane"}));
}

}  // namespace
}  // namespace RugbyBase
