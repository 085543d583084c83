/*
 * Turns authored challenge assets into checked scenarios and keeps the user's place on the
 * challenge ladder. ChallengesList::Load registers the loaders, and reading the list then loads
 * each challenge, which loads its two teams. Problems are recorded on the asset reader, and a
 * challenge with a recorded problem is not returned. On the mode side, SetChampStage must name the
 * challenge being played before its match ends, because OnUserMatchEnded passes the scores to
 * RecordChallengeResult, which unlocks the stage after that one.
 */
#include "modes/ChallengeMode.h"

#include <algorithm>

#include "engine/Log.h"
#include "match/MatchRules.h"
#include "players/PlayerAssets.h"
#include "players/Team.h"
#include "saves/SavedRecords.h"

// [Scenarios] ==================================================================================

int32_t ChallengeData::HomeStartingScore() const {
    // Two tries, one conversion and one penalty goal give 2 * 5 + 1 * 2 + 1 * 3 = 15.
    return HomeTryCount * 5 + HomeConversionCount * 2 + HomePenaltyGoalCount * 3 + HomeDropGoalCount * 3;
}

int32_t ChallengeData::AwayStartingScore() const {
    return AwayTryCount * 5 + AwayConversionCount * 2 + AwayPenaltyGoalCount * 3 + AwayDropGoalCount * 3;
}

namespace {

// A failed load is reported against the field that named the team, so ReadChallenge sees it in its
// final check instead of handing out a scenario without a team.
std::shared_ptr<const RugbyBase::TeamData> ReadTeam(const Engine::AssetReader& reader, const std::string_view field) {
    const std::string name = reader.String(field);
    if (!reader.Ok()) return nullptr;
    const auto team = Engine::Resources::Load<RugbyBase::TeamData>(name);
    if (!team) reader.Fail(field, team.Error());
    return team.Asset();
}

std::optional<ChallengeData> ReadChallenge(Engine::AssetReader& r) {
    using State = RugbyBase::Match::MatchState;
    // The position of a name in these lists is cast straight to the enum value, so the order must
    // follow the enum: "Pro" is at position 2 and becomes DifficultyType::Pro. Reordering a list
    // would change what existing assets mean.
    static const std::vector<std::string_view> kSides = {"Home", "Away", "Neither"};
    static const std::vector<std::string_view> kStates = {"KickOff", "OpenPlay", "Ruck",    "Maul",    "Scrum",
                                                          "Lineout", "Stopped",  "Penalty", "Dropout", "Conversion"};
    static const std::vector<std::string_view> kDifficulties = {"Amateur", "SemiPro", "Pro"};
    static const std::vector<std::string_view> kWeathers = {"Dry", "Rain", "Snow"};
    ChallengeData c;
    c.HomeTeam = ReadTeam(r, "HomeTeam");
    c.AwayTeam = ReadTeam(r, "AwayTeam");
    c.UserTeam = static_cast<RugbyBase::MatchData::UserTeamSelection>(r.OneOf("UserTeam", kSides));
    c.HomeTryCount = r.IntInRange("HomeTryCount", 0, 99);
    c.HomePenaltyGoalCount = r.IntInRange("HomePenaltyGoalCount", 0, 99);
    c.HomeConversionCount = r.IntInRange("HomeConversionCount", 0, 99);
    c.HomeDropGoalCount = r.IntInRange("HomeDropGoalCount", 0, 99);
    c.AwayTryCount = r.IntInRange("AwayTryCount", 0, 99);
    c.AwayPenaltyGoalCount = r.IntInRange("AwayPenaltyGoalCount", 0, 99);
    c.AwayConversionCount = r.IntInRange("AwayConversionCount", 0, 99);
    c.AwayDropGoalCount = r.IntInRange("AwayDropGoalCount", 0, 99);
    c.HomeTeamInPossession = r.Bool("HomeTeamInPossession");
    c.TypeKey = r.String("TypeKey");
    c.DescriptionKey = r.String("DescriptionKey");
    c.StartTime = r.IntInRange("StartTime", 0, 79);
    c.RemainingTime = r.Float("RemainingTime");
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with zero and negative values.
    if (r.Ok() && !(c.RemainingTime > 0.0f)) r.Fail("RemainingTime", "must be above 0");
    const Engine::AssetReader position = r.Object("StartingPosition");
    c.StartingPosition = {position.Float("x"), position.Float("y")};
    // A share of the pitch's width and length: a place off the pitch cannot be played from.
    for (const auto& [field, value] : {std::pair{"x", c.StartingPosition.x}, std::pair{"y", c.StartingPosition.y}}) {
        // The limits 0 and 1 themselves are accepted, and NaN fails the negated test.
        if (position.Ok() && !(value >= 0.0f && value <= 1.0f)) position.Fail(field, "must be from 0 to 1");
    }
    c.StartingMatchState = static_cast<State>(r.OneOf("StartingMatchState", kStates));
    c.IsNight = r.Bool("IsNight", false);
    c.Difficulty = static_cast<ChallengeData::DifficultyType>(r.OneOf("Difficulty", kDifficulties));
    c.Weather = static_cast<ChallengeData::WeatherType>(r.OneOf("Weather", kWeathers));
    // Compares team ids rather than asset names, so two different assets that carry the same
    // TeamId are refused as well.
    if (r.Ok() && c.HomeTeam && c.AwayTeam && c.HomeTeam->TeamId == c.AwayTeam->TeamId) r.Fail("AwayTeam", "must not be the home team");
    if (!r.Ok()) return std::nullopt;
    return c;
}

// One challenge that cannot be loaded rejects the whole list. Leaving it out would move the later
// challenges down a place, and saved progress is a place on this ladder.
std::optional<ChallengesList> ReadChallengesList(Engine::AssetReader& r) {
    ChallengesList list;
    for (const Engine::AssetReader& entry : r.Array("Challenges")) {
        const std::string name = entry.AsString();
        if (!r.Ok()) return std::nullopt;
        const auto challenge = Engine::Resources::Load<ChallengeData>(name);
        if (!challenge) {
            entry.Fail("", challenge.Error());
            return std::nullopt;
        }
        list.Challenges.push_back(challenge.Asset());
    }
    return list;
}

}  // namespace

