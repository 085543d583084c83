/*
 * Builds and refreshes the live-game menus: the current or next game, the last game, and the
 * statistics. The screens poll: each Update counts down to a refresh, which reads the cloud
 * interface again and rewrites the widgets, while the LiveGame functions at the top turn boards,
 * wins and seconds into rows, percentages and texts. LiveGames::Redraw chooses which event to show
 * and ends in the view of a played game, a game to come or no game. The builders at the bottom
 * create the widgets and store references to them in the screens, and ResetView has to follow that
 * wiring.
 */
#include "front_end/LiveGameScreens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cloud/Leaderboard.h"
#include "cloud/LiveEvents.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "front_end/FrontEndWidgets.h"
#include "front_end/LiveGame.h"
#include "localisation/Localisation.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "shell/CloudInterface.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellServices.h"
#include "shell/ShellWidgets.h"
#include "team_badges/TeamBadges.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard::LiveGame {

// Copies the service's board into plain values, so the row layout needs none of its objects. No
// board gives an empty result, and MyRank stays unset when the user has no score.
Board ReadBoard(const Lattice::Cloud::Scores::Leaderboard* const board) {
    Board read;
    if (!board) return read;
    for (const auto& score : board->GlobalScores()) {
        if (!score) continue;
        // A score without a user name is kept, with an empty name.
        read.Scores.push_back({score->Rank(), score->Context(), score->UserName().value_or(std::string()), score->Score()});
    }
    if (const auto mine = board->MyGlobalScore()) read.MyRank = mine->Rank();
    read.TopScoreCount = board->GlobalTopScoreCount();
    return read;
}

// Chooses which entries to show. A user inside the limit, or without a rank, gets the first
// entries up to the limit; one further down gets the leading rows, a gap, and the stretch of the
// board that starts with his own row. Were kLeadingRows 3 and the limit 10, rank 25 on a board of
// 50 would give entries 0, 1, 2, a gap, then 24, 25 and 26.
std::vector<InfluencerRow> InfluencerRows(const Board& board, const int32_t limit) {
    std::vector<InfluencerRow> rows;
    const std::size_t count = board.Scores.size();
    const auto add = [&](const std::size_t entry) {
        // The gap is written just ahead of the entry that follows the leading rows, so it never
        // ends a list. Once it is in, the row count has passed kLeadingRows and no second gap can
        // follow. A plain listing longer than kLeadingRows gets it too, and is then one row longer
        // than its limit.
        if (rows.size() == static_cast<std::size_t>(kLeadingRows) && count > static_cast<std::size_t>(kLeadingRows)) rows.push_back({true, 0, false});
        // The user's row is known by its rank, so an entry that shares his rank is marked as well.
        rows.push_back({false, entry, board.MyRank && board.Scores[entry].Rank == *board.MyRank});
    };
    // A rank equal to the limit still falls inside the plain listing.
    const bool below = board.MyRank && *board.MyRank > limit;
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned count.
    const std::size_t first = std::min(count, static_cast<std::size_t>(below ? kLeadingRows : std::max(0, limit)));
    for (std::size_t i = 0; i < first; ++i) add(i);
    if (!below) return rows;
    // The user's own row and the two after it, found by his rank in the whole board (its place
    // in the list when no row carries that rank).
    std::size_t own = count;
    // Here own equal to count stands for "not found", and the first entry with the rank wins.
    for (std::size_t i = 0; i < count; ++i) {
        if (board.Scores[i].Rank == *board.MyRank) {
            own = i;
            break;
        }
    }
    // Ranks start at 1 and entries at 0, so rank 12 falls back to entry 11. A rank past the end of
    // the list leaves own at count, and the loop below adds nothing.
    if (own == count && *board.MyRank - 1 < static_cast<int64_t>(count)) own = static_cast<std::size_t>(*board.MyRank - 1);
    // Starting no earlier than first keeps an entry already among the leading rows from being
    // listed twice.
    for (std::size_t i = std::max(own, first); i < count && i < own + 3; ++i) add(i);
    return rows;
}

// Both counts lose their fractions, and so does the result: 2 wins in 3 games give 66. No games
// gives 0 and avoids a division by zero.
int32_t WinPercentage(const double wins, const double games) {
    const auto won = static_cast<int64_t>(wins);
    const auto played = static_cast<int64_t>(games);
    if (won <= 0 || played <= 0) return 0;
    return static_cast<int32_t>(won * 100 / played);
}

bool IsTopThree(const std::optional<int64_t>& myRank) { return myRank && *myRank >= 1 && *myRank <= 3; }

// Days, hours, minutes and seconds, two digits each: 90061 seconds is 01:01:01:01. A span already
// past reads as zeros, not as negative numbers.
std::string CountdownText(const std::chrono::seconds span) {
    const int64_t total = std::max<int64_t>(0, span.count());
    return Engine::Format("{0:00}:{1:00}:{2:00}:{3:00}", total / 86400, total / 3600 % 24, total / 60 % 60, total % 60);
}

