#pragma once
// The tables of the social services, notifications and analytics in the library's database:
// scores and achievements of the Local service, its sign-in choice, and stored local
// notifications. Each change is one statement, so one transaction; every value is bound.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LatticeNative::SocialStore {

struct BoardScore {
    int32_t score = 0;
    int64_t context = 0;
};

std::optional<BoardScore> LoadScore(std::string_view board);
bool SaveScore(std::string_view board, const BoardScore& score);

int32_t LoadAchievement(std::string_view name);
bool SaveAchievement(std::string_view name, int32_t percent);

std::optional<std::string> LoadSetting(std::string_view key);
bool SaveSetting(std::string_view key, std::string_view value);

struct StoredNotification {
    std::string identifier;
    int64_t fireTime = 0;  // seconds since 2001-01-01 00:00 UTC
    std::string body;
    std::optional<std::string> action;
    std::optional<std::string> userData;
};
bool SaveNotification(const StoredNotification& notification);
bool DeleteNotification(std::string_view identifier);
bool DeleteAllNotifications();
int32_t NotificationCount();

}  // namespace LatticeNative::SocialStore
