#include "Storage.h"

#include <sqlite3.h>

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
    " PRIMARY KEY(scope, name));";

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
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // The write-ahead log with full syncs: each commit is one durable append, and a crash
    // at any point leaves the last committed state.
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=FULL;") || !Exec(kSchema)) {
        error = lastError_;
        Close();
        return false;
    }
    return true;
}

void Storage::Close() {
    for (sqlite3_stmt** slot : {&loadVersion_, &loadItems_, &saveVersion_, &deleteItems_, &insertItem_, &loadMeta_,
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

std::optional<StoredBlob> Storage::LoadBlob(const BlobStore store, const std::string_view name) {
    sqlite3_stmt* const version = Prepare(loadVersion_, "SELECT version FROM blobs WHERE store=?1 AND name=?2");
    sqlite3_stmt* const items =
        Prepare(loadItems_, "SELECT key, type, value FROM items WHERE store=?1 AND blob=?2 ORDER BY position");
    if (version == nullptr || items == nullptr) return std::nullopt;
    const Reset resetVersion{version};
    const Reset resetItems{items};
    sqlite3_bind_int(version, 1, static_cast<int>(store));
    BindText(version, 2, name);
    if (sqlite3_step(version) != SQLITE_ROW) return std::nullopt;
    StoredBlob blob;
    blob.dataFormatVersion = sqlite3_column_int(version, 0);
    sqlite3_bind_int(items, 1, static_cast<int>(store));
    BindText(items, 2, name);
    while (sqlite3_step(items) == SQLITE_ROW) {
        StoredItem item;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(items, 0));
        item.key.assign(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(items, 0)));
        item.type = sqlite3_column_int(items, 1);
        const auto* value = static_cast<const uint8_t*>(sqlite3_column_blob(items, 2));
        const int size = sqlite3_column_bytes(items, 2);
        if (value != nullptr && size > 0) item.value.assign(value, value + size);
        blob.items.push_back(std::move(item));
    }
    return blob;
}

bool Storage::SaveBlob(const BlobStore store, const std::string_view name, const StoredBlob& blob) {
    sqlite3_stmt* const begin = Prepare(begin_, "BEGIN IMMEDIATE");
    sqlite3_stmt* const commit = Prepare(commit_, "COMMIT");
    sqlite3_stmt* const rollback = Prepare(rollback_, "ROLLBACK");
    sqlite3_stmt* const version =
        Prepare(saveVersion_, "INSERT INTO blobs(store, name, version) VALUES(?1, ?2, ?3)"
                              " ON CONFLICT(store, name) DO UPDATE SET version=excluded.version");
    sqlite3_stmt* const erase = Prepare(deleteItems_, "DELETE FROM items WHERE store=?1 AND blob=?2");
    sqlite3_stmt* const insert =
        Prepare(insertItem_, "INSERT INTO items(store, blob, position, key, type, value) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    if (begin == nullptr || commit == nullptr || rollback == nullptr || version == nullptr || erase == nullptr ||
        insert == nullptr) {
        return false;
    }
    {
        const Reset reset{begin};
        if (sqlite3_step(begin) != SQLITE_DONE) return Fail("begin");
    }
    const auto abandon = [&](const char* what) {
        Fail(what);
        sqlite3_step(rollback);
        sqlite3_reset(rollback);
        return false;
    };
    {
        const Reset reset{version};
        sqlite3_bind_int(version, 1, static_cast<int>(store));
        BindText(version, 2, name);
        sqlite3_bind_int(version, 3, blob.dataFormatVersion);
        if (sqlite3_step(version) != SQLITE_DONE) return abandon("save blob");
    }
    {
        const Reset reset{erase};
        sqlite3_bind_int(erase, 1, static_cast<int>(store));
        BindText(erase, 2, name);
        if (sqlite3_step(erase) != SQLITE_DONE) return abandon("clear items");
    }
    int position = 0;
    for (const StoredItem& item : blob.items) {
        const Reset reset{insert};
        sqlite3_bind_int(insert, 1, static_cast<int>(store));
        BindText(insert, 2, name);
        sqlite3_bind_int(insert, 3, position++);
        BindText(insert, 4, item.key);
        sqlite3_bind_int(insert, 5, item.type);
        // An empty value is still a value: a zero-length blob, never NULL.
        sqlite3_bind_blob(insert, 6, item.value.empty() ? "" : static_cast<const void*>(item.value.data()),
                          static_cast<int>(item.value.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) return abandon("save item");
    }
    const Reset reset{commit};
    if (sqlite3_step(commit) != SQLITE_DONE) return abandon("commit");
    return true;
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
