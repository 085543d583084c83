// rugby-match --career: plays a career headless. The career player's club matches are real
// matches between two computer sides (his club fielding him); every other fixture, the
// internationals and the rest of the club world are simulated by the career itself. The
// headless player signs the offer of the highest tier, claims his XP after every match and
// spends his training points on his weakest key attribute.
//
// After every step the career and the report printed so far are written together to one file
// of the save folder (a new file renamed over the old); a run that finds the file prints the
// stored report and carries on from there. Every step draws from a generator seeded by the run's
// seed and the saved career, and every step starts from the saved career, so a run stopped
// anywhere and resumed prints what an unbroken one does.
#include "runner/CareerRun.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "career/Career.h"
#include "career/CareerAssets.h"
#include "career/CareerRegions.h"
#include "championship/ChampionshipManager.h"
#include "championship/Terms.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "localisation/Localisation.h"
#include "modes/Metrics.h"
#include "modes/RugbyChampionshipData.h"
#include "players/PlayerAssets.h"
#include "players/PlayerDataExtensions.h"
#include "players/TeamList.h"
#include "saves/GameStateStore.h"

namespace CareerRun {

namespace {

using Status = Career::CareerStatus;
using Region = Championship::LeagueConstants::Region;
namespace fs = std::filesystem;

// Drives the career as a state machine with a save after each step. Play loads the definition,
// silences analytics and hands over to Runner::Run, which seeds the generator, lets the career
// prepare, picks a Step method by its status and then calls SaveCareer. Step methods print through
// Say, so the stored report and the console hold the same text. A step that returns a code other
// than 0 ends the run unsaved, and the next run starts again from the step before. This constant
// opens the save file and is checked before anything else in it is read.
constexpr std::string_view kSaveMagic = "rugby-match career save 1\n";
constexpr Region kNations[] = {Region::England, Region::France, Region::SouthAfrica, Region::NewZealand, Region::Australia};

// Text beyond 511 characters is cut off. The values go straight to snprintf, so strings must be
// passed as c_str() and each type must fit its format.
std::string Printf(const char* format, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), format, values...);
    return buffer;
}

// One FNV-1a pass: XOR a byte in, then multiply. The running hash is a parameter, so calls can be
// chained and hash several buffers as if they were one.
uint64_t Fnv(uint64_t hash, const void* data, const std::size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The career and the report share a file so that both come from the same step; a resumed run could
// otherwise repeat or lose lines.
struct SaveFile {
    std::vector<uint8_t> Career;
    std::string Report;
};

// The layout is the magic line, eight bytes of length, the career's bytes and then the report up
// to the end of the file. WriteSave writes the same layout, and the two must change together.
std::optional<SaveFile> ReadSave(const fs::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    uint64_t length = 0;
    // The size is tested first, which also guarantees that the eight length bytes read below are
    // there.
    if (text.size() < kSaveMagic.size() + 8 || text.compare(0, kSaveMagic.size(), kSaveMagic) != 0) {
        error = path.string() + ": not a career save of rugby-match";
        return std::nullopt;
    }
    // Lowest byte first: 2C 01 and six zeros give 0x12C, or 300. The cast through uint8_t matters
    // because a signed char of FF would widen to a number with all its upper bits set.
    for (int i = 0; i < 8; ++i) length |= static_cast<uint64_t>(static_cast<uint8_t>(text[kSaveMagic.size() + i])) << (8 * i);
    const std::size_t start = kSaveMagic.size() + 8;
    // Compares with what is left instead of adding, since start + length could wrap round for a
    // huge stored length. The subtraction cannot go below zero after the size check above.
    if (length > text.size() - start) {
        error = path.string() + ": the career save is cut short";
        return std::nullopt;
    }
    SaveFile save;
    save.Career.assign(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(start + length));
    // The report has no length of its own; it is whatever follows the career.
    save.Report = text.substr(start + length);
    return save;
}

// The whole file or nothing: written beside, flushed, then renamed over the old one.
bool WriteSave(const fs::path& path, const SaveFile& save, std::string& error) {
    std::string text(kSaveMagic);
    const uint64_t length = save.Career.size();
    // Shifting the number writes the same bytes whatever the machine's own byte order.
    for (int i = 0; i < 8; ++i) text.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
    text.append(save.Career.begin(), save.Career.end());
    text += save.Report;
    // Kept in the same folder so that the rename stays within one file system, where it replaces
    // the old save in a single step.
    const fs::path temporary = path.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    // write may take only part of the data, so the loop carries on from what was accepted. A
    // failure leaves `written` short, and that makes `ok` false below.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The data is flushed before the rename; otherwise a power cut could leave the final name on a
    // file whose contents had not reached the disk.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    // When the write failed the rename is not attempted, so the previous save keeps its place.
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path.string() + ": the career could not be saved";
        return false;
    }
    return true;
}

