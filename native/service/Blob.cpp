// Entries of the keyed data blob family.
#include "Blob.h"

#include "BlobCodec.h"

#include <cstring>
#include <mutex>
#include <string>

#include "Library.h"
#include "Objects.h"

namespace LatticeNative {

namespace {

std::unordered_map<std::string, LatticeHandle>& GameStates() {
    static auto* const states = new std::unordered_map<std::string, LatticeHandle>();
    return *states;
}

// Modifications open on cloud saves: their writes wait until the last one closes.
int32_t& OpenModifications() {
    static int32_t open = 0;
    return open;
}

// Writes the changes of every cloud save that has any, in one transaction. On failure the
// changes stay in memory, still unsaved, and the next write tries them again.
void SaveDue() {
    if (OpenModifications() > 0) return;
    std::vector<std::shared_ptr<Blob>> due;
    for (const auto& [name, handle] : GameStates()) {
        if (auto blob = Lookup<Blob>(handle); blob && blob->unsaved) due.push_back(std::move(blob));
    }
    if (due.empty()) return;
    Storage* const storage = Library::Get().Store();
    bool saved = storage != nullptr && storage->IsOpen();
    if (saved) {
        std::vector<BlobChanges> changes;
        changes.reserve(due.size());
        for (const auto& blob : due) {
            BlobChanges& change = changes.emplace_back();
            change.store = BlobStore::GameState;
            change.name = blob->name;
            change.dataFormatVersion = blob->data.dataFormatVersion;
            for (const std::size_t position : blob->changed) change.items.push_back(&blob->data.items[position]);
        }
        saved = storage->SaveChanges(changes);
    }
    if (!saved) {
        const std::string reason = storage != nullptr && storage->IsOpen() ? storage->LastError() : "the local storage is not open";
        Library::Get().Fail(kFailureSaveNotWritten, "A save could not be written: " + reason);
        return;
    }
    for (const auto& blob : due) {
        blob->unsaved = false;
        blob->damaged = false;
        blob->changed.clear();
    }
}

// Keeps the store aside the first time a damaged record is met, before anything is written over it.
void ReportDamaged(Storage& storage, const std::string_view name) {
    static std::string copy;
    if (copy.empty()) copy = storage.KeepDamagedCopy();
    Library::Get().Fail(kFailureSaveDamaged, "The save " + std::string(name) + " could not be read whole (" + storage.LastError() +
                                                 "); " + (copy.empty() ? "no copy of the store could be made" : "the store was copied to " + copy));
}

std::shared_ptr<Blob> BlobOf(const LatticeHandle handle) {
    return Library::Alive() ? Lookup<Blob>(handle) : nullptr;
}


template <class Work>
void WithBlob(const LatticeHandle handle, Work&& work) {
    const auto blob = BlobOf(handle);
    if (!blob) return;
    const std::lock_guard lock(Library::Get().Mutex());
    work(*blob);
}

void PutValue(const LatticeHandle handle, const char* key, const int32_t type, std::vector<uint8_t> value) {
    WithBlob(handle, [&](Blob& blob) {
        blob.Put(TextOf(key), type, std::move(value));
        if (blob.binding == Blob::Binding::GameState) SaveDue();
    });
}

// A stored array item as a new caller-owned array, or the default with a reference of its own.
template <class Array, class Element>
LatticeHandle GetArray(const LatticeHandle handle, const char* key, const int32_t type, const LatticeHandle defaultValue) {
    const auto blob = BlobOf(handle);
    if (!blob) return 0;
    std::vector<Element> values;
    {
        const std::lock_guard lock(Library::Get().Mutex());
        if (!ElementsOf(blob->Find(TextOf(key)), type, values)) {
            return Registry::Instance().Retain(defaultValue) > 0 ? defaultValue : 0;
        }
    }
    return Registry::Instance().Add(std::make_shared<Array>(std::move(values)));
}

}  // namespace

const StoredItem* Blob::Find(const std::string_view key) const {
    const auto it = index.find(std::string(key));
    return it == index.end() ? nullptr : &data.items[it->second];
}

void Blob::Put(const std::string_view key, const int32_t type, std::vector<uint8_t> value) {
    const std::string text(key);
    const auto it = index.find(text);
    if (it != index.end()) {
        StoredItem& item = data.items[it->second];
        item.type = type;
        item.value = std::move(value);
        changed.insert(it->second);
    } else {
        changed.insert(data.items.size());
        index.emplace(text, data.items.size());
        data.items.push_back(StoredItem{text, type, std::move(value)});
    }
    modified = true;
    unsaved = true;
}

void Blob::Replace(StoredBlob stored) {
    data = std::move(stored);
    changed.clear();
    index.clear();
    for (std::size_t i = 0; i < data.items.size(); ++i) index[data.items[i].key] = i;
}

LatticeHandle GameStateBlob(const std::string_view name) {
    const std::lock_guard lock(Library::Get().Mutex());
    auto& states = GameStates();
    const std::string key(name);
    if (const auto it = states.find(key); it != states.end()) return it->second;
    auto blob = std::make_shared<Blob>();
    blob->binding = Blob::Binding::GameState;
    blob->name = key;
    if (Storage* const storage = Library::Get().Store(); storage != nullptr && storage->IsOpen()) {
        StoredBlob stored;
        const Storage::Read read = storage->LoadBlob(BlobStore::GameState, key, stored);
        if (read != Storage::Read::Missing) blob->Replace(std::move(stored));
        if (read == Storage::Read::Damaged) {
            blob->damaged = true;
            ReportDamaged(*storage, key);
        }
    }
    const LatticeHandle handle = Registry::Instance().Add(std::move(blob));
    states.emplace(key, handle);
    return handle;
}

void FlushAndForgetGameStates() {
    const std::lock_guard lock(Library::Get().Mutex());
    OpenModifications() = 0;
    SaveDue();
    GameStates().clear();
}

}  // namespace LatticeNative

