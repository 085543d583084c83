#pragma once
// The live-game screens: the running (or next, or last) live game with its two sides, the
// balance between them, each side's win percentage, the time left or the time to kick-off and
// each side's board of influencers; the user's own live-game record; and the totals of every
// live game with the global board. All three redraw from the cloud every `RefreshTime` seconds
// while shown.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine::UI {
class Image;
class Selectable;
class Text;
}  // namespace Engine::UI
namespace Lattice::Cloud::LiveEvents {
class LiveEvent;
}
namespace Lattice::Cloud::Scores {
class Leaderboard;
}
namespace RugbyBase {
class TeamData;
class TeamList;
}  // namespace RugbyBase

namespace Halyard::LiveGame {

inline constexpr int32_t kSideBoardRows = 6;
inline constexpr int32_t kGlobalBoardRows = 10;
// The rows above the gap row.
inline constexpr int32_t kLeadingRows = 3;

struct InfluencerEntry {
    int64_t Rank = 0;     // first place is 1
    int64_t Context = 0;  // the scorer's favourite team id
    std::string UserName;
    double Score = 0;
};

// A board as read once from the cloud: its rows in the order given and the user's rank (none
// while the user has not scored on it).
struct Board {
    std::vector<InfluencerEntry> Scores;
    std::optional<int64_t> MyRank;
    int32_t TopScoreCount = 0;
};
Board ReadBoard(const Lattice::Cloud::Scores::Leaderboard* board);

// One row of a board's list: the gap row, or the entry at that index of the board's rows,
// highlighted when it is the user's.
struct InfluencerRow {
    bool Gap = false;
    std::size_t Entry = 0;
    bool Mine = false;
};
// The first `limit` rows with a gap row after the third; a user ranked below `limit` sees the
// first three, the gap row, then his own row and the two after it (those that exist).
std::vector<InfluencerRow> InfluencerRows(const Board& board, int32_t limit);

// wins × 100 / games on the integer parts, 0 unless both are above 0.
int32_t WinPercentage(double wins, double games);
// "top3livegames" is completed by places 1 to 3.
bool IsTopThree(const std::optional<int64_t>& myRank);
// "dd:hh:mm:ss"; a span below zero shows as zero.
std::string CountdownText(std::chrono::seconds span);
// A score as a plain decimal number.
std::string PointsText(double score);
// The highest rank the user reached, "-" while none.
std::string RankText(int32_t rank);

// One event as the live-game view draws it.
struct EventView {
    std::shared_ptr<RugbyBase::TeamData> Home, Away;
    double HomeWins = 0, AwayWins = 0, HomePoints = 0, AwayPoints = 0, HomeGames = 0, AwayGames = 0;
    Board HomeBoard, AwayBoard;
};

}  // namespace Halyard::LiveGame

namespace Halyard {

// One row of a board.
class InfluencerDetails final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> Position;
    Engine::Ref<Engine::UI::Image> Flag;
    Engine::Ref<Engine::UI::Text> UserName;
    Engine::Ref<Engine::UI::Text> Points;
    Engine::Ref<Engine::UI::Image> Background;  // takes the highlight on the user's own row
};

// A board's list under a container: rows made by the row and gap templates, kept in `rows`.
struct InfluencerList {
    Engine::Ref<Engine::GameObject> Container;
    std::vector<Engine::Ref<Engine::GameObject>> Rows;

    void Clear();
    void Build(const LiveGame::Board& board, int32_t limit, const RugbyBase::TeamList* teams);
};

