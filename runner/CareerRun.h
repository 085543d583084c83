#pragma once
// The career a headless run plays (rugby-match --career). The runner hands it a way to play one real
// match between two computer sides; everything else of the career is simulated.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "career/CareerProgression.h"
#include "league/Fixture.h"
#include "players/TeamData.h"

namespace CareerRun {

struct Options {
    int32_t Seasons = 0;
    int32_t Seed = 1;
    std::string SaveDir;  // the career's save; empty: a folder of its own under the temporary folder
    int32_t RealMatchesPerSeason = -1;  // the club's first this many matches of a season are real; -1: all
};

struct MatchRequest {
    std::shared_ptr<const RugbyBase::TeamData> Home;
    std::shared_ptr<const RugbyBase::TeamData> Away;
    std::string Stadium;
    std::string Weather;
    int32_t Seed = 1;
};

struct MatchOutcome {
    Championship::MatchYourResult Result;  // the home side first
    std::optional<CareerProgression::MatchStatistics> CareerPlayer;
    std::string Error;
};

using MatchPlayer = std::function<MatchOutcome(const MatchRequest&)>;

// Plays the career to the end of its last season, saving after every step; a career found in
// the save folder is resumed. Prints what the career did (the same whole report when resumed).
int Play(const Options& options, const MatchPlayer& playMatch);

}  // namespace CareerRun