// Holds one run: the live career, an in-memory store that the career saves into, and the report so
// far. The match callback is kept by reference, so it must outlive the runner; the options are
// copied.
class Runner {
public:
    Runner(const Options& options, const MatchPlayer& playMatch, std::shared_ptr<const CareerDefinition> definition)
        : options_(options), playMatch_(playMatch), definition_(std::move(definition)) {}

    int Run();

private:
    // Text printed in any other way is not in the save and does not reappear when the run is
    // resumed.
    void Say(const std::string& text) {
        report_ += text;
        std::fputs(text.c_str(), stdout);
    }
    std::string Name(int32_t teamId) const;
    std::string LeagueName(Region region, int32_t tier) const { return std::string(CareerRegions::Name(region)) + " " + std::to_string(tier); }
    void MakeCareer();
    bool LoadCareer(const std::vector<uint8_t>& bytes);
    bool SaveCareer(std::string& error);
    std::string Stadium(const RugbyBase::TeamData& home) const;
    int StepChooseContract();
    int StepSeason();
    void StepSeasonEnded();
    void StepInternational();
    void Train();
    void PrintTable();
    void PrintPlayer();

    Options options_;
    const MatchPlayer& playMatch_;
    std::shared_ptr<const CareerDefinition> definition_;
    // The career's own Save and Load work on this store; SaveCareer copies its bytes to the disk.
    Championship::MemoryGameStateStore store_;
    std::shared_ptr<Career> career_;
    // Owned by its game object, and created in Run before the first MakeCareer, which uses it.
    Championship::ChampionshipManager* manager_ = nullptr;
    std::string report_;
    // Set at the start of each step; StepSeason takes a real match's seed from it.
    uint64_t stepHash_ = 0;
    // Counts the saves of this process, not of the whole career.
    int32_t saves_ = 0;
};

// A team the career has no data for is still named in the report, for example "team 12".
std::string Runner::Name(const int32_t teamId) const {
    const auto team = career_->GetTeamData(teamId);
    return team ? team->FullTeamName : "team " + std::to_string(teamId);
}

// Builds an empty career on the same store and makes it the active championship. The caller then
// either loads it or fills it with defaults.
void Runner::MakeCareer() {
    career_ = std::make_shared<Career>(definition_);
    career_->SetGameStateStore(&store_);
    manager_->SetActiveChampionship(career_);
}

// Puts the bytes under the names that SaveCareer later reads them by, and loads a fresh career
// from them. Load is tried only if the career finds its file.
bool Runner::LoadCareer(const std::vector<uint8_t>& bytes) {
    store_.BlobNamed("career")["career"] = bytes;
    MakeCareer();
    return career_->FileExists() && career_->Load();
}

bool Runner::SaveCareer(std::string& error) {
    // A value of 3 stops the process when two saves are done and the third is due. Text that is
    // not a number reads as 0, which no save matches because the count starts at 1.
    if (const char* const kill = std::getenv("RUGBY_CAREER_KILL"); kill && std::atoi(kill) == saves_ + 1) {
        // The kill tests stop here: the step printed, its save not yet written.
        std::fflush(stdout);
        ::raise(SIGKILL);
    }
    ++saves_;
    if (!career_->Save()) {
        error = "the career could not be saved";
        return false;
    }
    const std::vector<uint8_t>* const bytes = store_.Find("career", "career");
    if (bytes == nullptr) {
        error = "the career could not be saved";
        return false;
    }
    // The report already includes the step just played, so the file matches what has been printed.
    const SaveFile save{*bytes, report_};
    if (!WriteSave(fs::path(options_.SaveDir) / "career.save", save, error)) return false;
    // The next step starts from the saved career, as a resumed run does.
    if (!LoadCareer(*bytes)) {
        error = "the saved career could not be loaded";
        return false;
    }
    return true;
}

