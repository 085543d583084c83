// The local cloud service and the entries of the cloud, leaderboard, live-event, friends,
// gift and user-message families.
#include "Cloud.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

#include "Blob.h"
#include "Library.h"
#include "Objects.h"
#include "Storage.h"

namespace LatticeNative {

namespace {

constexpr int32_t kEventSyncStateChange = 0;
constexpr int32_t kEventUserIDChange = 6;
constexpr int32_t kEventEmailRegisterFailed = 8;
constexpr int32_t kEventEmailSendFailed = 10;
constexpr int32_t kEventLiveEventStart = 13;
constexpr int32_t kEventLiveEventEnd = 14;
constexpr int32_t kEventLeaderboardUpdated = 24;
constexpr const char* kLiveEventsFile = "lattice/LiveEvents.json";

std::string RandomText(const std::string_view alphabet, const int length) {
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int i = 0; i < length; ++i) text.push_back(alphabet[pick(device)]);
    return text;
}

// An array of handles for an R list result (freed with freeUnmanagedArray), or null when empty.
LatticeHandle* HandleArray(const std::vector<LatticeHandle>& handles, int32_t* length) {
    if (length != nullptr) *length = 0;
    if (handles.empty()) return nullptr;
    auto* const array = static_cast<LatticeHandle*>(std::malloc(handles.size() * sizeof(LatticeHandle)));
    if (array == nullptr) return nullptr;
    std::copy(handles.begin(), handles.end(), array);
    if (length != nullptr) *length = static_cast<int32_t>(handles.size());
    return array;
}


template <class Work>
auto WithCloud(const decltype(std::declval<Work>()(std::declval<Cloud&>())) fallback, Work&& work) {
    if (!Library::Alive()) return fallback;
    const std::lock_guard lock(Library::Get().Mutex());
    Cloud* const cloud = Library::Get().CloudService();
    return cloud != nullptr ? work(*cloud) : fallback;
}


}  // namespace

LiveEvent::State LiveEvent::StateAt(const int64_t now) const {
    if (now < start) return State::Future;
    return now < end ? State::Active : State::Past;
}

const char* Cloud::KeepText(std::string text) {
    texts_.push_back(std::move(text));
    return texts_.back().c_str();
}

LatticeHandle Cloud::Keep(const LatticeHandle handle) {
    kept_.push_back(handle);
    return handle;
}

LatticeHandle Cloud::Board(const std::string_view name, const std::string_view subName) {
    const auto it = boards_.find(std::pair<std::string, std::string>(name, subName));
    return it == boards_.end() ? 0 : it->second;
}

LatticeHandle Cloud::BoardOrAdd(const std::string_view name, const std::string_view subName) {
    if (const LatticeHandle found = Board(name, subName)) return found;
    auto board = std::make_shared<Leaderboard>();
    board->name = name;
    board->subName = subName;
    board->nameString = MakeStringUtf8(name);
    board->subNameString = subName.empty() ? 0 : MakeStringUtf8(subName);
    if (Storage* const storage = Library::Get().Store(); storage != nullptr && storage->IsOpen()) {
        if (const auto stored = storage->LoadScore(name, subName)) {
            auto row = std::make_shared<LeaderboardScore>();
            row->board = board->name;
            row->subName = board->subName;
            row->score = stored->score;
            row->context = stored->context;
            board->myScore = Registry::Instance().Add(std::move(row));
        }
    }
    const LatticeHandle handle = Registry::Instance().Add(std::move(board));
    boards_.emplace(std::pair<std::string, std::string>(name, subName), handle);
    return handle;
}

void Cloud::SetScore(Leaderboard& board, const double score, const int64_t context) {
    auto row = Lookup<LeaderboardScore>(board.myScore);
    if (!row) {
        auto made = std::make_shared<LeaderboardScore>();
        made->board = board.name;
        made->subName = board.subName;
        board.myScore = Registry::Instance().Add(made);
        row = std::move(made);
    }
    row->score = score;
    row->context = context;
    if (Storage* const storage = Library::Get().Store(); storage != nullptr && storage->IsOpen()) {
        storage->SaveScore(board.name, board.subName, Storage::Score{score, context});
    }
}

