#pragma once
// The running record of the user's matches in one competition: results, points, the biggest
// win and loss, the last teams and the last six fixtures. Stored in blob "history" under the
// key its owner names.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "league/Fixture.h"
#include "saves/GameStateStore.h"
#include "saves/SaveSlot.h"
#include "serialization/Nrbf.h"

class History {
public:
    class RecordScore {
    public:
        int32_t opponentTeamId = -1;
        int32_t yourScore = 0;
        int32_t theirScore = 0;
        bool operator==(const RecordScore&) const = default;
    };

    static constexpr std::string_view kHistoryDataName = "history";
    static constexpr std::size_t kMaxResults = 6;

    int32_t Won = 0;
    int32_t Lost = 0;
    int32_t Drawn = 0;
    int32_t PointsFor = 0;
    int32_t PointsAgainst = 0;
    std::shared_ptr<RecordScore> BiggestWin;
    std::shared_ptr<RecordScore> BiggestLoss;
    int32_t LastPlayedTeamId = 0;
    int32_t LastOpponentTeamId = 0;
    std::vector<std::shared_ptr<Championship::Fixture>> Results;

    History();
    int32_t Played() const { return Won + Lost + Drawn; }

    // Records one finished fixture of the user; the fixture itself is kept, shared with the caller.
    void AddResult(std::shared_ptr<Championship::Fixture> lastFixture);

    bool Load(Championship::IGameStateStore& store, std::string_view key);
    // False with an error when no load has been tried yet (nothing is written then).
    bool Save(Championship::IGameStateStore& store, std::string_view key);
    bool Delete(Championship::IGameStateStore& store, std::string_view key);

    static void Register(Engine::Serialization::Registry& registry);

private:
    void Copy(const History& history);

    bool _cloudSave = false;
    Championship::SaveSlot slot_;
};