// Tries the home side's own ground, then that of the national team with the same country code,
// then the first ground in the team list. When none is found the name stays empty.
std::string Runner::Stadium(const RugbyBase::TeamData& home) const {
    if (!home.StadiumSceneName.empty()) return home.StadiumSceneName;
    // Clubs play at their nation's ground.
    for (const auto& nation : definition_->InternationalInfo.NationalSettings) {
        if (nation && nation->NationalTeam && nation->NationalTeam->CountryCode == home.CountryCode && !nation->NationalTeam->StadiumSceneName.empty())
            return nation->NationalTeam->StadiumSceneName;
    }
    const auto list = RugbyBase::PlayerAssets::LoadTeamList("teams/TeamList");
    if (list) {
        for (const auto& team : list->Teams) {
            if (team && !team->StadiumSceneName.empty()) return team->StadiumSceneName;
        }
    }
    return {};
}

// Lists the offers, signs one and moves the career on. Having no offers ends the run with 3.
int Runner::StepChooseContract() {
    Career::CareerProgressData& record = *career_->SaveData;
    Say(Printf("\nSeason %d\n", record.SeasonsPlayed + 1));
    const std::vector<Career::ClubContract> offers = career_->GetContractOffersDirect();
    if (offers.empty()) {
        Say("  no contract offers\n");
        return 3;
    }
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        Say(Printf("  offer %zu: %s (%s)\n", i + 1, Name(offers[i].TeamId).c_str(), LeagueName(offers[i].Country, offers[i].Tier).c_str()));
        // A lower number is a higher tier, and the strict comparison keeps the earlier of two
        // equals: tiers 2, 1 and 1 choose the second offer.
        if (offers[i].Tier < offers[chosen].Tier) chosen = i;
    }
    // The index counts within the list fetched above, so `chosen` must not be reordered or
    // filtered on the way.
    career_->AcceptContract(static_cast<int32_t>(chosen));
    Say(Printf("  contract: %s (%s)\n", Name(record.CurrentContract.TeamId).c_str(),
               LeagueName(record.CurrentContract.Country, record.CurrentContract.Tier).c_str()));
    // Must follow the acceptance. It moves the status on, and the check below reads the new value
    // through `record`.
    career_->OnRoundComplete();
    if (record.Status == Status::InternationalNotification) {
        Say(Printf("  called up before the season: %s for %s\n", Name(record.InternationalTeamId).c_str(),
                   std::string(CareerInternational::TypeName(record.InternationalData->TournamentType)).c_str()));
    }
    return 0;
}

// Claims the XP first, so that points earned with it can be spent in the same call, then spends
// one point per turn of the loop.
void Runner::Train() {
    CareerPlayer& player = *career_->SaveData->Player;
    player.ApplyUnclaimedXP();
    using Type = CareerPlayer::TrainingType;
    using Ext = RugbyBase::PlayerDataExtensions;
    const auto position = player.CustomData.PreferredPosition;
    const std::pair<Type, bool> types[] = {{Type::TackleSkill, Ext::IsTackleSkillKey(position)}, {Type::Speed, Ext::IsSpeedKey(position)},
                                           {Type::Stamina, Ext::IsStaminaKey(position)},         {Type::Technique, Ext::IsTechniqueKey(position)},
                                           {Type::Kicking, Ext::IsKickingKey(position)},         {Type::Power, Ext::IsPowerKey(position)}};
    while (player.TrainingPointsSpent.Total() < player.TrainingPointsEarned) {
        std::optional<Type> weakest;
        for (const auto& [type, key] : types) {
            if (!key || player.IsTrainingMaxed(type)) continue;
            // On a tie the type listed first wins: with speed and stamina both key and both at 55,
            // speed is trained.
            if (!weakest || *player.Attribute(type) < *player.Attribute(*weakest)) weakest = type;
        }
        // Points go to Mental once no key attribute can take more. If the training is refused the
        // loop has to end, because the total spent would not rise again.
        if (!player.Train(weakest.value_or(Type::Mental))) break;
    }
}

