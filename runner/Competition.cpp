// A whole competition: every fixture of the user's team a real match between two computer sides,
// played in a child process like a batch match, whose result goes back into the competition; the
// other fixtures simulated. Prints the user's matches, the tables, the knockout and the winner.
#include "runner/Runner.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "match/MatchData.h"
#include "championship/Terms.h"
#include "localisation/Localisation.h"
#include "modes/ModeAssets.h"
#include "modes/RugbyChampionshipBase.h"
#include "modes/WorldCup.h"
#include "players/Team.h"
#include "assembly/MatchSetUp.h"
#include "runner/ChildMatches.h"

namespace Runner {

using namespace RugbyBase;
using MatchLaunch::FindTeam;

namespace {

// A knockout match is played as one that cannot end level (extra time, then sudden death). Should
// one still come back level, its fixture refuses it and it is played again, as a user would
// replay it, this many times at most.
constexpr int kReplaysOfALevelKnockout = 20;

// Either Error is empty and Result holds the full score, or Error says what went wrong and Result
// is left at its defaults; callers test Error first.
struct PlayedFixture {
    Championship::MatchYourResult Result;
    std::string Error;
};

// Plays one fixture of the user's team in a child process; the fixture's home side is the
// result's first side.
PlayedFixture PlayFixtureMatch(const RunOptions& options, const int32_t seed) {
    // The seed argument replaces options.Seed inside the child, so the options can be shared
    // between replays of one fixture.
    const auto child = StartChild(options, seed);
    if (!child) return {{}, "could not start a match process"};
    // Collect works on lists and takes at most one 4096-byte read per child on each call, so a
    // list of one is passed round until the child's end of file moves it to done.
    std::vector<Running> running = {*child};
    std::vector<Finished> done;
    while (!running.empty()) Collect(running, done);
    if (done.empty()) return {{}, "the match process failed"};
    // The false turns exceptions off: a child that died early leaves empty or cut-off text, which
    // comes back as a discarded value and is handled below.
    const nlohmann::ordered_json figures = nlohmann::ordered_json::parse(done.front().Output, nullptr, false);
    if (figures.is_discarded()) return {{}, "the match process failed"};
    // A child reports its own failures, a hang included, as a document with an "error" member, so
    // this is tested before a result is looked for. The exit status is not consulted here.
    if (figures.contains("error")) return {{}, figures["error"].is_string() ? figures["error"].get<std::string>() : "the match failed"};
    // A missing result becomes a JSON null, which the array test below turns down along with a
    // wrong number of sides.
    const nlohmann::ordered_json& sides = figures.contains("result") ? figures["result"] : nlohmann::ordered_json();
    if (!sides.is_array() || sides.size() != 2) return {{}, "the match process gave no result"};
    PlayedFixture played;
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::ordered_json& side = sides[i];
        if (!side.is_array() || side.size() != 8) return {{}, "the match process gave a malformed result"};
        Championship::YourResultTeam& team = played.Result.Teams[i];
        // The position in this list is the format of a side's array: index 0 goes to Tries, index
        // 7 to LineoutsWon. Reordering it, or changing its length without the two 8s around it,
        // would put figures in the wrong fields.
        int32_t* const fields[] = {&team.Tries,     &team.Conversions, &team.PenaltyGoals, &team.DropGoals,
                                   &team.Possession, &team.Turnovers,   &team.Penalties,    &team.LineoutsWon};
        for (size_t f = 0; f < 8; ++f) *fields[f] = side[f].get<int32_t>();
    }
    return played;
}

// An id without team data still gets a printable name, such as "team 12", so the reports never
// have to deal with a missing team.
std::string TeamLabel(const RugbyChampionshipBase& championship, const int32_t teamId) {
    const auto team = championship.GetTeamData(teamId);
    return team ? team->FullTeamName : "team " + std::to_string(teamId);
}

// The mark is printed straight after the padded away name, so it brings its own leading spaces; an
// empty one prints nothing.
void PrintFixture(const RugbyChampionshipBase& championship, const Championship::Fixture& fixture, const char* mark) {
    std::printf("  %-16s %3d - %-3d %-16s%s\n", TeamLabel(championship, fixture.HomeTeamId()).c_str(), fixture.HomeTeam().Score(),
                fixture.AwayTeam().Score(), TeamLabel(championship, fixture.AwayTeamId()).c_str(), mark);
}

// The blank heading of 18 columns covers the position digit, a space and the 16-column name, which
// keeps the figures under their headings for positions 1 to 9. Rows without a team are skipped but
// still use up their position.
void PrintTable(const RugbyChampionshipBase& championship, const Championship::LeagueBase& table) {
    std::printf("  %-18s %2s %2s %2s %2s %5s %5s %4s\n", "", "P", "W", "D", "L", "For", "Agst", "Pts");
    for (int32_t row = 0; row < table.GetNumberOfRows(); ++row) {
        const Championship::LeagueTeam* const line = table.GetRow(row);
        if (!line) continue;
        std::printf("  %d %-16s %2d %2d %2d %2d %5d %5d %4d\n", row + 1, TeamLabel(championship, line->TeamId).c_str(), line->Played,
                    line->Wins, line->Draws, line->Loss, line->PointsFor, line->PointsAgainst, line->TablePoints);
    }
}

// The competition's definition (assets/modes/MODE.json); the message when it cannot be had.
std::shared_ptr<const RugbyChampionshipData> LoadCompetition(const std::string& mode, std::string& error) {
    // The resource name is given without its extension; the .json appears in the message alone.
    const std::string name = "modes/" + mode;
    if (!Engine::Resources::Exists(name)) {
        error = "unknown competition '" + mode + "' (no assets/modes/" + mode + ".json)";
        return nullptr;
    }
    const auto definition = ModeAssets::LoadMode(name);
    if (!definition) {
        error = "the competition could not be loaded: " + definition.Error();
        return nullptr;
    }
    return definition->Definition;
}

// The winner of a cup's final or the top of a league's table; -1 when there is none.
int32_t WinnerOf(RugbyChampionshipBase& championship) {
    // A cup is asked first because it also goes through groups, and the top of group 0's table
    // would not be the winner of its final.
    if (const auto* const cup = dynamic_cast<const WorldCup*>(&championship)) return cup->GetWinner();
    const Championship::LeagueBase* const table = championship.GetLeague(0);
    const Championship::LeagueTeam* const top = table ? table->GetRow(0) : nullptr;
    return top ? top->TeamId : -1;
}

}  // namespace

