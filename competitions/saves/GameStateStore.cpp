/*
 * Keeps blobs in maps for the in-memory store and holds groups of modifications open for
 * SaveTogether. Each handle from the in-memory store refers to that store and to one of its blobs,
 * so handles with the same name see each other's writes at once. SaveTogether opens its
 * modifications in the constructor and ends them in Close, which the destructor also calls.
 */
#include "saves/GameStateStore.h"

namespace Championship {

class MemoryKeyedItems : public IKeyedItems {
public:
    MemoryKeyedItems(MemoryGameStateStore& store, MemoryGameStateStore::Blob& blob) : store_(store), blob_(blob) {}

    bool GetItemExists(const std::string_view key) override { return blob_.find(key) != blob_.end(); }
    std::optional<std::vector<uint8_t>> GetItem(const std::string_view key) override {
        const auto it = blob_.find(key);
        if (it == blob_.end()) return std::nullopt;
        return it->second;
    }
    void PutItem(const std::string_view key, const std::span<const uint8_t> value) override {
        // A refused write leaves the old item and the put count alone and marks this handle for
        // good, so Kept stays false even after writes work again.
        if (store_.failWrites_) {
            lost_ = true;
            return;
        }
        blob_.insert_or_assign(std::string(key), std::vector<uint8_t>(value.begin(), value.end()));
        ++store_.putCount_;
    }
    void EnableModify() override { ++store_.openModifications_; }
    void DisableModify() override { --store_.openModifications_; }
    bool Kept() override { return !lost_; }

private:
    bool lost_ = false;
    MemoryGameStateStore& store_;
    MemoryGameStateStore::Blob& blob_;
};

SaveTogether::SaveTogether(IGameStateStore& store, const std::initializer_list<std::string_view> blobs) {
    for (const std::string_view name : blobs) {
        items_.push_back(store.AccessGameStateData(name));
        items_.back()->EnableModify();
    }
}

SaveTogether::~SaveTogether() { Close(); }

bool SaveTogether::Close() {
    // All modifications end before the first Kept is asked, because the answer is about changes
    // already closed.
    for (const auto& items : items_) items->DisableModify();
    bool kept = true;
    for (const auto& items : items_) kept = items->Kept() && kept;
    items_.clear();
    return kept;
}

std::unique_ptr<IKeyedItems> MemoryGameStateStore::AccessGameStateData(const std::string_view name) {
    return std::make_unique<MemoryKeyedItems>(*this, BlobNamed(name));
}

MemoryGameStateStore::Blob& MemoryGameStateStore::BlobNamed(const std::string_view name) {
    auto it = blobs_.find(name);
    // Map nodes do not move, so references held by open handles stay valid when other blobs are
    // added.
    if (it == blobs_.end()) it = blobs_.emplace(std::string(name), Blob{}).first;
    return it->second;
}

const std::vector<uint8_t>* MemoryGameStateStore::Find(const std::string_view blob, const std::string_view key) const {
    const auto b = blobs_.find(blob);
    if (b == blobs_.end()) return nullptr;
    const auto item = b->second.find(key);
    return item == b->second.end() ? nullptr : &item->second;
}

}  // namespace Championship
