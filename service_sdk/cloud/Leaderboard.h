#pragma once
// Lattice::Cloud::Scores: the cloud service's leaderboards. One Leaderboard wrapper stands
// for each native board and one LeaderboardScore for each native score row, for the rest of
// the process, whichever path met the handle first (a live event, ScoresManager, an update
// event). A score is a double with an int64 context beside it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bridge/HXObject.h"
#include "cloud/CloudEvent.h"
#include "cloud/LazySequence.h"

namespace Lattice::Cloud::Scores {

// One row of a board, borrowed; every property is read at each access.
class LeaderboardScore final : public Types::HXObject {
public:
    explicit LeaderboardScore(intptr_t handle) : HXObject(handle, false) {}
    // The wrapper of a handle, made on first sight; null for handle 0.
    static std::shared_ptr<LeaderboardScore> GetOrAddLeaderboardScore(intptr_t handle);

    double Score() const;
    int64_t Rank() const;
    int64_t Context() const;
    std::optional<std::string> UserID() const;
    std::optional<std::string> UserName() const;
    bool IsCurrentUserScore() const;
    bool IsSentToServer() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Cloud.Scores.LeaderboardScore"; }
};

class Leaderboard final : public Types::HXObject {
public:
    explicit Leaderboard(intptr_t handle) : HXObject(handle, false) {}
    static std::shared_ptr<Leaderboard> GetOrAddLeaderboard(intptr_t handle);

    // Raised on this board when the library reports it updated, once Events has been used.
    Helpers::CloudEvent<> OnUpdated;

    void SetScore(double score, int64_t context) const;
    void IncrementScore(double increment, int64_t context) const;
    // Read once; a missing name is asked for again at the next read.
    std::optional<std::string> Name();
    std::optional<std::string> SubName();
    bool IsSingle();
    bool IsCollection();
    int32_t GlobalTopScoreCount() const;
    int32_t GlobalScoreCountAboveAndBelow() const;
    std::shared_ptr<LeaderboardScore> MyGlobalScore() const;
    std::shared_ptr<LeaderboardScore> MyFriendsScore() const;
    // Lazy: each pass asks the library and hands its array back however the pass ends.
    Helpers::LazySequence<LeaderboardScore> GlobalScores() const;
    Helpers::LazySequence<LeaderboardScore> FriendsScores() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Cloud.Scores.Leaderboard"; }

    class Events {
    public:
        // Touching it registers the library's board-updated event, once.
        static Helpers::CloudEvent<std::shared_ptr<Leaderboard>>& OnUpdated();
    };

private:
    std::optional<std::string> name_;
    std::optional<std::string> subName_;
    std::optional<bool> isSingle_;
    std::optional<bool> isCollection_;
};

class ScoresManager {
public:
    // The board of that name; ArgumentException "Object with ID {0} was not found." otherwise.
    static std::shared_ptr<Leaderboard> GetSingleLeaderboard(const std::optional<std::string_view>& leaderboardName);
    static std::shared_ptr<Leaderboard> GetCollectionLeaderboard(const std::optional<std::string_view>& leaderboardName,
                                                                 const std::optional<std::string_view>& subName);
};

}  // namespace Lattice::Cloud::Scores
