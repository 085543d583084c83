#pragma once
// What the shell takes from outside for the whole run: the store every saved record lives in
// (the service library's cloud saves unless a test hands in another) and the platform's
// primary scores service, which may be missing (no sign-in service on this device yet):
// every caller checks for null.
#include <string>
#include <string_view>

#include "saves/GameStateStore.h"

namespace Halyard {

class IPrimaryScoresService {
public:
    virtual ~IPrimaryScoresService() = default;
    virtual void Authenticate(bool userInitiated) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual std::string DisplayName() const = 0;
    // Completes (100 percent) the achievement of that name.
    virtual void CompleteAchievement(std::string_view name) = 0;
    virtual void SignOut() = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
};

class ShellServices {
public:
    static Championship::IGameStateStore& Store();
    // None: the cloud saves again.
    static void SetStore(Championship::IGameStateStore* store);
    // Null while no scores service is set.
    static IPrimaryScoresService* PrimaryScoresService();
    static void SetPrimaryScoresService(IPrimaryScoresService* service);
};

}  // namespace Halyard
