#pragma once
// What a career reaches in the game: achievements through the shell's primary scores service,
// the "careerwins" board through the platform's scores, and the lifetime statistics the cloud
// interface keeps, saved in the shell's store. Installed by StartShell unless a test set its own.
#include "career/CareerServices.h"

namespace Halyard {

class ShellCareerServices final : public CareerServices {
public:
    static ShellCareerServices& Instance();

    void CompleteAchievement(std::string_view name) override;
    int32_t GetLeaderboardScore(std::string_view board) override;
    void SetLeaderboardScore(std::string_view board, int32_t score, int64_t context) override;
    LifetimeStats* GetLifetimeStats() override;
    void SaveLifetimeStats() override;
};

}  // namespace Halyard
