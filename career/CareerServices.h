#pragma once
// CareerServices: what the career reaches outside the competitions: the platform's achievements
// and the "careerwins" leaderboard, and the lifetime statistics the game keeps. The career's owner
// hands one to it (Career::SetServices: the front end the shell's, a test its own); a career given
// none completes nothing, posts nothing and counts nothing there.
#include <cstdint>
#include <string_view>

class LifetimeStats;

class CareerServices {
public:
    virtual ~CareerServices() = default;
    virtual void CompleteAchievement(std::string_view name) = 0;
    virtual int32_t GetLeaderboardScore(std::string_view board) = 0;
    virtual void SetLeaderboardScore(std::string_view board, int32_t score, int64_t context) = 0;
    // None when the game keeps no lifetime statistics.
    virtual LifetimeStats* GetLifetimeStats() = 0;
    virtual void SaveLifetimeStats() = 0;
};
