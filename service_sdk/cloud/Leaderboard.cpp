/*
 * Wraps native leaderboards and their scores. ScoresManager finds a board by name and reports an
 * unknown one as a bad id; the board then submits scores and hands out lazy score lists. Boards
 * and scores go through two process-wide caches keyed by handle, and update events use the same
 * board cache as the lookups. A board keeps its names and kind once read, while counts and score
 * values are asked for at each call.
 */
#include "cloud/Leaderboard.h"

#include <mutex>

#include "bridge/Caches.h"
#include "bridge/Exceptions.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "cloud/CloudServices.h"
#include "cloud/NativeText.h"
#include "engine/Format.h"

namespace Lattice::Cloud::Scores {

namespace {

using Helpers::HXObjectExtensions;
using Helpers::ObjectFlatCache;
using Types::NativeUTF8String;

// Built with false and given no mark or purge by the listings here. Never deleted, so it stays
// usable during static destruction.
ObjectFlatCache<Leaderboard>& BoardCache() {
    static auto* const cache = new ObjectFlatCache<Leaderboard>(false);
    return *cache;
}
// One cache serves the global list, the friends list and the user's own scores of every board.
ObjectFlatCache<LeaderboardScore>& ScoreCache() {
    static auto* const cache = new ObjectFlatCache<LeaderboardScore>(false);
    return *cache;
}

// The entry is looked up when a pass starts, not when the sequence is made.
Helpers::LazySequence<LeaderboardScore> Scores(const intptr_t board, const bool friends) {
    // Captures the raw handle by value, not the Leaderboard, so the sequence may outlive the
    // wrapper but still needs the native board to be valid when a pass starts.
    return Helpers::LazySequence<LeaderboardScore>([board, friends] {
        Helpers::NativeArrayPass<LeaderboardScore>::Hooks hooks;
        hooks.fetch = [board, friends](int32_t& length) -> const intptr_t* {
            return friends ? LATTICE_NATIVE(hxCloudLeaderboard_getFriendsScoresR)(board, &length)
                           : LATTICE_NATIVE(hxCloudLeaderboard_getGlobalScoresR)(board, &length);
        };
        // ownsArray keeps its default of true, so the pass frees the array. onStart and onComplete
        // stay empty on purpose: the score cache is shared, and a purge after one board's list
        // would drop the scores of the others.
        hooks.wrap = &LeaderboardScore::GetOrAddLeaderboardScore;
        return std::make_shared<Helpers::NativeArrayPass<LeaderboardScore>>(std::move(hooks));
    });
}



// Reaches the event without registering it. RegisterUpdated has to use this, because
// Events::OnUpdated would re-enter the call_once that is running it.
Helpers::CloudEvent<std::shared_ptr<Leaderboard>>& RawUpdated() {
    static auto* const event = new Helpers::CloudEvent<std::shared_ptr<Leaderboard>>();
    return *event;
}

void RegisterUpdated() {
    // The class event's own first handler raises the board's event.
    RawUpdated().Add(Helpers::RaiseOwnEvent(&Leaderboard::OnUpdated));
    // Setup precedes the registration, and the board's own handler is already in place by then, so
    // the first update delivered finds it.
    PluginInterface::EnsureSetup();
    Helpers::EventManager::RegisterEvent(Helpers::EventManager::EventID::Cloud_OnLeaderboardUpdated,
                                         Helpers::ForwardHandle(RawUpdated(), &Leaderboard::GetOrAddLeaderboard));
}

}  // namespace

// ---- [LeaderboardScore]

std::shared_ptr<LeaderboardScore> LeaderboardScore::GetOrAddLeaderboardScore(const intptr_t handle) {
    // SafeNull is applied inside the factory, so the cache is handed its result and not the bare
    // wrapper.
    return ScoreCache().GetOrAddCachedObject(handle, [](const intptr_t h) {
        return HXObjectExtensions::SafeNull(std::make_shared<LeaderboardScore>(h));
    });
}
// Score details are read from the library at each call and not kept, so two reads of one wrapper
// can differ.
double LeaderboardScore::Score() const { return LATTICE_NATIVE(hxCloudLeaderboardScore_getScore)(Ptr()); }
int64_t LeaderboardScore::Rank() const { return LATTICE_NATIVE(hxCloudLeaderboardScore_getRank)(Ptr()); }
int64_t LeaderboardScore::Context() const { return LATTICE_NATIVE(hxCloudLeaderboardScore_getContext)(Ptr()); }
std::optional<std::string> LeaderboardScore::UserID() const {
    return BorrowedString(LATTICE_NATIVE(hxCloudLeaderboardScore_getUserID)(Ptr()));
}
std::optional<std::string> LeaderboardScore::UserName() const {
    return BorrowedString(LATTICE_NATIVE(hxCloudLeaderboardScore_getUserName)(Ptr()));
}
bool LeaderboardScore::IsCurrentUserScore() const { return LATTICE_NATIVE(hxCloudLeaderboardScore_isCurrentUserScore)(Ptr()) != 0; }
bool LeaderboardScore::IsSentToServer() const { return LATTICE_NATIVE(hxCloudLeaderboardScore_isSentToServer)(Ptr()) != 0; }
// Makes a native call for each value, so the handle must still be valid. The score goes through
// Engine::Format because std::to_string would print 0.5 as 0.500000.
std::string LeaderboardScore::ToString() const {
    return Helpers::StringExtensions::ToStringParams(
        *this, {{"Score", Engine::Format("{0}", Score())},
                {"Rank", std::to_string(Rank())},
                {"Context", std::to_string(Context())},
                {"UserID", UserID()},
                {"UserName", UserName()},
                {"IsCurrentUserScore", FlagText(IsCurrentUserScore())},
                {"IsSentToServer", FlagText(IsSentToServer())}});
}

// ---- [Leaderboard]

std::shared_ptr<Leaderboard> Leaderboard::GetOrAddLeaderboard(const intptr_t handle) {
    // Lookups and update events both resolve handles here. That shared identity matters: a handler
    // added to a board's OnUpdated is reached only if the event finds the same wrapper.
    return BoardCache().GetOrAddCachedObject(handle, [](const intptr_t h) {
        return HXObjectExtensions::SafeNull(std::make_shared<Leaderboard>(h));
    });
}
// Returns no result and changes nothing in the wrapper.
void Leaderboard::SetScore(const double score, const int64_t context) const {
    LATTICE_NATIVE(hxCloudLeaderboard_setScore)(Ptr(), score, context);
}
void Leaderboard::IncrementScore(const double increment, const int64_t context) const {
    LATTICE_NATIVE(hxCloudLeaderboard_incrementScore)(Ptr(), increment, context);
}
// Kept in the wrapper after the first read, as are the sub-name and the two kind flags.
std::optional<std::string> Leaderboard::Name() {
    return Helpers::FieldCache::GetSetValue(name_, [this] { return BorrowedString(LATTICE_NATIVE(hxCloudLeaderboard_getName)(Ptr())); });
}
std::optional<std::string> Leaderboard::SubName() {
    return Helpers::FieldCache::GetSetValue(subName_, [this] {
        return BorrowedString(LATTICE_NATIVE(hxCloudLeaderboard_getSubName)(Ptr()));
    });
}
// The answer is wrapped in an optional so that false counts as a value already read, distinct from
// an empty field.
bool Leaderboard::IsSingle() {
    return Helpers::FieldCache::GetSetValue(isSingle_, [this] {
        return std::optional<bool>(LATTICE_NATIVE(hxCloudLeaderboard_isSingle)(Ptr()) != 0);
    });
}
bool Leaderboard::IsCollection() {
    return Helpers::FieldCache::GetSetValue(isCollection_, [this] {
        return std::optional<bool>(LATTICE_NATIVE(hxCloudLeaderboard_isCollection)(Ptr()) != 0);
    });
}
int32_t Leaderboard::GlobalTopScoreCount() const { return LATTICE_NATIVE(hxCloudLeaderboard_getGlobalTopScoreCount)(Ptr()); }
int32_t Leaderboard::GlobalScoreCountAboveAndBelow() const {
    return LATTICE_NATIVE(hxCloudLeaderboard_getGlobalScoreCountAboveAndBelow)(Ptr());
}
// Asks for the handle at each use and passes it through the shared score cache, so a score also
// met in a listing resolves by the same key.
std::shared_ptr<LeaderboardScore> Leaderboard::MyGlobalScore() const {
    return LeaderboardScore::GetOrAddLeaderboardScore(LATTICE_NATIVE(hxCloudLeaderboard_getMyGlobalScore)(Ptr()));
}
std::shared_ptr<LeaderboardScore> Leaderboard::MyFriendsScore() const {
    return LeaderboardScore::GetOrAddLeaderboardScore(LATTICE_NATIVE(hxCloudLeaderboard_getMyFriendsScore)(Ptr()));
}
// Ptr() is read now, but the native list is fetched only when a pass takes its first step. Each
// new pass fetches it again.
Helpers::LazySequence<LeaderboardScore> Leaderboard::GlobalScores() const {
    return Scores(Ptr(), false);
}
Helpers::LazySequence<LeaderboardScore> Leaderboard::FriendsScores() const {
    return Scores(Ptr(), true);
}
// The cast is needed because the name and kind getters fill their fields. It relies on the board
// not being created const, as with those from GetOrAddLeaderboard.
std::string Leaderboard::ToString() const {
    auto& self = const_cast<Leaderboard&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {{"Name", self.Name()},
                                                             {"SubName", self.SubName()},
                                                             {"IsSingle", FlagText(self.IsSingle())},
                                                             {"IsCollection", FlagText(self.IsCollection())},
                                                             {"GlobalTopScoreCount", std::to_string(GlobalTopScoreCount())},
                                                             {"GlobalScoreCountAboveAndBelow", std::to_string(GlobalScoreCountAboveAndBelow())}});
}

