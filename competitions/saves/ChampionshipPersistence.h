#pragma once
// The one way every mode keeps its progress: its ProgressData record as one MS-NRBF stream in
// a byte-array item whose blob name and key are both the save name. The gate stays closed
// until the mode has looked for its item, so a mode never overwrites progress it has not read.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "saves/GameStateStore.h"
#include "saves/SaveSlot.h"
#include "serialization/Nrbf.h"

namespace Championship {

template <class ProgressData>
class ChampionshipPersistence {
public:
    // `saveFileName` is the definition's; none when the mode has no definition.
    ChampionshipPersistence(IGameStateStore& store, const Engine::Serialization::Registry& registry, std::optional<std::string> saveFileName)
        : store_(store), registry_(registry), saveFileName_(std::move(saveFileName)) {}

    bool FileExists(const std::optional<std::string_view> filename = std::nullopt) {
        const auto name = Resolve(filename);
        if (!name) return false;
        if (SaveSlot::HoldsRecord(*store_.AccessGameStateData(*name), *name)) return true;
        _cloudSave = true;
        return false;
    }

    // Takes over the stored record into `saveData` and calls `onLoaded`; true when a record was read.
    bool Load(ProgressData& saveData, const std::function<void()>& onLoaded, const std::optional<std::string_view> filename = std::nullopt) {
        const auto name = Resolve(filename);
        if (!name) return false;
        const auto loaded = slot_.Load<ProgressData>(store_, registry_, *name, *name);
        _cloudSave = true;
        switch (loaded.status) {
            case SaveSlot::LoadStatus::NoItem: Engine::Log::Info("Item doesn't exist."); return false;
            case SaveSlot::LoadStatus::Unreadable: Engine::Log::Error("Failed to deserialize save: " + *name); return false;
            case SaveSlot::LoadStatus::Loaded: break;
        }
        saveData = std::move(*loaded.record);
        if (onLoaded) onLoaded();
        return true;
    }

    // A closed gate refuses the save with an error and false: nothing was stored.
    bool Save(const ProgressData& saveData, const std::optional<std::string_view> filename = std::nullopt) {
        const auto name = Resolve(filename);
        if (!name) return false;
        if (!_cloudSave) {
            Engine::Log::Error("Cloud Save disabled for some reason - " + *name + " will not be saved.");
            return false;
        }
        const auto bytes = Engine::Serialization::Serialize(registry_, saveData);
        return slot_.Write(store_, *name, *name, bytes);
    }

    bool Delete(const std::optional<std::string_view> filename = std::nullopt) {
        const auto name = Resolve(filename);
        if (!name) return false;
        return slot_.WriteDeleteMarker(store_, *name, *name);
    }

    bool CloudSave() const { return _cloudSave; }

private:
    std::optional<std::string> Resolve(const std::optional<std::string_view> filename) const {
        if (filename) return std::string(*filename);
        if (saveFileName_) return *saveFileName_;
        Engine::Log::Error("Save file name not set up");
        return std::nullopt;
    }

    IGameStateStore& store_;
    const Engine::Serialization::Registry& registry_;
    std::optional<std::string> saveFileName_;
    bool _cloudSave = false;
    SaveSlot slot_;
};

}  // namespace Championship
