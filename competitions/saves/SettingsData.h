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

    static void Register(Engine::Serialization::Registry& registry);

private:
    // Stored (always as true, since only an open gate writes) but never taken from a stored copy.
    bool _canSave = false;
    Championship::SaveSlot slot_;
};
