/*
 * Turns a launcher's text and settings into a DirectorData record, or into an error saying which
 * choice failed. The parsers give nothing for text they do not know, and FindTeam falls back from
 * id to name. Build resolves both sides against the team list, copies them, then fills in limits,
 * timing, weather and stadium. Each failed check returns at once with a null record, so a caller
 * gets a complete record or a message, not a half-filled one.
 */
#include "assembly/MatchSetUp.h"

#include <cctype>

#include "assembly/MatchAssembly.h"
#include "assembly/MatchTemplates.h"
#include "engine/Engine.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "presentation/StadiumWeather.h"

namespace RugbyBase::MatchLaunch {

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which any byte
// above 127 may be.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The whole text must be a number: a lone "-", a leading "+", spaces and trailing letters all give
// nothing. "-12" builds 1, then 12, and is negated before the range test. "4294967296" passes the
// ten-digit cap and is then refused, since max is at most INT32_MAX.
std::optional<int32_t> ParseInt(const std::string_view text, const int32_t min, const int32_t max) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t digits = text.size() - (negative ? 1 : 0);
    // Ten digits hold every 32-bit value, and cannot overflow the 64-bit sum.
    if (digits == 0 || digits > 10) return std::nullopt;
    int64_t value = 0;
    size_t i = negative ? 1 : 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value < min || value > max) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<MatchData::UserTeamSelection> ParseUserSide(const std::string_view text) {
    const std::string side = Lower(text);
    if (side == "none") return MatchData::UserTeamSelection::Neither;
    if (side == "home") return MatchData::UserTeamSelection::Home;
    if (side == "away") return MatchData::UserTeamSelection::Away;
    return std::nullopt;
}

std::optional<PlayerAssets::Difficulty> ParseDifficulty(const std::string_view text) {
    const std::string level = Lower(text);
    if (level == "amateur") return PlayerAssets::Difficulty::Amateur;
    if (level == "semipro") return PlayerAssets::Difficulty::SemiPro;
    if (level == "pro") return PlayerAssets::Difficulty::Pro;
    return std::nullopt;
}

// An id wins over a name, but a number that matches no id is still tried as a name. Names must
// match in full, and the first match in list order is returned.
std::shared_ptr<TeamData> FindTeam(const TeamList& list, const std::string& key) {
    if (const auto id = ParseInt(key, 0, INT32_MAX)) {
        if (auto team = list.FindTeamById(*id)) return team;
    }
    const std::string wanted = Lower(key);
    for (const std::shared_ptr<TeamData>& team : list.Teams) {
        if (team && (Lower(team->FullTeamName) == wanted || Lower(team->ShortTeamName) == wanted)) return team;
    }
    return nullptr;
}

MatchSetUp Build(const MatchSetUpChoices& options) {
    MatchSetUp setUp;
    PlayerAssets::Register();
    const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
    if (!list) return {nullptr, "the team list could not be loaded: " + list.Error()};
    for (const std::shared_ptr<TeamData>& team : list->Teams) {
        // Has to come before the IsRegistered test at the end of Build, which would otherwise
        // refuse a team's home ground.
        if (team && !team->StadiumSceneName.empty()) MatchTemplates::RegisterStadiumScene(team->StadiumSceneName);
    }
    const std::shared_ptr<const TeamData> homeRecord = options.HomeRecord ? options.HomeRecord : FindTeam(*list, options.Home);
    if (!homeRecord) return {nullptr, "unknown team '" + options.Home + "'"};
    const std::shared_ptr<const TeamData> awayRecord = options.AwayRecord ? options.AwayRecord : FindTeam(*list, options.Away);
    if (!awayRecord) return {nullptr, "unknown team '" + options.Away + "'"};
    // Compares pointers, not contents, so two separate records are let through whatever they hold.
    if (homeRecord == awayRecord) return {nullptr, "a side cannot play itself ('" + homeRecord->FullTeamName + "')"};

    // Copies, so the kits and limits of this match never touch the cached records.
    auto home = std::make_shared<TeamData>(*homeRecord);
    auto away = std::make_shared<TeamData>(*awayRecord);
    for (const bool isHome : {true, false}) {
        // With Neither chosen this is false for both sides, so both take the limits of a side the
        // user does not control.
        const bool user = options.User == (isHome ? MatchData::UserTeamSelection::Home : MatchData::UserTeamSelection::Away);
        const auto limits = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(user, options.Difficulty));
        if (!limits) return {nullptr, "the player limits could not be loaded: " + limits.Error()};
        (isHome ? home : away)->PlayerLimits = limits.Asset();
    }

    auto record = std::make_shared<DirectorData>();
    auto match = std::make_shared<MatchData>();
    match->HomeTeam = std::make_shared<TeamDataHandle>(home);
    match->AwayTeam = std::make_shared<TeamDataHandle>(away);
    match->UserTeam = options.User;
    match->Progression = std::make_shared<MatchProgressionData>();
    match->Progression->CanTieEndOfNormalTime = !options.Knockout;
    // At zero or below, the default timekeeping stays and just its real duration is set.
    if (options.StartMinute > 0) {
        match->Timekeeping =
            MatchTimekeepingData::CreateBasedOnMatchTimeRemaining(options.StartMinute, static_cast<float>(options.LengthSeconds));
    } else {
        match->Timekeeping = std::make_shared<MatchTimekeepingData>();
        match->Timekeeping->NormalRealtimeDurationSeconds = options.LengthSeconds;
    }
    record->Match = match;
    if (!options.Weather.empty()) {
        const auto profile = StadiumWeatherProfile::Load(options.Weather);
        if (!profile) return {nullptr, "unknown weather profile '" + options.Weather + "': " + profile.Error()};
        record->WeatherProfile = std::make_shared<StadiumWeatherProfile>(*profile);
    }
    const std::string stadium = options.Stadium.empty() ? home->StadiumSceneName : options.Stadium;
    record->SceneOptions.StadiumHumanName = stadium;
    // The suffix must match the one RegisterStadiumScene adds: "X" by night looks for "X_night".
    // The human name keeps the plain form.
    record->SceneOptions.StadiumSceneName = options.Night ? Engine::Format("{0}_night", stadium) : stadium;
    record->SceneOptions.IsNight = options.Night;
    if (!Engine::SceneManager::IsRegistered(record->SceneOptions.StadiumSceneName)) {
        return {nullptr, "unknown stadium '" + record->SceneOptions.StadiumSceneName + "'"};
    }
    setUp.Record = record;
    return setUp;
}

}  // namespace RugbyBase::MatchLaunch
