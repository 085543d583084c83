#pragma once
// Lattice::Social::Services::ScoresService: the leaderboards and achievements of one platform
// service, addressed by the game's names. One Leaderboard and one Achievement wrapper per
// name, each with its UTF-8 name made once; every value is read from the library live.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HXObject.h"
#include "cloud/CloudEvent.h"
#include "social/SocialServices.h"

namespace Lattice::Social::Services {

class ScoresService final : public SocialService {
public:
    // One requested range of a board, held by the library.
    class ScoreTable final : public Types::HXObject {
    public:
        struct ScoreRow {
            int32_t Rank = 0;
            uint64_t Score = 0;
            uint64_t Context = 0;
            std::optional<std::string> PlayerName;
        };
        explicit ScoreTable(intptr_t handle) : HXObject(handle, false) {}
        int32_t RowCount() const;
        // None for a row the library does not have.
        std::optional<ScoreRow> GetRow(int32_t rowIndex) const;
        std::optional<ScoreRow> operator[](const int32_t rowIndex) const { return GetRow(rowIndex); }
        // Every row in order, the count read once; a missing row stays in its place as none.
        std::vector<std::optional<ScoreRow>> Rows() const;
        std::string_view TypeName() const override { return "Lattice.Social.Services.ScoresService.ScoreTable"; }
    };

    class Leaderboard {
    public:
        using ScoreTableResultDelegate = std::function<void(std::shared_ptr<ScoreTable> result)>;
        Leaderboard(std::string name, ScoresService* service);

        const std::string LeaderboardName;
        ScoresService* const Service;

        void SetScore(int32_t score, int64_t context) const;
        int32_t Score() const;
        int32_t Rank() const;
        int64_t Context() const;
        void DisplayLeaderboard() const;
        // The answer runs once on the main thread, with the table or none.
        void RequestScoreTable(int32_t firstRow, int32_t numberOfRows, ScoreTableResultDelegate resultDelegate) const;

    private:
        Types::NativeUTF8String nativeLeaderboardName_;
    };

    class Achievement {
    public:
        Achievement(std::string name, ScoresService* service);

        // Raised once Events has been used.
        Helpers::CloudEvent<int32_t> OnProgressChange;
        Helpers::CloudEvent<> OnComplete;
        const std::string AchievementName;
        ScoresService* const Service;

        int32_t PercentProgress() const;
        void SetPercentProgress(int32_t percentComplete) const;
        // True exactly when the progress read is 100.
        bool IsComplete() const;
        void CompleteAchievement() const;

        class Events {
        public:
            static Helpers::CloudEvent<std::shared_ptr<Achievement>, int32_t>& OnProgressChange();
            static Helpers::CloudEvent<std::shared_ptr<Achievement>>& OnComplete();
        };

    private:
        Types::NativeUTF8String nativeAchievementName_;
    };

    explicit ScoresService(ServiceType serviceType);

    // The wrapper of a name, made at its first request; never none, and no foreign call.
    std::shared_ptr<Leaderboard> GetLeaderboard(std::string_view leaderboardName);
    std::shared_ptr<Achievement> GetAchievement(std::string_view achievementName);
    void DisplayLeaderboards() const;
    void DisplayAchievements() const;

    std::string_view TypeName() const override { return "Lattice.Social.Services.ScoresService"; }

private:
    std::map<std::string, std::shared_ptr<Leaderboard>, std::less<>> leaderboardCache_;
    std::map<std::string, std::shared_ptr<Achievement>, std::less<>> achievementCache_;
};

}  // namespace Lattice::Social::Services
