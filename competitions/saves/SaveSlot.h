#pragma once
// One saved record's item in the game-state store, and the rule that protects progress: an
// item that was there but could not be read is kept under "<key>.unreadable" before it is
// first overwritten (a deleted save, the one-byte marker, is not kept). A blob the store could
// not read whole counts as unreadable too, though its item is not there to keep: the store
// has kept a copy of it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "saves/GameStateStore.h"
#include "serialization/Nrbf.h"

namespace Championship {

class SaveSlot {
public:
    enum class LoadStatus { NoItem, Unreadable, Loaded };
    template <class T>
    struct Loaded {
        LoadStatus status = LoadStatus::NoItem;
        std::shared_ptr<T> record;
    };

    static constexpr std::string_view kUnreadableSuffix = ".unreadable";

    template <class T>
    Loaded<T> Load(IGameStateStore& store, const Engine::Serialization::Registry& registry, std::string_view blob, std::string_view key);

    // Puts the record's bytes under the key, after keeping an unreadable earlier item. False
    // (and nothing written) when that item's bytes cannot be read back to keep them, and false
    // when the store could not keep the write.
    bool Write(IGameStateStore& store, std::string_view blob, std::string_view key, std::span<const uint8_t> bytes);
    // Replaces an existing item by the delete marker; nothing when there is no item. False when
    // the store could not keep it.
    bool WriteDeleteMarker(IGameStateStore& store, std::string_view blob, std::string_view key);

    bool HoldsUnreadable(std::string_view key) const { return unreadable_.contains(std::string(key)); }
    // The one-byte marker a deleted save leaves: it reads as no save.
    static bool IsDeleteMarker(std::span<const uint8_t> bytes) { return bytes.size() == 1 && bytes[0] == 0; }
    // The item is there and is not the delete marker (an item that cannot be read counts as
    // there, so that loading it reports it).
    static bool HoldsRecord(IKeyedItems& items, std::string_view key);

private:
    // Reads the item; none when it cannot be read (the store's own failure included).
    static std::optional<std::vector<uint8_t>> ReadItem(IKeyedItems& items, std::string_view key);
    void RememberUnreadable(std::string_view key, std::optional<std::vector<uint8_t>> bytes);

    // Per key: the unreadable bytes, or none when even reading them failed.
    std::map<std::string, std::optional<std::vector<uint8_t>>, std::less<>> unreadable_;
};

template <class T>
SaveSlot::Loaded<T> SaveSlot::Load(IGameStateStore& store, const Engine::Serialization::Registry& registry, const std::string_view blob,
                                   const std::string_view key) {
    const auto items = store.AccessGameStateData(blob);
    if (!items->GetItemExists(key)) {
        if (!items->Damaged()) return {};
        Engine::Log::Error("Save " + std::string(key) + " could not be read from the damaged store; a copy of the store was kept.");
        RememberUnreadable(key, std::nullopt);
        return {LoadStatus::Unreadable, nullptr};
    }
    auto bytes = ReadItem(*items, key);
    if (bytes && IsDeleteMarker(*bytes)) {
        unreadable_.erase(std::string(key));
        return {};
    }
    Loaded<T> result;
    if (bytes) result.record = Engine::Serialization::Deserialize<T>(registry, *bytes);
    if (result.record) {
        unreadable_.erase(std::string(key));
        result.status = LoadStatus::Loaded;
    } else {
        RememberUnreadable(key, std::move(bytes));
        result.status = LoadStatus::Unreadable;
    }
    return result;
}

}  // namespace Championship
