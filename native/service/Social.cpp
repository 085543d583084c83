// The social services: sign-in, leaderboards and achievements, friends, posting and
// challenges. The only service on this device is the Local one (type 7), the primary of
// every kind it has: it signs in at once under the stored gamer name, and keeps the player's
// best score per board and the progress of each achievement in the library's database.
// Friends, posting and challenges need a platform: their lists are empty, their counts zero
// and their questions answered false; nothing is ever reported done that was not.
//
// Sections: service objects and state | sign-in | scores and achievements | friends |
// posting and challenges.
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Cloud.h"
#include "Library.h"
#include "Objects.h"
#include "Registry.h"
#include "SocialStore.h"

namespace LatticeNative {

namespace {

// ---- [Service objects and state]

constexpr int32_t kServiceTypeCount = 8;
constexpr int32_t kLocal = 7;
constexpr int32_t kNotAuthenticated = 0;
constexpr int32_t kAuthenticated = 2;

constexpr int32_t kEventAuthChange = 42;
constexpr int32_t kEventAchievementProgress = 43;
constexpr int32_t kEventAchievementComplete = 44;

class ScoresObject final : public Object {};
class FriendsObject final : public Object {};
class PostingObject final : public Object {};
class ChallengeObject final : public Object {};

class ScoreTable final : public Object {
public:
    struct Row {
        int32_t rank = 0;
        uint64_t score = 0;
        uint64_t context = 0;
        LatticeHandle name = 0;
    };
    std::vector<Row> rows;
};

// The uploaded tables: per game name, the identifier of each service type (empty: none).
using NameTable = std::map<std::string, std::array<std::string, kServiceTypeCount>, std::less<>>;

struct SocialState {
    LatticeHandle scores = 0;
    LatticeHandle friends = 0;
    LatticeHandle posting = 0;
    LatticeHandle challenge = 0;
    int32_t localState = kNotAuthenticated;
    NameTable leaderboards;
    NameTable achievements;
    bool initialised = false;
};

SocialState& State() {
    static auto* const state = new SocialState();
    return *state;
}

bool Known(const int32_t serviceType) { return serviceType >= 0 && serviceType < kServiceTypeCount; }

// The object of one kind for the Local service, made once per set-up of the library.
template <class T>
LatticeHandle LocalObject(LatticeHandle& slot) {
    if (!Lookup<T>(slot)) slot = Registry::Instance().Add(std::make_shared<T>());
    return slot;
}

template <class R, class Work>
R WithSocial(const R fallback, Work&& work) {
    if (!Library::Alive()) return fallback;
    const std::lock_guard lock(Library::Get().Mutex());
    return work(State());
}

void RaiseEventII(const int32_t eventID, const int32_t value1, const int32_t value2) {
    const auto callback = Library::Get().Callbacks().ii;
    if (callback == nullptr) return;
    for (const int32_t id : Library::Get().CallbacksOf(eventID)) callback(id, value1, value2);
}

void RaiseEventIPI(const int32_t eventID, const int32_t value1, const intptr_t value2, const int32_t value3) {
    const auto callback = Library::Get().Callbacks().ipi;
    if (callback == nullptr) return;
    for (const int32_t id : Library::Get().CallbacksOf(eventID)) callback(id, value1, value2, value3);
}

// One answer through the pointer callback, from a library thread.
void AnswerPointer(const int32_t callbackID, const intptr_t value) {
    Library::Get().RunOnWorker([callbackID, value] {
        const auto callback = Library::Get().Callbacks().p;
        if (callback != nullptr && Library::Alive()) callback(callbackID, value);
    });
}

void Unavailable(const std::string_view what) {
    if (Library::Alive()) Library::Get().Log(LogLevel::Info, std::string(what) + " is not available on this device.");
}

// The name under which the Local service stores a board or achievement: its Local
// identifier from the uploaded table, else the game's own name.
std::string LocalKey(const NameTable& table, const std::string_view name) {
    const auto it = table.find(name);
    if (it != table.end() && !it->second[kLocal].empty()) return it->second[kLocal];
    return std::string(name);
}

void Upload(NameTable& table, const int32_t count, const char* const* names, const char* const* identifiers,
            const std::string_view kind) {
    table.clear();
    if (count <= 0 || names == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        if (names[i] == nullptr) continue;
        auto& ids = table[names[i]];
        for (int32_t type = 0; identifiers != nullptr && type < kServiceTypeCount; ++type) {
            const char* const id = identifiers[i + static_cast<int64_t>(count) * type];
            ids[static_cast<std::size_t>(type)] = id != nullptr ? id : "";
        }
    }
    Library::Get().Log(LogLevel::Info, std::to_string(table.size()) + " " + std::string(kind) + " are set up.");
}

std::string GamerName() {
    Cloud* const cloud = Library::Get().CloudService();
    return cloud != nullptr ? StringText(cloud->gamerName) : std::string();
}

// FNV-1a, 64 bits: a stable hash of the account's user id.
std::string HashOf(const std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

constexpr std::string_view kSignedOutSetting = "localSignedOut";

}  // namespace

}  // namespace LatticeNative

using namespace LatticeNative;

extern "C" {

// ---- [Sign-in]

void hvSocialServices_setupLeaderboards(const int32_t count, const char* const* names, const char* const* identifiers) {
    WithSocial<int>(0, [&](SocialState& s) {
        Upload(s.leaderboards, count, names, identifiers, "leaderboards");
        return 0;
    });
}

void hvSocialServices_setupAchievements(const int32_t count, const char* const* names, const char* const* identifiers) {
    WithSocial<int>(0, [&](SocialState& s) {
        Upload(s.achievements, count, names, identifiers, "achievements");
        return 0;
    });
}

void hvSocialServices_initialise(void) {
    WithSocial<int>(0, [](SocialState& s) {
        s.initialised = true;
        return 0;
    });
}

int32_t hvSocialServices_getPrimaryScoresService(void) { return Library::Alive() ? kLocal : 0; }
int32_t hvSocialServices_getPrimaryFriendsService(void) { return Library::Alive() ? kLocal : 0; }
int32_t hvSocialServices_getPrimaryPostingService(void) { return Library::Alive() ? kLocal : 0; }
int32_t hvSocialServices_getPrimaryChallengeService(void) { return Library::Alive() ? kLocal : 0; }
int32_t hvSocialServices_getPrimaryDemographicsService(void) { return 0; }
int32_t hvSocialServices_getPrimaryVoiceChatService(void) { return 0; }

// The Local service signs in at once. A sign-out is remembered, so the game's own silent
// sign-in at the next start keeps the player signed out until they ask to sign in.
void hvSocialServices_authenticateForService(const int32_t serviceType, const int32_t userInitiated) {
    if (!Library::Alive()) return;
    if (serviceType != kLocal) {
        if (Known(serviceType) && serviceType != 0) Unavailable("This sign-in service");
        return;
    }
    const bool changed = WithSocial<bool>(false, [&](SocialState& s) {
        if (userInitiated != 0) {
            SocialStore::SaveSetting(kSignedOutSetting, "0");
        } else if (SocialStore::LoadSetting(kSignedOutSetting).value_or("0") == "1") {
            return false;
        }
        if (s.localState == kAuthenticated) return false;
        s.localState = kAuthenticated;
        return true;
    });
    if (changed) RaiseEventII(kEventAuthChange, kLocal, kAuthenticated);
}

void hvSocialServices_unauthenticateForService(const int32_t serviceType) {
    if (serviceType != kLocal) return;
    const bool changed = WithSocial<bool>(false, [](SocialState& s) {
        SocialStore::SaveSetting(kSignedOutSetting, "1");
        if (s.localState == kNotAuthenticated) return false;
        s.localState = kNotAuthenticated;
        return true;
    });
    if (changed) RaiseEventII(kEventAuthChange, kLocal, kNotAuthenticated);
}

int32_t hvSocialServices_getAuthenticationState(const int32_t serviceType) {
    if (serviceType != kLocal) return kNotAuthenticated;
    return WithSocial<int32_t>(kNotAuthenticated, [](SocialState& s) { return s.localState; });
}

LatticeHandle hvSocialServices_getHashedUserIDR(const int32_t serviceType) {
    if (serviceType != kLocal) return 0;
    return WithSocial<LatticeHandle>(0, [](SocialState& s) -> LatticeHandle {
        Cloud* const cloud = Library::Get().CloudService();
        if (s.localState != kAuthenticated || cloud == nullptr || cloud->userID.empty()) return 0;
        return MakeStringUtf8(HashOf(cloud->userID));
    });
}

// The gamer name while signed in; none when signed out or when no name is stored.
LatticeHandle hvSocialServices_getDisplayNameR(const int32_t serviceType) {
    if (serviceType != kLocal) return 0;
    return WithSocial<LatticeHandle>(0, [](SocialState& s) -> LatticeHandle {
        if (s.localState != kAuthenticated) return 0;
        const std::string name = GamerName();
        return name.empty() ? 0 : MakeStringUtf8(name);
    });
}

// ---- [Scores and achievements]

LatticeHandle hxSocialScores_getSocialScores(const int32_t serviceType) {
    if (serviceType != kLocal) return 0;
    return WithSocial<LatticeHandle>(0, [](SocialState& s) { return LocalObject<ScoresObject>(s.scores); });
}

void hxSocialScores_displayLeaderboards(const LatticeHandle scores) {
    if (Lookup<ScoresObject>(scores)) Unavailable("The platform's leaderboard screen");
}

void hxSocialScores_displayAchievements(const LatticeHandle scores) {
    if (Lookup<ScoresObject>(scores)) Unavailable("The platform's achievements screen");
}

void hxSocialScores_displayLeaderboard(const LatticeHandle scores, const char*) {
    if (Lookup<ScoresObject>(scores)) Unavailable("The platform's leaderboard screen");
}

// A board keeps the player's best score, with the context it came with.
void hxSocialScores_setScore(const LatticeHandle scores, const char* leaderboardName, const int32_t score,
                             const int64_t context) {
    if (leaderboardName == nullptr) return;
    With<ScoresObject>(scores, 0, [&](ScoresObject&) {
        const std::string key = LocalKey(State().leaderboards, leaderboardName);
        const auto stored = SocialStore::LoadScore(key);
        if (!stored || score > stored->score) SocialStore::SaveScore(key, {score, context});
        return 0;
    });
}

int32_t hxSocialScores_getScore(const LatticeHandle scores, const char* leaderboardName) {
    if (leaderboardName == nullptr) return 0;
    return With<ScoresObject>(scores, 0, [&](ScoresObject&) {
        const auto stored = SocialStore::LoadScore(LocalKey(State().leaderboards, leaderboardName));
        return stored ? stored->score : 0;
    });
}

// The player is the only one on a Local board: first once they have a score.
int32_t hxSocialScores_getRank(const LatticeHandle scores, const char* leaderboardName) {
    if (leaderboardName == nullptr) return 0;
    return With<ScoresObject>(scores, 0, [&](ScoresObject&) {
        return SocialStore::LoadScore(LocalKey(State().leaderboards, leaderboardName)) ? 1 : 0;
    });
}

int64_t hxSocialScores_getContext(const LatticeHandle scores, const char* leaderboardName) {
    if (leaderboardName == nullptr) return 0;
    return With<ScoresObject>(scores, int64_t{0}, [&](ScoresObject&) {
        const auto stored = SocialStore::LoadScore(LocalKey(State().leaderboards, leaderboardName));
        return stored ? stored->context : int64_t{0};
    });
}

// Rows count from 1 (the first place). The answer comes once, from a library thread: a
// table (empty when the range misses the player's row), or none for another service.
void hxSocialScores_requestScoreTable(const int32_t serviceType, const char* leaderboardName, const int32_t firstRow,
                                      const int32_t numberOfRows, const int32_t callbackID) {
    if (!Library::Alive()) return;
    LatticeHandle table = 0;
    if (serviceType == kLocal && leaderboardName != nullptr) {
        table = WithSocial<LatticeHandle>(0, [&](SocialState& s) {
            auto result = std::make_shared<ScoreTable>();
            const auto stored = SocialStore::LoadScore(LocalKey(s.leaderboards, leaderboardName));
            const int64_t last = static_cast<int64_t>(firstRow) + numberOfRows;
            if (stored && firstRow <= 1 && last > 1) {
                const std::string name = GamerName();
                result->rows.push_back({1, static_cast<uint64_t>(static_cast<int64_t>(stored->score)),
                                        static_cast<uint64_t>(stored->context),
                                        name.empty() ? 0 : Library::Get().CloudService()->Keep(MakeStringUtf8(name))});
            }
            // The library keeps the table until teardown: the handle is borrowed.
            return Registry::Instance().Add(std::move(result));
        });
    }
    AnswerPointer(callbackID, table);
}

int32_t hxScoreTable_getRowCount(const LatticeHandle table) {
    return With<ScoreTable>(table, 0, [](ScoreTable& t) { return static_cast<int32_t>(t.rows.size()); });
}

int32_t hxScoreTable_getRow(const LatticeHandle table, const int32_t rowIndex, int32_t* rank, uint64_t* score,
                            uint64_t* context, LatticeHandle* playerName) {
    return With<ScoreTable>(table, 0, [&](ScoreTable& t) {
        if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= t.rows.size()) return 0;
        const ScoreTable::Row& row = t.rows[static_cast<std::size_t>(rowIndex)];
        if (rank != nullptr) *rank = row.rank;
        if (score != nullptr) *score = row.score;
        if (context != nullptr) *context = row.context;
        if (playerName != nullptr) *playerName = row.name;
        return 1;
    });
}

int32_t hxSocialScores_getAchievement(const LatticeHandle scores, const char* achievementName) {
    if (achievementName == nullptr) return 0;
    return With<ScoresObject>(scores, 0, [&](ScoresObject&) {
        return SocialStore::LoadAchievement(LocalKey(State().achievements, achievementName));
    });
}

// Progress is kept between 0 and 100 and never goes back; each rise raises event 43, and
// the one that reaches 100 raises event 44, so an achievement completes once for good.
void hxSocialScores_setAchievement(const LatticeHandle scores, const char* achievementName, const int32_t percentComplete) {
    if (achievementName == nullptr) return;
    const int32_t percent = percentComplete < 0 ? 0 : percentComplete > 100 ? 100 : percentComplete;
    struct Change {
        int32_t before = -1;
        bool stored = false;
    };
    const Change change = With<ScoresObject>(scores, Change{}, [&](ScoresObject&) {
        const std::string key = LocalKey(State().achievements, achievementName);
        const int32_t before = SocialStore::LoadAchievement(key);
        if (percent <= before) return Change{before, false};
        return Change{before, SocialStore::SaveAchievement(key, percent)};
    });
    if (!change.stored) return;
    const auto name = reinterpret_cast<intptr_t>(Library::Get().KeepForCallback(achievementName));
    RaiseEventIPI(kEventAchievementProgress, kLocal, name, percent);
    if (percent == 100 && change.before < 100) RaiseEventIP(kEventAchievementComplete, kLocal, name);
}

// ---- [Friends]

LatticeHandle hxSocialFriends_getSocialFriends(const int32_t serviceType) {
    if (serviceType != kLocal) return 0;
    return WithSocial<LatticeHandle>(0, [](SocialState& s) { return LocalObject<FriendsObject>(s.friends); });
}

int32_t hxSocialFriends_getBaseFriendCount(void) { return 0; }
LatticeHandle hxSocialFriends_getBaseFriend(int32_t) { return 0; }
int32_t hxSocialFriends_getFriendCount(LatticeHandle) { return 0; }
LatticeHandle hxSocialFriends_getFriend(LatticeHandle, int32_t) { return 0; }

void hxSocialFriends_requestMyProfileImage(const LatticeHandle friends, int32_t, int32_t, const int32_t callbackID) {
    if (Lookup<FriendsObject>(friends)) AnswerPointer(callbackID, 0);
}

LatticeHandle hxSocialFriends_getMyProfileImageR(LatticeHandle, int32_t, int32_t) { return 0; }

const char* hxSocialFriend_getUserID(LatticeHandle) { return nullptr; }
const char* hxSocialFriend_getUserName(LatticeHandle) { return nullptr; }
LatticeHandle hxSocialFriend_getSummaryStatus(LatticeHandle) { return 0; }
int32_t hxSocialFriend_isGameFriend(LatticeHandle) { return 0; }
int32_t hxSocialFriend_getMappingCount(LatticeHandle) { return 0; }
LatticeHandle hxSocialFriend_getFriendMappingByService(LatticeHandle, int32_t) { return 0; }
LatticeHandle hxSocialFriend_getFriendMappingByIndex(LatticeHandle, int32_t) { return 0; }

// No friend has a picture here; a request is still answered, with none.
void hxSocialFriend_requestProfileImage(LatticeHandle, int32_t, int32_t, const int32_t callbackID) {
    if (Library::Alive()) AnswerPointer(callbackID, 0);
}

LatticeHandle hxSocialFriend_getProfileImageR(LatticeHandle, int32_t, int32_t) { return 0; }
int32_t hxSocialFriendMapping_getServiceType(LatticeHandle) { return 0; }
const char* hxSocialFriendMapping_getSocialID(LatticeHandle) { return nullptr; }
const char* hxSocialFriendMapping_getName(LatticeHandle) { return nullptr; }
const char* hxSocialFriendMapping_getSocialHash(LatticeHandle) { return nullptr; }

// ---- [Posting and challenges]

LatticeHandle hxSocialPosting_getSocialPosting(const int32_t serviceType) {
    if (serviceType != kLocal) return 0;
    return WithSocial<LatticeHandle>(0, [](SocialState& s) { return LocalObject<PostingObject>(s.posting); });
}

void hxSocialPosting_publish(const LatticeHandle posting, const char*, const char*, const char*, const char*, const char*) {
    if (Lookup<PostingObject>(posting)) Unavailable("Posting");
}

void hxSocialPosting_captureScreenshot(const LatticeHandle posting) {
    if (Lookup<PostingObject>(posting)) Unavailable("Screenshot capture");
}

void hxSocialPosting_publishScreenshot(const LatticeHandle posting, const char*) {
    if (Lookup<PostingObject>(posting)) Unavailable("Posting");
}

int32_t hxSocialPosting_canTakeScreenshots(LatticeHandle) { return 0; }

LatticeHandle hxSocialChallenge_getSocialChallenge(const int32_t serviceType) {
    if (serviceType != kLocal) return 0;
    return WithSocial<LatticeHandle>(0, [](SocialState& s) { return LocalObject<ChallengeObject>(s.challenge); });
}

void hxSocialChallenge_sendInviteToFriends(const LatticeHandle challenge, const char*, const char*) {
    if (Lookup<ChallengeObject>(challenge)) Unavailable("Challenging friends");
}

}  // extern "C"
