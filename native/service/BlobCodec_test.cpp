// Stored blob bytes: one encoded blob decodes to itself; anything else is refused, and the
// typed readers read an item only as its own type and size.
#include <gtest/gtest.h>

#include "Blob.h"
#include "BlobCodec.h"

namespace LatticeNative {
namespace {

StoredBlob Sample() {
    StoredBlob blob;
    blob.dataFormatVersion = 3;
    blob.items.push_back({"n", kItemInteger, BytesOf(int32_t{5})});
    blob.items.push_back({"bytes", kItemByteArray, {1, 2, 3}});
    return blob;
}

TEST(BlobCodecTest, AnEncodedBlobDecodesToItself) {
    const std::vector<uint8_t> bytes = EncodeBlob(Sample());
    StoredBlob decoded;
    ASSERT_TRUE(DecodeBlob(bytes, decoded));
    EXPECT_EQ(decoded.dataFormatVersion, 3);
    ASSERT_EQ(decoded.items.size(), 2u);
    EXPECT_EQ(EncodeBlob(decoded), bytes);
}

TEST(BlobCodecTest, BytesThatAreNotExactlyOneBlobAreRefused) {
    const std::vector<uint8_t> good = EncodeBlob(Sample());
    StoredBlob twice;
    twice.items = {{"k", kItemByte, {1}}, {"k", kItemByte, {2}}};
    std::vector<uint8_t> countTooLarge = good;
    countTooLarge[4] = 0xFF;
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {1, 2, 3},
        std::vector<uint8_t>(good.begin(), good.end() - 1),  // cut short
        [&] {
            auto longer = good;
            longer.push_back(0);
            return longer;
        }(),  // a byte past the end
        countTooLarge,
        EncodeBlob(twice),  // one item per key
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        StoredBlob decoded;
        EXPECT_FALSE(DecodeBlob(bad[i], decoded)) << i;
    }
}

TEST(BlobCodecTest, ATypedReaderReadsOnlyItsOwnTypeAndWholeSizes) {
    const StoredItem integer{"n", kItemInteger, BytesOf(int32_t{-7})};
    const StoredItem shortInteger{"n", kItemInteger, {1, 2, 3}};
    const StoredItem oddInts{"a", kItemIntArray, {1, 2, 3, 4, 5}};
    int32_t value = 0;
    EXPECT_TRUE(ScalarOf(&integer, kItemInteger, value));
    EXPECT_EQ(value, -7);
    float real = 0;
    EXPECT_FALSE(ScalarOf(&integer, kItemFloat, real)) << "an integer is not read as a float";
    EXPECT_FALSE(ScalarOf(&shortInteger, kItemInteger, value));
    EXPECT_FALSE(ScalarOf<int32_t>(nullptr, kItemInteger, value));
    std::vector<int32_t> values;
    EXPECT_FALSE(ElementsOf(&oddInts, kItemIntArray, values)) << "five bytes are not whole int32s";
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(ElementsOf(&oddInts, kItemByteArray, bytes));
}

}  // namespace
}  // namespace LatticeNative