// Handles one round in one of three ways: the player's fixture simulated, the fixture played for
// real, or no match of his own, where the career just moves on.
int Runner::StepSeason() {
    Career::CareerProgressData& record = *career_->SaveData;
    Championship::Fixture* const fixture = career_->GetMyFixture();
    const Championship::LeagueBase* const table = career_->GetLeague(0);
    const Championship::LeagueTeam* const row = table ? table->FindTeamById(career_->GetYourTeamId()) : nullptr;
    // A negative limit makes every club match real. With a limit of 2, the matches at 0 and 1
    // played are real and the rest are simulated; a club not found in the table is simulated too.
    const bool real = options_.RealMatchesPerSeason < 0 || (row != nullptr && row->Played < options_.RealMatchesPerSeason);
    if (fixture != nullptr && !career_->IsNonMatchStage() && !fixture->IsPlayed() && !real) {
        // Simulated like the other fixtures; the career player is taken to have played it through.
        fixture->Simulate();
        CareerProgression::MatchStatistics played;
        played.MatchTimePlayedMinutes = 80.0f;
        career_->HandBackMatch(played);
        const CareerPlayer& player = *record.Player;
        // Printed before Train, which claims the XP, and before OnRoundComplete, so both the XP
        // and the round number still belong to this match.
        Say(Printf("  round %2d: %-20s %3d - %-3d %-20s  simulated, XP %d\n", career_->GetRound() + 1, Name(fixture->HomeTeamId()).c_str(),
                   fixture->HomeTeam().Score(), fixture->AwayTeam().Score(), Name(fixture->AwayTeamId()).c_str(), player.UnclaimedXP));
        Train();
    } else if (fixture != nullptr && !career_->IsNonMatchStage() && !fixture->IsPlayed()) {
        const auto home = career_->GetTeamData(fixture->HomeTeamId());
        const auto away = career_->GetTeamData(fixture->AwayTeamId());
        if (!home || !away) {
            std::fprintf(stderr, "rugby-match: the fixture's sides %d and %d have no team data\n", fixture->HomeTeamId(), fixture->AwayTeamId());
            return 2;
        }
        MatchRequest request;
        request.Home = home;
        request.Away = away;
        request.Stadium = Stadium(*home);
        // Draws from the generator that Run seeded for this step, so repeating the step brings the
        // same weather.
        switch (RugbyChampionshipData::DrawWeather(home->DryChance, home->RainChance, home->SnowChance)) {
            case RugbyChampionshipData::Weather::Dry: request.Weather = "Calm"; break;
            case RugbyChampionshipData::Weather::Rain: request.Weather = "Rain"; break;
            case RugbyChampionshipData::Weather::Snow: request.Weather = "Snow"; break;
        }
        // The shift leaves the top 31 bits and the remainder brings them to 0 to 1999999999, which
        // fits a positive int32_t. The same saved career therefore asks for the same match.
        request.Seed = static_cast<int32_t>((stepHash_ >> 33) % 2000000000);
        MatchOutcome outcome = playMatch_(request);
        // Returns before anything is recorded, so the next run plays this fixture again with the
        // same seed.
        if (!outcome.Error.empty()) {
            std::fprintf(stderr, "rugby-match: %s (seed %d)\n", outcome.Error.c_str(), request.Seed);
            return 3;
        }
        // When the player's club is the fixture's second side, the swap puts its figures first
        // before the result is recorded.
        if (fixture->YourTeam == Championship::ChampConstants::YourTeamInMatch::Second) std::swap(outcome.Result.Teams[0], outcome.Result.Teams[1]);
        career_->RecordUserResult(outcome.Result);
        career_->HandBackMatch(outcome.CareerPlayer);
        const CareerPlayer& player = *record.Player;
        Say(Printf("  round %2d: %-20s %3d - %-3d %-20s  match points %d, XP %d\n", career_->GetRound() + 1, Name(fixture->HomeTeamId()).c_str(),
                   fixture->HomeTeam().Score(), fixture->AwayTeam().Score(), Name(fixture->AwayTeamId()).c_str(), player.MatchRatingPoints,
                   player.UnclaimedXP));
        Train();
    }
    career_->OnRoundComplete();
    if (record.Status == Status::InternationalNotification) {
        Say(Printf("  called up at mid-season: %s for %s\n", Name(record.InternationalTeamId).c_str(),
                   std::string(CareerInternational::TypeName(record.InternationalData->TournamentType)).c_str()));
    }
    // Printed now, while the table is still that of the season just finished; the next step moves
    // the career on.
    if (record.Status == Status::SeasonEnded) PrintTable();
    return 0;
}

