#include "saves/SettingsData.h"

#include "engine/Log.h"
#include "saves/SavedRecords.h"

SettingsData& SettingsData::Instance() {
    static SettingsData instance;
    return instance;
}

void SettingsData::Register(Engine::Serialization::Registry& registry) {
    registry.Class<SettingsData>("SettingsData")
        .Member("FavouriteTeamId", &SettingsData::FavouriteTeamId)
        .Member("MatchTime", &SettingsData::MatchTime)
        .Member("Difficulty", &SettingsData::Difficulty)
        .Member("DayNight", &SettingsData::DayNight)
        .Member("CameraHeight", &SettingsData::CameraHeight)
        .Member("AutoPlaySettings", &SettingsData::AutoPlaySettings)
        .Member("SoundOn", &SettingsData::SoundOn)
        .Member("SendStats", &SettingsData::SendStats)
        .Member("_canSave", &SettingsData::_canSave);
}

void SettingsData::LoadRecord(Championship::IGameStateStore& store) {
    const auto loaded = slot_.Load<SettingsData>(store, Championship::SavedRecordsRegistry(), kSettingsName, kSettingsName);
    if (loaded.record) {
        const SettingsData& stored = *loaded.record;
        FavouriteTeamId = stored.FavouriteTeamId;
        MatchTime = stored.MatchTime;
        Difficulty = stored.Difficulty;
        DayNight = stored.DayNight;
        CameraHeight = stored.CameraHeight;
        AutoPlaySettings = stored.AutoPlaySettings;
        SoundOn = stored.SoundOn;
        SendStats = stored.SendStats;
    }
    _canSave = true;
}

bool SettingsData::SaveRecord(Championship::IGameStateStore& store) {
    if (!_canSave) {
        Engine::Log::Error("Settings not saved: they have not been loaded yet.");
        return false;
    }
    const auto bytes = Engine::Serialization::Serialize(Championship::SavedRecordsRegistry(), *this);
    return slot_.Write(store, kSettingsName, kSettingsName, bytes);
}