void Cloud::Load() {
    LoadIdentity();
    userIDString = MakeStringUtf8(userID);
    auto summary = std::make_shared<Blob>();
    summaryStatus = Registry::Instance().Add(std::move(summary));
    auto info = std::make_shared<AccountInfo>();
    info->userID = KeepText(userID);
    info->userName = KeepText(StringText(gamerName));
    account = Registry::Instance().Add(std::move(info));
    LoadLiveEvents();
}

void Cloud::LoadIdentity() {
    Storage* const storage = Library::Get().Store();
    const bool stored = storage != nullptr && storage->IsOpen();
    const auto meta = [&](const char* key) { return stored ? storage->Meta(key) : std::nullopt; };
    const auto setMeta = [&](const char* key, const std::string& value) {
        if (stored) storage->SetMeta(key, value);
    };
    // First run: an id for the user and a short one to show, kept for every later run.
    userID = meta("userID").value_or("");
    if (userID.empty()) {
        userID = RandomText("0123456789abcdef", 32);
        setMeta("userID", userID);
    }
    displayUID = meta("displayUID").value_or("");
    if (displayUID.empty()) {
        displayUID = RandomText("ABCDEFGHJKLMNPQRSTUVWXYZ23456789", 8);
        setMeta("displayUID", displayUID);
    }
    if (const auto name = meta("gamerName")) gamerName = MakeStringUtf8(*name);
    const int64_t today = SecondsSince2001() / 86400;
    const auto installDay = meta("installDay");
    const int64_t install = installDay ? std::atoll(installDay->c_str()) : today;
    if (!installDay) setMeta("installDay", std::to_string(today));
    daysSinceInstall = static_cast<int32_t>(std::max<int64_t>(0, today - install));
    const auto lastDay = meta("lastDay");
    const int64_t last = lastDay ? std::atoll(lastDay->c_str()) : today;
    const auto run = meta("consecutiveDays");
    consecutiveDays = run ? std::max(1, std::atoi(run->c_str())) : 1;
    if (today == last + 1) ++consecutiveDays;
    else if (today != last) consecutiveDays = 1;
    setMeta("lastDay", std::to_string(today));
    setMeta("consecutiveDays", std::to_string(consecutiveDays));
}

void Cloud::LoadLiveEvents() {
    const std::string path = Library::Get().ReadOnlyPath() + kLiveEventsFile;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A folder or a pipe in its place would fail or block the reading.
        Library::Get().Log(LogLevel::Error, std::string(kLiveEventsFile) + ": not a file");
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Library::Get().Log(LogLevel::Info, std::string("No live events: ") + kLiveEventsFile + " is not in the data folder.");
        return;
    }
    // One byte past the limit is enough to refuse a file that is too large.
    std::string text(LiveEventsFile::kMaxBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    std::string error;
    const std::optional<LiveEventsFile> read = ReadLiveEventsFile(text, error);
    if (!read) {
        Library::Get().Log(LogLevel::Error, std::string(kLiveEventsFile) + ": " + error);
        return;
    }
    const auto boardOf = [&](const std::optional<std::string>& name) { return name ? BoardOrAdd(*name, "") : LatticeHandle{0}; };
    for (const LiveEventsFile::Board& board : read->leaderboards) BoardOrAdd(board.name, board.subName);
    for (const LiveEventsFile::Type& typeFile : read->types) {
        auto type = std::make_shared<LiveEventType>();
        type->id = typeFile.id;
        type->name = typeFile.name;
        type->nameString = MakeStringUtf8(typeFile.name);
        type->results = typeFile.results;
        type->leaderboard = boardOf(typeFile.leaderboard);
        std::map<int32_t, LatticeHandle> groups;
        for (const LiveEventsFile::Group& groupFile : typeFile.groups) {
            auto group = std::make_shared<LiveEventGroup>();
            group->id = groupFile.id;
            group->nameString = MakeStringUtf8(groupFile.name);
            group->results = groupFile.results;
            group->leaderboard = boardOf(groupFile.leaderboard);
            groups[groupFile.id] = Registry::Instance().Add(std::move(group));
            type->groups.push_back(groups[groupFile.id]);
        }
        const int64_t now = SecondsSince2001();
        for (const LiveEventsFile::Event& eventFile : typeFile.events) {
            auto event = std::make_shared<LiveEvent>();
            event->id = eventFile.id;
            event->start = eventFile.start;
            event->end = eventFile.end;
            event->group = eventFile.group ? groups[*eventFile.group] : 0;
            event->config = eventFile.config;
            event->results = eventFile.results;
            for (const std::string& board : eventFile.leaderboards) event->leaderboards.push_back(BoardOrAdd(board, ""));
            event->lastState = event->StateAt(now);
            type->events.push_back(Registry::Instance().Add(std::move(event)));
        }
        types[typeFile.name] = Registry::Instance().Add(std::move(type));
    }
}

