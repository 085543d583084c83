#pragma once
// The match set-up record of the active championship's next match, as the hub's play button
// launches it: the two sides with their line-ups and player limits, who the user is, whether a
// draw may stand, the weather drawn from the home side's chances, the stored settings' camera,
// assists, length and day or night, and the stadium.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "modes/RugbyChampionshipData.h"

class RugbyChampionshipBase;
class SettingsData;
namespace RugbyBase {
class DirectorData;
class TeamData;
}

namespace Halyard::MatchLaunch {

// Real seconds of normal time, extra time and sudden death for a match-time setting; extra
// time and sudden death are a quarter of normal time each, rounded towards zero.
struct RealtimeDurations {
    int32_t Normal = 0;
    int32_t ExtraTime = 0;
    int32_t SuddenDeath = 0;
};
RealtimeDurations DurationsForMatchTime(int32_t matchTime);
RealtimeDurations DurationsForNormalTime(int32_t normalSeconds);

// The weather profiles by difficulty × 3 + weather (dry, rain, snow).
inline constexpr std::array<const char*, 9> kWeatherProfiles = {"Calm", "Rain", "Snow", "Calm", "Rain", "Snow", "Breezy", "Rain", "Snow"};
int32_t WeatherProfileIndex(int32_t difficulty, RugbyChampionshipData::Weather weather);

struct GameSetUp {
    std::shared_ptr<RugbyBase::DirectorData> Record;
    std::string Error;  // why there is no record
};
// The record of the championship's next match. A positive `normalSecondsOverride` replaces the
// settings' match length (short test and demonstration matches). The weather is drawn from the
// home side's chances, or from the mode definition's with `weatherFromDefinition` (kit select).
GameSetUp BuildGameSetUp(RugbyChampionshipBase& championship, const SettingsData& settings, int32_t normalSecondsOverride = 0,
                         bool weatherFromDefinition = false);

// The record of a live game between the event's two teams (copied: the cached records stay as
// they are), the roster order as the line-up, with the event's checked options; the stadium is
// left to the scene loader's stadium lists.
GameSetUp BuildLiveGameSetUp(const RugbyBase::TeamData& home, const RugbyBase::TeamData& away, bool userAway, int32_t difficulty,
                             int32_t weather, int32_t matchLengthMinutes, const SettingsData& settings);

// Which kit each side first wears: the pair the kit clash rule picks from the home side's home
// kit and the away side's away kit (true: the away kit).
struct KitChoice {
    bool HomeSideAway = false;
    bool AwaySideAway = true;
};
KitChoice FirstKits(const RugbyBase::TeamData& home, const RugbyBase::TeamData& away);
// Dresses a side in its home or away kit (its only kit when it has one): the match wears this
// material, so the kit chosen is the kit worn.
void DressInKit(RugbyBase::TeamData& team, bool away);

// The match's own badges of both sides, made once with its set-up for the overlays to show.
void MakeInGameBadges(const RugbyBase::DirectorData& record);

}  // namespace Halyard::MatchLaunch
