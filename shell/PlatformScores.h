#pragma once
// The primary scores service the game uses: the platform's, reached through the service
// library's social services (the Local service on this device). Each call asks for the primary
// again, so a service that appears later is used, and a missing one is passed over.
#include "shell/ShellServices.h"

namespace Halyard {

class PlatformScores final : public IPrimaryScoresService {
public:
    static PlatformScores& Instance();

    void Authenticate(bool userInitiated) override;
    bool IsSignedIn() const override;
    std::string DisplayName() const override;
    void CompleteAchievement(std::string_view name) override;
    void SignOut() override;
    void ShowLeaderboards() override;
    void ShowAchievements() override;
};

}  // namespace Halyard
