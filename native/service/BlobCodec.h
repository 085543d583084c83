#pragma once
// The stored form of keyed data blob items, and the readers of typed values from it. The
// bytes come from storage that may have been synchronised from elsewhere, so every reader
// checks type and size and refuses rather than guesses: an item is read only as the type it
// was stored with, and only when its size is whole for that type.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "Storage.h"

namespace LatticeNative {

// A nested blob item: version, count, then (key length, key, type, value length, value),
// each number 32 bits in the machine's order.
std::vector<uint8_t> EncodeBlob(const StoredBlob& blob);
// False for bytes that are not exactly one encoded blob; `blob` is then unspecified.
bool DecodeBlob(std::span<const uint8_t> bytes, StoredBlob& blob);

// A byte, an int32 or a float item.
template <class T>
bool ScalarOf(const StoredItem* item, const int32_t type, T& out) {
    if (item == nullptr || item->type != type || item->value.size() != sizeof(T)) return false;
    std::memcpy(&out, item->value.data(), sizeof(T));
    return true;
}

// A byte-array, int32-array or native-string item, element by element.
template <class E>
bool ElementsOf(const StoredItem* item, const int32_t type, std::vector<E>& out) {
    if (item == nullptr || item->type != type || item->value.size() % sizeof(E) != 0) return false;
    out.resize(item->value.size() / sizeof(E));
    if (!out.empty()) std::memcpy(out.data(), item->value.data(), item->value.size());
    return true;
}

template <class T>
std::vector<uint8_t> BytesOf(const T& value) {
    std::vector<uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

}  // namespace LatticeNative