void Runner::PrintTable() {
    const Championship::LeagueBase* const table = career_->GetLeague(0);
    if (table == nullptr) return;
    const Career::ClubContract& contract = career_->SaveData->CurrentContract;
    Say(Printf("  %s table:\n", LeagueName(contract.Country, contract.Tier).c_str()));
    Say(Printf("    %-22s %2s %2s %2s %2s %5s %5s %4s\n", "", "P", "W", "D", "L", "For", "Agst", "Pts"));
    for (int32_t row = 0; row < table->GetNumberOfRows(); ++row) {
        const Championship::LeagueTeam* const line = table->GetRow(row);
        if (!line) continue;
        // The mark at the end of the line shows the player's own club.
        Say(Printf("    %d %-20s %2d %2d %2d %2d %5d %5d %4d%s\n", row + 1, Name(line->TeamId).c_str(), line->Played, line->Wins, line->Draws,
                   line->Loss, line->PointsFor, line->PointsAgainst, line->TablePoints, line->TeamId == contract.TeamId ? "  <" : ""));
    }
}

void Runner::PrintPlayer() {
    const CareerPlayer& player = *career_->SaveData->Player;
    const RugbyBase::PlayerData& data = player.CustomData;
    Say(Printf("  player: level %d (XP %d, next level at %d), rating %.1f; tackle %d, speed %d, stamina %d, technique %d, kicking %d, power %d, mental %d\n",
               player.DisplayLevel(), player.ExperiencePointsTotal, player.ExperiencePointsForNextLevel,
               static_cast<double>(RugbyBase::PlayerDataExtensions::GetKeyStatsRating(data)), data.TackleSkill, data.Speed, data.Stamina,
               data.Technique, data.Kicking, data.Power, data.Mental));
}

void Runner::StepSeasonEnded() {
    Career::CareerProgressData& record = *career_->SaveData;
    // A copy, because OnRoundComplete may rewrite the contract in place; a reference would compare
    // the new contract with itself. Going from tier 2 to tier 1 reads as promoted.
    const Career::ClubContract before = record.CurrentContract;
    career_->OnRoundComplete();
    const Career::ClubContract& after = record.CurrentContract;
    const char* const move = after.Tier < before.Tier ? "promoted to" : after.Tier > before.Tier ? "relegated to" : "stays in";
    Say(Printf("  %s %s %s\n", Name(after.TeamId).c_str(), move, LeagueName(after.Country, after.Tier).c_str()));
    PrintPlayer();
}