using namespace LatticeNative;

extern "C" {

LatticeHandle hxKeyedDataBlob_createWithFilenameR(const char* filename) {
    if (!Library::Alive()) return 0;
    auto blob = std::make_shared<Blob>();
    blob->binding = Blob::Binding::File;
    blob->name = TextOf(filename);
    return Registry::Instance().Add(std::move(blob));
}

LatticeHandle hxKeyedDataBlob_createR(void) {
    return Library::Alive() ? Registry::Instance().Add(std::make_shared<Blob>()) : 0;
}

int32_t hxKeyedDataBlob_getItemCount(const LatticeHandle blob) {
    return With<Blob>(blob, 0, [](Blob& b) { return static_cast<int32_t>(b.data.items.size()); });
}
int32_t hxKeyedDataBlob_getModifying(const LatticeHandle blob) {
    return With<Blob>(blob, 0, [](Blob& b) { return b.modifyDepth > 0 ? 1 : 0; });
}
int32_t hxKeyedDataBlob_getModified(const LatticeHandle blob) {
    return With<Blob>(blob, 0, [](Blob& b) { return b.modified ? 1 : 0; });
}
int32_t hxKeyedDataBlob_getDataFormatVersion(const LatticeHandle blob) {
    return With<Blob>(blob, 0, [](Blob& b) { return b.data.dataFormatVersion; });
}
void hxKeyedDataBlob_setDataFormatVersion(const LatticeHandle blob, const int32_t dataFormatVersion) {
    WithBlob(blob, [&](Blob& b) {
        b.data.dataFormatVersion = dataFormatVersion;
        b.modified = true;
        b.unsaved = true;
        if (b.binding == Blob::Binding::GameState) SaveDue();
    });
}

void hxKeyedDataBlob_enableModify(const LatticeHandle blob) {
    WithBlob(blob, [](Blob& b) {
        if (b.modifyDepth++ == 0 && b.binding == Blob::Binding::GameState) ++OpenModifications();
    });
}

// The last close of a modification on any cloud save writes every changed one together;
// hxKeyedDataBlob_getStorageState tells the caller whether the write succeeded.
void hxKeyedDataBlob_disableModify(const LatticeHandle blob) {
    WithBlob(blob, [](Blob& b) {
        if (b.modifyDepth == 0) return;
        if (--b.modifyDepth == 0 && b.binding == Blob::Binding::GameState) {
            if (OpenModifications() > 0) --OpenModifications();
            SaveDue();
        }
    });
}

int32_t hxKeyedDataBlob_getStorageState(const LatticeHandle blob) {
    return With<Blob>(blob, static_cast<int32_t>(kStorageNotStored), [](Blob& b) -> int32_t {
        if (b.binding == Blob::Binding::GameState && b.unsaved)
            return b.modifyDepth > 0 || OpenModifications() > 0 ? kStoragePending : kStorageNotStored;
        return b.damaged ? kStorageDamaged : kStorageStored;
    });
}

void hxKeyedDataBlob_clearModified(const LatticeHandle blob) {
    WithBlob(blob, [](Blob& b) { b.modified = false; });
}

int32_t hxKeyedDataBlob_readFromFile(const LatticeHandle blob) {
    return With<Blob>(blob, 0, [](Blob& b) {
        Storage* const storage = Library::Get().Store();
        if (b.binding != Blob::Binding::File || storage == nullptr || !storage->IsOpen()) return 0;
        StoredBlob stored;
        const Storage::Read read = storage->LoadBlob(BlobStore::File, b.name, stored);
        if (read == Storage::Read::Damaged) {
            b.damaged = true;
            ReportDamaged(*storage, b.name);
        }
        if (read != Storage::Read::Loaded) return 0;
        b.Replace(std::move(stored));
        b.unsaved = false;
        b.damaged = false;
        return 1;
    });
}

int32_t hxKeyedDataBlob_writeToFile(const LatticeHandle blob) {
    return With<Blob>(blob, 0, [](Blob& b) {
        if (b.binding != Blob::Binding::File) return 0;
        Storage* const storage = Library::Get().Store();
        if (storage == nullptr || !storage->IsOpen() || !storage->SaveBlob(BlobStore::File, b.name, b.data)) {
            Library::Get().Fail(kFailureSaveNotWritten, "A save could not be written: " +
                                                            (storage != nullptr && storage->IsOpen() ? storage->LastError() : std::string("the local storage is not open")));
            return 0;
        }
        b.unsaved = false;
        b.damaged = false;
        b.changed.clear();
        return 1;
    });
}

char* hxKeyedDataBlob_getKeyFromIndexR(const LatticeHandle blob, const int32_t index) {
    return With<Blob>(blob, static_cast<char*>(nullptr), [&](Blob& b) -> char* {
        if (index < 0 || static_cast<std::size_t>(index) >= b.data.items.size()) return nullptr;
        return CopyForCaller(b.data.items[static_cast<std::size_t>(index)].key);
    });
}

int32_t hxKeyedDataBlob_getItemExists(const LatticeHandle blob, const char* key) {
    return With<Blob>(blob, 0, [&](Blob& b) { return b.Find(TextOf(key)) != nullptr ? 1 : 0; });
}

int32_t hxKeyedDataBlob_getItemType(const LatticeHandle blob, const char* key) {
    return With<Blob>(blob, static_cast<int32_t>(kItemUnknown), [&](Blob& b) {
        const StoredItem* const item = b.Find(TextOf(key));
        return item != nullptr ? item->type : static_cast<int32_t>(kItemUnknown);
    });
}

void hxKeyedDataBlob_putItemInt(const LatticeHandle blob, const char* key, const int32_t value) {
    PutValue(blob, key, kItemInteger, BytesOf(value));
}
int32_t hxKeyedDataBlob_getItemInt(const LatticeHandle blob, const char* key, const int32_t defaultValue) {
    return With<Blob>(blob, defaultValue, [&](Blob& b) {
        int32_t value = defaultValue;
        return ScalarOf(b.Find(TextOf(key)), kItemInteger, value) ? value : defaultValue;
    });
}

void hxKeyedDataBlob_putItemByte(const LatticeHandle blob, const char* key, const uint8_t value) {
    PutValue(blob, key, kItemByte, BytesOf(value));
}
uint8_t hxKeyedDataBlob_getItemByte(const LatticeHandle blob, const char* key, const uint8_t defaultValue) {
    return With<Blob>(blob, defaultValue, [&](Blob& b) {
        uint8_t value = defaultValue;
        return ScalarOf(b.Find(TextOf(key)), kItemByte, value) ? value : defaultValue;
    });
}

void hxKeyedDataBlob_putItemFloat(const LatticeHandle blob, const char* key, const float value) {
    PutValue(blob, key, kItemFloat, BytesOf(value));
}
float hxKeyedDataBlob_getItemFloat(const LatticeHandle blob, const char* key, const float defaultValue) {
    return With<Blob>(blob, defaultValue, [&](Blob& b) {
        float value = defaultValue;
        return ScalarOf(b.Find(TextOf(key)), kItemFloat, value) ? value : defaultValue;
    });
}

void hxKeyedDataBlob_putItemHXString(const LatticeHandle blob, const char* key, const LatticeHandle value) {
    const auto string = Library::Alive() ? Lookup<NativeString>(value) : nullptr;
    if (!string) return;
    const auto* const units = reinterpret_cast<const uint8_t*>(string->units.data());
    PutValue(blob, key, kItemHXString, std::vector<uint8_t>(units, units + string->units.size() * sizeof(char16_t)));
}
LatticeHandle hxKeyedDataBlob_getItemHXStringR(const LatticeHandle blob, const char* key, const LatticeHandle defaultValue) {
    const auto b = BlobOf(blob);
    if (!b) return 0;
    std::u16string units;
    {
        const std::lock_guard lock(Library::Get().Mutex());
        std::vector<char16_t> stored;
        if (!ElementsOf(b->Find(TextOf(key)), kItemHXString, stored)) {
            return Registry::Instance().Retain(defaultValue) > 0 ? defaultValue : 0;
        }
        units.assign(stored.begin(), stored.end());
    }
    return MakeString(std::move(units));
}

void hxKeyedDataBlob_putItemCString(const LatticeHandle blob, const char* key, const char* value) {
    const std::string_view text = value != nullptr ? std::string_view(value) : std::string_view();
    PutValue(blob, key, kItemUTF8String, std::vector<uint8_t>(text.begin(), text.end()));
}
char* hxKeyedDataBlob_getItemCStringR(const LatticeHandle blob, const char* key, const char* defaultValue) {
    const auto fallback = [&]() -> char* { return defaultValue != nullptr ? CopyForCaller(defaultValue) : nullptr; };
    const auto b = BlobOf(blob);
    if (!b) return fallback();
    const std::lock_guard lock(Library::Get().Mutex());
    const StoredItem* const item = b->Find(TextOf(key));
    if (item == nullptr || item->type != kItemUTF8String) return fallback();
    return CopyForCaller(std::string_view(reinterpret_cast<const char*>(item->value.data()), item->value.size()));
}

void hxKeyedDataBlob_putItemByteArray(const LatticeHandle blob, const char* key, const LatticeHandle value) {
    const auto array = Library::Alive() ? Lookup<ByteArray>(value) : nullptr;
    if (!array) return;
    PutValue(blob, key, kItemByteArray, array->bytes);
}
LatticeHandle hxKeyedDataBlob_getItemByteArrayR(const LatticeHandle blob, const char* key, const LatticeHandle defaultValue) {
    return GetArray<ByteArray, uint8_t>(blob, key, kItemByteArray, defaultValue);
}

void hxKeyedDataBlob_putItemIntArray(const LatticeHandle blob, const char* key, const LatticeHandle value) {
    const auto array = Library::Alive() ? Lookup<IntArray>(value) : nullptr;
    if (!array) return;
    const auto* const bytes = reinterpret_cast<const uint8_t*>(array->values.data());
    PutValue(blob, key, kItemIntArray, std::vector<uint8_t>(bytes, bytes + array->values.size() * sizeof(int32_t)));
}
LatticeHandle hxKeyedDataBlob_getItemIntArrayR(const LatticeHandle blob, const char* key, const LatticeHandle defaultValue) {
    return GetArray<IntArray, int32_t>(blob, key, kItemIntArray, defaultValue);
}

void hxKeyedDataBlob_putItemBlob(const LatticeHandle blob, const char* key, const LatticeHandle value) {
    const auto nested = BlobOf(value);
    if (!nested || value == blob) return;
    std::vector<uint8_t> encoded;
    {
        const std::lock_guard lock(Library::Get().Mutex());
        encoded = EncodeBlob(nested->data);
    }
    PutValue(blob, key, kItemBlob, std::move(encoded));
}
LatticeHandle hxKeyedDataBlob_getItemBlobR(const LatticeHandle blob, const char* key, const LatticeHandle defaultValue) {
    const auto b = BlobOf(blob);
    if (!b) return 0;
    StoredBlob decoded;
    {
        const std::lock_guard lock(Library::Get().Mutex());
        const StoredItem* const item = b->Find(TextOf(key));
        if (item == nullptr || item->type != kItemBlob || !DecodeBlob(item->value, decoded)) {
            return Registry::Instance().Retain(defaultValue) > 0 ? defaultValue : 0;
        }
    }
    auto nested = std::make_shared<Blob>();
    nested->Replace(std::move(decoded));
    return Registry::Instance().Add(std::move(nested));
}

}  // extern "C"
