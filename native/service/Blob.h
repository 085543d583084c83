#pragma once
// Keyed data blobs: typed items under free-text keys, in index order. A blob of the cloud
// saves is loaded from storage on first access and written whole when its outermost
// modification closes; a blob bound to a file name is read and written on request; any
// other blob lives in memory only.
#include <cstdint>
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

    const StoredItem* Find(std::string_view key) const;
    void Put(std::string_view key, int32_t type, std::vector<uint8_t> value);
    void Replace(StoredBlob stored);
};

// The cloud save of a name: one blob per name for the library's life, loaded on first use.
LatticeHandle GameStateBlob(std::string_view name);
// Writes every cloud save with unsaved changes (teardown), then forgets them.
void FlushAndForgetGameStates();

}  // namespace LatticeNative