class LiveGames final : public Engine::Component {
public:
    std::shared_ptr<const RugbyBase::TeamList> TeamList;
    bool PastEvent = false;
    Engine::Ref<Engine::UI::Selectable> AdvanceButton;
    Engine::Ref<Engine::UI::Text> Title;
    Engine::Ref<Engine::GameObject> NoLiveGamesAvailableCanvas, LiveGamesStatusCanvas;
    Engine::Ref<Engine::UI::Image> CurrentGameRadialHome, CurrentGameRadialAway, HomeFlag, AwayFlag;
    Engine::Ref<Engine::UI::Text> HomeTeamName, AwayTeamName;
    Engine::Ref<Engine::GameObject> HomeWinContainer, AwayWinContainer;
    Engine::Ref<Engine::UI::Text> HomeWinPercentage, AwayWinPercentage;
    Engine::Ref<Engine::UI::Image> HomeWinRadial, AwayWinRadial;
    Engine::Ref<Engine::UI::Text> TimeRemaining;
    Engine::Ref<Engine::GameObject> InfluencersCanvas;
    Engine::Ref<Engine::GameObject> KickOffTimeCanvas;
    Engine::Ref<Engine::UI::Text> TimeToKickOff;
    float RefreshTime = 0.2f;

    // The state at creation: no live game shown.
    void ResetView();
    void Update() override;

    // The views the frame picks, also what the tests draw.
    void ShowEvent(const LiveGame::EventView& view);
    void ShowWaiting(const RugbyBase::TeamData* home, const RugbyBase::TeamData* away);
    void ShowNoLiveGame();
    void ShowTime(std::chrono::seconds remaining, bool toKickOff);

    const InfluencerList& HomeInfluencers() const { return _homeInfluencers; }
    const InfluencerList& AwayInfluencers() const { return _awayInfluencers; }
    InfluencerList& HomeInfluencers() { return _homeInfluencers; }
    InfluencerList& AwayInfluencers() { return _awayInfluencers; }

private:
    // On the refresh rhythm: which event is shown, and its view.
    void Redraw();
    void DrawSides(const RugbyBase::TeamData* home, const RugbyBase::TeamData* away);
    void ShowBalance(const LiveGame::EventView* view);

    float _refreshCountdown = 0.0f;
    std::shared_ptr<Lattice::Cloud::LiveEvents::LiveEvent> _shownEvent;
    bool _futureEvent = false;
    bool _topThreeCompleted = false;
    int64_t _shownSeconds = -1;
    bool _shownToKickOff = false;
    InfluencerList _homeInfluencers, _awayInfluencers;
};

// A team shown by name, badge and games played, or the no-team canvas.
struct MostPlayedTeamWidgets {
    Engine::Ref<Engine::GameObject> NoTeamCanvas, TeamCanvas;
    Engine::Ref<Engine::UI::Text> Name;
    Engine::Ref<Engine::UI::Image> Flag;
    Engine::Ref<Engine::UI::Text> GamesPlayed;

    void Show(const RugbyBase::TeamData* team, int32_t games);
};

class LiveGamesStats final : public Engine::Component {
public:
    std::shared_ptr<const RugbyBase::TeamList> TeamList;
    Engine::Ref<Engine::UI::Text> GamesPlayed, GamesWon, WinPercentageValue;
    Engine::Ref<Engine::UI::Image> WinPercentage;
    Engine::Ref<Engine::UI::Text> TotalPointsScored, HighestInfluenceRank;
    MostPlayedTeamWidgets International, Club;
    float RefreshTime = 0.2f;

    void ResetView();
    void Update() override;
    void Refresh();

private:
    float _refreshCountdown = 0.0f;
};

class GlobalLiveGamesStats final : public Engine::Component {
public:
    std::shared_ptr<const RugbyBase::TeamList> TeamList;
    MostPlayedTeamWidgets MostPlayed;
    Engine::Ref<Engine::UI::Text> GamesPlayed, MatchPoints;
    float RefreshTime = 0.2f;

    void ResetView();
    void Update() override;
    void Refresh();
    const InfluencerList& Influencers() const { return _influencers; }
    InfluencerList& Influencers() { return _influencers; }

private:
    float _refreshCountdown = 0.0f;
    InfluencerList _influencers;
};

struct LiveGameMenus {
    LiveGames* Current = nullptr;
    LiveGames* Previous = nullptr;
    Engine::GameObject* Statistics = nullptr;
};
// The live game's menu (its Play opens `teamSelect`), the last live game's and the statistics'.
LiveGameMenus CreateLiveGameMenus(Engine::GameObject* parent, std::shared_ptr<const RugbyBase::TeamList> teams, Engine::GameObject* teamSelect);

}  // namespace Halyard
