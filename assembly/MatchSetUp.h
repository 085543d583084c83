#pragma once
// The set-up record of one match from a launcher's choices: the two sides (by id or name), the
// side the user controls, the difficulty, weather, stadium, night and length. The headless
// runner and the game build their matches from the same choices the same way.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "match/MatchData.h"
#include "players/PlayerAssets.h"

namespace RugbyBase {

class DirectorData;
class TeamData;
class TeamList;

struct MatchSetUpChoices {
    std::string Home = "1";
    std::string Away = "2";
    MatchData::UserTeamSelection User = MatchData::UserTeamSelection::Neither;
    PlayerAssets::Difficulty Difficulty = PlayerAssets::Difficulty::SemiPro;
    std::string Weather;  // empty: the stadium's own
    std::string Stadium;  // empty: the home side's stadium
    bool Night = false;
    int32_t LengthSeconds = 180;
    int32_t StartMinute = 0;
    bool Knockout = false;  // the match cannot end level: extra time, then sudden death
    // Sides given whole (a career's clubs with their current rosters), in place of Home and Away.
    std::shared_ptr<const TeamData> HomeRecord;
    std::shared_ptr<const TeamData> AwayRecord;
};

struct MatchSetUp {
    std::shared_ptr<DirectorData> Record;
    std::string Error;  // why there is no record
};

namespace MatchLaunch {

std::string Lower(std::string_view text);
// A whole number in [min, max], or nothing for any other text.
std::optional<int32_t> ParseInt(std::string_view text, int32_t min, int32_t max);
// "none", "home" or "away", and "amateur", "semipro" or "pro", in any case; nothing for other text.
std::optional<MatchData::UserTeamSelection> ParseUserSide(std::string_view text);
std::optional<PlayerAssets::Difficulty> ParseDifficulty(std::string_view text);
// A team of `list` by its id or its full or short name, any case.
std::shared_ptr<TeamData> FindTeam(const TeamList& list, const std::string& key);
// Loads the team list, the player limits and the weather the choices name.
MatchSetUp Build(const MatchSetUpChoices& choices);

}  // namespace MatchLaunch

}  // namespace RugbyBase
