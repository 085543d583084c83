#include "BlobCodec.h"

#include <unordered_set>

namespace LatticeNative {

namespace {

void PutU32(std::vector<uint8_t>& out, const uint32_t value) {
    const auto bytes = BytesOf(value);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

std::vector<uint8_t> EncodeBlob(const StoredBlob& blob) {
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(blob.dataFormatVersion));
    PutU32(out, static_cast<uint32_t>(blob.items.size()));
    for (const StoredItem& item : blob.items) {
        PutU32(out, static_cast<uint32_t>(item.key.size()));
        out.insert(out.end(), item.key.begin(), item.key.end());
        PutU32(out, static_cast<uint32_t>(item.type));
        PutU32(out, static_cast<uint32_t>(item.value.size()));
        out.insert(out.end(), item.value.begin(), item.value.end());
    }
    return out;
}

bool DecodeBlob(const std::span<const uint8_t> bytes, StoredBlob& blob) {
    std::size_t at = 0;
    const auto take = [&](uint32_t& value) {
        if (bytes.size() - at < 4) return false;
        std::memcpy(&value, bytes.data() + at, 4);
        at += 4;
        return true;
    };
    uint32_t version = 0;
    uint32_t count = 0;
    if (!take(version) || !take(count)) return false;
    // Each item takes at least 12 bytes, so a count the bytes cannot hold is refused at once.
    if (count > (bytes.size() - at) / 12) return false;
    blob.dataFormatVersion = static_cast<int32_t>(version);
    blob.items.clear();
    blob.items.reserve(count);
    std::unordered_set<std::string> keys;
    for (uint32_t i = 0; i < count; ++i) {
        StoredItem item;
        uint32_t keyLength = 0;
        uint32_t type = 0;
        uint32_t valueLength = 0;
        if (!take(keyLength) || bytes.size() - at < keyLength) return false;
        item.key.assign(reinterpret_cast<const char*>(bytes.data() + at), keyLength);
        at += keyLength;
        // A blob holds one item per key; bytes with a repeated key are not one of ours.
        if (!keys.insert(item.key).second) return false;
        if (!take(type) || !take(valueLength) || bytes.size() - at < valueLength) return false;
        item.type = static_cast<int32_t>(type);
        item.value.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + valueLength));
        at += valueLength;
        blob.items.push_back(std::move(item));
    }
    return at == bytes.size();
}

}  // namespace LatticeNative
