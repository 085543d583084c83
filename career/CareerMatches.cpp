// The hand-back of a career match: the result recorded like every competition's, then the
// career's result, the lifetime career counters and the career player's match points and XP;
// and the club improvement that follows his training.
#include <string>

#include "career/Career.h"
#include "career/CareerServices.h"
#include "engine/Log.h"
#include "match/Match.h"
#include "match/PlayerStats.h"
#include "players/Player.h"
#include "players/PlayerDataExtensions.h"
#include "players/Team.h"
#include "saves/LifetimeStats.h"

using Result = CareerProgression::FixtureResult;

namespace {
constexpr std::string_view kCareerWinsBoard = "careerwins";
}

// Records a finished match and then pays out its career effects. A null match changes nothing and
// returns false.
bool Career::OnUserMatchEnded(RugbyBase::Match* const match) {
    if (match == nullptr) return false;
    // The base class goes first because HandBackMatch takes the result from the fixture, not from
    // the match.
    RugbyChampionshipBase::OnUserMatchEnded(match);
    // Stays empty when there is no user team, the career player is not in it or he has no
    // statistics. The win is still counted then, but he gets no appearance and no XP.
    std::optional<CareerProgression::MatchStatistics> careerPlayer;
    if (const RugbyBase::Team* const user = match->UserTeam().Get()) {
        for (const auto& player : user->Players) {
            if (!player || !player->PlayerData || player->PlayerData->PlayerId != CareerPlayer::kCareerPlayerId) continue;
            if (const RugbyBase::PlayerStats* const stats = player->GetPlayerStats()) careerPlayer = CareerProgression::MatchStatistics::Of(*stats);
            break;
        }
    }
    HandBackMatch(careerPlayer);
    return true;
}

// Reads the result from the user's point of view. With no fixture, or when his club is neither
// winner nor loser, the answer is a draw.
Result Career::ResultOfMyFixture() {
    const Championship::Fixture* const fixture = GetMyFixture();
    if (fixture == nullptr || fixture->IsDraw()) return Result::Drew;
    const int32_t you = GetYourTeamId();
    if (fixture->WinnerId() == you) return Result::Won;
    return fixture->LoserId() == you ? Result::Lost : Result::Drew;
}

// Services may be null: counters and achievements are then skipped, while the player still
// receives his match points and XP.
void Career::HandBackMatch(const std::optional<CareerProgression::MatchStatistics>& careerPlayer) {
    CareerServices* const services = _services;
    LifetimeStats* const stats = services ? services->GetLifetimeStats() : nullptr;
    const Result result = ResultOfMyFixture();
    if (result == Result::Won && stats != nullptr) {
        // Compared before the increment, when board and counter should agree. A difference is only
        // logged, and the local counter then overwrites the board.
        if (services->GetLeaderboardScore(kCareerWinsBoard) != stats->CareerGamesWon) Engine::Log::Info("CareerGamesWon mismatch");
        ++stats->CareerGamesWon;
        services->SetLeaderboardScore(kCareerWinsBoard, stats->CareerGamesWon, 0);
    }
    if (careerPlayer) {
        // A player who never came on gets no appearance, yet his match points are still set below.
        if (careerPlayer->MatchTimePlayedMinutes > 0.0f && stats != nullptr) {
            // Holds the count before this match, so 49 means this is the fiftieth appearance.
            // Testing for equality completes each achievement at the crossing only.
            const int32_t before = stats->CareerAppearances++;
            if (before == 49) CompleteAchievement("50appearances");
            if (before == 99) CompleteAchievement("100appearances");
        }
        SaveData->Player->SetMatchRatingPoints(CareerProgression::GetMatchPoints(*careerPlayer), result);
    }
    // Saved last so that one write covers both the win and the appearance.
    if (services != nullptr) services->SaveLifetimeStats();
}

void Career::CompleteAchievement(const std::string_view name) const {
    if (_services != nullptr) _services->CompleteAchievement(name);
}

// Raises the club mates after an attribute step, by an amount that depends on training points
// earned, not spent. The remainder by four decides: 8 points change nobody, 6 raise all seven
// attributes, and 5 or 7 raise only the key ones of each player's position.
void Career::ApplyTeamImprovement() {
    CareerDB::DynamicDatabase* const database = SaveData->Database.get();
    const CareerDB::DynamicTeam* const club = database ? database->GetTeamById(SaveData->CurrentContract.TeamId) : nullptr;
    if (club == nullptr) return;
    const int32_t k = SaveData->Player->TrainingPointsEarned % 4;
    if (k == 0) return;
    // Adds in 32 bits and caps at kAttributeMax, so 100 stays 100.
    const auto raise = [](uint8_t& value) { value = static_cast<uint8_t>(std::min<int32_t>(value + 1, CareerPlayer::kAttributeMax)); };
    using Ext = RugbyBase::PlayerDataExtensions;
    for (const int32_t id : club->Players) {
        // The career player's database copy was already written by CopyToDatabase and must not
        // gain a second time.
        if (id == CareerPlayer::kCareerPlayerId) continue;
        CareerDB::DynamicPlayer* const player = database->GetPlayerById(id);
        if (player == nullptr) continue;
        if (k == 2) {
            for (uint8_t* attribute : {&player->TackleSkill, &player->Speed, &player->Stamina, &player->Technique, &player->Kicking,
                                       &player->Power, &player->Mental}) {
                raise(*attribute);
            }
            continue;
        }
        // The position comes from the player's original record; without one his key attributes are
        // unknown and he is left as he is.
        const auto original = CareerDB::DynamicPlayer::FindOriginal(player->OriginalTeam.get(), player->PlayerId);
        if (!original) continue;
        const auto position = original->PreferredPosition;
        if (Ext::IsKickingKey(position)) raise(player->Kicking);
        if (Ext::IsPowerKey(position)) raise(player->Power);
        if (Ext::IsSpeedKey(position)) raise(player->Speed);
        if (Ext::IsTackleSkillKey(position)) raise(player->TackleSkill);
        if (Ext::IsStaminaKey(position)) raise(player->Stamina);
        if (Ext::IsTechniqueKey(position)) raise(player->Technique);
        if (Ext::IsMentalKey(position)) raise(player->Mental);
    }
}
