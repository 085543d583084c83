// Stored keyed-blob bytes from outside: they decode to one blob or are refused, a decoded
// blob encodes back to the same bytes, and every typed reader either reads a value of its
// exact size or refuses.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Blob.h"
#include "BlobCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace LatticeNative;
    const std::span<const uint8_t> bytes(data, size);
    StoredBlob blob;
    if (!DecodeBlob(bytes, blob)) return 0;
    if (EncodeBlob(blob) != std::vector<uint8_t>(bytes.begin(), bytes.end())) __builtin_trap();
    for (const StoredItem& item : blob.items) {
        uint8_t byte = 0;
        int32_t integer = 0;
        float real = 0;
        std::vector<uint8_t> byteArray;
        std::vector<int32_t> intArray;
        std::vector<char16_t> units;
        const bool read[] = {ScalarOf(&item, kItemByte, byte),          ScalarOf(&item, kItemInteger, integer),
                             ScalarOf(&item, kItemFloat, real),         ElementsOf(&item, kItemByteArray, byteArray),
                             ElementsOf(&item, kItemIntArray, intArray), ElementsOf(&item, kItemHXString, units)};
        int readers = 0;
        for (const bool one : read) readers += one ? 1 : 0;
        if (readers > 1) __builtin_trap();  // an item is read as its own type only
        if (read[3] && byteArray != item.value) __builtin_trap();
        if (read[4] && intArray.size() * 4 != item.value.size()) __builtin_trap();
        if (item.type == kItemBlob) {
            StoredBlob nested;
            if (DecodeBlob(item.value, nested) && EncodeBlob(nested) != item.value) __builtin_trap();
        }
    }
    return 0;
}
