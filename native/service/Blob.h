#pragma once
// Keyed data blobs: typed items under free-text keys, in index order. A blob of the cloud
// saves is loaded from storage on first access; its changed items are written when no cloud
// save has a modification open, every changed blob in one transaction, so the records of one
// save (opened together) commit together. A blob bound to a file name is read and written
// whole on request; any other blob lives in memory only.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Registry.h"
#include "Storage.h"

namespace LatticeNative {

// The type codes reported for items; a nested blob is ours (8).
enum ItemType : int32_t {
    kItemUnknown = 0,
    kItemByte = 1,
    kItemInteger = 2,
    kItemFloat = 3,
    kItemHXString = 4,
    kItemUTF8String = 5,
    kItemByteArray = 6,
    kItemIntArray = 7,
    kItemBlob = 8,
};

class Blob final : public Object {
public:
    enum class Binding { Memory, GameState, File };
    Binding binding = Binding::Memory;
    std::string name;
    StoredBlob data;
    std::unordered_map<std::string, std::size_t> index;  // key -> position in data.items
    int32_t modifyDepth = 0;
    bool modified = false;  // the SDK's changed flag
    bool unsaved = false;   // changes not yet in storage (cloud saves)
    bool damaged = false;   // storage held this blob but it could not be read whole
    std::set<std::size_t> changed;  // positions of the items put since the last write

    const StoredItem* Find(std::string_view key) const;
    void Put(std::string_view key, int32_t type, std::vector<uint8_t> value);
    void Replace(StoredBlob stored);
};

// Where a blob's changes stand, as hxKeyedDataBlob_getStorageState reports it.
enum StorageState : int32_t {
    kStorageStored = 0,     // storage holds every change (or the blob is not stored)
    kStoragePending = 1,    // changes wait for the open modifications to close
    kStorageNotStored = 2,  // the last write failed, or there is no storage: the changes are not kept
    kStorageDamaged = 3,    // what storage held could not be read whole; a copy was kept aside
};

// The cloud save of a name: one blob per name for the library's life, loaded on first use.
LatticeHandle GameStateBlob(std::string_view name);
// Writes every cloud save with unsaved changes (teardown), then forgets them.
void FlushAndForgetGameStates();

}  // namespace LatticeNative
