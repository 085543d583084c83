/*
 * Turns typed blob operations into calls on the native handle kept by the base class. Keys, texts
 * and arrays are first copied into local native wrappers, which live just until the method
 * returns. Object handles that come back are put into owning wrappers, and returned text buffers
 * are copied and then given back to the library. The overloads of PutItem and GetItem pair up by
 * value type, each pair with its own native entries. ToString builds on the rest: it walks the
 * indexes, asks for key and type, and reads the item with the matching overload.
 */
#include "bridge/HXKeyedDataBlob.h"

#include <algorithm>

#include "bridge/Exceptions.h"
#include "bridge/NativeArrays.h"
#include "bridge/NativeLibrary.h"
#include "engine/Format.h"

namespace Lattice::Types {

namespace {

using ItemType = HXKeyedDataBlob::ItemType;

}  // namespace

// The base starts with handle 0 because the name has to be converted before the library can be
// called; the handle is set once the blob exists.
HXKeyedDataBlob::HXKeyedDataBlob(const Key& filename) : HXObject(0, true) {
    const NativeUTF8String name(filename);
    SetPtr(LATTICE_NATIVE(hxKeyedDataBlob_createWithFilenameR)(name.NativePtr()));
}

HXKeyedDataBlob::HXKeyedDataBlob() : HXObject(LATTICE_NATIVE(hxKeyedDataBlob_createR)(), true) {}

// Other methods rely on the 0 for a zero handle: GetKeyFromIndex then accepts index 0 alone, and
// ToString skips its loop and gives "HXKeyedDataBlob[]".
int32_t HXKeyedDataBlob::ItemCount() const {
    return IsValid() ? LATTICE_NATIVE(hxKeyedDataBlob_getItemCount)(Ptr()) : 0;
}
bool HXKeyedDataBlob::Modifying() const {
    return IsValid() && LATTICE_NATIVE(hxKeyedDataBlob_getModifying)(Ptr()) != 0;
}
bool HXKeyedDataBlob::Modified() const {
    return IsValid() && LATTICE_NATIVE(hxKeyedDataBlob_getModified)(Ptr()) != 0;
}
int32_t HXKeyedDataBlob::DataFormatVersion() const {
    return IsValid() ? LATTICE_NATIVE(hxKeyedDataBlob_getDataFormatVersion)(Ptr()) : 0;
}
void HXKeyedDataBlob::SetDataFormatVersion(const int32_t dataFormatVersion) const {
    if (IsValid()) LATTICE_NATIVE(hxKeyedDataBlob_setDataFormatVersion)(Ptr(), dataFormatVersion);
}
void HXKeyedDataBlob::EnableModify() const {
    if (IsValid()) LATTICE_NATIVE(hxKeyedDataBlob_enableModify)(Ptr());
}
void HXKeyedDataBlob::DisableModify() const {
    if (IsValid()) LATTICE_NATIVE(hxKeyedDataBlob_disableModify)(Ptr());
}
HXKeyedDataBlob::StorageState HXKeyedDataBlob::Storage() const {
    if (!IsValid()) return StorageState::NotStored;
    const int32_t state = LATTICE_NATIVE(hxKeyedDataBlob_getStorageState)(Ptr());
    // The number is checked before the cast because the enum ends at 3: a state of 4 or -1 becomes
    // NotStored, so an unknown answer is never taken for a kept save.
    return state >= 0 && state <= 3 ? static_cast<StorageState>(state) : StorageState::NotStored;
}
void HXKeyedDataBlob::ClearModified() const {
    if (IsValid()) LATTICE_NATIVE(hxKeyedDataBlob_clearModified)(Ptr());
}
bool HXKeyedDataBlob::ReadFromFile() const {
    return IsValid() && LATTICE_NATIVE(hxKeyedDataBlob_readFromFile)(Ptr()) != 0;
}
bool HXKeyedDataBlob::WriteToFile() const {
    return IsValid() && LATTICE_NATIVE(hxKeyedDataBlob_writeToFile)(Ptr()) != 0;
}

std::optional<std::string> HXKeyedDataBlob::GetKeyFromIndex(const int32_t index) const {
    // With three items the upper bound is 2. With none, max(0, -1) gives 0, so index 0 passes the
    // check and index 1 throws. The check runs before the handle test, so a bad index is an error
    // on a zero handle too.
    Helpers::Exceptions::CheckForValidRange("index", index, 0, std::max(0, ItemCount() - 1));
    if (!IsValid()) return std::nullopt;
    // Passing true hands the returned buffer back once its text has been copied.
    return NativeUTF8String::ConvertFromNativeUTF8(LATTICE_NATIVE(hxKeyedDataBlob_getKeyFromIndexR)(Ptr(), index), true);
}

// The handle is tested before the key is converted, so a zero handle ends the call without making
// a native copy of the key.
bool HXKeyedDataBlob::GetItemExists(const Key& key) const {
    if (!IsValid()) return false;
    const NativeUTF8String text(key);
    return LATTICE_NATIVE(hxKeyedDataBlob_getItemExists)(Ptr(), text.NativePtr()) != 0;
}

ItemType HXKeyedDataBlob::GetItemType(const Key& key) const {
    if (!IsValid()) return ItemType::Unknown;
    const NativeUTF8String text(key);
    return static_cast<ItemType>(LATTICE_NATIVE(hxKeyedDataBlob_getItemType)(Ptr(), text.NativePtr()));
}

// The C++ type of the value picks the overload and with it the type of the stored item: int32_t{1}
// is put as an integer, uint8_t{1} as a byte. Changing a caller's variable type therefore changes
// what is saved.
void HXKeyedDataBlob::PutItem(const Key& key, const int32_t value) const {
    if (!IsValid()) return;
    const NativeUTF8String text(key);
    LATTICE_NATIVE(hxKeyedDataBlob_putItemInt)(Ptr(), text.NativePtr(), value);
}
void HXKeyedDataBlob::PutItem(const Key& key, const uint8_t value) const {
    if (!IsValid()) return;
    const NativeUTF8String text(key);
    LATTICE_NATIVE(hxKeyedDataBlob_putItemByte)(Ptr(), text.NativePtr(), value);
}
void HXKeyedDataBlob::PutItem(const Key& key, const float value) const {
    if (!IsValid()) return;
    const NativeUTF8String text(key);
    LATTICE_NATIVE(hxKeyedDataBlob_putItemFloat)(Ptr(), text.NativePtr(), value);
}
void HXKeyedDataBlob::PutItem(const Key& key, const std::shared_ptr<HXString>& value) const {
    // ToHandle comes before the validity test on purpose of order: a missing wrapper throws
    // NullReferenceException even when this blob has handle 0.
    const intptr_t handle = ToHandle(value);
    if (!IsValid()) return;
    const NativeUTF8String text(key);
    LATTICE_NATIVE(hxKeyedDataBlob_putItemHXString)(Ptr(), text.NativePtr(), handle);
}
void HXKeyedDataBlob::PutItem(const Key& key, const std::optional<std::string_view>& value) const {
    if (!IsValid()) return;
    const NativeUTF8String text(key);
    const NativeUTF8String item(value);
    LATTICE_NATIVE(hxKeyedDataBlob_putItemCString)(Ptr(), text.NativePtr(), item.NativePtr());
}
void HXKeyedDataBlob::PutItem(const Key& key, const std::vector<uint8_t>& value) const {
    if (!IsValid()) return;
    const NativeUTF8String text(key);
    // The array wrapper ends with this method, so the library must hold the item by itself once
    // the call returns.
    const HXByteArray array(value);
    LATTICE_NATIVE(hxKeyedDataBlob_putItemByteArray)(Ptr(), text.NativePtr(), array.Ptr());
}
void HXKeyedDataBlob::PutItem(const Key& key, const std::vector<int32_t>& value) const {
    if (!IsValid()) return;
    const NativeUTF8String text(key);
    const HXIntArray array(value);
    LATTICE_NATIVE(hxKeyedDataBlob_putItemIntArray)(Ptr(), text.NativePtr(), array.Ptr());
}
void HXKeyedDataBlob::PutItem(const Key& key, const std::shared_ptr<HXKeyedDataBlob>& value) const {
    // As with HXString values, a missing blob throws before this blob's own handle is looked at.
    const intptr_t handle = ToHandle(value);
    if (!IsValid()) return;
    const NativeUTF8String text(key);
    LATTICE_NATIVE(hxKeyedDataBlob_putItemBlob)(Ptr(), text.NativePtr(), handle);
}

int32_t HXKeyedDataBlob::GetItem(const Key& key, const int32_t defaultValue) const {
    if (!IsValid()) return defaultValue;
    const NativeUTF8String text(key);
    return LATTICE_NATIVE(hxKeyedDataBlob_getItemInt)(Ptr(), text.NativePtr(), defaultValue);
}
uint8_t HXKeyedDataBlob::GetItem(const Key& key, const uint8_t defaultValue) const {
    if (!IsValid()) return defaultValue;
    const NativeUTF8String text(key);
    return LATTICE_NATIVE(hxKeyedDataBlob_getItemByte)(Ptr(), text.NativePtr(), defaultValue);
}
float HXKeyedDataBlob::GetItem(const Key& key, const float defaultValue) const {
    if (!IsValid()) return defaultValue;
    const NativeUTF8String text(key);
    return LATTICE_NATIVE(hxKeyedDataBlob_getItemFloat)(Ptr(), text.NativePtr(), defaultValue);
}
// A zero handle gives back the caller's own wrapper. Otherwise the result is a new owning wrapper,
// even if the library answers with the default's handle; the call must then have added a
// reference, since both wrappers may release one. The result pointer itself is never null, but its
// handle may be 0, so callers test IsValid.
std::shared_ptr<HXString> HXKeyedDataBlob::GetItem(const Key& key, const std::shared_ptr<HXString>& defaultValue) const {
    const intptr_t handle = ToHandle(defaultValue);
    if (!IsValid()) return defaultValue;
    const NativeUTF8String text(key);
    return std::make_shared<HXString>(LATTICE_NATIVE(hxKeyedDataBlob_getItemHXStringR)(Ptr(), text.NativePtr(), handle), true);
}
std::optional<std::string> HXKeyedDataBlob::GetItem(const Key& key, const std::optional<std::string_view>& defaultValue) const {
    // The default is only a view, so its text is copied into a string the caller owns; a default
    // of none stays none.
    if (!IsValid()) return defaultValue ? std::optional<std::string>(std::string(*defaultValue)) : std::nullopt;
    const NativeUTF8String text(key);
    const NativeUTF8String fallback(defaultValue);
    return NativeUTF8String::ConvertFromNativeUTF8(
        LATTICE_NATIVE(hxKeyedDataBlob_getItemCStringR)(Ptr(), text.NativePtr(), fallback.NativePtr()), true);
}
std::optional<std::vector<uint8_t>> HXKeyedDataBlob::GetItem(const Key& key, const std::vector<uint8_t>& defaultValue) const {
    if (!IsValid()) return defaultValue;
    const NativeUTF8String text(key);
    const HXByteArray fallback(defaultValue);
    // The result wrapper owns the returned array, and Value is taken into the return value before
    // the wrapper's destructor releases it. Without the true flag the reference would leak.
    const HXByteArray result(LATTICE_NATIVE(hxKeyedDataBlob_getItemByteArrayR)(Ptr(), text.NativePtr(), fallback.Ptr()), true);
    return result.Value();
}
std::optional<std::vector<int32_t>> HXKeyedDataBlob::GetItem(const Key& key, const std::vector<int32_t>& defaultValue) const {
    if (!IsValid()) return defaultValue;
    const NativeUTF8String text(key);
    const HXIntArray fallback(defaultValue);
    const HXIntArray result(LATTICE_NATIVE(hxKeyedDataBlob_getItemIntArrayR)(Ptr(), text.NativePtr(), fallback.Ptr()), true);
    return result.Value();
}
std::shared_ptr<HXKeyedDataBlob> HXKeyedDataBlob::GetItem(const Key& key,
                                                          const std::shared_ptr<HXKeyedDataBlob>& defaultValue) const {
    // The default blob must be present even if the key is known to exist, because its handle is
    // taken first.
    const intptr_t handle = ToHandle(defaultValue);
    if (!IsValid()) return defaultValue;
    const NativeUTF8String text(key);
    return std::make_shared<HXKeyedDataBlob>(LATTICE_NATIVE(hxKeyedDataBlob_getItemBlobR)(Ptr(), text.NativePtr(), handle), true);
}

// Each entry brings its own trailing separator, so a single integer item a with value 5 gives
// "HXKeyedDataBlob['a'<integer>=5, ]". The byte form alone has spaces around its equals sign. The
// tests compare this text exactly.
std::string HXKeyedDataBlob::ToString() const {
    std::string entries;
    const int32_t count = ItemCount();
    for (int32_t index = 0; index < count; ++index) {
        const std::string key = GetKeyFromIndex(index).value_or("");
        switch (GetItemType(key)) {
            case ItemType::Byte:
                // The byte is widened to int so that it is formatted as a number: 2 shows as 2,
                // not as a character.
                entries += Engine::Format("'{0}'<byte> = {1}, ", key, static_cast<int>(GetItem(key, uint8_t{0})));
                break;
            case ItemType::Integer:
                entries += Engine::Format("'{0}'<integer>={1}, ", key, GetItem(key, int32_t{0}));
                break;
            case ItemType::Float:
                entries += Engine::Format("'{0}'<float>={1}, ", key, GetItem(key, 0.0f));
                break;
            case ItemType::HXString:
                // The default has to be a real HXString, here an empty one, because ToHandle
                // throws on a missing wrapper.
                entries += Engine::Format("'{0}'<HXString>={1}, ", key,
                                          GetItem(key, std::make_shared<HXString>(std::string_view()))->Value().value_or(""));
                break;
            case ItemType::UTF8String:
                entries += Engine::Format("'{0}'<string>={1}, ", key, GetItem(key, std::string_view()).value_or(""));
                break;
            case ItemType::ByteArray:
                GetItem(key, std::vector<uint8_t>{});
                entries += Engine::Format("'{0}'<byte array>={1}, ", key, "uint8[]");
                break;
            case ItemType::IntArray:
                GetItem(key, std::vector<int32_t>{});
                entries += Engine::Format("'{0}'<integer array>={1}, ", key, "int32[]");
                break;
            // GetItemType casts the library's number unchecked, so a value without an enumerator
            // also ends here, and the entry shows the key without a value.
            default:
                entries += Engine::Format("'{0}'<unknown type>, ", key);
                break;
        }
    }
    return "HXKeyedDataBlob[" + entries + "]";
}

}  // namespace Lattice::Types
