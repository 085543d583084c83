#pragma once
// The local cloud service: an offline-first backend that keeps everything on the device.
// The account (user id and display id, made at first run), the gamer name, usage counters,
// leaderboards with the user's own scores and ranks, and live events read from the data
// file "lattice/LiveEvents.json" of the read-only data folder. Friends, gifts and user
// messages need a server: their lists are empty and every send, accept and collect
// answers false. No endpoint, key or password is built in.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LatticeBridge.h"
#include "LiveEventsFile.h"
#include "Registry.h"

namespace LatticeNative {

int64_t SecondsSince2001();

// The synchronisation states the SDK names.
enum SyncState : int32_t { kSyncIdle = 0, kSyncServiceFailed = 2, kSyncSynchronising = 6, kSyncSynchronised = 8, kSyncStartup = 10 };

class Leaderboard final : public Object {
public:
    std::string name;
    std::string subName;
    LatticeHandle nameString = 0;
    LatticeHandle subNameString = 0;
    LatticeHandle myScore = 0;  // 0 until the user has a score
};

class LeaderboardScore final : public Object {
public:
    std::string board;
    std::string subName;
    double score = 0;
    int64_t context = 0;
};

class AccountInfo final : public Object {
public:
    const char* userID = nullptr;
    const char* userName = nullptr;
    LatticeHandle summary = 0;
};

class LiveEventGroup final : public Object {
public:
    int32_t id = 0;
    LatticeHandle nameString = 0;
    LatticeHandle leaderboard = 0;
    AttributeNames results;
};

class LiveEvent final : public Object {
public:
    enum class State { Future, Active, Past };
    int32_t id = 0;
    int64_t start = 0;
    int64_t end = 0;
    LatticeHandle group = 0;
    std::map<std::string, ConfigValue, std::less<>> config;
    AttributeNames results;
    std::vector<LatticeHandle> leaderboards;
    State lastState = State::Future;
    State StateAt(int64_t now) const;
};

class LiveEventType final : public Object {
public:
    int32_t id = 0;
    std::string name;
    LatticeHandle nameString = 0;
    LatticeHandle leaderboard = 0;
    AttributeNames results;
    std::vector<LatticeHandle> events;  // by start time, then id
    std::vector<LatticeHandle> groups;
};

class Cloud {
public:
    // Reads the account, the gamer name and the live events (the library's lock held).
    void Load();
    // Raises the start and end of live events whose state changed since the last update.
    void CoreUpdate(float elapsed);

    // A copy of the text that stays valid until teardown (borrowed UTF-8 results).
    const char* KeepText(std::string text);
    // Keeps a handle's object alive until teardown.
    LatticeHandle Keep(LatticeHandle handle);

    LatticeHandle Board(std::string_view name, std::string_view subName);
    LatticeHandle BoardOrAdd(std::string_view name, std::string_view subName);
    void SetScore(Leaderboard& board, double score, int64_t context);

    int32_t url = 0;
    int32_t status = kSyncIdle;
    bool started = false;
    int32_t saveGamePriority = 0;
    int32_t daysSinceInstall = 0;
    int32_t consecutiveDays = 1;
    std::string userID;
    std::string displayUID;
    LatticeHandle userIDString = 0;
    LatticeHandle gamerName = 0;
    LatticeHandle summaryStatus = 0;
    LatticeHandle account = 0;
    std::map<std::string, LatticeHandle, std::less<>> types;

private:
    void LoadIdentity();
    void LoadLiveEvents();
    std::deque<std::string> texts_;
    std::vector<LatticeHandle> kept_;
    std::map<std::pair<std::string, std::string>, LatticeHandle, std::less<>> boards_;
};

}  // namespace LatticeNative
