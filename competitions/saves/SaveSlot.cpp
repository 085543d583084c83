/*
 * Reads, overwrites and deletes one saved record's item while holding on to earlier bytes that
 * could not be decoded. Load, a template in the header, fills unreadable_ through
 * RememberUnreadable; Write later looks the key up there and puts the old bytes under a side key
 * before the new ones. That memory lives in the SaveSlot object, so Load and Write must go through
 * the same one for the protection to apply. EnableModify and DisableModify bracket each change,
 * and Kept is asked after the bracket closes.
 */
#include "saves/SaveSlot.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace Championship {

std::optional<std::vector<uint8_t>> SaveSlot::ReadItem(IKeyedItems& items, const std::string_view key) {
    try {
        return items.GetItem(key);
    } catch (const std::exception& e) {
        Engine::Log::Error("Could not read save item " + std::string(key) + ": " + e.what());
        return std::nullopt;
    }
}

bool SaveSlot::HoldsRecord(IKeyedItems& items, const std::string_view key) {
    if (!items.GetItemExists(key)) return false;
    const auto bytes = ReadItem(items, key);
    return !bytes || !IsDeleteMarker(*bytes);
}

void SaveSlot::RememberUnreadable(const std::string_view key, std::optional<std::vector<uint8_t>> bytes) {
    const bool deleted = bytes && IsDeleteMarker(*bytes);
    // all_of is also true for an empty vector, so no bytes and only zero bytes both count as
    // nothing to keep: {0, 0, 0} clears the entry, {0, 5} is stored.
    const bool empty = bytes && std::all_of(bytes->begin(), bytes->end(), [](const uint8_t b) { return b == 0; });
    if (deleted || empty) {
        unreadable_.erase(std::string(key));
        return;
    }
    unreadable_.insert_or_assign(std::string(key), std::move(bytes));
}

bool SaveSlot::Write(IGameStateStore& store, const std::string_view blob, const std::string_view key, const std::span<const uint8_t> bytes) {
    const auto items = store.AccessGameStateData(blob);
    const auto pending = unreadable_.find(key);
    std::optional<std::vector<uint8_t>> keep;
    if (pending != unreadable_.end()) {
        // Bytes remembered by Load come first; when even that read failed, the item is tried once
        // more. This happens before EnableModify, so the refusal below returns with nothing
        // changed.
        keep = pending->second ? pending->second : ReadItem(*items, key);
        if (!keep && !items->GetItemExists(key) && items->Damaged()) {
            Engine::Log::Warning("Save " + std::string(key) + " replaces a record of the damaged store, which was kept as a copy.");
        } else if (!keep) {
            Engine::Log::Error("Save " + std::string(key) + " not written: the unreadable item it would replace cannot be kept.");
            return false;
        }
    }
    items->EnableModify();
    if (keep) {
        const std::string sideKey = std::string(key) + std::string(kUnreadableSuffix);
        items->PutItem(sideKey, *keep);
        Engine::Log::Error("Unreadable save " + std::string(key) + " kept as " + sideKey + " before it is overwritten.");
    }
    items->PutItem(key, bytes);
    items->DisableModify();
    if (!items->Kept()) {
        Engine::Log::Error("Save " + std::string(key) + " could not be written: the store did not keep it.");
        return false;
    }
    // Forgotten only after the store kept the write, so a retry after a failure keeps the old
    // bytes again.
    if (pending != unreadable_.end()) unreadable_.erase(pending);
    return true;
}

bool SaveSlot::WriteDeleteMarker(IGameStateStore& store, const std::string_view blob, const std::string_view key) {
    const auto items = store.AccessGameStateData(blob);
    if (!items->GetItemExists(key)) return true;
    // Deleting is the user's choice: an unreadable item goes with it.
    unreadable_.erase(std::string(key));
    items->EnableModify();
    items->PutItem(key, Engine::Serialization::kDeleteMarker);
    items->DisableModify();
    if (items->Kept()) return true;
    Engine::Log::Error("Save " + std::string(key) + " could not be deleted: the store did not keep the change.");
    return false;
}

}  // namespace Championship