// The status, fixture and round are read before OnRoundComplete moves the tournament on, and the
// score afterwards, once the round has been played.
void Runner::StepInternational() {
    Career::CareerProgressData& record = *career_->SaveData;
    const Status status = record.Status;
    RugbyChampionshipBase* const tournament = career_->ActiveTournament().get();
    Championship::Fixture* const fixture = tournament && status != Status::InternationalNotification ? tournament->GetMyFixture() : nullptr;
    const int32_t round = tournament ? tournament->GetRound() : 0;
    career_->OnRoundComplete();
    if (status == Status::InternationalNotification) {
        Say("  call-up confirmed\n");
        return;
    }
    if (status == Status::InternationalEnded) {
        Say("  back to the club\n");
        return;
    }
    // Nothing is printed for a round in which the player's team had no match.
    if (fixture != nullptr && fixture->IsPlayed()) {
        Say(Printf("  %s round %d: %-20s %3d - %-3d %s\n", std::string(CareerInternational::TypeName(record.InternationalData->TournamentType)).c_str(),
                   round + 1, Name(fixture->HomeTeamId()).c_str(), fixture->HomeTeam().Score(), fixture->AwayTeam().Score(),
                   Name(fixture->AwayTeamId()).c_str()));
    }
    // Tests the new status. A step that began in InternationalEnded has already returned above, so
    // the final position is printed once.
    if (record.Status == Status::InternationalEnded && tournament != nullptr) {
        Say(Printf("  %s over: %s, final position %d\n", std::string(CareerInternational::TypeName(record.InternationalData->TournamentType)).c_str(),
                   tournament->DidWin() ? "won" : "not won", tournament->GetFinalPosition()));
    }
}

// Resumes the saved career or starts a new one, then repeats steps until the seasons are done. It
// returns 1 when saving fails, 2 for input that cannot be used and 3 when the career cannot go on.
int Runner::Run() {
    std::error_code ec;
    fs::create_directories(options_.SaveDir, ec);
    if (ec) {
        std::fprintf(stderr, "rugby-match: --save %s: %s\n", options_.SaveDir.c_str(), ec.message().c_str());
        return 2;
    }
    manager_ = Engine::GameObject::Create("ChampionshipManager")->AddComponent<Championship::ChampionshipManager>();
    const fs::path path = fs::path(options_.SaveDir) / "career.save";
    std::string error;
    if (fs::exists(path)) {
        const auto save = ReadSave(path, error);
        if (!save) {
            std::fprintf(stderr, "rugby-match: %s\n", error.c_str());
            return 2;
        }
        report_ = save->Report;
        // Written directly, not through Say, which would add the stored report to itself.
        std::fputs(report_.c_str(), stdout);
        if (!LoadCareer(save->Career)) {
            std::fprintf(stderr, "rugby-match: %s: the saved career could not be loaded\n", path.c_str());
            return 2;
        }
    } else {
        // The loop's seeding has not begun yet, so the nation and the set-up draw from the run's
        // seed alone.
        Engine::Random::InitState(options_.Seed);
        MakeCareer();
        career_->FileExists();
        career_->SetDefaults();
        career_->SetChampMode(true);
        career_->SetYourTeamId(RugbyBase::TeamList::kNoTeamId);
        CareerPlayer& player = *career_->SaveData->Player;
        player.Nationality = kNations[Engine::Random::Range(0, static_cast<int>(std::size(kNations)))];
        player.CustomData.FirstName = "Sam";
        player.CustomData.LastName = "Career";
        career_->SetupChampionship();
        Say(Printf("Career of %s (%s, fly-half), %d seasons, seed %d\n", player.CustomData.FullName().c_str(),
                   std::string(CareerRegions::Name(player.Nationality)).c_str(), options_.Seasons, options_.Seed));
        // Gives the first step a stored career to start from, as all later steps have.
        if (!SaveCareer(error)) {
            std::fprintf(stderr, "rugby-match: %s\n", error.c_str());
            return 1;
        }
    }

    // A stop for a career that keeps changing without finishing; 3 seasons allow 1300 steps.
    const int32_t stepLimit = options_.Seasons * 400 + 100;
    for (int32_t step = 0;; ++step) {
        Career::CareerProgressData& record = *career_->SaveData;
        // Ends only when the next contract is due, so whatever follows the last season is still
        // played out. A finished save therefore ends at once unless more seasons are asked for.
        if (record.Status == Status::ChooseContract && record.SeasonsPlayed >= options_.Seasons) break;
        if (step > stepLimit) {
            std::fprintf(stderr, "rugby-match: the career stuck at %s\n", std::string(Career::StatusName(record.Status)).c_str());
            return 3;
        }
        const std::vector<uint8_t>* const stored = store_.Find("career", "career");
        // A copy, since SaveCareer overwrites the store and the old bytes are compared with the
        // new ones below.
        const std::vector<uint8_t> bytes = stored ? *stored : std::vector<uint8_t>();
        const uint64_t seedValue = static_cast<uint64_t>(options_.Seed);
        // Mixes the run's seed with the saved career, so each step has its own numbers and none
        // depend on how often the process was restarted.
        stepHash_ = Fnv(Fnv(1469598103934665603ull, &seedValue, sizeof(seedValue)), bytes.data(), bytes.size());
        // The remainder lies between 0 and 2147483646 and so stays positive as an int32_t.
        Engine::Random::InitState(static_cast<int32_t>(stepHash_ % 2147483647));
        career_->MatchPrepare();
        // Read after MatchPrepare, so that a status it changes decides which step is taken.
        const Status status = record.Status;
        int code = 0;
        switch (status) {
            case Status::ChooseContract: code = StepChooseContract(); break;
            case Status::SeasonReady:
            case Status::SeasonInProgress: code = StepSeason(); break;
            case Status::SeasonEnded: StepSeasonEnded(); break;
            case Status::InternationalNotification:
            case Status::InternationalReady:
            case Status::InternationalInProgress:
            case Status::InternationalEnded: StepInternational(); break;
            // The remaining statuses need no choice or report from the runner.
            default: career_->OnRoundComplete(); break;
        }
        if (code != 0) return code;
        if (!SaveCareer(error)) {
            std::fprintf(stderr, "rugby-match: %s\n", error.c_str());
            return 1;
        }
        const std::vector<uint8_t>* const after = store_.Find("career", "career");
        // An unchanged save would give the next step the same seed and the same start, and so the
        // same outcome without end.
        if (after != nullptr && *after == bytes) {
            std::fprintf(stderr, "rugby-match: the career stuck at %s\n", std::string(Career::StatusName(record.Status)).c_str());
            return 3;
        }
    }
    const Career::CareerProgressData& record = *career_->SaveData;
    // Not part of the report, so a career resumed with more seasons does not carry this line in
    // its middle.
    std::printf("\ncareer over after %d seasons: %s (%s), level %d\n", record.SeasonsPlayed, Name(record.CurrentContract.TeamId).c_str(),
                LeagueName(record.CurrentContract.Country, record.CurrentContract.Tier).c_str(), record.Player->DisplayLevel());
    return 0;
}

}  // namespace

