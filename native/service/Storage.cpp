#include "Storage.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace LatticeNative {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS blobs(store INTEGER NOT NULL, name TEXT NOT NULL, version INTEGER NOT NULL,"
    " PRIMARY KEY(store, name));"
    "CREATE TABLE IF NOT EXISTS items(store INTEGER NOT NULL, blob TEXT NOT NULL, position INTEGER NOT NULL,"
    " key TEXT NOT NULL, type INTEGER NOT NULL, value BLOB NOT NULL, PRIMARY KEY(store, blob, position));"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, sub TEXT NOT NULL, score REAL NOT NULL,"
    " context INTEGER NOT NULL, PRIMARY KEY(board, sub));"
    "CREATE TABLE IF NOT EXISTS attributes(scope TEXT NOT NULL, name TEXT NOT NULL, value REAL NOT NULL,"
    " PRIMARY KEY(scope, name));"
    // One item per key of a blob: a save writes its changed items by key.
    "CREATE UNIQUE INDEX IF NOT EXISTS items_by_key ON items(store, blob, key);";

// How long a process waits on another's lock before a statement fails.
constexpr int kBusyMilliseconds = 10000;

void BindText(sqlite3_stmt* statement, const int index, const std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets a statement when the scope ends, whatever path leaves it.
struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
        if (statement != nullptr) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    }
};

}  // namespace

Storage::~Storage() { Close(); }

bool Storage::Open(const std::string& path, std::string& error) {
    Close();
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + " is a folder, not a database file";
        return false;
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        return false;
    }
    path_ = path;
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    // Two processes opening one new folder race to create the file and switch its journal;
    // SQLite answers some of those steps busy without waiting, so they are tried again.
    const auto execWaiting = [this](const char* sql) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
        while (!Exec(sql)) {
            const int code = sqlite3_errcode(db_) & 0xFF;
            if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    };
    // The write-ahead log with full syncs: each commit is one durable append, and a crash
    // at any point leaves the last committed state. The schema is made under the write lock.
    if (!execWaiting("PRAGMA journal_mode=WAL;") || !execWaiting("PRAGMA synchronous=FULL;") ||
        !execWaiting("BEGIN IMMEDIATE;")) {
        error = lastError_;
        Close();
        return false;
    }
    if (!Exec(kSchema) || !Exec("COMMIT;")) {
        error = lastError_;
        Exec("ROLLBACK;");
        Close();
        return false;
    }
    return true;
}

void Storage::Close() {
    for (sqlite3_stmt** slot : {&loadVersion_, &loadItems_, &saveVersion_, &deleteItems_, &insertItem_, &putItem_, &loadMeta_,
                                &saveMeta_, &loadScore_, &saveScore_, &loadAttribute_, &saveAttribute_, &begin_,
                                &commit_, &rollback_}) {
        sqlite3_finalize(*slot);
        *slot = nullptr;
    }
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

bool Storage::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        lastError_ = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool Storage::Fail(const char* what) {
    lastError_ = std::string(what) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "not open");
    return false;
}

sqlite3_stmt* Storage::Prepare(sqlite3_stmt*& slot, const char* sql) {
    if (db_ == nullptr) return nullptr;
    if (slot == nullptr && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr) != SQLITE_OK) {
        Fail("prepare");
        slot = nullptr;
    }
    return slot;
}

Storage::Read Storage::LoadBlob(const BlobStore store, const std::string_view name, StoredBlob& blob) {
    blob = StoredBlob{};
    sqlite3_stmt* const version = Prepare(loadVersion_, "SELECT version FROM blobs WHERE store=?1 AND name=?2");
    sqlite3_stmt* const items =
        Prepare(loadItems_, "SELECT key, type, value FROM items WHERE store=?1 AND blob=?2 ORDER BY position");
    if (version == nullptr || items == nullptr) return Read::Damaged;
    const Reset resetVersion{version};
    const Reset resetItems{items};
    sqlite3_bind_int(version, 1, static_cast<int>(store));
    BindText(version, 2, name);
    const int found = sqlite3_step(version);
    if (found == SQLITE_DONE) return Read::Missing;
    if (found != SQLITE_ROW) {
        Fail("load blob");
        return Read::Damaged;
    }
    blob.dataFormatVersion = sqlite3_column_int(version, 0);
    sqlite3_bind_int(items, 1, static_cast<int>(store));
    BindText(items, 2, name);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(items)) == SQLITE_ROW) {
        StoredItem item;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(items, 0));
        item.key.assign(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(items, 0)));
        item.type = sqlite3_column_int(items, 1);
        const auto* value = static_cast<const uint8_t*>(sqlite3_column_blob(items, 2));
        const int size = sqlite3_column_bytes(items, 2);
        if (value != nullptr && size > 0) item.value.assign(value, value + size);
        blob.items.push_back(std::move(item));
    }
    if (step != SQLITE_DONE) {
        Fail("load items");
        return Read::Damaged;
    }
    return Read::Loaded;
}

