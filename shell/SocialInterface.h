#pragma once
// SocialInterface: the names of the game's achievements and of the career's leaderboard, as
// the platform's scores service and the service library know them. Only a holder of names.
// The career, below the shell, names its own achievements and board with the same texts.
namespace Halyard {

struct SocialInterface {
    static constexpr const char* kAchievementFirstContract = "firstcontract";
    static constexpr const char* kAchievementInternationalB = "internationalb";
    static constexpr const char* kAchievementInternational = "internationala";
    static constexpr const char* kAchievement50Appearances = "50appearances";
    static constexpr const char* kAchievement100Appearances = "100appearances";
    static constexpr const char* kAchievementCareerWorldCup = "careerworldcup";
    static constexpr const char* kAchievementWinSixNations = "winsixnations";
    static constexpr const char* kAchievementWinWorldCup = "winworldcup";
    static constexpr const char* kAchievementWinFourNations = "winfournations";
    static constexpr const char* kAchievementWinPacificCup = "winpacificcup";
    static constexpr const char* kAchievementWinAmericasCup = "winamericascup";
    static constexpr const char* kAchievementWinLiveGame = "winlivegame";
    static constexpr const char* kAchievementWin10LiveGames = "win10livegames";
    static constexpr const char* kAchievementWin50LiveGames = "win50livegames";
    static constexpr const char* kAchievementTop3LiveGame = "top3livegames";
    static constexpr const char* kLeaderboardsCareerWins = "careerwins";
};

}  // namespace Halyard
