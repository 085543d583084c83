/*
 * Turns a championship's next match, or a live game between two given teams, into a director
 * record. Both builders take copied sides, give them the player limits, pick a weather profile,
 * add the gameplay options and fill in the match with its clock and tie rule. A step that fails to
 * load something writes the Error string and the builder returns at once; Record is set only at
 * the very end, so a caller gets a filled record or null. Choosing kits, dressing a side and
 * making badges are separate calls on the team data or on a finished record.
 */
#include "front_end/MatchLaunch.h"

#include "career/Career.h"

#include "assembly/MatchAssembly.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "kits/KitClash.h"
#include "league/Fixture.h"
#include "match/MatchData.h"
#include "modes/PlayNow.h"
#include "modes/RugbyChampionshipBase.h"
#include "players/PlayerAssets.h"
#include "players/PlayerLimits.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "presentation/StadiumWeather.h"
#include "saves/SettingsData.h"
#include "team_badges/TeamBadges.h"

namespace Halyard::MatchLaunch {

namespace {

using RugbyBase::MatchData;
using RugbyBase::TeamData;

// A copy of the record, so a match's line-up and limits never touch the cached team assets.
std::shared_ptr<TeamData> CopyOf(const std::shared_ptr<const TeamData>& team) { return team ? std::make_shared<TeamData>(*team) : nullptr; }

// An index other than 1 or 2 falls back to Amateur, so no value is rejected here.
RugbyBase::PlayerAssets::Difficulty DifficultyOf(const int32_t index) {
    return index == 2 ? RugbyBase::PlayerAssets::Difficulty::Pro
           : index == 1 ? RugbyBase::PlayerAssets::Difficulty::SemiPro
                        : RugbyBase::PlayerAssets::Difficulty::Amateur;
}

// The defaults are what play now uses, as it sets neither field: the user is at home and a draw
// may stand. A fixture overwrites both.
struct Sides {
    std::shared_ptr<TeamData> Home, Away;
    MatchData::UserTeamSelection User = MatchData::UserTeamSelection::Home;
    bool CanTie = true;
};

std::optional<Sides> PlayNowSides(PlayNow& playNow, std::string& error) {
    const auto list = RugbyBase::PlayerAssets::LoadTeamList("teams/TeamList");
    if (!list) {
        error = "the team list could not be loaded: " + list.Error();
        return std::nullopt;
    }
    Sides sides;
    sides.Home = CopyOf(list->FindTeamById(playNow.GetTeamId(0)));
    sides.Away = CopyOf(list->FindTeamById(playNow.GetTeamId(1)));
    // CopyOf passes a null team through, so an id that was not found shows up here, and the error
    // names both ids.
    if (!sides.Home || !sides.Away) {
        error = "play now's teams " + std::to_string(playNow.GetTeamId(0)) + " and " + std::to_string(playNow.GetTeamId(1)) +
                " are not both in the team list";
        return std::nullopt;
    }
    RugbyBase::TeamDataExtensions::ApplyChampionshipLineup(*sides.Away, playNow.GetTeam(1));
    RugbyBase::TeamDataExtensions::ApplyChampionshipLineup(*sides.Home, playNow.GetTeam(0));
    return sides;
}

std::optional<Sides> FixtureSides(RugbyChampionshipBase& championship, std::string& error) {
    const Championship::Fixture* const fixture = championship.GetMyFixture();
    if (!fixture) {
        error = "the championship has no match of the user's to play";
        return std::nullopt;
    }
    Sides sides;
    sides.User = fixture->YourTeam == Championship::ChampConstants::YourTeamInMatch::Second ? MatchData::UserTeamSelection::Away
                                                                                           : MatchData::UserTeamSelection::Home;
    sides.Home = CopyOf(championship.GetTeamData(fixture->HomeTeamId()));
    sides.Away = CopyOf(championship.GetTeamData(fixture->AwayTeamId()));
    if (!sides.Home || !sides.Away) {
        error = "the fixture's teams " + std::to_string(fixture->HomeTeamId()) + " and " + std::to_string(fixture->AwayTeamId()) +
                " are not both known to the championship";
        return std::nullopt;
    }
    // The copies bring along whatever kit material the championship's records carried; it is
    // dropped so this match starts without one.
    sides.Home->ActiveKitMaterial = nullptr;
    sides.Away->ActiveKitMaterial = nullptr;
    RugbyBase::TeamDataExtensions::ApplyChampionshipLineup(*sides.Home, championship.GetChampionshipTeamById(fixture->HomeTeamId()));
    RugbyBase::TeamDataExtensions::ApplyChampionshipLineup(*sides.Away, championship.GetChampionshipTeamById(fixture->AwayTeamId()));
    // A fixture that needs a winner must not end level after normal time; BuildGameSetUp hands
    // this flag to the match progression.
    sides.CanTie = !fixture->IsWinnerRequired();
    return sides;
}

// The user's and the computer's player limits at a difficulty.
bool ApplyLimits(const Sides& sides, const int32_t difficulty, std::string& error) {
    // Sides is const but its team records are not: the limits are written through the shared
    // pointers. If the second load fails, one side has already changed, which does no harm because
    // both builders then drop the copies.
    for (const bool user : {true, false}) {
        const auto limits = RugbyBase::PlayerAssets::LoadLimits(RugbyBase::PlayerAssets::LimitsName(user, DifficultyOf(difficulty)));
        if (!limits) {
            error = "the player limits could not be loaded: " + limits.Error();
            return false;
        }
        // With the user away, his limits compare true with true and go to Away, and the computer's
        // go to Home. With the user at home both comparisons flip.
        const bool userAway = sides.User == MatchData::UserTeamSelection::Away;
        (user == userAway ? sides.Away : sides.Home)->PlayerLimits = limits.Asset();
    }
    return true;
}

bool ApplyWeather(RugbyBase::DirectorData& record, const int32_t difficulty, const RugbyChampionshipData::Weather weather, std::string& error) {
    // The table is indexed without a bounds check: its nine entries need a difficulty index and a
    // weather value of 0 to 2 each.
    const char* const profileName = kWeatherProfiles[static_cast<size_t>(WeatherProfileIndex(difficulty, weather))];
    const auto profile = RugbyBase::StadiumWeatherProfile::Load(profileName);
    if (!profile) {
        error = std::string("the weather profile '") + profileName + "' could not be loaded: " + profile.Error();
        return false;
    }
    record.WeatherProfile = std::make_shared<RugbyBase::StadiumWeatherProfile>(*profile);
    return true;
}

// Camera height and autoplay come from the stored settings; camera type, frame rate and replay
// length are the same for every match built here.
void ApplyGameplayOptions(RugbyBase::DirectorData& record, const SettingsData& settings) {
    record.GameplayOptions.CameraHeight = settings.CameraHeight;
    record.GameplayOptions.GameplayCameraType = RugbyBase::CameraType::GameplayFollowBehind;
    record.GameplayOptions.UserAutoplayOptions = settings.AutoPlaySettings;
    record.GameplayOptions.ExpectedFrameRate = 60;
    record.GameplayOptions.TimeToRecordForReplays = 7;
}

// Normal time is taken as it stands. With 3 seconds of it the two quarters round down to 0, and
// both are raised to 1.
std::shared_ptr<RugbyBase::MatchTimekeepingData> Timekeeping(const RealtimeDurations& durations) {
    auto timekeeping = std::make_shared<RugbyBase::MatchTimekeepingData>();
    timekeeping->NormalRealtimeDurationSeconds = durations.Normal;
    // The clock divides by the budgets: never below one second, even for a very short match.
    timekeeping->ExtraTimeRealtimeDurationSeconds = std::max(1, durations.ExtraTime);
    timekeeping->SuddenDeathRealtimeDurationSeconds = std::max(1, durations.SuddenDeath);
    return timekeeping;
}

constexpr const char* kColourisedKitShader = "Varnel/PlayerRendering/Kit Colourised";
constexpr const char* kNonColourisedKitShader = "Varnel/PlayerRendering/Kit";

}  // namespace

GameSetUp BuildLiveGameSetUp(const TeamData& home, const TeamData& away, const bool userAway, const int32_t difficulty,
                             const int32_t weather, const int32_t matchLengthMinutes, const SettingsData& settings) {
    GameSetUp setUp;
    Sides sides;
    sides.Home = std::make_shared<TeamData>(home);
    sides.Away = std::make_shared<TeamData>(away);
    sides.User = userAway ? MatchData::UserTeamSelection::Away : MatchData::UserTeamSelection::Home;
    for (const std::shared_ptr<TeamData>& team : {sides.Home, sides.Away}) {
        team->InitialLineup.reset();  // the roster order is the line-up
        RugbyBase::TeamDataExtensions::ResetShirtNumbers(*team);
    }
    if (!ApplyLimits(sides, difficulty, setUp.Error)) return setUp;
    auto record = std::make_shared<RugbyBase::DirectorData>();
    const auto kind = weather == 2 ? RugbyChampionshipData::Weather::Snow : weather == 1 ? RugbyChampionshipData::Weather::Rain
                                                                                         : RugbyChampionshipData::Weather::Dry;
    if (!ApplyWeather(*record, difficulty, kind, setUp.Error)) return setUp;
    ApplyGameplayOptions(*record, settings);
    auto match = std::make_shared<MatchData>();
    match->HomeTeam = std::make_shared<RugbyBase::TeamDataHandle>(sides.Home);
    match->AwayTeam = std::make_shared<RugbyBase::TeamDataHandle>(sides.Away);
    match->UserTeam = sides.User;
    // A length of 8 minutes becomes 480 seconds of normal time, with 120 each for extra time and
    // sudden death.
    match->Timekeeping = Timekeeping(DurationsForNormalTime(matchLengthMinutes * 60));
    match->Progression = std::make_shared<RugbyBase::MatchProgressionData>();
    match->Progression->CanTieEndOfNormalTime = true;
    record->Match = match;
    setUp.Record = std::move(record);
    return setUp;
}

// The clash rule starts from the home side in its home kit and the away side in its away kit; the
// pair it leaves is compared with the teams' own kits to get the flags. The away flag turns false
// only if that side ended in its home kit and its two kits differ, so a side with one kit for
// both, or with none, keeps the usual true. A null home kit gives false.
KitChoice FirstKits(const TeamData& home, const TeamData& away) {
    RugbyBase::KitDataRef homeKit = home.HomeKit();
    RugbyBase::KitDataRef awayKit = away.AwayKit();
    RugbyBase::KitClash::ResolveKits(home, away, homeKit, awayKit);
    KitChoice choice;
    choice.HomeSideAway = homeKit && homeKit != home.HomeKit();
    choice.AwaySideAway = !(awayKit && awayKit == away.HomeKit() && away.HomeKit() != away.AwayKit());
    return choice;
}

// Each call fills a new KitMaterial, so two sides never share one. ActiveKit is set to the kit the
// material was made from, which keeps the two in step.
void DressInKit(TeamData& team, const bool away) {
    const RugbyBase::KitDataRef kit = away ? team.AwayKit() : team.HomeKit();
    team.PopulateKitMaterial(std::make_shared<RugbyBase::KitMaterial>(), kit, kColourisedKitShader, kNonColourisedKitShader, true);
    team.ActiveKit = kit;
}

RealtimeDurations DurationsForNormalTime(const int32_t normalSeconds) { return {normalSeconds, normalSeconds / 4, normalSeconds / 4}; }

// A scratch settings object turns the setting into seconds, so the conversion stays in
// SettingsData and is not repeated here.
RealtimeDurations DurationsForMatchTime(const int32_t matchTime) {
    SettingsData settings;
    settings.MatchTime = matchTime;
    return DurationsForNormalTime(settings.MatchLengthSeconds());
}

// Dry at difficulty index 2 gives 2 * 3 + 0 = 6, "Breezy", while dry at 0 or 1 gives "Calm"; rain
// and snow lead to the same profile at each difficulty. The order of the Weather values has to
// match the table's columns.
int32_t WeatherProfileIndex(const int32_t difficulty, const RugbyChampionshipData::Weather weather) {
    SettingsData settings;
    settings.Difficulty = difficulty;
    return settings.DifficultyIndex() * 3 + static_cast<int32_t>(weather);
}

namespace {

// The home side's ground; a career club without one of its own plays at its nation's.
std::string HomeGround(const RugbyChampionshipBase& championship, const RugbyBase::TeamData& home) {
    if (!home.StadiumSceneName.empty()) return home.StadiumSceneName;
    // Only a career has nations to borrow a ground from; for any other mode the name stays empty.
    const auto* const career = dynamic_cast<const Career*>(&championship);
    const CareerDefinition* const definition = career ? career->Definition() : nullptr;
    if (!definition) return home.StadiumSceneName;
    std::string any;
    for (const auto& nation : definition->InternationalInfo.NationalSettings) {
        const auto& team = nation ? nation->NationalTeam : nullptr;
        if (!team || team->StadiumSceneName.empty()) continue;
        if (team->CountryCode == home.CountryCode) return team->StadiumSceneName;
        // The first nation with a ground is kept as a fallback for when no country code matches.
        // If no nation has one, the result is empty.
        if (any.empty()) any = team->StadiumSceneName;
    }
    return any;
}

}  // namespace

GameSetUp BuildGameSetUp(RugbyChampionshipBase& championship, const SettingsData& settings, const int32_t normalSecondsOverride,
                         const bool weatherFromDefinition) {
    GameSetUp setUp;
    const int32_t difficulty = settings.DifficultyIndex();
    PlayNow* const playNow = dynamic_cast<PlayNow*>(&championship);
    const std::optional<Sides> sides = playNow ? PlayNowSides(*playNow, setUp.Error) : FixtureSides(championship, setUp.Error);
    if (!sides) return setUp;

    if (!ApplyLimits(*sides, difficulty, setUp.Error)) return setUp;

    auto record = std::make_shared<RugbyBase::DirectorData>();
    auto match = std::make_shared<MatchData>();
    match->HomeTeam = std::make_shared<RugbyBase::TeamDataHandle>(sides->Home);
    match->AwayTeam = std::make_shared<RugbyBase::TeamDataHandle>(sides->Away);
    match->UserTeam = sides->User;
    match->TournamentName = championship.GetDisplayName();

    // A null definition, whether not asked for or not there, makes the draw use the home side's
    // chances.
    const RugbyChampionshipData* const definition = weatherFromDefinition ? championship.GetRugbySettings() : nullptr;
    const RugbyChampionshipData::Weather weather =
        definition ? RugbyChampionshipData::DrawWeather(definition->DryChance, definition->RainChance, definition->SnowChance)
                   : RugbyChampionshipData::DrawWeather(sides->Home->DryChance, sides->Home->RainChance, sides->Home->SnowChance);
    if (!ApplyWeather(*record, difficulty, weather, setUp.Error)) return setUp;
    ApplyGameplayOptions(*record, settings);

    const RealtimeDurations durations =
        normalSecondsOverride > 0 ? DurationsForNormalTime(normalSecondsOverride) : DurationsForMatchTime(settings.MatchTime);
    match->Timekeeping = Timekeeping(durations);
    match->Progression = std::make_shared<RugbyBase::MatchProgressionData>();
    match->Progression->CanTieEndOfNormalTime = sides->CanTie;
    record->Match = match;
    record->DirectorTree = nullptr;

    const int32_t dayNight = settings.DayNightIndex();
    // Setting 1 is night, 2 leaves it to a random draw, and anything else is day. The draw is made
    // for 2 alone, so the other settings use up no random number.
    const bool night = dayNight == 1 || (dayNight == 2 && Engine::Random::Range(0, 2) == 1);
    const std::string stadium = HomeGround(championship, *sides->Home);
    record->SceneOptions.IsNight = night;
    // At night a ground X loads the scene "X_night", while the human name below keeps the plain X.
    record->SceneOptions.StadiumSceneName = night ? Engine::Format("{0}_night", stadium) : stadium;
    record->SceneOptions.StadiumHumanName = stadium;
    setUp.Record = std::move(record);
    return setUp;
}

void MakeInGameBadges(const RugbyBase::DirectorData& record) {
    if (!record.Match) return;
    // The cast gives null for a missing side or another kind of handle, and such a side is
    // skipped, as is a handle without data. The badge is generated on the very team data the match
    // holds.
    for (const auto& side : {record.Match->HomeTeam, record.Match->AwayTeam}) {
        const auto* const handle = dynamic_cast<const RugbyBase::TeamDataHandle*>(side.get());
        if (handle != nullptr && handle->Data) RugbyBase::TeamBadges::GenerateInGameBadgeSprite(*handle->Data);
    }
}

}  // namespace Halyard::MatchLaunch
