#pragma once
// Lattice::Types::HXKeyedDataBlob: a native store of typed items under text keys, the
// container of every save.
//
//   const auto blob = ...;                       // e.g. the cloud save of a name
//   blob->EnableModify();
//   blob->PutItem("Settings", bytes);            // one byte-array item per saved record
//   blob->DisableModify();                       // the library writes the save here
//   const auto stored = blob->GetItem("Settings", std::vector<uint8_t>{});
//
// Every operation is one foreign call; the wrapper keeps only the handle. A wrapper over
// handle 0 (a blob the library did not hand out) answers as an empty blob and makes no
// foreign call: it never reports a save that did not happen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HXObject.h"

namespace Lattice::Types {

using Key = std::optional<std::string_view>;

class HXKeyedDataBlob final : public HXObject {
public:
    enum class ItemType : int32_t {
        Unknown = 0,
        Byte = 1,
        Integer = 2,
        Float = 3,
        HXString = 4,
        UTF8String = 5,
        ByteArray = 6,
        IntArray = 7,
    };

    // Whether the library's storage holds the blob's changes (cloud saves).
    enum class StorageState : int32_t {
        Stored = 0,
        Pending = 1,    // waiting for the open modifications to close
        NotStored = 2,  // the write failed or there is no storage: the changes are not kept
        Damaged = 3,    // the stored form could not be read whole; the library kept a copy
    };

    HXKeyedDataBlob(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}
    // A new blob bound to a file name (free text, never a path); owned.
    explicit HXKeyedDataBlob(const Key& filename);
    // A new empty blob; owned.
    HXKeyedDataBlob();

    int32_t ItemCount() const;
    bool Modifying() const;
    bool Modified() const;
    int32_t DataFormatVersion() const;
    void SetDataFormatVersion(int32_t dataFormatVersion) const;
    void EnableModify() const;
    void DisableModify() const;
    // NotStored for a wrapper over handle 0: nothing was kept.
    StorageState Storage() const;
    void ClearModified() const;
    bool ReadFromFile() const;
    bool WriteToFile() const;
    // index within 0 .. max(0, ItemCount - 1), else ArgumentOutOfRangeException ("index").
    std::optional<std::string> GetKeyFromIndex(int32_t index) const;

    bool GetItemExists(const Key& key) const;
    ItemType GetItemType(const Key& key) const;

    void PutItem(const Key& key, int32_t value) const;
    void PutItem(const Key& key, uint8_t value) const;
    void PutItem(const Key& key, float value) const;
    void PutItem(const Key& key, const std::shared_ptr<HXString>& value) const;
    void PutItem(const Key& key, const std::optional<std::string_view>& value) const;
    void PutItem(const Key& key, const char* value) const { PutItem(key, value != nullptr ? Key(value) : Key()); }
    void PutItem(const Key& key, const std::vector<uint8_t>& value) const;
    void PutItem(const Key& key, const std::vector<int32_t>& value) const;
    void PutItem(const Key& key, const std::shared_ptr<HXKeyedDataBlob>& value) const;

    int32_t GetItem(const Key& key, int32_t defaultValue) const;
    uint8_t GetItem(const Key& key, uint8_t defaultValue) const;
    float GetItem(const Key& key, float defaultValue) const;
    std::shared_ptr<HXString> GetItem(const Key& key, const std::shared_ptr<HXString>& defaultValue) const;
    std::optional<std::string> GetItem(const Key& key, const std::optional<std::string_view>& defaultValue) const;
    std::optional<std::string> GetItem(const Key& key, const char* defaultValue) const {
        return GetItem(key, defaultValue != nullptr ? Key(defaultValue) : Key());
    }
    std::optional<std::vector<uint8_t>> GetItem(const Key& key, const std::vector<uint8_t>& defaultValue) const;
    std::optional<std::vector<int32_t>> GetItem(const Key& key, const std::vector<int32_t>& defaultValue) const;
    std::shared_ptr<HXKeyedDataBlob> GetItem(const Key& key, const std::shared_ptr<HXKeyedDataBlob>& defaultValue) const;

    // "HXKeyedDataBlob[{0}]" with one entry per item in index order.
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Types.HXKeyedDataBlob"; }
};

}  // namespace Lattice::Types
