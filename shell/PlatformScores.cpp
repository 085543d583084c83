/*
 * Passes the game's sign-in, leaderboard and achievement calls on to the social services library
 * and keeps no state of its own.
 */
#include "shell/PlatformScores.h"

#include "social/ScoresService.h"
#include "social/SocialServices.h"

namespace Halyard {

using Lattice::Social::SocialServices;

PlatformScores& PlatformScores::Instance() {
    static PlatformScores instance;
    return instance;
}

void PlatformScores::Authenticate(const bool userInitiated) {
    if (const auto scores = SocialServices::PrimaryScoresService()) scores->Authenticate(userInitiated);
}

bool PlatformScores::IsSignedIn() const {
    const auto scores = SocialServices::PrimaryScoresService();
    return scores && scores->IsAuthenticated();
}

// An empty string means no service or a service that gives no name; callers cannot tell the two
// apart.
std::string PlatformScores::DisplayName() const {
    const auto scores = SocialServices::PrimaryScoresService();
    return scores ? scores->DisplayName().value_or(std::string()) : std::string();
}

// Goes to SocialServices itself and not to the primary service, so there is no null check here.
void PlatformScores::CompleteAchievement(const std::string_view name) { SocialServices::CompleteAchievement(name); }

void PlatformScores::SignOut() {
    if (const auto scores = SocialServices::PrimaryScoresService()) scores->Unauthenticate();
}

void PlatformScores::ShowLeaderboards() {
    if (const auto scores = SocialServices::PrimaryScoresService()) scores->DisplayLeaderboards();
}

void PlatformScores::ShowAchievements() {
    if (const auto scores = SocialServices::PrimaryScoresService()) scores->DisplayAchievements();
}

}  // namespace Halyard