bool Storage::Begin() {
    sqlite3_stmt* const begin = Prepare(begin_, "BEGIN IMMEDIATE");
    if (begin == nullptr || Prepare(commit_, "COMMIT") == nullptr || Prepare(rollback_, "ROLLBACK") == nullptr) return false;
    const Reset reset{begin};
    return sqlite3_step(begin) == SQLITE_DONE || Fail("begin");
}

bool Storage::Abandon(const char* what) {
    Fail(what);
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
    return false;
}

bool Storage::PutItem(const BlobStore store, const std::string_view name, const StoredItem& item) {
    // A new key goes after the blob's last item; a known key keeps its place.
    sqlite3_stmt* const put = Prepare(
        putItem_, "INSERT INTO items(store, blob, position, key, type, value) VALUES(?1, ?2,"
                  " (SELECT COALESCE(MAX(position) + 1, 0) FROM items WHERE store=?1 AND blob=?2), ?3, ?4, ?5)"
                  " ON CONFLICT(store, blob, key) DO UPDATE SET type=excluded.type, value=excluded.value");
    if (put == nullptr) return false;
    const Reset reset{put};
    sqlite3_bind_int(put, 1, static_cast<int>(store));
    BindText(put, 2, name);
    BindText(put, 3, item.key);
    sqlite3_bind_int(put, 4, item.type);
    // An empty value is still a value: a zero-length blob, never NULL.
    sqlite3_bind_blob(put, 5, item.value.empty() ? "" : static_cast<const void*>(item.value.data()),
                      static_cast<int>(item.value.size()), SQLITE_STATIC);
    return sqlite3_step(put) == SQLITE_DONE;
}

bool Storage::SaveChanges(const std::vector<BlobChanges>& changes) {
    sqlite3_stmt* const version =
        Prepare(saveVersion_, "INSERT INTO blobs(store, name, version) VALUES(?1, ?2, ?3)"
                              " ON CONFLICT(store, name) DO UPDATE SET version=excluded.version");
    if (version == nullptr || !Begin()) return false;
    for (const BlobChanges& blob : changes) {
        {
            const Reset reset{version};
            sqlite3_bind_int(version, 1, static_cast<int>(blob.store));
            BindText(version, 2, blob.name);
            sqlite3_bind_int(version, 3, blob.dataFormatVersion);
            if (sqlite3_step(version) != SQLITE_DONE) return Abandon("save blob");
        }
        for (const StoredItem* const item : blob.items) {
            if (!PutItem(blob.store, blob.name, *item)) return Abandon("save item");
        }
    }
    const Reset reset{commit_};
    if (sqlite3_step(commit_) != SQLITE_DONE) return Abandon("commit");
    return true;
}

