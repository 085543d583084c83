/*
 * Adapts the service library's keyed data blobs to IKeyedItems. AccessGameStateData sets the
 * library up, asks it for the handle of the named blob and wraps it in a BlobItems, which passes
 * the calls on and turns the blob's item type and storage state into the answers the savers need.
 */
#include "saves/CloudGameStateStore.h"

#include <string>

#include "bridge/HXKeyedDataBlob.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Championship {
namespace {

using Lattice::Types::HXKeyedDataBlob;

class BlobItems : public IKeyedItems {
public:
    explicit BlobItems(const intptr_t handle) : blob_(handle, false) {}

    bool GetItemExists(const std::string_view key) override { return blob_.GetItemExists(key); }
    std::optional<std::vector<uint8_t>> GetItem(const std::string_view key) override {
        // An item of another type is not a byte array to read, and not "no item" either.
        if (blob_.GetItemType(key) != HXKeyedDataBlob::ItemType::ByteArray) return std::nullopt;
        return blob_.GetItem(key, std::vector<uint8_t>{});
    }
    void PutItem(const std::string_view key, const std::span<const uint8_t> value) override {
        blob_.PutItem(key, std::vector<uint8_t>(value.begin(), value.end()));
    }
    void EnableModify() override { blob_.EnableModify(); }
    void DisableModify() override { blob_.DisableModify(); }
    // A damaged blob still counts as kept; only NotStored answers false, so Kept and Damaged can
    // both be true.
    bool Kept() override { return blob_.Storage() != HXKeyedDataBlob::StorageState::NotStored; }
    bool Damaged() override { return blob_.Storage() == HXKeyedDataBlob::StorageState::Damaged; }

private:
    HXKeyedDataBlob blob_;
};

}  // namespace

std::unique_ptr<IKeyedItems> CloudGameStateStore::AccessGameStateData(const std::string_view name) {
    Lattice::PluginInterface::EnsureSetup();
    // The native call takes a zero-terminated string, which a string_view does not promise to be.
    const std::string identifier(name);
    return std::make_unique<BlobItems>(LATTICE_NATIVE(cloudServices_accessGameStateData)(identifier.c_str()));
}

}  // namespace Championship
