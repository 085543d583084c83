/*
 * Carries a career's requests to the scores services and the lifetime statistics, and holds no
 * state of its own. Two different services are asked: achievements go to the shell's, leaderboards
 * to the social library's. When the one needed is missing, the request has no effect.
 */
#include "shell/ShellCareerServices.h"

#include "engine/Log.h"
#include "shell/CloudInterface.h"
#include "shell/ShellServices.h"
#include "social/ScoresService.h"
#include "social/SocialServices.h"

namespace Halyard {

using Lattice::Social::SocialServices;

ShellCareerServices& ShellCareerServices::Instance() {
    static ShellCareerServices instance;
    return instance;
}

void ShellCareerServices::CompleteAchievement(const std::string_view name) {
    if (IPrimaryScoresService* const scores = ShellServices::PrimaryScoresService()) scores->CompleteAchievement(name);
}

int32_t ShellCareerServices::GetLeaderboardScore(const std::string_view board) {
    const auto scores = SocialServices::PrimaryScoresService();
    // 0 also stands for a missing service, so it does not prove that the board holds 0.
    return scores ? scores->GetLeaderboard(board)->Score() : 0;
}

void ShellCareerServices::SetLeaderboardScore(const std::string_view board, const int32_t score, const int64_t context) {
    if (const auto scores = SocialServices::PrimaryScoresService()) scores->GetLeaderboard(board)->SetScore(score, context);
}

LifetimeStats* ShellCareerServices::GetLifetimeStats() { return &CloudInterface::GetLifetimeStats(); }

void ShellCareerServices::SaveLifetimeStats() {
    // The caller gets no result: a failed save is only logged.
    if (!CloudInterface::GetLifetimeStats().Save(ShellServices::Store()))
        Engine::Log::Warning("The lifetime statistics could not be saved after a career match.");
}

}  // namespace Halyard