bool Storage::SaveBlob(const BlobStore store, const std::string_view name, const StoredBlob& blob) {
    sqlite3_stmt* const version =
        Prepare(saveVersion_, "INSERT INTO blobs(store, name, version) VALUES(?1, ?2, ?3)"
                              " ON CONFLICT(store, name) DO UPDATE SET version=excluded.version");
    sqlite3_stmt* const erase = Prepare(deleteItems_, "DELETE FROM items WHERE store=?1 AND blob=?2");
    sqlite3_stmt* const insert =
        Prepare(insertItem_, "INSERT INTO items(store, blob, position, key, type, value) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    if (version == nullptr || erase == nullptr || insert == nullptr || !Begin()) return false;
    {
        const Reset reset{version};
        sqlite3_bind_int(version, 1, static_cast<int>(store));
        BindText(version, 2, name);
        sqlite3_bind_int(version, 3, blob.dataFormatVersion);
        if (sqlite3_step(version) != SQLITE_DONE) return Abandon("save blob");
    }
    {
        const Reset reset{erase};
        sqlite3_bind_int(erase, 1, static_cast<int>(store));
        BindText(erase, 2, name);
        if (sqlite3_step(erase) != SQLITE_DONE) return Abandon("clear items");
    }
    int position = 0;
    for (const StoredItem& item : blob.items) {
        const Reset reset{insert};
        sqlite3_bind_int(insert, 1, static_cast<int>(store));
        BindText(insert, 2, name);
        sqlite3_bind_int(insert, 3, position++);
        BindText(insert, 4, item.key);
        sqlite3_bind_int(insert, 5, item.type);
        sqlite3_bind_blob(insert, 6, item.value.empty() ? "" : static_cast<const void*>(item.value.data()),
                          static_cast<int>(item.value.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) return Abandon("save item");
    }
    const Reset reset{commit_};
    if (sqlite3_step(commit_) != SQLITE_DONE) return Abandon("commit");
    return true;
}

std::string Storage::KeepDamagedCopy() {
    if (path_.empty()) return {};
    std::error_code error;
    for (int n = 1; n <= 99; ++n) {
        const std::string copy = path_ + ".damaged" + (n > 1 ? "-" + std::to_string(n) : std::string());
        if (std::filesystem::exists(copy, error)) continue;
        if (!std::filesystem::copy_file(path_, copy, error)) return {};
        if (std::filesystem::exists(path_ + "-wal", error)) std::filesystem::copy_file(path_ + "-wal", copy + "-wal", error);
        return copy;
    }
    return {};
}

std::optional<std::string> Storage::Meta(const std::string_view key) {
    sqlite3_stmt* const statement = Prepare(loadMeta_, "SELECT value FROM meta WHERE key=?1");
    if (statement == nullptr) return std::nullopt;
    const Reset reset{statement};
    BindText(statement, 1, key);
    if (sqlite3_step(statement) != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
}

bool Storage::SetMeta(const std::string_view key, const std::string_view value) {
    sqlite3_stmt* const statement = Prepare(
        saveMeta_, "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value");
    if (statement == nullptr) return false;
    const Reset reset{statement};
    BindText(statement, 1, key);
    BindText(statement, 2, value);
    return sqlite3_step(statement) == SQLITE_DONE || Fail("save meta");
}

std::optional<Storage::Score> Storage::LoadScore(const std::string_view board, const std::string_view subName) {
    sqlite3_stmt* const statement = Prepare(loadScore_, "SELECT score, context FROM scores WHERE board=?1 AND sub=?2");
    if (statement == nullptr) return std::nullopt;
    const Reset reset{statement};
    BindText(statement, 1, board);
    BindText(statement, 2, subName);
    if (sqlite3_step(statement) != SQLITE_ROW) return std::nullopt;
    return Score{sqlite3_column_double(statement, 0), sqlite3_column_int64(statement, 1)};
}

bool Storage::SaveScore(const std::string_view board, const std::string_view subName, const Score& score) {
    sqlite3_stmt* const statement =
        Prepare(saveScore_, "INSERT INTO scores(board, sub, score, context) VALUES(?1, ?2, ?3, ?4)"
                            " ON CONFLICT(board, sub) DO UPDATE SET score=excluded.score, context=excluded.context");
    if (statement == nullptr) return false;
    const Reset reset{statement};
    BindText(statement, 1, board);
    BindText(statement, 2, subName);
    sqlite3_bind_double(statement, 3, score.score);
    sqlite3_bind_int64(statement, 4, score.context);
    return sqlite3_step(statement) == SQLITE_DONE || Fail("save score");
}

double Storage::Attribute(const std::string_view scope, const std::string_view name) {
    sqlite3_stmt* const statement = Prepare(loadAttribute_, "SELECT value FROM attributes WHERE scope=?1 AND name=?2");
    if (statement == nullptr) return 0;
    const Reset reset{statement};
    BindText(statement, 1, scope);
    BindText(statement, 2, name);
    return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_double(statement, 0) : 0;
}

bool Storage::SetAttribute(const std::string_view scope, const std::string_view name, const double value) {
    sqlite3_stmt* const statement =
        Prepare(saveAttribute_, "INSERT INTO attributes(scope, name, value) VALUES(?1, ?2, ?3)"
                                " ON CONFLICT(scope, name) DO UPDATE SET value=excluded.value");
    if (statement == nullptr) return false;
    const Reset reset{statement};
    BindText(statement, 1, scope);
    BindText(statement, 2, name);
    sqlite3_bind_double(statement, 3, value);
    return sqlite3_step(statement) == SQLITE_DONE || Fail("save attribute");
}

void Storage::Flush() {
    if (db_ != nullptr) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace LatticeNative