// Registers with the library on first use only. Concurrent first callers wait until that is done
// before they get the event.
Helpers::CloudEvent<std::shared_ptr<Leaderboard>>& Leaderboard::Events::OnUpdated() {
    static std::once_flag registered;
    std::call_once(registered, RegisterUpdated);
    return RawUpdated();
}

// ---- [ScoresManager]

std::shared_ptr<Leaderboard> ScoresManager::GetSingleLeaderboard(const std::optional<std::string_view>& leaderboardName) {
    // Comes before the native lookup so that the cloud services are in use by then.
    CloudServices::Use();
    const NativeUTF8String name(leaderboardName);
    // The bad-id action is an argument, so it is built at each call, even when the board is found.
    // value_or lets the error text be made when no name was given.
    return HXObjectExtensions::SafeNull(
        Leaderboard::GetOrAddLeaderboard(LATTICE_NATIVE(cloudServices_getSingleLeaderboard)(name.NativePtr())),
        Helpers::Exceptions::CreateThrowBadIDExceptionAction("leaderboardName", std::string(leaderboardName.value_or(""))));
}

// Both name copies live until the return, so their pointers hold for the whole lookup. The error
// joins the two parts with a dot: "Weekly" and "North" are reported as "Weekly.North" under
// "leaderboardName.subName".
std::shared_ptr<Leaderboard> ScoresManager::GetCollectionLeaderboard(const std::optional<std::string_view>& leaderboardName,
                                                                     const std::optional<std::string_view>& subName) {
    CloudServices::Use();
    const NativeUTF8String name(leaderboardName);
    const NativeUTF8String sub(subName);  // freed first
    return HXObjectExtensions::SafeNull(
        Leaderboard::GetOrAddLeaderboard(LATTICE_NATIVE(cloudServices_getCollectionLeaderboard)(name.NativePtr(), sub.NativePtr())),
        Helpers::Exceptions::CreateThrowBadIDExceptionAction(
            "leaderboardName.subName", std::string(leaderboardName.value_or("")) + "." + std::string(subName.value_or(""))));
}

}  // namespace Lattice::Cloud::Scores
