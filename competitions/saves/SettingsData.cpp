/*
 * Moves the user's settings between memory and the store and keeps the stored indexes within their
 * tables. LoadRecord decodes a separate SettingsData through slot_, copies its settings over,
 * validates them and opens the _canSave gate that SaveRecord checks. Loading first matters twice:
 * it opens the gate, and it lets the same slot_ learn of an unreadable item that the save has to
 * keep. The index getters check again on each read, which covers values set after validation.
 */
#include "saves/SettingsData.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "saves/SavedRecords.h"

SettingsData& SettingsData::Instance() {
    static Engine::WorldLocal<SettingsData> instance;
    return *instance;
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
    // Without a record the members keep their present values, which are the defaults only if
    // nothing has changed them before.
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
        Validate();
    }
    // Reached for a missing or unreadable item too, so a first run can save. An exception from
    // opening the store leaves before this line, with the gate as it was.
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

namespace {

bool InRange(const int32_t value, const int32_t count) { return value >= 0 && value < count; }

}  // namespace

int32_t SettingsData::MatchTimeIndex() const { return InRange(MatchTime, static_cast<int32_t>(kMatchLengths.size())) ? MatchTime : 0; }
int32_t SettingsData::DifficultyIndex() const { return InRange(Difficulty, kDifficulties) ? Difficulty : 0; }
// Falls back to 2, the default of DayNight, where the other two getters fall back to 0.
int32_t SettingsData::DayNightIndex() const { return InRange(DayNight, kDayNightChoices) ? DayNight : 2; }

int32_t SettingsData::Validate() {
    const SettingsData defaults;
    int32_t replaced = 0;
    const auto check = [&replaced](int32_t& member, const int32_t fallback, const int32_t count, const char* const name) {
        // A stored MatchTime of 5 is not below the table size of 3, so it is logged, becomes 0 and
        // adds one to the count.
        if (InRange(member, count)) return;
        Engine::Log::Warning("Settings: the stored " + std::string(name) + " " + std::to_string(member) + " is not one of 0 to " +
                             std::to_string(count - 1) + "; the default " + std::to_string(fallback) + " is used.");
        member = fallback;
        ++replaced;
    };
    check(MatchTime, defaults.MatchTime, static_cast<int32_t>(kMatchLengths.size()), "MatchTime");
    check(Difficulty, defaults.Difficulty, kDifficulties, "Difficulty");
    check(DayNight, defaults.DayNight, kDayNightChoices, "DayNight");
    // An enumeration cannot bind to the int32_t reference that check takes, so it goes through a
    // local and is copied back.
    int32_t height = static_cast<int32_t>(CameraHeight);
    check(height, static_cast<int32_t>(defaults.CameraHeight), 3, "CameraHeight");
    CameraHeight = static_cast<RugbyBase::CameraHeight>(height);
    int32_t assists = static_cast<int32_t>(AutoPlaySettings);
    // The default combines three flags and is stored as 7, so the valid combinations are 0 to 7
    // and the count is 8.
    check(assists, static_cast<int32_t>(defaults.AutoPlaySettings), 8, "AutoPlaySettings");
    AutoPlaySettings = static_cast<RugbyBase::GameplayOptions::AutoMode>(assists);
    return replaced;
}