// Fifteen significant digits drop the tail of binary rounding and print whole scores without a
// decimal point: 1200.0 gives "1200" and 12.5 gives "12.5". From 1e15 on the text turns to
// exponent form. An infinite or undefined score reads "0".
std::string PointsText(const double score) {
    if (!std::isfinite(score)) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", score);
    return text;
}

// A rank of 0 or below stands for no rank yet and gives the same dash that ResetView writes.
std::string RankText(const int32_t rank) { return rank > 0 ? std::to_string(rank) : std::string("-"); }

}  // namespace Halyard::LiveGame

namespace Halyard {

namespace {

using Engine::UI::Image;
using Engine::UI::Text;
using Engine::UI::TextAnchor;
using Kind = CloudInterface::LiveGameEventType;

const Engine::Color kInfluencerRowColour{0.06f, 0.16f, 0.1f, 0.95f};
const Engine::Color kMineColour{0.85f, 0.7f, 0.15f, 1.0f};
// The distance from one row to the next. The rows are drawn 4 units lower than this, which leaves
// a thin space between them.
constexpr float kRowHeight = 32.0f;

using FrontEndWidgets::Term;

using FrontEndWidgets::SetFill;
using FrontEndWidgets::SetText;
using FrontEndWidgets::Show;

// With no team the image keeps its picture and colour.
void SetBadge(const Engine::Ref<Image>& image, const RugbyBase::TeamData* const team) {
    Image* const i = image.Get();
    if (!i || !team) return;
    RugbyBase::TeamBadges::SetBadgeImage(*team, i);
    i->SetColor(Engine::Color::white);  // the slot's grey is for a missing badge
}

// The first team of the list with that id (a scorer's context is any 64-bit value).
const RugbyBase::TeamData* TeamById(const RugbyBase::TeamList* const teams, const int64_t id) {
    // The range test must come before the narrowing cast: 4294967297 would otherwise become 1 and
    // match the team with id 1.
    if (!teams || id < INT32_MIN || id > INT32_MAX) return nullptr;
    for (const auto& team : teams->Teams) {
        if (team && team->TeamId == static_cast<int32_t>(id)) return team.get();
    }
    return nullptr;
}

// Gathers one event's teams, results and boards into a view that ShowEvent can draw without asking
// the cloud interface again. Either team may be null, and without an event the results keep their
// defaults.
LiveGame::EventView ReadEvent(const RugbyBase::TeamList& teams, const Kind kind) {
    LiveGame::EventView view;
    view.Home = CloudInterface::GetTeamDataForEvent(teams, true, kind);
    view.Away = CloudInterface::GetTeamDataForEvent(teams, false, kind);
    if (const auto event = CloudInterface::GetLiveEvent(kind)) {
        view.HomeWins = event->GetResultAttributeValue("HomeMatchWins");
        view.AwayWins = event->GetResultAttributeValue("AwayMatchWins");
        view.HomePoints = event->GetResultAttributeValue("HomeMatchPoints");
        view.AwayPoints = event->GetResultAttributeValue("AwayMatchPoints");
        view.HomeGames = event->GetResultAttributeValue("HomeMatchGames");
        view.AwayGames = event->GetResultAttributeValue("AwayMatchGames");
    }
    view.HomeBoard = LiveGame::ReadBoard(CloudInterface::GetLeaderboard(true, kind).get());
    view.AwayBoard = LiveGame::ReadBoard(CloudInterface::GetLeaderboard(false, kind).get());
    return view;
}

// The row and gap templates.
Engine::GameObject* CreateRow(Engine::GameObject* const container, const std::size_t index, const LiveGame::InfluencerEntry& entry,
                              const bool mine, const RugbyBase::TeamList* const teams) {
    // Rows run downwards from the container, and the index counts the gap as a row: index 3 lies
    // at -96.
    const float y = -kRowHeight * static_cast<float>(index);
    Engine::GameObject* const row = Widgets::Panel(container, "Influencer", 0.0f, y, 420.0f, kRowHeight - 4.0f, kInfluencerRowColour);
    InfluencerDetails* const details = row->AddComponent<InfluencerDetails>();
    details->Background = Engine::Ref<Image>(row->GetComponent<Image>());
    details->Position = Engine::Ref<Text>(Widgets::Label(row, "Position", -180.0f, 0.0f, 50.0f, "", 18, TextAnchor::MiddleRight));
    Engine::GameObject* const flag = Widgets::Panel(row, "Flag", -135.0f, 0.0f, 24.0f, 24.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    details->Flag = Engine::Ref<Image>(flag->GetComponent<Image>());
    details->UserName = Engine::Ref<Text>(Widgets::Label(row, "User name", 10.0f, 0.0f, 260.0f, "", 18, TextAnchor::MiddleLeft));
    details->Points = Engine::Ref<Text>(Widgets::Label(row, "Points", 170.0f, 0.0f, 70.0f, "", 18, TextAnchor::MiddleRight));
    SetText(details->Position, std::to_string(entry.Rank));
    // A score's context is looked up as a team id. When the list has no such team, the grey slot
    // stays.
    if (const RugbyBase::TeamData* const team = TeamById(teams, entry.Context)) SetBadge(details->Flag, team);
    // Shown as it is: the interface's texts take no markup.
    SetText(details->UserName, entry.UserName);
    SetText(details->Points, LiveGame::PointsText(entry.Score));
    if (mine) details->Background.Get()->SetColor(kMineColour);
    return row;
}

// The gap takes a full row's place, so the rows after it keep the same spacing.
Engine::GameObject* CreateGap(Engine::GameObject* const container, const std::size_t index) {
    Engine::GameObject* const gap = Widgets::Box(container, "Gap", 0.0f, -kRowHeight * static_cast<float>(index), 420.0f, kRowHeight - 4.0f)->GetGameObject();
    Widgets::Label(gap, "Dots", 0.0f, 0.0f, 420.0f, "...", 18, TextAnchor::MiddleCenter);
    return gap;
}

}  // namespace

// ---- [Boards]

void InfluencerList::Clear() {
    // The old rows are destroyed at once, not at the end of the frame, because Build may put new
    // ones in the same places straight after.
    for (const Engine::Ref<Engine::GameObject>& row : Rows) {
        if (Engine::GameObject* const object = row.Get()) Engine::DestroyImmediate(object);
    }
    Rows.clear();
}

// The old rows go first, even when there is no container to build into.
void InfluencerList::Build(const LiveGame::Board& board, const int32_t limit, const RugbyBase::TeamList* const teams) {
    Clear();
    Engine::GameObject* const container = Container.Get();
    if (!container) return;
    const std::vector<LiveGame::InfluencerRow> rows = LiveGame::InfluencerRows(board, limit);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LiveGame::InfluencerRow& row = rows[i];
        // Two indexes are at work: i is the place on the screen, gap included, while row.Entry is
        // the place in the board. A gap's Entry is 0 and must not be read as an entry.
        Rows.emplace_back(row.Gap ? CreateGap(container, i) : CreateRow(container, i, board.Scores[row.Entry], row.Mine, teams));
    }
}

// ---- [The live game]

void LiveGames::ResetView() {
    _homeInfluencers.Clear();
    _awayInfluencers.Clear();
    Show(NoLiveGamesAvailableCanvas, true);
    Show(LiveGamesStatusCanvas, false);
    Show(InfluencersCanvas, false);
    Show(KickOffTimeCanvas, PastEvent);
}

// A redraw reads the cloud interface and may rebuild the rows, so it runs once per RefreshTime.
// The clock is drawn after it, so that it uses the event and the waiting state the redraw has just
// set.
void LiveGames::Update() {
    _refreshCountdown -= Engine::Time::DeltaTime();
    if (_refreshCountdown < 0.0f) {
        _refreshCountdown = RefreshTime;
        Redraw();
    }
    // The countdown every frame, from the event the last redraw found (no lookups here).
    if (_shownEvent && !PastEvent) ShowTime(_futureEvent ? _shownEvent->TimeUntilStart() : _shownEvent->RemainingTime(), _futureEvent);
}

void LiveGames::Redraw() {
    // The last game's screen looks at the previous event alone. The other one prefers a running
    // event and falls back to the next one.
    const Kind kind = PastEvent ? Kind::Previous : CloudInterface::IsLiveGameAvailable(Kind::Current) ? Kind::Current : Kind::Future;
    if (Engine::UI::Selectable* const advance = AdvanceButton.Get(); advance && !PastEvent) advance->SetInteractable(kind == Kind::Current);
    // Stored before the null test, so that when the event is gone Update stops drawing its clock.
    _shownEvent = CloudInterface::GetLiveEvent(kind);
    if (!_shownEvent) {
        ShowNoLiveGame();
        return;
    }
    _futureEvent = kind == Kind::Future;
    // Without a team list the sides are left as they are, but the clock still runs, since the
    // event is already stored.
    if (!TeamList) return;
    if (_futureEvent) {
        // These locals own the teams while ShowWaiting works with the bare pointers.
        const auto home = CloudInterface::GetTeamDataForEvent(*TeamList, true, kind);
        const auto away = CloudInterface::GetTeamDataForEvent(*TeamList, false, kind);
        ShowWaiting(home.get(), away.get());
    } else {
        ShowEvent(ReadEvent(*TeamList, kind));
    }
}

// The influencers and the kick-off time sit inside the status canvas, so hiding that hides them
// too.
void LiveGames::ShowNoLiveGame() {
    Show(NoLiveGamesAvailableCanvas, true);
    Show(LiveGamesStatusCanvas, false);
}

void LiveGames::ShowTime(const std::chrono::seconds remaining, const bool toKickOff) {
    // Written only when the second changes: the countdown is drawn every frame.
    if (remaining.count() == _shownSeconds && toKickOff == _shownToKickOff) return;
    // The mode is remembered with the second: when a game kicks off, the text has to move to the
    // other label even if the number happens to match.
    _shownSeconds = remaining.count();
    _shownToKickOff = toKickOff;
    if (toKickOff) {
        SetText(TimeRemaining, "");
        SetText(TimeToKickOff, LiveGame::CountdownText(remaining));
    } else {
        SetText(TimeRemaining, Engine::Format(Term("LiveGames/TimeRemaining"), LiveGame::CountdownText(remaining)));
    }
}

void LiveGames::DrawSides(const RugbyBase::TeamData* const home, const RugbyBase::TeamData* const away) {
    for (const bool isHome : {true, false}) {
        const RugbyBase::TeamData* const team = isHome ? home : away;
        if (!team) continue;  // a team the list does not hold leaves its side as it was
        if (Image* const radial = (isHome ? CurrentGameRadialHome : CurrentGameRadialAway).Get()) radial->SetColor(team->HomeColour());
        SetBadge(isHome ? HomeFlag : AwayFlag, team);
        SetText(isHome ? HomeTeamName : AwayTeamName, RugbyBase::TeamDataExtensions::GetFullTeamName(*team));
    }
}

// The away ring lies over a full home ring, so its fill decides both shares: 0.25 shows a quarter
// in the away side's colour and the rest in the home side's. A null view, for a game not yet
// played, keeps the even split.
void LiveGames::ShowBalance(const LiveGame::EventView* const view) {
    SetFill(CurrentGameRadialAway, 0.5f);
    if (!view) return;
    SetFill(CurrentGameRadialAway, LiveGame::AwayBalance(static_cast<float>(view->HomeWins), static_cast<float>(view->AwayWins),
                                                         static_cast<float>(view->HomePoints), static_cast<float>(view->AwayPoints),
                                                         static_cast<float>(view->HomeGames), static_cast<float>(view->AwayGames)));
}

void LiveGames::ShowEvent(const LiveGame::EventView& view) {
    // The title is written again because ShowWaiting may have left the next game's title there.
    // The last game's screen keeps the title it was built with.
    if (!PastEvent) SetText(Title, Term("LiveGames/CurrentLiveGame"));
    _homeInfluencers.Clear();
    _awayInfluencers.Clear();
    DrawSides(view.Home.get(), view.Away.get());
    ShowBalance(&view);
    Show(HomeWinContainer, true);
    Show(AwayWinContainer, true);
    // Text and ring both come from the whole percentage, so they agree: 66 fills the ring to 0.66.
    const int32_t home = LiveGame::WinPercentage(view.HomeWins, view.HomeGames);
    const int32_t away = LiveGame::WinPercentage(view.AwayWins, view.AwayGames);
    SetText(HomeWinPercentage, Engine::Format("{0}%", home));
    SetText(AwayWinPercentage, Engine::Format("{0}%", away));
    SetFill(HomeWinRadial, static_cast<float>(home) / 100.0f);
    SetFill(AwayWinRadial, static_cast<float>(away) / 100.0f);
    const RugbyBase::TeamList* const teams = TeamList.get();
    _homeInfluencers.Build(view.HomeBoard, LiveGame::kSideBoardRows, teams);
    _awayInfluencers.Build(view.AwayBoard, LiveGame::kSideBoardRows, teams);
    // A place in the top three on either side's board; asked of the scores service once per
    // screen, not at every redraw.
    if (!_topThreeCompleted && (LiveGame::IsTopThree(view.HomeBoard.MyRank) || LiveGame::IsTopThree(view.AwayBoard.MyRank))) {
        // The flag goes up once the service has been asked. While there is no service it stays
        // down, and the next redraw tries again.
        if (IPrimaryScoresService* const scores = ShellServices::PrimaryScoresService()) {
            scores->CompleteAchievement("top3livegames");
            _topThreeCompleted = true;
        }
    }
    Show(NoLiveGamesAvailableCanvas, false);
    Show(LiveGamesStatusCanvas, true);
    Show(InfluencersCanvas, true);
    Show(KickOffTimeCanvas, PastEvent);
}

// The counterpart of ShowEvent: what a game with results shows, this hides. Rows built earlier
// stay in their hidden canvas until ShowEvent clears them.
void LiveGames::ShowWaiting(const RugbyBase::TeamData* const home, const RugbyBase::TeamData* const away) {
    ShowBalance(nullptr);
    DrawSides(home, away);
    SetText(Title, Term("LiveGames/NextLiveGame"));
    SetText(TimeRemaining, "");
    Show(NoLiveGamesAvailableCanvas, false);
    Show(LiveGamesStatusCanvas, true);
    Show(InfluencersCanvas, false);
    Show(KickOffTimeCanvas, true);
    Show(HomeWinContainer, false);
    Show(AwayWinContainer, false);
}

// ---- [Statistics]

void MostPlayedTeamWidgets::Show(const RugbyBase::TeamData* const team, const int32_t games) {
    // The namespace has to be written out, since a bare Show in here would find this member
    // function first.
    Halyard::Show(NoTeamCanvas, team == nullptr);
    Halyard::Show(TeamCanvas, team != nullptr);
    if (!team) return;
    SetText(Name, RugbyBase::TeamDataExtensions::GetFullTeamName(*team));
    SetBadge(Flag, team);
    SetText(GamesPlayed, std::to_string(games));
}

// Gives every value a starting text, so the panel reads as a whole before the first Refresh.
void LiveGamesStats::ResetView() {
    International.Show(nullptr, 0);
    Club.Show(nullptr, 0);
    for (const Engine::Ref<Text>* const text : {&GamesPlayed, &GamesWon, &WinPercentageValue, &TotalPointsScored}) SetText(*text, "0");
    SetFill(WinPercentage, 0.0f);
    SetText(HighestInfluenceRank, "-");
}

void LiveGamesStats::Update() {
    _refreshCountdown -= Engine::Time::DeltaTime();
    if (_refreshCountdown >= 0.0f) return;
    _refreshCountdown = RefreshTime;
    Refresh();
}

void LiveGamesStats::Refresh() {
    const LifetimeStats& stats = CloudInterface::GetLifetimeStats();
    SetText(GamesPlayed, std::to_string(stats.GamesPlayed));
    SetText(GamesWon, std::to_string(stats.GamesWon));
    // With no games there is nothing to divide by, and the percentage and its ring keep what they
    // last showed.
    if (stats.GamesPlayed > 0) {
        // Widened first, because GamesWon * 100 would overflow 32 bits from 21474837 wins on. The
        // text is cut to a whole percent while the ring takes the exact fraction: 2 of 3 reads 66
        // and fills two thirds.
        SetText(WinPercentageValue, std::to_string(static_cast<int64_t>(stats.GamesWon) * 100 / stats.GamesPlayed));
        SetFill(WinPercentage, static_cast<float>(stats.GamesWon) / static_cast<float>(stats.GamesPlayed));
    }
    SetText(TotalPointsScored, std::to_string(stats.PointsScored));
    SetText(HighestInfluenceRank, LiveGame::RankText(stats.HighestRank));
    const RugbyBase::TeamList* const teams = TeamList.get();
    const auto international = stats.GetMostPlayedInternationalTeam();
    // A team id that the list does not hold gives a null team, which shows the "no team" text in
    // place of a count.
    International.Show(international ? TeamById(teams, international->TeamId) : nullptr, international ? international->Count : 0);
    const auto club = stats.GetMostPlayedClubTeam();
    Club.Show(club ? TeamById(teams, club->TeamId) : nullptr, club ? club->Count : 0);
}

void GlobalLiveGamesStats::ResetView() {
    MostPlayed.Show(nullptr, 0);
    SetText(GamesPlayed, "0");
    SetText(MatchPoints, "0");
}

void GlobalLiveGamesStats::Update() {
    _refreshCountdown -= Engine::Time::DeltaTime();
    if (_refreshCountdown >= 0.0f) return;
    _refreshCountdown = RefreshTime;
    Refresh();
}

void GlobalLiveGamesStats::Refresh() {
    // Cleared before the tests below, so that neither early return leaves old rows on the screen.
    _influencers.Clear();
    const auto type = CloudInterface::GetLiveEventType();
    const auto board = type ? type->Leaderboard() : nullptr;
    if (!board) {
        MostPlayed.Show(nullptr, 0);
        return;
    }
    const RugbyBase::TeamData* best = nullptr;
    // Starting from 0 with a strict comparison, a team nobody has played is never chosen, and the
    // earlier team wins a tie: counts of 4, 7 and 7 give the second.
    int64_t bestCount = 0;
    if (TeamList) {
        for (const auto& team : TeamList->Teams) {
            if (!team) continue;
            // Each team has its own counter, named by its id: team 12 is read from "TeamPlayed12".
            const auto count = static_cast<int64_t>(type->GetResultAttributeValue(Engine::Format("TeamPlayed{0}", team->TeamId)));
            if (count > bestCount) {
                best = team.get();
                bestCount = count;
            }
        }
    }
    const LiveGame::Board read = LiveGame::ReadBoard(board.get());
    // A board without top scores is treated as no games played yet: the totals keep their last
    // text and no rows are built.
    if (read.TopScoreCount < 1) {
        MostPlayed.Show(nullptr, 0);
        return;
    }
    // The count is held to the 32-bit maximum before it is narrowed, so a larger one cannot turn
    // negative.
    MostPlayed.Show(best, static_cast<int32_t>(std::min<int64_t>(bestCount, INT32_MAX)));
    SetText(GamesPlayed, std::to_string(static_cast<int64_t>(type->GetResultAttributeValue("MatchesPlayed"))));
    SetText(MatchPoints, std::to_string(static_cast<int64_t>(type->GetResultAttributeValue("PointsScored"))));
    _influencers.Build(read, LiveGame::kGlobalBoardRows, TeamList.get());
}

// ---- [Building]

namespace {

using FrontEndWidgets::Ring;

using FrontEndWidgets::TextRef;
// Adds game objects to the overloads brought in above, so the builders can write TextRef for a
// label and for a canvas alike.
Engine::Ref<Engine::GameObject> TextRef(Engine::GameObject* const object) { return Engine::Ref<Engine::GameObject>(object); }

// A group of widgets laid out about its parent's centre.
Engine::GameObject* Group(Engine::GameObject* const parent, const char* const name) {
    // With no offset of its own, a group leaves its children's coordinates the same as its
    // parent's, and switching this one object shows or hides them together.
    return Widgets::Box(parent, name, 0.0f, 0.0f, 10.0f, 10.0f)->GetGameObject();
}

// Builds both the current game's screen and the last game's. The last game's gets its own title
// and heading and no kick-off countdown label. The caller adds the buttons and then calls
// ResetView.
LiveGames* BuildLiveGames(Engine::GameObject* const parent, const char* const name, std::shared_ptr<const RugbyBase::TeamList> teams,
                          const bool pastEvent) {
    Engine::GameObject* const root = FrontEndWidgets::Menu(parent, name);
    LiveGames* const screen = root->AddComponent<LiveGames>();
    screen->TeamList = std::move(teams);
    screen->PastEvent = pastEvent;
    screen->Title = TextRef(Widgets::Label(root, "Title", 0.0f, 305.0f, 900.0f, Term(pastEvent ? "LiveGames/LastLiveGame" : "LiveGames/CurrentLiveGame"),
                                       30, TextAnchor::MiddleCenter));
    Engine::GameObject* const none = Group(root, "No live games");
    Widgets::Label(none, "Text", 0.0f, 120.0f, 900.0f, Term("FrontEnd/NoLiveGame"), 24, TextAnchor::MiddleCenter);
    screen->NoLiveGamesAvailableCanvas = TextRef(none);

    Engine::GameObject* const status = Group(root, "Live game status");
    screen->LiveGamesStatusCanvas = TextRef(status);
    // The balance: the home side's ring under the away side's share.
    screen->CurrentGameRadialHome = Ring(status, "Balance home", 0.0f, 195.0f, 150.0f, Engine::Color::white);
    // The home ring stays full and is created before the away ring, which is drawn over it; the
    // other way round it would cover the away side's share.
    screen->CurrentGameRadialHome.Get()->SetFillAmount(1.0f);
    screen->CurrentGameRadialAway = Ring(status, "Balance away", 0.0f, 195.0f, 150.0f, Engine::Color::white);
    // Covers the middle of both rings: 96 across inside 150 leaves a band of 27 at each side.
    Widgets::Panel(status, "Balance centre", 0.0f, 195.0f, 96.0f, 96.0f, Engine::Color(0.02f, 0.08f, 0.05f, 1.0f));
    Widgets::Label(status, "Versus", 0.0f, 195.0f, 90.0f, Term("FrontEnd/Vs"), 22, TextAnchor::MiddleCenter);
    screen->TimeRemaining = TextRef(Widgets::Label(status, "Time remaining", 0.0f, 100.0f, 600.0f, "", 18, TextAnchor::MiddleCenter));
    for (const bool home : {true, false}) {
        // Mirrors the two sides about the centre: the flags stand at -430 and 430.
        const float side = home ? -1.0f : 1.0f;
        Image* const flag = Widgets::Panel(status, home ? "Home flag" : "Away flag", side * 430.0f, 215.0f, 90.0f, 90.0f,
                                           Engine::Color(0.3f, 0.3f, 0.3f, 1.0f))->GetComponent<Image>();
        (home ? screen->HomeFlag : screen->AwayFlag) = Engine::Ref<Image>(flag);
        (home ? screen->HomeTeamName : screen->AwayTeamName) =
            TextRef(Widgets::Label(status, "Team name", side * 430.0f, 150.0f, 300.0f, "", 22, TextAnchor::MiddleCenter));
        // Ring, number and caption share one container, so a game to come can hide them in one
        // step.
        Engine::GameObject* const win = Group(status, home ? "Home win" : "Away win");
        (home ? screen->HomeWinContainer : screen->AwayWinContainer) = TextRef(win);
        // Grey and created first, so it shows wherever the green ring above it is not filled.
        Widgets::Panel(win, "Win ring back", side * 210.0f, 195.0f, 90.0f, 90.0f, Engine::Color(0.25f, 0.25f, 0.25f, 1.0f));
        (home ? screen->HomeWinRadial : screen->AwayWinRadial) = Ring(win, "Win ring", side * 210.0f, 195.0f, 90.0f, Engine::Color(0.15f, 0.6f, 0.25f, 1.0f));
        Widgets::Panel(win, "Win ring centre", side * 210.0f, 195.0f, 60.0f, 60.0f, Engine::Color(0.02f, 0.08f, 0.05f, 1.0f));
        (home ? screen->HomeWinPercentage : screen->AwayWinPercentage) =
            TextRef(Widgets::Label(win, "Win percentage", side * 210.0f, 195.0f, 80.0f, "", 18, TextAnchor::MiddleCenter));
        Widgets::Label(win, "Wins", side * 210.0f, 135.0f, 160.0f, Term("LiveGames/Wins"), 16, TextAnchor::MiddleCenter);
    }
    Engine::GameObject* const kickOff = Group(status, "Kick-off time");
    screen->KickOffTimeCanvas = TextRef(kickOff);
    // The last game's instance shows this canvas with its final word in place of a countdown.
    Widgets::Label(kickOff, "Heading", 0.0f, pastEvent ? 100.0f : 40.0f, 600.0f, Term(pastEvent ? "LiveGames/FullTime" : "LiveGames/KickOffIn"), 22,
                   TextAnchor::MiddleCenter);
    // On the last game's screen this reference stays empty; Update does not draw a clock there.
    if (!pastEvent) screen->TimeToKickOff = TextRef(Widgets::Label(kickOff, "Time to kick-off", 0.0f, 0.0f, 600.0f, "", 30, TextAnchor::MiddleCenter));

    Engine::GameObject* const influencers = Group(status, "Influencers");
    screen->InfluencersCanvas = TextRef(influencers);
    for (const bool home : {true, false}) {
        const float x = home ? -320.0f : 320.0f;
        Widgets::Label(influencers, "Heading", x, 60.0f, 420.0f, Term("LiveGames/Influencers"), 20, TextAnchor::MiddleCenter);
        // The box marks the place of the first row; the rows after it run down from there.
        Engine::GameObject* const container = Widgets::Box(influencers, home ? "Home influencers" : "Away influencers", x, 25.0f, 420.0f, kRowHeight)->GetGameObject();
        (home ? screen->HomeInfluencers() : screen->AwayInfluencers()).Container = TextRef(container);
    }
    return screen;
}

// A board's rows are laid out downwards from this box.
Engine::GameObject* RowContainer(Engine::GameObject* const parent, const char* const name, const float x, const float y) {
    return Widgets::Box(parent, name, x, y, 420.0f, kRowHeight)->GetGameObject();
}

// The team line and the "no team" text are laid over each other. Both stay visible until Show
// picks one, which is why the builder calls ResetView at the end.
void MostPlayedBlock(Engine::GameObject* const parent, const float x, const float y, const char* const heading, MostPlayedTeamWidgets& widgets) {
    Widgets::Label(parent, "Heading", x, y, 420.0f, Term(heading), 18, TextAnchor::MiddleCenter);
    Engine::GameObject* const none = Group(parent, "No team");
    Widgets::Label(none, "Text", x, y - 40.0f, 420.0f, Term("LiveGames/NoTeamYet"), 18, TextAnchor::MiddleCenter);
    widgets.NoTeamCanvas = TextRef(none);
    Engine::GameObject* const team = Group(parent, "Team");
    widgets.TeamCanvas = TextRef(team);
    widgets.Flag = Engine::Ref<Image>(Widgets::Panel(team, "Flag", x - 150.0f, y - 40.0f, 44.0f, 44.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f))
                                          ->GetComponent<Image>());
    widgets.Name = TextRef(Widgets::Label(team, "Name", x + 10.0f, y - 40.0f, 240.0f, "", 20, TextAnchor::MiddleLeft));
    widgets.GamesPlayed = TextRef(Widgets::Label(team, "Games", x + 190.0f, y - 40.0f, 60.0f, "", 20, TextAnchor::MiddleRight));
}

// A caption on the left and its value on the right of one line.
Engine::Ref<Text> StatLine(Engine::GameObject* const parent, const float x, const float y, const char* const term) {
    Widgets::Label(parent, "Caption", x - 60.0f, y, 300.0f, Term(term), 20, TextAnchor::MiddleLeft);
    return TextRef(Widgets::Label(parent, "Value", x + 150.0f, y, 120.0f, "", 20, TextAnchor::MiddleRight));
}

// The two panels hold separate components, each with its own refresh timer, so the user's record
// and the totals of all games are updated independently.
Engine::GameObject* BuildStatistics(Engine::GameObject* const parent, std::shared_ptr<const RugbyBase::TeamList> teams) {
    Engine::GameObject* const root = FrontEndWidgets::Menu(parent, "Live game statistics");
    Widgets::Label(root, "Title", 0.0f, 305.0f, 900.0f, Term("LiveGames/Statistics"), 30, TextAnchor::MiddleCenter);

    Engine::GameObject* const mine = Widgets::Panel(root, "Your record", -320.0f, 20.0f, 600.0f, 520.0f, Engine::Color(0.02f, 0.08f, 0.05f, 0.9f));
    LiveGamesStats* const stats = mine->AddComponent<LiveGamesStats>();
    stats->TeamList = teams;
    Widgets::Label(mine, "Heading", 0.0f, 235.0f, 560.0f, Term("LiveGames/YourRecord"), 24, TextAnchor::MiddleCenter);
    Widgets::Panel(mine, "Win ring back", -225.0f, 140.0f, 100.0f, 100.0f, Engine::Color(0.25f, 0.25f, 0.25f, 1.0f));
    stats->WinPercentage = Ring(mine, "Win ring", -225.0f, 140.0f, 100.0f, Engine::Color(0.15f, 0.6f, 0.25f, 1.0f));
    Widgets::Panel(mine, "Win ring centre", -225.0f, 140.0f, 68.0f, 68.0f, Engine::Color(0.02f, 0.08f, 0.05f, 1.0f));
    stats->WinPercentageValue = TextRef(Widgets::Label(mine, "Win percentage", -225.0f, 140.0f, 64.0f, "", 22, TextAnchor::MiddleCenter));
    stats->GamesPlayed = StatLine(mine, 60.0f, 180.0f, "LiveGames/GamesPlayed");
    stats->GamesWon = StatLine(mine, 60.0f, 145.0f, "LiveGames/GamesWon");
    stats->TotalPointsScored = StatLine(mine, 60.0f, 110.0f, "LiveGames/PointsScored");
    stats->HighestInfluenceRank = StatLine(mine, 60.0f, 40.0f, "LiveGames/HighestRank");
    MostPlayedBlock(mine, 0.0f, -30.0f, "LiveGames/MostPlayedInternational", stats->International);
    MostPlayedBlock(mine, 0.0f, -140.0f, "LiveGames/MostPlayedClub", stats->Club);
    // Called once every reference above is set; earlier, the starting texts would have no labels
    // to go to.
    stats->ResetView();

    Engine::GameObject* const all = Widgets::Panel(root, "Every live game", 320.0f, 20.0f, 600.0f, 520.0f, Engine::Color(0.02f, 0.08f, 0.05f, 0.9f));
    GlobalLiveGamesStats* const global = all->AddComponent<GlobalLiveGamesStats>();
    // The last use of the list here, so it is moved; the user's panel took a copy above.
    global->TeamList = std::move(teams);
    Widgets::Label(all, "Heading", 0.0f, 235.0f, 560.0f, Term("LiveGames/EveryLiveGame"), 24, TextAnchor::MiddleCenter);
    MostPlayedBlock(all, 0.0f, 190.0f, "LiveGames/MostPlayedInternational", global->MostPlayed);
    global->GamesPlayed = StatLine(all, 60.0f, 100.0f, "LiveGames/GamesPlayed");
    global->MatchPoints = StatLine(all, 60.0f, 65.0f, "LiveGames/PointsScored");
    global->Influencers().Container = TextRef(RowContainer(all, "Influencers", 0.0f, 20.0f));
    global->ResetView();

    Widgets::Button(root, "Back", -450.0f, -275.0f, 200.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener(FrontEndWidgets::NavigateBack);
    root->SetActive(false);
    return root;
}

// Does nothing when there is no navigation or no menu to go to, so a button may be wired to a null
// menu.
void Navigate(Engine::GameObject* const menu) {
    if (MenuNavigation* const navigation = MenuNavigation::Instance(); navigation && menu) navigation->NavigateForward(menu);
}

}  // namespace

// The statistics and the last game are built first because the current game's buttons lead to
// them. The list is moved into the last screen built, after the others have taken copies.
LiveGameMenus CreateLiveGameMenus(Engine::GameObject* const parent, std::shared_ptr<const RugbyBase::TeamList> teams,
                                  Engine::GameObject* const teamSelect) {
    LiveGameMenus menus;
    menus.Statistics = BuildStatistics(parent, teams);
    menus.Previous = BuildLiveGames(parent, "Last live game", teams, true);
    menus.Current = BuildLiveGames(parent, "Live game", std::move(teams), false);
    Engine::GameObject* const previousRoot = menus.Previous->GetGameObject();
    Widgets::Button(previousRoot, "Back", -450.0f, -275.0f, 200.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener(FrontEndWidgets::NavigateBack);
    Engine::GameObject* const root = menus.Current->GetGameObject();
    Widgets::Button(root, "Back", -450.0f, -275.0f, 200.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener(FrontEndWidgets::NavigateBack);
    // A local copy of the pointer for the listener below: a reference to menus would dangle once
    // this function returns. The menu itself must live as long as the button.
    Engine::GameObject* const statistics = menus.Statistics;
    Widgets::Button(root, "Statistics", -170.0f, -275.0f, 240.0f, 54.0f, Term("LiveGames/Statistics"), 20)->OnClick.AddListener([statistics] {
        Navigate(statistics);
    });
    Widgets::Button(root, "Last live game", 110.0f, -275.0f, 240.0f, 54.0f, Term("LiveGames/LastLiveGame"), 20)->OnClick.AddListener([previousRoot] {
        Navigate(previousRoot);
    });
    Engine::UI::Button* const advance = Widgets::Button(root, "Advance", 450.0f, -275.0f, 220.0f, 54.0f, Term("FrontEnd/Play"), 24);
    menus.Current->AdvanceButton = Engine::Ref<Engine::UI::Selectable>(advance);
    advance->OnClick.AddListener([teamSelect] {
        // Asked again at the click, because the button's state comes from the last redraw and the
        // game may have ended since.
        if (CloudInterface::IsLiveGameAvailable(Kind::Current)) Navigate(teamSelect);
    });
    // Both screens get their starting state before they are hidden, so the first showing does not
    // flash every canvas at once.
    menus.Current->ResetView();
    menus.Previous->ResetView();
    previousRoot->SetActive(false);
    root->SetActive(false);
    return menus;
}

}  // namespace Halyard
