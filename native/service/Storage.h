#pragma once
// The library's storage: one SQLite database in the persistent data folder. Every commit is
// fully synchronous and every statement binds its values, so names and keys are only ever
// data: they never become SQL or file paths. A cloud save writes only the items that changed,
// by key, and every blob of one save in one transaction, so a crash leaves either the
// previous save or the new one, never a mixture, and two processes sharing a blob keep each
// other's items. A record storage cannot read is told apart from a missing one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace LatticeNative {

// Where a blob lives: the cloud saves by name, and blobs bound to a file name by the SDK.
enum class BlobStore : int32_t { GameState = 0, File = 1 };

struct StoredItem {
    std::string key;
    int32_t type = 0;
    std::vector<uint8_t> value;
};

struct StoredBlob {
    int32_t dataFormatVersion = 0;
    std::vector<StoredItem> items;  // in index order
};

// One blob's changes in a save: its version and the items put since its last write.
struct BlobChanges {
    BlobStore store = BlobStore::GameState;
    std::string_view name;
    int32_t dataFormatVersion = 0;
    std::vector<const StoredItem*> items;
};

class Storage {
public:
    enum class Read { Missing, Loaded, Damaged };
    // The last good copy of the store, beside it: made when the store opens whole and when it
    // is flushed at teardown.
    static constexpr std::string_view kGoodCopySuffix = ".good";

    ~Storage();
    // Opens (creating when needed) the database file; false with an error text on failure. A
    // store found damaged is kept aside (KeepDamagedCopy) and rebuilt from its last good copy
    // when that copy is whole; with no such copy it opens as it is, and reads report the damage.
    bool Open(const std::string& path, std::string& error);
    // What the last Open rebuilt, for the log; empty when the store opened as it was.
    const std::string& Rebuilt() const { return rebuilt_; }
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Damaged when the rows are there but cannot be read whole (a damaged page, a short
    // read); `blob` then holds what could be read.
    Read LoadBlob(BlobStore store, std::string_view name, StoredBlob& blob);
    // Replaces the blob whole (a blob bound to a file name).
    bool SaveBlob(BlobStore store, std::string_view name, const StoredBlob& blob);
    // Writes the changes of several blobs in one transaction: all of them or none.
    bool SaveChanges(const std::vector<BlobChanges>& changes);
    // Copies the database file (with its log) beside it, so a damaged store is kept before
    // anything is written over it; the copy's path, or empty when it could not be made.
    std::string KeepDamagedCopy();

    std::optional<std::string> Meta(std::string_view key);
    bool SetMeta(std::string_view key, std::string_view value);

    // A score of a board (name and sub-name) and its context.
    struct Score {
        double score = 0;
        int64_t context = 0;
    };
    std::optional<Score> LoadScore(std::string_view board, std::string_view subName);
    bool SaveScore(std::string_view board, std::string_view subName, const Score& score);

    // A result attribute's total under a scope ("type:Match", "event:12", ...).
    double Attribute(std::string_view scope, std::string_view name);
    bool SetAttribute(std::string_view scope, std::string_view name, double value);

    // Folds the write-ahead log into the database (teardown).
    void Flush();

    const std::string& LastError() const { return lastError_; }
    // The open connection, for services that keep tables of their own (null when not open).
    sqlite3* Connection() const { return db_; }

private:
    enum class Check { Whole, Damaged, Unknown };

    bool Connect(const std::string& path, std::string& error);
    Check CheckWhole();
    void KeepGoodCopy();
    bool RebuildFromGoodCopy(const std::string& path, std::string& kept);
    sqlite3_stmt* Prepare(sqlite3_stmt*& slot, const char* sql);
    bool Exec(const char* sql);
    bool Fail(const char* what);
    bool Begin();
    bool Abandon(const char* what);
    bool PutItem(BlobStore store, std::string_view name, const StoredItem& item);

    std::string path_;

    sqlite3* db_ = nullptr;
    std::string lastError_;
    bool damagedCode_ = false;  // a statement of the last Connect found the file damaged
    std::string rebuilt_;
    sqlite3_stmt* loadVersion_ = nullptr;
    sqlite3_stmt* loadItems_ = nullptr;
    sqlite3_stmt* saveVersion_ = nullptr;
    sqlite3_stmt* deleteItems_ = nullptr;
    sqlite3_stmt* insertItem_ = nullptr;
    sqlite3_stmt* putItem_ = nullptr;
    sqlite3_stmt* loadMeta_ = nullptr;
    sqlite3_stmt* saveMeta_ = nullptr;
    sqlite3_stmt* loadScore_ = nullptr;
    sqlite3_stmt* saveScore_ = nullptr;
    sqlite3_stmt* loadAttribute_ = nullptr;
    sqlite3_stmt* saveAttribute_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace LatticeNative