void Cloud::CoreUpdate(float) {
    std::vector<std::pair<int32_t, LatticeHandle>> raised;
    {
        const std::lock_guard lock(Library::Get().Mutex());
        const int64_t now = SecondsSince2001();
        for (const auto& [name, typeHandle] : types) {
            const auto type = Lookup<LiveEventType>(typeHandle);
            if (!type) continue;
            for (const LatticeHandle handle : type->events) {
                const auto event = Lookup<LiveEvent>(handle);
                if (!event) continue;
                const LiveEvent::State state = event->StateAt(now);
                if (state == event->lastState) continue;
                if (state != LiveEvent::State::Future && event->lastState == LiveEvent::State::Future) {
                    raised.emplace_back(kEventLiveEventStart, handle);
                }
                if (state == LiveEvent::State::Past) raised.emplace_back(kEventLiveEventEnd, handle);
                event->lastState = state;
            }
        }
    }
    for (const auto& [eventID, handle] : raised) RaiseEventP(eventID, handle);
}

}  // namespace LatticeNative

using namespace LatticeNative;

extern "C" {

// ---- [The cloud service core]

// The local service synchronises with the device's own storage: it starts, reads the saves
// and reports itself synchronised, on a library thread as a networked service would.
void cloudServices_serviceStart(int32_t) {
    const bool start = WithCloud(false, [](Cloud& cloud) {
        if (cloud.started) return false;
        cloud.started = true;
        cloud.status = kSyncStartup;
        return true;
    });
    if (!start) return;
    Library::Get().RunOnWorker([] {
        RaiseEventI(kEventSyncStateChange, kSyncStartup);
        const std::string userID = WithCloud(std::string(), [](Cloud& cloud) {
            cloud.status = kSyncSynchronising;
            return cloud.userID;
        });
        if (!Library::Alive()) return;
        RaiseEventI(kEventSyncStateChange, kSyncSynchronising);
        RaiseEventP(kEventUserIDChange, reinterpret_cast<intptr_t>(Library::Get().KeepForCallback(userID)));
        // Without its storage the service keeps nothing: it reports itself failed, not synchronised.
        const int32_t status = WithCloud(0, [](Cloud& cloud) {
            Storage* const storage = Library::Get().Store();
            return cloud.status = storage != nullptr && storage->IsOpen() ? kSyncSynchronised : kSyncServiceFailed;
        });
        if (!Library::Alive()) return;
        RaiseEventI(kEventSyncStateChange, status);
    });
}

void cloudServices_continueFromStartupMessage(void) {}
void cloudServices_acceptDownloadedCloudData(void) {}
// No endpoint is built in: every choice of endpoint is served by the device itself.
LatticeHandle cloudServices_getUrlPath(int32_t) { return 0; }

LatticeHandle cloudServices_accessGameStateData(const char* identifier) {
    if (!Library::Alive() || identifier == nullptr) return 0;
    return GameStateBlob(identifier);
}

void cloudServices_clearSummaryStatus(void) {
    WithCloud(0, [](Cloud& cloud) {
        cloud.summaryStatus = Registry::Instance().Add(std::make_shared<Blob>());
        return 0;
    });
}
void cloudServices_switchAccount(int32_t) {}
void cloudServices_debugEnableLocalCloudStorage(void) {}
void cloudServices_syncImmediately(void) {}
int32_t cloudServices_unreachableForceRetry(void) { return 0; }

LatticeHandle cloudServices_convertDisplayUIDToUserIDR(const char* displayUID) {
    return WithCloud(LatticeHandle{0}, [&](Cloud& cloud) -> LatticeHandle {
        return displayUID != nullptr && cloud.displayUID == displayUID ? MakeStringUtf8(cloud.userID) : 0;
    });
}

// E-mail needs a server the local service does not have; the address is never logged.
void cloudServices_registerEmailAddress(const char*, int32_t) {
    if (!Library::Alive()) return;
    Library::Get().Log(LogLevel::Warning, "E-mail is not supported by the local cloud service.");
    RaiseEventV(kEventEmailRegisterFailed);
}
void cloudServices_sendEmailAsText(const char*, const char*, const char*) {
    if (!Library::Alive()) return;
    Library::Get().Log(LogLevel::Warning, "E-mail is not supported by the local cloud service.");
    RaiseEventV(kEventEmailSendFailed);
}
void cloudServices_sendEmailAsHtml(const char* from, const char* subject, const char* message) {
    cloudServices_sendEmailAsText(from, subject, message);
}

int32_t cloudServices_getEnabled(void) {
    return WithCloud(0, [](Cloud& cloud) { return cloud.started ? 1 : 0; });
}
int32_t cloudServices_getSynchroniseStatus(void) {
    return WithCloud(static_cast<int32_t>(kSyncIdle), [](Cloud& cloud) { return cloud.status; });
}
LatticeHandle cloudServices_getUrlName(void) { return 0; }
int32_t cloudServices_getUrl(void) {
    return WithCloud(0, [](Cloud& cloud) { return cloud.url; });
}
void cloudServices_setUrl(const int32_t url) {
    WithCloud(0, [&](Cloud& cloud) { return cloud.url = url; });
}
int32_t cloudServices_getIsInStartupProcess(void) {
    return WithCloud(0, [](Cloud& cloud) { return cloud.status == kSyncStartup || cloud.status == kSyncSynchronising ? 1 : 0; });
}
LatticeHandle cloudServices_getStartupMessage(void) { return 0; }
int32_t cloudServices_getAccountSwitchRequired(void) { return 0; }
LatticeHandle cloudServices_getSummaryStatus(void) {
    return WithCloud(LatticeHandle{0}, [](Cloud& cloud) { return cloud.summaryStatus; });
}
void cloudServices_setSummaryStatus(const LatticeHandle summaryStatus) {
    WithCloud(0, [&](Cloud& cloud) {
        // The previous summary stays alive: the SDK may still hold it as a borrowed blob.
        if (Registry::Instance().Get<Blob>(summaryStatus) && Registry::Instance().Retain(summaryStatus) > 0) {
            cloud.summaryStatus = summaryStatus;
        }
        return 0;
    });
}
LatticeHandle cloudServices_getGamerName(void) {
    return WithCloud(LatticeHandle{0}, [](Cloud& cloud) { return cloud.gamerName; });
}
void cloudServices_setGamerName(const LatticeHandle gamerName) {
    WithCloud(0, [&](Cloud& cloud) {
        const auto string = Lookup<NativeString>(gamerName);
        const std::string text = string ? Utf16ToUtf8(string->units) : std::string();
        // A new string each time: the earlier one stays valid for whoever borrowed it.
        cloud.gamerName = MakeStringUtf8(text);
        if (const auto info = Lookup<AccountInfo>(cloud.account)) info->userName = cloud.KeepText(text);
        if (Storage* const storage = Library::Get().Store(); storage != nullptr && storage->IsOpen()) {
            storage->SetMeta("gamerName", text);
        }
        return 0;
    });
}
int32_t cloudServices_getSaveGamePriority(void) {
    return WithCloud(0, [](Cloud& cloud) { return cloud.saveGamePriority; });
}
void cloudServices_setSaveGamePriority(const int32_t priority) {
    WithCloud(0, [&](Cloud& cloud) { return cloud.saveGamePriority = priority; });
}
LatticeHandle cloudServices_getNewAccountInformation(void) { return 0; }
LatticeHandle cloudServices_getCurrentAccountInformation(void) {
    return WithCloud(LatticeHandle{0}, [](Cloud& cloud) { return cloud.account; });
}
LatticeHandle cloudServices_getOrphanedAccountInformation(void) { return 0; }
int32_t cloudServices_getConsecutiveDaysOfUse(void) {
    return WithCloud(0, [](Cloud& cloud) { return cloud.consecutiveDays; });
}
int32_t cloudServices_getDaysSinceInstall(void) {
    return WithCloud(0, [](Cloud& cloud) { return cloud.daysSinceInstall; });
}
int32_t cloudServices_getNextGameStateVersion(void) { return 1; }
const char* cloudServices_getAppID(void) {
    return WithCloud(static_cast<const char*>(nullptr), [](Cloud& cloud) { return cloud.KeepText(Library::Get().BundleId()); });
}
LatticeHandle cloudServices_getDisplayUIDR(void) {
    return WithCloud(LatticeHandle{0}, [](Cloud& cloud) { return MakeStringUtf8(cloud.displayUID); });
}
int32_t cloudServices_getUnreachableRetryCountdown(void) { return 0; }
LatticeHandle cloudServices_getActivityFeedString(void) { return 0; }
int32_t cloudServices_getLastFailureErrorCode(void) {
    return WithCloud(0, [](Cloud&) { return static_cast<int32_t>(Library::Get().LastFailure()); });
}
const char* cloudServices_getLastFailureErrorString(void) {
    return WithCloud(static_cast<const char*>(nullptr), [](Cloud& cloud) -> const char* {
        return Library::Get().LastFailure() == kFailureNone ? nullptr : cloud.KeepText(Library::Get().LastFailureText());
    });
}

const char* cloudAccountInfo_getUserID(const LatticeHandle accountInfo) {
    return With<AccountInfo>(accountInfo, static_cast<const char*>(nullptr), [](AccountInfo& info) { return info.userID; });
}
const char* cloudAccountInfo_getUserName(const LatticeHandle accountInfo) {
    return With<AccountInfo>(accountInfo, static_cast<const char*>(nullptr), [](AccountInfo& info) { return info.userName; });
}
const char* cloudAccountInfo_getUserSocialID(LatticeHandle) { return nullptr; }
LatticeHandle cloudAccountInfo_getSummaryStatus(const LatticeHandle accountInfo) {
    return With<AccountInfo>(accountInfo, LatticeHandle{0}, [](AccountInfo& info) { return info.summary; });
}

// ---- [Leaderboards]

void hxCloudLeaderboard_setScore(const LatticeHandle obj, const double score, const int64_t context) {
    const bool set = With<Leaderboard>(obj, false, [&](Leaderboard& board) {
        Library::Get().CloudService()->SetScore(board, score, context);
        return true;
    });
    if (set) RaiseEventP(kEventLeaderboardUpdated, obj);
}
void hxCloudLeaderboard_incrementScore(const LatticeHandle obj, const double increment, const int64_t context) {
    const bool set = With<Leaderboard>(obj, false, [&](Leaderboard& board) {
        const auto row = Lookup<LeaderboardScore>(board.myScore);
        Library::Get().CloudService()->SetScore(board, (row ? row->score : 0) + increment, context);
        return true;
    });
    if (set) RaiseEventP(kEventLeaderboardUpdated, obj);
}
LatticeHandle hxCloudLeaderboard_getName(const LatticeHandle obj) {
    return With<Leaderboard>(obj, LatticeHandle{0}, [](Leaderboard& board) { return board.nameString; });
}
LatticeHandle hxCloudLeaderboard_getSubName(const LatticeHandle obj) {
    return With<Leaderboard>(obj, LatticeHandle{0}, [](Leaderboard& board) { return board.subNameString; });
}
int32_t hxCloudLeaderboard_isSingle(const LatticeHandle obj) {
    return With<Leaderboard>(obj, 0, [](Leaderboard& board) { return board.subName.empty() ? 1 : 0; });
}
int32_t hxCloudLeaderboard_isCollection(const LatticeHandle obj) {
    return With<Leaderboard>(obj, 0, [](Leaderboard& board) { return board.subName.empty() ? 0 : 1; });
}
// Only the user's own score is known on the device: it is the whole board, at rank 1.
int32_t hxCloudLeaderboard_getGlobalTopScoreCount(const LatticeHandle obj) {
    return With<Leaderboard>(obj, 0, [](Leaderboard& board) { return board.myScore != 0 ? 1 : 0; });
}
int32_t hxCloudLeaderboard_getGlobalScoreCountAboveAndBelow(LatticeHandle) { return 0; }
LatticeHandle hxCloudLeaderboard_getMyGlobalScore(const LatticeHandle obj) {
    return With<Leaderboard>(obj, LatticeHandle{0}, [](Leaderboard& board) { return board.myScore; });
}
LatticeHandle hxCloudLeaderboard_getMyFriendsScore(LatticeHandle) { return 0; }
LatticeHandle* hxCloudLeaderboard_getGlobalScoresR(const LatticeHandle obj, int32_t* length) {
    if (length != nullptr) *length = 0;
    return With<Leaderboard>(obj, static_cast<LatticeHandle*>(nullptr), [&](Leaderboard& board) {
        return HandleArray(board.myScore != 0 ? std::vector<LatticeHandle>{board.myScore} : std::vector<LatticeHandle>{},
                           length);
    });
}
LatticeHandle* hxCloudLeaderboard_getFriendsScoresR(LatticeHandle, int32_t* length) {
    if (length != nullptr) *length = 0;
    return nullptr;
}
double hxCloudLeaderboardScore_getScore(const LatticeHandle obj) {
    return With<LeaderboardScore>(obj, 0.0, [](LeaderboardScore& row) { return row.score; });
}
int64_t hxCloudLeaderboardScore_getRank(const LatticeHandle obj) {
    return With<LeaderboardScore>(obj, int64_t{0}, [](LeaderboardScore&) { return int64_t{1}; });
}
int64_t hxCloudLeaderboardScore_getContext(const LatticeHandle obj) {
    return With<LeaderboardScore>(obj, int64_t{0}, [](LeaderboardScore& row) { return row.context; });
}
LatticeHandle hxCloudLeaderboardScore_getUserID(const LatticeHandle obj) {
    return With<LeaderboardScore>(obj, LatticeHandle{0}, [](LeaderboardScore&) { return Library::Get().CloudService()->userIDString; });
}
LatticeHandle hxCloudLeaderboardScore_getUserName(const LatticeHandle obj) {
    return With<LeaderboardScore>(obj, LatticeHandle{0}, [](LeaderboardScore&) { return Library::Get().CloudService()->gamerName; });
}
int32_t hxCloudLeaderboardScore_isCurrentUserScore(const LatticeHandle obj) {
    return With<LeaderboardScore>(obj, 0, [](LeaderboardScore&) { return 1; });
}
// Nothing is sent anywhere: scores stay on the device.
int32_t hxCloudLeaderboardScore_isSentToServer(LatticeHandle) { return 0; }
LatticeHandle cloudServices_getSingleLeaderboard(const char* leaderboardName) {
    return WithCloud(LatticeHandle{0}, [&](Cloud& cloud) { return cloud.Board(TextOf(leaderboardName), ""); });
}
LatticeHandle cloudServices_getCollectionLeaderboard(const char* leaderboardName, const char* subName) {
    return WithCloud(LatticeHandle{0}, [&](Cloud& cloud) {
        return subName == nullptr || *subName == '\0' ? LatticeHandle{0} : cloud.Board(TextOf(leaderboardName), subName);
    });
}

// ---- [Friends, gifts and user messages: nothing without a server]

int32_t cloudServices_sendFriendRequest(LatticeHandle) { return 0; }
int32_t cloudServices_removeFriend(LatticeHandle) { return 0; }
int32_t cloudServices_friendRequestsReceived(void) { return 0; }
int32_t cloudServices_getNumberFriendsInvited(void) { return 0; }
int32_t cloudServices_getNumberFriendsInvitesAccepted(void) { return 0; }
int32_t cloudServices_getNumberFriends(void) { return 0; }
LatticeHandle* cloudServices_friendRequestsReceivedR(int32_t* arrayLength) { return HandleArray({}, arrayLength); }
LatticeHandle* cloudServices_friendRequestsSentR(int32_t* arrayLength) { return HandleArray({}, arrayLength); }
LatticeHandle* cloudServices_friendList(int32_t* arrayLength) { return HandleArray({}, arrayLength); }
int32_t hxCloudFriendRequest_accept(LatticeHandle) { return 0; }
int32_t hxCloudFriendRequest_decline(LatticeHandle) { return 0; }
LatticeHandle hxCloudFriendRequest_getUserID(LatticeHandle) { return 0; }
LatticeHandle hxCloudFriendRequest_getUserName(LatticeHandle) { return 0; }
int64_t hxCloudFriendRequest_getExpiryTime(LatticeHandle) { return 0; }
int32_t hxCloudFriendRequest_isReceivedFromAnotherUser(LatticeHandle) { return 0; }
int32_t hxCloudFriendRequest_hasBeenActioned(LatticeHandle) { return 0; }
int32_t hxCloudFriendRequest_hasBeenAccepted(LatticeHandle) { return 0; }
int32_t hxCloudFriendRequest_hasBeenDeclined(LatticeHandle) { return 0; }

int32_t cloudServices_sendGift(LatticeHandle, const char*, int32_t) { return 0; }
int32_t cloudServices_giftsUncollected(void) { return 0; }
LatticeHandle* cloudServices_giftsReceivedR(int32_t* arrayLength) { return HandleArray({}, arrayLength); }
LatticeHandle* cloudServices_giftsSentR(int32_t* arrayLength) { return HandleArray({}, arrayLength); }
int32_t hxCloudGiftReceived_collect(LatticeHandle) { return 0; }
LatticeHandle hxCloudGiftReceived_getID(LatticeHandle) { return 0; }
LatticeHandle hxCloudGiftReceived_getSendingUserID(LatticeHandle) { return 0; }
LatticeHandle hxCloudGiftReceived_getSendingUserName(LatticeHandle) { return 0; }
LatticeHandle hxCloudGiftReceived_getTransactionID(LatticeHandle) { return 0; }
LatticeHandle hxCloudGiftReceived_getRewardIdentifier(LatticeHandle) { return 0; }
int32_t hxCloudGiftReceived_getRewardAmount(LatticeHandle) { return 0; }
int32_t hxCloudGiftReceived_hasBeenActioned(LatticeHandle) { return 0; }
int32_t hxCloudGiftReceived_hasBeenCollected(LatticeHandle) { return 0; }
LatticeHandle hxCloudGiftSent_getReceivingUserID(LatticeHandle) { return 0; }
int64_t hxCloudGiftSent_getSentTime(LatticeHandle) { return 0; }
int32_t hxCloudGiftSent_hasBeenSent(LatticeHandle) { return 0; }

LatticeHandle hxCloudUserMessage_getID(LatticeHandle) { return 0; }
LatticeHandle hxCloudUserMessage_getType(LatticeHandle) { return 0; }
LatticeHandle hxCloudUserMessage_getPayloadR(LatticeHandle) { return 0; }
int64_t hxCloudUserMessage_getExpiryTime(LatticeHandle) { return 0; }
int64_t hxCloudUserMessage_getSentTime(LatticeHandle) { return 0; }
LatticeHandle hxCloudUserMessage_getSendingUserID(LatticeHandle) { return 0; }
LatticeHandle hxCloudUserMessage_getSendingUserName(LatticeHandle) { return 0; }
int32_t hxCloudUserMessage_isMarkedForDelete(LatticeHandle) { return 0; }
int32_t hxCloudUserMessage_removeMessage(LatticeHandle) { return 0; }
int32_t cloudServices_hasPendingUserMessages(void) { return 0; }
int32_t cloudServices_hasPendingUserMessagesOfType(const char*) { return 0; }
LatticeHandle* cloudServices_getMessagesR(int32_t* count) { return HandleArray({}, count); }
LatticeHandle* cloudServices_getMessagesOfTypeR(const char*, int32_t* count) { return HandleArray({}, count); }
void cloudServices_sendMessageToUser(LatticeHandle, const char*, const char*, int64_t, const char*, int32_t) {
    if (Library::Alive()) Library::Get().Log(LogLevel::Warning, "User messages are not supported by the local cloud service.");
}
void cloudServices_sendMessageToFriends(const char*, const char*, int64_t, const char*, int32_t) {
    if (Library::Alive()) Library::Get().Log(LogLevel::Warning, "User messages are not supported by the local cloud service.");
}

}  // extern "C"
