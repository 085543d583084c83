#include "Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace LatticeNative {
namespace {

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Overwrites `count` bytes from `from` (to the end when count is 0).
void Damage(const std::string& path, const std::size_t from, std::size_t count) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0, std::ios::end);
    ASSERT_TRUE(file) << path;
    const auto size = static_cast<std::size_t>(file.tellp());
    ASSERT_GT(size, from) << path;
    if (count == 0) count = size - from;
    file.seekp(static_cast<std::streamoff>(from));
    file << std::string(count, '\x5A');
}

StoredBlob Saved() {
    StoredBlob blob;
    blob.dataFormatVersion = 3;
    // Enough items for the rows to fill pages past the first.
    for (int i = 0; i < 200; ++i) blob.items.push_back({"key" + std::to_string(i), 1, std::vector<uint8_t>(60, static_cast<uint8_t>(i))});
    return blob;
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rugby-storage-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = folder_ + "/store.db";
        Storage storage;
        std::string error;
        ASSERT_TRUE(storage.Open(path_, error)) << error;
        ASSERT_TRUE(storage.SaveBlob(BlobStore::GameState, "career", Saved()));
        storage.Flush();  // folds the log in and keeps the good copy, as at teardown
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string folder_;
    std::string path_;
};

// A store damaged in its pages or its header is kept aside and rebuilt from its last good
// copy, which loses nothing the copy holds; with no whole copy it opens as it is and reads
// report the damage.
TEST_F(StorageTest, ADamagedStoreIsRebuiltFromItsLastGoodCopy) {
    struct Case {
        const char* name;
        std::size_t from, count;  // the bytes overwritten
        enum { Kept, Missing, Damaged } copy;
        bool rebuilt;
    };
    const Case cases[] = {
        {"one page", 3 * 4096, 4096, Case::Kept, true},
        {"pages past the first", 4096, 0, Case::Kept, true},
        {"the header", 0, 100, Case::Kept, true},
        {"pages, no good copy", 4096, 0, Case::Missing, false},
        {"pages, the good copy damaged too", 4096, 0, Case::Damaged, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const std::string good = path_ + std::string(Storage::kGoodCopySuffix);
        ASSERT_TRUE(std::filesystem::is_regular_file(good)) << "the flush keeps a good copy";
        Damage(path_, c.from, c.count);
        if (c.copy == Case::Missing) std::filesystem::remove(good);
        if (c.copy == Case::Damaged) Damage(good, 4096, 0);
        const std::string damagedBytes = Bytes(path_);
        const std::string copyBytes = Bytes(good);

        Storage storage;
        std::string error;
        const bool opened = storage.Open(path_, error);
        StoredBlob loaded;
        const Storage::Read read = opened ? storage.LoadBlob(BlobStore::GameState, "career", loaded) : Storage::Read::Damaged;
        if (c.rebuilt) {
            ASSERT_TRUE(opened) << error;
            EXPECT_NE(storage.Rebuilt().find("was rebuilt from its last good copy"), std::string::npos) << storage.Rebuilt();
            EXPECT_NE(storage.Rebuilt().find(path_ + ".damaged"), std::string::npos) << storage.Rebuilt();
            ASSERT_EQ(read, Storage::Read::Loaded);
            EXPECT_EQ(loaded.dataFormatVersion, 3);
            ASSERT_EQ(loaded.items.size(), Saved().items.size());
            EXPECT_EQ(loaded.items.back().value, Saved().items.back().value);
            EXPECT_TRUE(Bytes(path_ + ".damaged") == damagedBytes) << "the damaged store is kept as it was";
            // The rebuilt store takes saves again.
            EXPECT_TRUE(storage.SaveBlob(BlobStore::GameState, "settings", Saved()));
        } else {
            EXPECT_TRUE(storage.Rebuilt().empty()) << storage.Rebuilt();
            EXPECT_EQ(read, Storage::Read::Damaged) << "a damaged store never reads as an empty one";
            EXPECT_TRUE(Bytes(path_) == damagedBytes) << "nothing is written over a store not kept";
            if (c.copy == Case::Damaged) {
                EXPECT_TRUE(Bytes(good) == copyBytes) << "a damaged copy is neither used nor replaced";
            }
        }
    }
}

}  // namespace
}  // namespace LatticeNative
