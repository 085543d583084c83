#pragma once
// The user's stored preferences: favourite team, match length, difficulty, day or night,
// camera height, assists, sound and consent to statistics. One record per process, read
// once at start-up; stored in blob and item "Settings".
#include <array>
#include <cstdint>

#include "match/MatchData.h"
#include "saves/GameStateStore.h"
#include "saves/SaveSlot.h"
#include "serialization/Nrbf.h"

class SettingsData {
public:
    static constexpr std::array<int32_t, 3> kMatchLengths = {180, 300, 600};
    static constexpr std::string_view kSettingsName = "Settings";
    static constexpr int32_t kDifficulties = 3;     // Amateur, Semi-Pro, Pro
    static constexpr int32_t kDayNightChoices = 3;  // day, night, random

    int32_t FavouriteTeamId = -1;
    int32_t MatchTime = 0;
    int32_t Difficulty = 0;
    int32_t DayNight = 2;
    RugbyBase::CameraHeight CameraHeight = RugbyBase::CameraHeight::Medium;
    RugbyBase::GameplayOptions::AutoMode AutoPlaySettings =
        RugbyBase::GameplayOptions::AutoMode::Sprint | RugbyBase::GameplayOptions::AutoMode::Try | RugbyBase::GameplayOptions::AutoMode::Ground;
    bool SoundOn = true;
    bool SendStats = true;

    // The one record, created with the defaults on first use.
    static SettingsData& Instance();
    static void Load(Championship::IGameStateStore& store) { Instance().LoadRecord(store); }
    static bool Save(Championship::IGameStateStore& store) { return Instance().SaveRecord(store); }

    // The same on any record.
    void LoadRecord(Championship::IGameStateStore& store);
    // False with an error when no load has been tried yet (nothing is written then).
    bool SaveRecord(Championship::IGameStateStore& store);
    bool CanSave() const { return _canSave; }

    // The stored indexes pick from tables: each read through these is in range (an index
    // outside its table reads as the default), and the match length is the table's value.
    int32_t MatchTimeIndex() const;
    int32_t DifficultyIndex() const;
    int32_t DayNightIndex() const;
    int32_t MatchLengthSeconds() const { return kMatchLengths[static_cast<size_t>(MatchTimeIndex())]; }
    // Puts every member outside its range back to its default, logging each by name; gives
    // how many were put back.
    int32_t Validate();

    static void Register(Engine::Serialization::Registry& registry);

private:
    // Stored (always as true, since only an open gate writes) but never taken from a stored copy.
    bool _canSave = false;
    Championship::SaveSlot slot_;
};