// Sets the competition up, then repeats one cycle until it ends: play the user's fixture, record
// it, complete the round, save, and carry on in a new object loaded from that save. The reports
// are drawn from the last loaded object. Fail is given 2 for bad options or data, 1 when saving or
// loading fails, and 3 when a match or the course of the competition fails.
int PlayCompetition(const RunOptions& options) {
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    std::string error;
    const auto definition = LoadCompetition(options.Competition, error);
    if (!definition) return Fail(error, 2);
    // Both kinds load as ordinary mode definitions, so they have to be told apart by type before a
    // championship is created.
    if (dynamic_cast<const PlayNowDefinition*>(definition.get()) || dynamic_cast<const ChallengeModeDefinition*>(definition.get())) {
        return Fail("'" + options.Competition + "' has no fixtures to play through: it is a single match or a ladder of scripted ones", 2);
    }
    // This value stays when no team was named; the team actually playing is read back later
    // through GetYourTeamId.
    int32_t userTeam = Championship::ChampConstants::kTeamIdRandom;
    if (!options.Team.empty()) {
        // The name is looked up among this competition's eligible teams, so a team that exists
        // elsewhere is refused, as is any name when the definition has no such list.
        const auto team = definition->EligibleTeams ? FindTeam(*definition->EligibleTeams, options.Team) : nullptr;
        if (!team) return Fail("'" + options.Team + "' is not a team of " + options.Competition, 2);
        userTeam = team->TeamId;
    }
    Championship::Terms::SetWorldTranslator(&Engine::Localisation::TranslationCopy);
    // The competition's draws come from the seeded generator; each match seeds its own process.
    Engine::Random::InitState(options.Seed);
    // One store serves all the championship objects of the run, which is how a new one finds what
    // the last one saved. They hold its plain address, so it is declared before them and outlives
    // them.
    Championship::MemoryGameStateStore store;
    const auto create = [&] {
        auto made = std::dynamic_pointer_cast<RugbyChampionshipBase>(definition->CreateChampionship());
        made->SetGameStateStore(&store);
        return made;
    };
    std::shared_ptr<RugbyChampionshipBase> championship = create();
    championship->SetDefaults();
    championship->SetYourTeamId(userTeam);
    championship->SetChampMode(true);
    {
        // Set-up gives its failures through the log, so the errors are captured and the first
        // becomes the message. The block ends the capture before the rounds begin.
        const Engine::LogCapture setUpLog(Engine::LogCapture::PassThrough::No);
        championship->SetupChampionship();
        const auto errors = setUpLog.Texts(Engine::LogLevel::Error);
        if (!errors.empty()) return Fail("the competition could not be set up: " + errors.front(), 2);
    }
    championship->FileExists();
    if (!championship->Save()) return Fail("the competition could not be saved", 1);
    championship->MatchPrepare();
    std::printf("%s: %s plays for the user\n", championship->GetDisplayName().c_str(),
                TeamLabel(*championship, championship->GetYourTeamId()).c_str());

    // Counts replays as well as first attempts, and also feeds the match seeds below.
    int32_t matchesPlayed = 0;
    // Stops a competition that makes no progress from looping for ever. With 7 rounds the limit is
    // 8, so passes 0 to 8 may run and the next one fails.
    const int32_t roundLimit = championship->GetNumberOfRounds() + 1;
    for (int32_t rounds = 0; !championship->HasChampionshipEnded(); ++rounds) {
        if (rounds > roundLimit) return Fail("the competition did not end after " + std::to_string(roundLimit) + " rounds", 3);
        // This points into the current championship object, so it must not be used once that
        // object is replaced at the end of the pass.
        Championship::Fixture* const fixture = championship->GetMyFixture();
        if (!fixture) return Fail("the competition has no fixture for the user's team at stage " + std::to_string(championship->GetChampStage()), 3);
        const auto home = championship->GetTeamData(fixture->HomeTeamId());
        if (!home) return Fail("the fixture's home side " + std::to_string(fixture->HomeTeamId()) + " has no team data", 2);
        // A copy for this fixture: the sides, knockout flag and weather are overwritten, while the
        // other options reach the child as given. Neither side is the user's, so the computer
        // plays both.
        RunOptions match = options;
        match.Home = std::to_string(fixture->HomeTeamId());
        match.Away = std::to_string(fixture->AwayTeamId());
        match.User = MatchData::UserTeamSelection::Neither;
        match.Knockout = championship->IsKnockoutRound(championship->GetRound());
        // The weather comes from the home side's own chances.
        switch (RugbyChampionshipData::DrawWeather(home->DryChance, home->RainChance, home->SnowChance)) {
            // The weather is drawn once per fixture, outside the replay loop, so a replay has the
            // same weather and takes no further draw from the generator.
            case RugbyChampionshipData::Weather::Dry: match.Weather = "Calm"; break;
            case RugbyChampionshipData::Weather::Rain: match.Weather = "Rain"; break;
            case RugbyChampionshipData::Weather::Snow: match.Weather = "Snow"; break;
        }
        // Kept before the result is recorded, so the lines printed afterwards name the round the
        // match was played in.
        const int32_t round = championship->GetRound();
        bool recorded = false;
        // Attempt 0 is the match itself, so at most 21 matches are played for one fixture.
        for (int32_t attempt = 0; attempt <= kReplaysOfALevelKnockout && !recorded; ++attempt) {
            // With options.Seed 1 the first match gets 1 + 1000 + 0 = 1001; if it is replayed, the
            // count is 1 and the attempt 1, giving 2002, so the replay does not repeat the same
            // match. The sum is made in 64 bits and reduced to fit: a seed of 2147483647 gives
            // 1000 for the first match.
            const int32_t seed = static_cast<int32_t>((static_cast<int64_t>(options.Seed) + 1000 * (matchesPlayed + 1) + attempt) % INT32_MAX);
            PlayedFixture played = PlayFixtureMatch(match, seed);
            if (!played.Error.empty()) return Fail(played.Error + " (seed " + std::to_string(seed) + ")", 3);
            // The child returns the home side first, but the result is recorded with the user's
            // side first. If the user's team is the second side and wins away, leaving out the
            // swap would record its win as a loss.
            if (fixture->YourTeam == Championship::ChampConstants::YourTeamInMatch::Second) std::swap(played.Result.Teams[0], played.Result.Teams[1]);
            recorded = championship->RecordUserResult(played.Result);
            ++matchesPlayed;
            if (!recorded) std::printf("  %s level in a match that needs a winner: played again\n", championship->GetRoundName(round).c_str());
        }
        if (!recorded) return Fail("the user's knockout match stayed level after " + std::to_string(kReplaysOfALevelKnockout) + " replays", 3);
        std::printf("%s (%s):\n", championship->GetRoundName(round).c_str(), match.Weather.c_str());
        // Printed before the championship is replaced below, while the fixture pointer is still
        // good.
        PrintFixture(*championship, *fixture, "   played");
        // As the shell does after a match: complete and save the round, then resume from the save.
        championship->OnRoundComplete();
        if (!championship->Save()) return Fail("the competition could not be saved", 1);
        // The assignment lets go of the old object, so from here on only what was saved in the
        // store carries over. The new one needs its own MatchPrepare before the next fixture is
        // asked for.
        championship = create();
        if (!championship->FileExists() || !championship->Load()) return Fail("the saved competition could not be loaded", 1);
        championship->MatchPrepare();
    }

    int32_t strongerWon = 0;
    int32_t decided = 0;
    std::printf("\n");
    for (int32_t group = 0; group < championship->GetNumberOfGroups(); ++group) {
        const Championship::LeagueBase* const table = championship->GetLeague(group);
        if (!table) continue;
        if (championship->GetNumberOfGroups() > 1) std::printf("%s\n", championship->GetLeagueName(group).c_str());
        PrintTable(*championship, *table);
    }
    // Goes through all rounds to count the results by rank, but prints fixtures of knockout rounds
    // only, as the tables above already cover the rest.
    for (int32_t round = 0; round < championship->GetNumberOfRounds(); ++round) {
        const bool knockout = championship->IsKnockoutRound(round);
        if (knockout) std::printf("%s\n", championship->GetRoundName(round).c_str());
        for (int32_t row = 0; row < championship->GetNumberOfFixturesForRound(round); ++row) {
            const Championship::Fixture* const fixture = championship->GetFixture(round, row);
            if (!fixture || !fixture->IsPlayed()) continue;
            const int32_t homeRank = championship->GetRank(fixture->HomeTeamId());
            const int32_t awayRank = championship->GetRank(fixture->AwayTeamId());
            // Equal ranks and draws say nothing about the stronger side, so they are left out of
            // both counts.
            if (homeRank != awayRank && !fixture->IsDraw()) {
                ++decided;
                // A lower rank number is the stronger side. Home 5 against away 2 with an away win
                // compares false with false and counts; home 2 against away 5 with an away win
                // does not.
                if ((homeRank < awayRank) == fixture->IsHomeWin()) ++strongerWon;
            }
            if (knockout) PrintFixture(*championship, *fixture, fixture->IsYourTeamPlaying() ? "   played" : "");
        }
    }
    const int32_t winner = WinnerOf(*championship);
    std::printf("\nstronger side won %d of %d decided fixtures between sides of different rank\n", strongerWon, decided);
    std::printf("user's team: %s, final position %d; %d matches played\n", TeamLabel(*championship, championship->GetYourTeamId()).c_str(),
                championship->GetFinalPosition(), matchesPlayed);
    // A match series shows no winner, only the user's record.
    const bool showsWinner = championship->GetCurrentRoundType() != RugbyChampionshipBase::RoundType::ChampionshipEnded;
    std::printf("winner: %s\n", showsWinner && winner >= 0 ? TeamLabel(*championship, winner).c_str() : "none");
    return 0;
}

}  // namespace Runner
