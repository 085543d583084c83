#include "social/ScoresService.h"

#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Social::Services {

using Helpers::HXObjectExtensions;

ScoresService::ScoresService(const ServiceType serviceType)
    : SocialService(LATTICE_NATIVE(hxSocialScores_getSocialScores)(static_cast<int32_t>(serviceType)), serviceType) {}

std::shared_ptr<ScoresService::Leaderboard> ScoresService::GetLeaderboard(const std::string_view leaderboardName) {
    const auto it = leaderboardCache_.find(leaderboardName);
    if (it != leaderboardCache_.end()) return it->second;
    auto board = std::make_shared<Leaderboard>(std::string(leaderboardName), this);
    leaderboardCache_.emplace(std::string(leaderboardName), board);
    return board;
}

std::shared_ptr<ScoresService::Achievement> ScoresService::GetAchievement(const std::string_view achievementName) {
    const auto it = achievementCache_.find(achievementName);
    if (it != achievementCache_.end()) return it->second;
    auto achievement = std::make_shared<Achievement>(std::string(achievementName), this);
    achievementCache_.emplace(std::string(achievementName), achievement);
    return achievement;
}

void ScoresService::DisplayLeaderboards() const { LATTICE_NATIVE(hxSocialScores_displayLeaderboards)(Ptr()); }
void ScoresService::DisplayAchievements() const { LATTICE_NATIVE(hxSocialScores_displayAchievements)(Ptr()); }

// ---- [Leaderboard]

ScoresService::Leaderboard::Leaderboard(std::string name, ScoresService* const service)
    : LeaderboardName(std::move(name)), Service(service), nativeLeaderboardName_(LeaderboardName) {}

void ScoresService::Leaderboard::SetScore(const int32_t score, const int64_t context) const {
    LATTICE_NATIVE(hxSocialScores_setScore)(Service->Ptr(), nativeLeaderboardName_.NativePtr(), score, context);
}
int32_t ScoresService::Leaderboard::Score() const {
    return LATTICE_NATIVE(hxSocialScores_getScore)(Service->Ptr(), nativeLeaderboardName_.NativePtr());
}
int32_t ScoresService::Leaderboard::Rank() const {
    return LATTICE_NATIVE(hxSocialScores_getRank)(Service->Ptr(), nativeLeaderboardName_.NativePtr());
}
int64_t ScoresService::Leaderboard::Context() const {
    return LATTICE_NATIVE(hxSocialScores_getContext)(Service->Ptr(), nativeLeaderboardName_.NativePtr());
}
void ScoresService::Leaderboard::DisplayLeaderboard() const {
    LATTICE_NATIVE(hxSocialScores_displayLeaderboard)(Service->Ptr(), nativeLeaderboardName_.NativePtr());
}

void ScoresService::Leaderboard::RequestScoreTable(const int32_t firstRow, const int32_t numberOfRows,
                                                   ScoreTableResultDelegate resultDelegate) const {
    const int32_t callbackID = Helpers::DelegateWrapper::CacheDelegate<Helpers::DelegateShape::P>(
        [resultDelegate = std::move(resultDelegate)](const intptr_t table) {
            auto result = HXObjectExtensions::SafeNull(std::make_shared<ScoreTable>(table));
            if (resultDelegate) resultDelegate(std::move(result));
        },
        true);
    const Types::NativeUTF8String name(LeaderboardName);
    LATTICE_NATIVE(hxSocialScores_requestScoreTable)(static_cast<int32_t>(Service->Service()), name.NativePtr(), firstRow,
                                                     numberOfRows, callbackID);
}

// ---- [ScoreTable]

int32_t ScoresService::ScoreTable::RowCount() const { return LATTICE_NATIVE(hxScoreTable_getRowCount)(Ptr()); }

