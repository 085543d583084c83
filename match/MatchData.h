#pragma once
// The set-up record of one match, as the front ends build it and match assembly reads it:
// DirectorData and its parts MatchData, MatchTimekeepingData, MatchProgressionData,
// MatchInitialState (with TeamInitialState), GameplayOptions and SceneOptions.
// The record is handed by reference and never copied by the match engine; it is never saved.
//
// The sides' records (TeamData) live in players/, above this library: MatchData holds them
// through IMatchTeamData, the few facts of a side's record that the match itself reads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Vector2.h"
#include "match/Match.h"

namespace BT {
class ExternalBehaviorTree;
}

namespace RugbyBase {

class StadiumWeatherProfile;

// What the match reads of a side's record; players/ TeamData implements it.
class IMatchTeamData {
public:
    virtual ~IMatchTeamData() = default;
    virtual int32_t GetTeamType() const = 0;
    virtual std::string GetShortTeamName() const = 0;
    virtual bool GetPerformsHaka() const = 0;
};

class MatchTimekeepingData {
public:
    int32_t NormalPeriodLengthMinutes = 40;
    int32_t ExtraTimePeriodLengthMinutes = 10;
    int32_t SuddenDeathPeriodLengthMinutes = 20;
    int32_t MatchStartTimeMinutes = 0;
    int32_t NormalRealtimeDurationSeconds = 180;
    int32_t ExtraTimeRealtimeDurationSeconds = 60;
    int32_t SuddenDeathRealtimeDurationSeconds = 60;

    // A record for a match that starts part-way, scaled so the rest of normal time lasts the
    // given real seconds. Every duration is at least 1 s: the clock divides by them.
    static std::shared_ptr<MatchTimekeepingData> CreateBasedOnMatchTimeRemaining(
        int32_t matchStartMinute, float realtimeOfRemaingMatchSeconds);
};

class MatchProgressionData {
public:
    bool CanTieEndOfNormalTime = true;
};

struct TeamInitialState {
    int32_t TryCount = 0;
    int32_t PenaltyGoalCount = 0;
    int32_t ConversionCount = 0;
    int32_t DropGoalCount = 0;
};

class MatchInitialState {
public:
    Match::MatchState State = Match::MatchState::KickOff;
    Engine::Vector2 NormalisedPitchPosition;
    bool HomeTeamPossession = false;
    TeamInitialState HomeTeamInitialState;
    TeamInitialState AwayTeamInitialState;
};

class MatchData {
public:
    enum class UserTeamSelection : int32_t { Home = 0, Away = 1, Neither = 2 };

    std::string TournamentName;  // empty stands for none
    std::string MatchName;
    std::shared_ptr<IMatchTeamData> HomeTeam;
    std::shared_ptr<IMatchTeamData> AwayTeam;
    UserTeamSelection UserTeam = UserTeamSelection::Home;
    std::shared_ptr<MatchTimekeepingData> Timekeeping;
    std::shared_ptr<MatchProgressionData> Progression;
    std::optional<MatchInitialState> InitialState;

    // The home side's team type when both sides share it, otherwise -1.
    int32_t MatchType() const;
};

enum class CameraHeight : int32_t { Low = 0, Medium = 1, High = 2 };

enum class CameraType : int32_t {
    MainScene = 0,
    GameplayFollowBehind = 1,
    GameplayFollowSideOn = 2,
    Tunnel = 3,
    SideLineLeft = 4,
    SideLineRight = 5,
    GoalFixedLeft = 6,
    GoalFixedRight = 7,
    SideLineMiddleLeft = 8,
    SideLineMiddleRight = 9,
    CornerLeftBack = 10,
    CornerRightBack = 11,
    CornerLeftFront = 12,
    CornerRightFront = 13,
    TrylineLeftBack = 14,
    TrylineRightBack = 15,
    TrylineLeftFront = 16,
    TrylineRightFront = 17,
    Wire = 18,
    DroneCamera = 19,
    Conversion = 20,
};

class GameplayOptions {
public:
    enum class AutoMode : int32_t { None = 0, Sprint = 1, Try = 2, Ground = 4 };

    AutoMode UserAutoplayOptions = AutoMode::None;
    RugbyBase::CameraHeight CameraHeight = RugbyBase::CameraHeight::Medium;
    RugbyBase::CameraType GameplayCameraType = RugbyBase::CameraType::GameplayFollowBehind;
    int32_t ExpectedFrameRate = 60;
    int32_t TimeToRecordForReplays = 7;
};

constexpr GameplayOptions::AutoMode operator|(const GameplayOptions::AutoMode a, const GameplayOptions::AutoMode b) {
    return static_cast<GameplayOptions::AutoMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr GameplayOptions::AutoMode operator&(const GameplayOptions::AutoMode a, const GameplayOptions::AutoMode b) {
    return static_cast<GameplayOptions::AutoMode>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr GameplayOptions::AutoMode operator~(const GameplayOptions::AutoMode a) {
    return static_cast<GameplayOptions::AutoMode>(~static_cast<int32_t>(a));
}

class SceneOptions {
public:
    std::string StadiumSceneName;  // empty stands for none
    std::string StadiumHumanName;
    bool IsNight = false;
};

// Registers the asset loaders of the authorable parts (MatchTimekeepingData, MatchProgressionData):
// every field optional with its default; a period length below 0 or a real-time budget below
// 1 s fails the load, since the clock divides by the budgets.
void RegisterMatchDataAssets();

class DirectorData {
public:
    std::shared_ptr<StadiumWeatherProfile> WeatherProfile;
    std::shared_ptr<MatchData> Match;
    std::shared_ptr<const BT::ExternalBehaviorTree> DirectorTree;
    RugbyBase::SceneOptions SceneOptions;
    RugbyBase::GameplayOptions GameplayOptions;
};

}  // namespace RugbyBase