Engine::AssetResult<ChallengesList> ChallengesList::Load(const std::string_view name) {
    // The static initialiser runs once, on the first call, and before the load below needs the
    // loaders. The player assets are registered too because a challenge loads TeamData.
    static const bool registered = [] {
        RugbyBase::PlayerAssets::Register();
        Engine::Resources::RegisterLoader<ChallengeData>(&ReadChallenge);
        Engine::Resources::RegisterLoader<ChallengesList>(&ReadChallengesList);
        return true;
    }();
    (void)registered;
    return Engine::Resources::Load<ChallengesList>(name);
}

// [Mode] =======================================================================================

std::shared_ptr<Championship::ChampionshipBase> ChallengeModeDefinition::CreateChampionship() const {
    return std::make_shared<ChallengeMode>(shared_from_this());
}

ChallengeMode::ChallengeMode(std::shared_ptr<const Championship::ChampionshipData> configuration) {
    ChampionshipSettings = std::move(configuration);
}

// Built on first use and kept for the life of the program, so the returned reference stays valid.
// The class and member strings are the names used in the stored form and must stay as they are for
// existing saves to be read.
const Engine::Serialization::Registry& ChallengeMode::StoredClasses() {
    static const Engine::Serialization::Registry registry = [] {
        Engine::Serialization::Registry r;
        Championship::RegisterSavedRecords(r);
        r.Class<ProgressData>("ChallengeMode+ProgressData").Member("UnlockedStage", &ProgressData::UnlockedStage);
        return r;
    }();
    return registry;
}

// True means the match was judged, not that it was won: a loss or a draw also returns true.
bool ChallengeMode::OnUserMatchEnded(RugbyBase::Match* const match) {
    if (match == nullptr) return false;
    const RugbyBase::TeamRef user = match->UserTeam();
    const RugbyBase::MatchRules* const rules = match->Rules.Get();
    if (!user || rules == nullptr) {
        // A challenge played by neither side has no user's score to judge.
        Engine::Log::Warning("The challenge match had no user's side: nothing is recorded.");
        return false;
    }
    RecordChallengeResult(rules->GetScore(user), rules->GetScore(match->AITeam()));
    return true;
}

void ChallengeMode::RecordChallengeResult(const int32_t userScore, const int32_t computerScore) {
    // Taking the maximum keeps a replay from closing later challenges. With stage 5 unlocked, a
    // win at stage 2 gives max(5, 3) = 5, while a win at stage 5 gives 6. A draw changes nothing.
    if (userScore > computerScore) SaveData.UnlockedStage = std::max(SaveData.UnlockedStage, _playedStage + 1);
}