std::optional<ScoresService::ScoreTable::ScoreRow> ScoresService::ScoreTable::GetRow(const int32_t rowIndex) const {
    int32_t rank = 0;
    uint64_t score = 0;
    uint64_t context = 0;
    intptr_t name = 0;
    if (LATTICE_NATIVE(hxScoreTable_getRow)(Ptr(), rowIndex, &rank, &score, &context, &name) == 0) return std::nullopt;
    return ScoreRow{rank, score, context, Types::HXString(name, false).Value()};
}

std::vector<std::optional<ScoresService::ScoreTable::ScoreRow>> ScoresService::ScoreTable::Rows() const {
    const int32_t count = RowCount();
    std::vector<std::optional<ScoreRow>> rows;
    for (int32_t i = 0; i < count; ++i) rows.push_back(GetRow(i));
    return rows;
}

// ---- [Achievement]

ScoresService::Achievement::Achievement(std::string name, ScoresService* const service)
    : AchievementName(std::move(name)), Service(service), nativeAchievementName_(AchievementName) {}

int32_t ScoresService::Achievement::PercentProgress() const {
    return LATTICE_NATIVE(hxSocialScores_getAchievement)(Service->Ptr(), nativeAchievementName_.NativePtr());
}
void ScoresService::Achievement::SetPercentProgress(const int32_t percentComplete) const {
    LATTICE_NATIVE(hxSocialScores_setAchievement)(Service->Ptr(), nativeAchievementName_.NativePtr(), percentComplete);
}
bool ScoresService::Achievement::IsComplete() const { return PercentProgress() == 100; }
void ScoresService::Achievement::CompleteAchievement() const { SetPercentProgress(100); }

namespace {

std::shared_ptr<ScoresService::Achievement> AchievementOf(const int32_t serviceType, const intptr_t name) {
    const auto service = SocialServices::GetScoresService(static_cast<SocialService::ServiceType>(serviceType));
    const auto text = Types::NativeUTF8String::ConvertFromNativeUTF8(reinterpret_cast<const char*>(name), false);
    if (!service || !text) return nullptr;
    return service->GetAchievement(*text);
}

struct AchievementEvents {
    Helpers::CloudEvent<std::shared_ptr<ScoresService::Achievement>, int32_t> progress;
    Helpers::CloudEvent<std::shared_ptr<ScoresService::Achievement>> complete;
};

// The first use sets the default handlers and registers for events 43 and 44.
AchievementEvents& SharedAchievementEvents() {
    static auto* const events = [] {
        auto* const e = new AchievementEvents();
        e->progress.Add([](const std::shared_ptr<ScoresService::Achievement>& a, const int32_t progress) {
            if (a && a->OnProgressChange.HasHandlers()) a->OnProgressChange.Invoke(progress);
        });
        e->complete.Add([](const std::shared_ptr<ScoresService::Achievement>& a) {
            if (a && a->OnComplete.HasHandlers()) a->OnComplete.Invoke();
        });
        PluginInterface::EnsureSetup();
        using Id = Helpers::EventManager::EventID;
        Helpers::EventManager::RegisterEvent<Helpers::DelegateShape::IPI>(
            Id::Social_OnAchievementProgress, [e](const int32_t type, const intptr_t name, const int32_t progress) {
                if (const auto achievement = AchievementOf(type, name)) e->progress.Invoke(achievement, progress);
            });
        Helpers::EventManager::RegisterEvent<Helpers::DelegateShape::IP>(
            Id::Social_OnAchievementComplete, [e](const int32_t type, const intptr_t name) {
                if (const auto achievement = AchievementOf(type, name)) e->complete.Invoke(achievement);
            });
        return e;
    }();
    return *events;
}

}  // namespace

Helpers::CloudEvent<std::shared_ptr<ScoresService::Achievement>, int32_t>& ScoresService::Achievement::Events::OnProgressChange() {
    return SharedAchievementEvents().progress;
}
Helpers::CloudEvent<std::shared_ptr<ScoresService::Achievement>>& ScoresService::Achievement::Events::OnComplete() {
    return SharedAchievementEvents().complete;
}

}  // namespace Lattice::Social::Services