// A headless career reports nothing to analytics.
class NoAnalytics final : public Metrics::Sink {
public:
    void LogCoreGameplayStart(std::string_view, std::string_view) override {}
    void LogCoreGameplayEnd(int32_t, int32_t, Metrics::EndMode) override {}
    void SendCustomEvent(const Metrics::CustomEvent&) override {}
    void LogUsageGoal(std::string_view) override {}
};

int Play(const Options& options, const MatchPlayer& playMatch) {
    NoAnalytics noAnalytics;
    Metrics::SetSink(&noAnalytics);
    // Clears the sink on each way out of the function. It is declared after noAnalytics and so
    // destroyed before it, which leaves no pointer to a dead object.
    struct Restore {
        ~Restore() { Metrics::SetSink(nullptr); }
    } const restore;
    Championship::Terms::SetWorldTranslator(&Engine::Localisation::TranslationCopy);
    const auto definition = CareerAssets::LoadCareerDefinition("career/Career");
    if (!definition) {
        std::fprintf(stderr, "rugby-match: the career could not be loaded: %s\n", definition.Error().c_str());
        return 2;
    }
    Options run = options;
    // The folder depends on the seed alone: a second run with seed 7 and no folder given finds
    // "rugby-career-7" and carries on from there.
    if (run.SaveDir.empty()) run.SaveDir = (fs::temp_directory_path() / ("rugby-career-" + std::to_string(run.Seed))).string();
    // The career's own diagnostics stay out of its report.
    const Engine::LogCapture quiet(Engine::LogCapture::PassThrough::No);
    Runner runner(run, playMatch, definition.Asset());
    const int code = runner.Run();
    Engine::Reset();
    return code;
}

}  // namespace CareerRun
