// A career (CareerRun.h): the career player's club matches real matches played in child
// processes like a competition's, the rest simulated.
#include "runner/Runner.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "match/MatchData.h"
#include "career/CareerPlayer.h"
#include "runner/CareerRun.h"
#include "runner/ChildMatches.h"

namespace Runner {

using namespace RugbyBase;

namespace {

// Plays one requested career match in a child process and turns the JSON it prints into a
// MatchOutcome. PlayCareer hands this function to CareerRun::Play as a callback, so the career
// itself knows nothing of processes. A failure comes back as text in the outcome, never together
// with a result.
CareerRun::MatchOutcome PlayCareerMatch(const RunOptions& options, const CareerRun::MatchRequest& request) {
    // Works on a copy, so one request's teams, ground and weather do not carry over into the next.
    RunOptions match = options;
    match.HomeRecord = request.Home;
    match.AwayRecord = request.Away;
    match.Stadium = request.Stadium;
    match.Weather = request.Weather;
    match.User = MatchData::UserTeamSelection::Neither;
    const auto child = StartChild(match, request.Seed);
    if (!child) return {{}, std::nullopt, "could not start a match process"};
    std::vector<Running> running = {*child};
    std::vector<Finished> done;
    while (!running.empty()) Collect(running, done);
    if (done.empty()) return {{}, std::nullopt, "the match process failed"};
    const nlohmann::ordered_json figures = nlohmann::ordered_json::parse(done.front().Output, nullptr, false);
    if (figures.is_discarded()) return {{}, std::nullopt, "the match process failed"};
    if (figures.contains("error")) return {{}, std::nullopt, figures["error"].is_string() ? figures["error"].get<std::string>() : "the match failed"};
    // A missing "result" becomes a null value, which fails the array test below and so needs no
    // case of its own.
    const nlohmann::ordered_json& sides = figures.contains("result") ? figures["result"] : nlohmann::ordered_json();
    if (!sides.is_array() || sides.size() != 2) return {{}, std::nullopt, "the match process gave no result"};
    CareerRun::MatchOutcome outcome;
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::ordered_json& side = sides[i];
        if (!side.is_array() || side.size() != 8) return {{}, std::nullopt, "the match process gave a malformed result"};
        Championship::YourResultTeam& team = outcome.Result.Teams[i];
        // The order here is the order of the eight numbers in each side's array; the two must
        // change together.
        int32_t* const fields[] = {&team.Tries,     &team.Conversions, &team.PenaltyGoals, &team.DropGoals,
                                   &team.Possession, &team.Turnovers,   &team.Penalties,    &team.LineoutsWon};
        for (size_t f = 0; f < 8; ++f) *fields[f] = side[f].get<int32_t>();
    }
    // Without this entry the match still counts, and the outcome carries no player statistics.
    if (figures.contains("careerPlayer")) {
        const nlohmann::ordered_json& player = figures["careerPlayer"];
        CareerProgression::MatchStatistics stats;
        const size_t counts = stats.Counts.size();
        // The counts come first, then three more numbers: maul distance, carry distance and
        // minutes played, at positions counts, counts + 1 and counts + 2.
        if (!player.is_array() || player.size() != counts + 3) return {{}, std::nullopt, "the match process gave malformed player figures"};
        for (size_t i = 0; i < counts; ++i) stats.Counts[i] = player[i].get<int32_t>();
        stats.MaulDistanceForward = player[counts].get<float>();
        stats.CarryDistanceForward = player[counts + 1].get<float>();
        stats.MatchTimePlayedMinutes = player[counts + 2].get<float>();
        outcome.CareerPlayer = stats;
    }
    return outcome;
}

}  // namespace

int PlayCareer(const RunOptions& options) {
    // The asset root has to be set before Play, which begins by loading the career definition.
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    CareerRun::Options run;
    run.Seasons = options.CareerSeasons;
    run.Seed = options.Seed;
    run.SaveDir = options.SaveDir;
    run.RealMatchesPerSeason = options.CareerMatches;
    // Holds `options` by reference, which is enough because Play returns before they go out of
    // scope.
    const CareerRun::MatchPlayer play = [&options](const CareerRun::MatchRequest& request) { return PlayCareerMatch(options, request); };
    return CareerRun::Play(run, play);
}

}  // namespace Runner
