/*
 * Counts the user's results in one competition and stores them through a SaveSlot. Load has to run
 * before Save: it fills the record from the store, if there is one, and opens the _cloudSave gate
 * that Save checks. AddResult updates the totals, the two record scores and the list of recent
 * fixtures, and Save serializes the object with the layout set in Register.
 */
#include "saves/History.h"

#include <map>

#include "engine/Log.h"
#include "saves/SavedRecords.h"

using Championship::Fixture;

History::History() {
    // One more than the limit, because AddResult appends the new fixture before it drops the
    // oldest.
    Results.reserve(kMaxResults + 1);
}

void History::Register(Engine::Serialization::Registry& registry) {
    registry.Class<RecordScore>("History+RecordScore")
        .Member("opponentTeamId", &RecordScore::opponentTeamId)
        .Member("yourScore", &RecordScore::yourScore)
        .Member("theirScore", &RecordScore::theirScore);
    registry.Class<History>("History")
        .Member("Won", &History::Won)
        .Member("Lost", &History::Lost)
        .Member("Drawn", &History::Drawn)
        .Member("PointsFor", &History::PointsFor)
        .Member("PointsAgainst", &History::PointsAgainst)
        .Member("BiggestWin", &History::BiggestWin)
        .Member("BiggestLoss", &History::BiggestLoss)
        .Member("LastPlayedTeamId", &History::LastPlayedTeamId)
        .Member("LastOpponentTeamId", &History::LastOpponentTeamId)
        .List("Results", &History::Results);
}

void History::AddResult(std::shared_ptr<Fixture> lastFixture) {
    // Done before the null check, so both records exist after the call even when no fixture was
    // given.
    if (!BiggestWin) BiggestWin = std::make_shared<RecordScore>();
    if (!BiggestLoss) BiggestLoss = std::make_shared<RecordScore>();
    if (!lastFixture) return;
    const Fixture& fixture = *lastFixture;
    // The reference taken above stays valid after the move, since the list now owns the fixture
    // and only the oldest entry can be erased.
    Results.push_back(std::move(lastFixture));
    if (Results.size() > kMaxResults) Results.erase(Results.begin());

    const bool second = fixture.YourTeam == Championship::ChampConstants::YourTeamInMatch::Second;
    const auto& mine = second ? fixture.AwayTeam() : fixture.HomeTeam();
    const auto& theirs = second ? fixture.HomeTeam() : fixture.AwayTeam();
    LastPlayedTeamId = mine.TeamId;
    LastOpponentTeamId = theirs.TeamId;
    PointsFor += mine.MatchPoints;
    PointsAgainst += theirs.MatchPoints;
    if (mine.MatchPoints == theirs.MatchPoints) {
        ++Drawn;
        return;
    }
    const RecordScore record{theirs.TeamId, mine.MatchPoints, theirs.MatchPoints};
    if (mine.MatchPoints > theirs.MatchPoints) {
        ++Won;
        // A record is replaced only by a larger margin: after 30-20, a 20-10 win has the same
        // margin of 10 and changes nothing. The default 0-0 record has margin 0, so the first win
        // replaces it.
        if (mine.MatchPoints - theirs.MatchPoints > BiggestWin->yourScore - BiggestWin->theirScore)
            BiggestWin = std::make_shared<RecordScore>(record);
    } else {
        ++Lost;
        if (theirs.MatchPoints - mine.MatchPoints > BiggestLoss->theirScore - BiggestLoss->yourScore)
            BiggestLoss = std::make_shared<RecordScore>(record);
    }
}

bool History::Load(Championship::IGameStateStore& store, const std::string_view key) {
    const auto loaded = slot_.Load<History>(store, Championship::SavedRecordsRegistry(), kHistoryDataName, key);
    if (loaded.status == Championship::SaveSlot::LoadStatus::NoItem) Engine::Log::Info("Item doesn't exist.");
    if (loaded.status == Championship::SaveSlot::LoadStatus::Unreadable)
        Engine::Log::Info("Failed to deserialize History object: " + std::string(key));
    if (loaded.record) Copy(*loaded.record);
    // Reached whether or not a record was found, so a new or deleted history can be saved
    // afterwards.
    _cloudSave = true;
    return loaded.record != nullptr;
}

void History::Copy(const History& history) {
    Won = history.Won;
    Lost = history.Lost;
    Drawn = history.Drawn;
    PointsFor = history.PointsFor;
    PointsAgainst = history.PointsAgainst;
    // A missing score becomes a default one and an existing one is copied, so neither is shared
    // with the source.
    BiggestWin = std::make_shared<RecordScore>(history.BiggestWin ? *history.BiggestWin : RecordScore{});
    BiggestLoss = std::make_shared<RecordScore>(history.BiggestLoss ? *history.BiggestLoss : RecordScore{});
    LastPlayedTeamId = history.LastPlayedTeamId;
    LastOpponentTeamId = history.LastOpponentTeamId;
    // The fixtures are copied one by one (a fixture added twice stays one fixture), the newest
    // six at most, so the list is this record's own and AddResult can go on appending to it.
    Results.clear();
    std::map<const Fixture*, std::shared_ptr<Fixture>> copies;
    // With eight stored fixtures, copying starts at index 2 and keeps the last six.
    const std::size_t first = history.Results.size() > kMaxResults ? history.Results.size() - kMaxResults : 0;
    for (std::size_t i = first; i < history.Results.size(); ++i) {
        const auto& fixture = history.Results[i];
        if (!fixture) continue;
        // The map goes by the source's address: the first sight of a fixture creates its copy and
        // later sights reuse it.
        auto& copy = copies[fixture.get()];
        if (!copy) copy = std::make_shared<Fixture>(*fixture);
        Results.push_back(copy);
    }
}

bool History::Save(Championship::IGameStateStore& store, const std::string_view key) {
    if (!_cloudSave) {
        Engine::Log::Error("Cloud Save disabled for some reason - History " + std::string(key) + " will not be saved.");
        return false;
    }
    const auto bytes = Engine::Serialization::Serialize(Championship::SavedRecordsRegistry(), *this);
    return slot_.Write(store, kHistoryDataName, key, bytes);
}

// The _cloudSave gate is not checked here, and the totals in memory stay as they are.
bool History::Delete(Championship::IGameStateStore& store, const std::string_view key) {
    return slot_.WriteDeleteMarker(store, kHistoryDataName, key);
}
