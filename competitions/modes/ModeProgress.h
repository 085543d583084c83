#pragma once
// ModeProgress: the four persistence operations every mode implements alike, over the mode's
// own ProgressData record and stored classes. The mode's save gate follows the persistence's.
#include <optional>
#include <string>
#include <utility>

#include "modes/RugbyChampionshipBase.h"
#include "saves/ChampionshipPersistence.h"

template <class ProgressData>
class ModeProgress {
public:
    using FileName = Championship::IChampionship::FileName;

    explicit ModeProgress(const Engine::Serialization::Registry& registry) : registry_(registry) {}

    bool FileExists(RugbyChampionshipBase& mode, const FileName filename) {
        const bool exists = Of(mode).FileExists(filename);
        mode._cloudSave = Of(mode).CloudSave();
        return exists;
    }
    // Calls the mode's OnLoaded after taking a record over.
    bool Load(RugbyChampionshipBase& mode, ProgressData& saveData, const FileName filename) {
        const bool loaded = Of(mode).Load(saveData, [&mode] { mode.OnLoaded(); }, filename);
        mode._cloudSave = Of(mode).CloudSave();
        return loaded;
    }
    bool Save(RugbyChampionshipBase& mode, const ProgressData& saveData, const FileName filename) { return Of(mode).Save(saveData, filename); }
    bool Delete(RugbyChampionshipBase& mode, const FileName filename) { return Of(mode).Delete(filename); }
    // The mode's store changed: what was kept of the old one goes.
    void Forget() { persistence_.reset(); }
    const Engine::Serialization::Registry& Registry() const { return registry_; }

private:
    Championship::ChampionshipPersistence<ProgressData>& Of(const RugbyChampionshipBase& mode) {
        if (!persistence_) {
            std::optional<std::string> name;
            if (mode.GetSettings() != nullptr) name = mode.GetSettings()->SaveFileName;
            persistence_.emplace(mode.GameStateStore(), registry_, std::move(name));
        }
        return *persistence_;
    }

    const Engine::Serialization::Registry& registry_;
    std::optional<Championship::ChampionshipPersistence<ProgressData>> persistence_;
};
