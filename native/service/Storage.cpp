/*
 * Keeps blobs of keyed items, meta values, scores and attributes in one SQLite file, with a
 * checked spare copy beside it. Open connects and checks the file, then either refreshes the spare
 * copy or rebuilds a damaged store from it. Later calls fetch a cached statement through Prepare,
 * bind and step it, and let Reset free it for the next use; Close finalises the whole cache. Blob
 * saves run between Begin and a commit, and Abandon undoes them on failure. The cached statements
 * are shared and no lock is taken here, so calls on one Storage must not overlap.
 */
#include "Storage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace LatticeNative {

namespace {

// PutItem names store, blob and key as its conflict target, which SQLite accepts only because the
// items_by_key index exists; without it that statement would not prepare. The script runs at each
// Connect and leaves existing tables untouched, so an edited column definition has no effect on a
// file that already has the table.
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

// SQLite takes its own copy of the text, so views of temporaries may be bound, and the explicit
// length makes a terminating zero unnecessary.
void BindText(sqlite3_stmt* statement, const int index, const std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets a statement when the scope ends, whatever path leaves it.
struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
        if (statement != nullptr) {
            sqlite3_reset(statement);
            // PutItem and SaveBlob bind item bytes without a copy. Clearing the bindings drops
            // those pointers before the caller's items can go away, as the cached statement lives
            // on.
            sqlite3_clear_bindings(statement);
        }
    }
};

// What SQLite answers when the file is not a whole database.
bool IsDamage(const int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xFF is 11, SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// False also covers a failed sync, which callers treat like a failed copy: the file must not
// replace a good one until its content is on disk.
bool SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Makes a rename in the folder durable: syncing the file alone does not cover its directory entry.
// Failure is not reported, as the rename itself has already happened.
void SyncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A database file that opens read-only and checks whole.
bool IsWholeDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    bool whole = false;
    // Read-only without the create flag, so probing a missing file cannot make an empty database
    // that would then pass as whole.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            // The text belongs to the statement, so it is compared before the finalise below.
            whole = text != nullptr && std::string_view(text) == "ok";
        }
        sqlite3_finalize(check);
    }
    // Runs after a failed open too, since SQLite usually hands out a handle even then and it has
    // to be closed.
    sqlite3_close(db);
    return whole;
}

}  // namespace

Storage::~Storage() { Close(); }

bool Storage::Open(const std::string& path, std::string& error) {
    Close();
    rebuilt_.clear();
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + " is a folder, not a database file";
        return false;
    }
    bool connected = Connect(path, error);
    // A failed connection counts as damage only when SQLite reported a corrupt file or one that is
    // not a database. A lock timeout or a refused open stays Unknown, so the good copy is not put
    // over a store that may be intact.
    const Check check = connected ? CheckWhole() : damagedCode_ ? Check::Damaged : Check::Unknown;
    if (check == Check::Whole) {
        // Only a store that has just passed the check may replace the good copy; otherwise damage
        // would spread to the one file it can be repaired from.
        KeepGoodCopy();
        return true;
    }
    if (check == Check::Damaged) {
        const std::string reason = lastError_;
        std::string kept;
        if (RebuildFromGoodCopy(path, kept)) {
            // No second check is needed here: the good copy was checked before it was put in
            // place.
            if (!Connect(path, error)) return false;
            rebuilt_ = "The local storage " + path + " was damaged (" + reason + "); it was rebuilt from its last good copy " +
                       path + std::string(kGoodCopySuffix) + ", and the damaged store was kept as " + kept + ".";
            return true;
        }
        if (!connected) {
            error = reason;
        } else if (!IsOpen()) {
            // The rebuild closes the connection before some of its failures, for instance when the
            // damaged store could not be kept, so the store is opened again here. If it gave up
            // earlier, for lack of a good copy, the first connection is still open.
            connected = Connect(path, error);
        }
    }
    // Damaged with no good copy to rebuild from: opened all the same, so reads report the damage
    // and the store is kept aside before anything is written over it.
    return connected;
}

// Opens the file and makes the schema. On failure the error is filled and the connection closed
// again, so the object never stays half open.
bool Storage::Connect(const std::string& path, std::string& error) {
    Close();
    damagedCode_ = false;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message is read before Close, because it belongs to the handle. Without a handle
        // SQLite could not even allocate one.
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        return false;
    }
    path_ = path;
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    // Two processes opening one new folder race to create the file and switch its journal;
    // SQLite answers some of those steps busy without waiting, so they are tried again.
    const auto execWaiting = [this](const char* sql) {
        // The deadline is taken anew for each statement, so the three calls below do not share one
        // allowance.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
        while (!Exec(sql)) {
            const int code = sqlite3_errcode(db_) & 0xFF;
            // Only a lock held by someone else is worth another try; other errors, damage among
            // them, fail at once.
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
        // Copied before the rollback, since a ROLLBACK that fails writes its own text to
        // lastError_.
        error = lastError_;
        Exec("ROLLBACK;");
        Close();
        return false;
    }
    return true;
}

// Tells three outcomes apart: Whole, Damaged with the reason in lastError_, and Unknown when the
// check could not run, for example because of a lock. Open and Flush renew the good copy only on
// Whole.
Storage::Check Storage::CheckWhole() {
    sqlite3_stmt* check = nullptr;
    Check result = Check::Unknown;
    // The argument 1 stops the check at the first problem, so one row is enough: it holds either
    // "ok" or the description of that problem.
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK) {
        const int step = sqlite3_step(check);
        const auto* text = step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
        if (text != nullptr) {
            result = std::string_view(text) == "ok" ? Check::Whole : Check::Damaged;
            if (result == Check::Damaged) lastError_ = text;
        }
    }
    if (result == Check::Unknown) {
        // No verdict was read, so the error code decides. Both the message and the code are taken
        // before the finalise and any further call can change them.
        Fail("check");
        result = IsDamage(sqlite3_errcode(db_)) ? Check::Damaged : Check::Unknown;
    }
    sqlite3_finalize(check);
    return result;
}

void Storage::KeepGoodCopy() {
    // Written beside the good copy and moved over it once synced, so a crash while copying
    // leaves the previous good copy.
    const std::string copy = path_ + std::string(kGoodCopySuffix);
    const std::string fresh = copy + "-new";
    std::error_code ignored;
    // VACUUM INTO refuses a target that already has content, so a file left by an interrupted run
    // would block each later copy.
    std::filesystem::remove(fresh, ignored);
    sqlite3_stmt* vacuum = nullptr;
    // SQLite writes the copy itself, so it includes commits that are still in the write-ahead log;
    // copying the main file alone would miss them.
    bool made = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK;
    if (made) {
        BindText(vacuum, 1, fresh);
        made = sqlite3_step(vacuum) == SQLITE_DONE;
    }
    sqlite3_finalize(vacuum);
    // The sync comes before the rename: otherwise a crash could leave the new name pointing at
    // content that never reached the disk.
    if (!made || !SyncFile(fresh)) {
        std::filesystem::remove(fresh, ignored);
        return;
    }
    std::filesystem::rename(fresh, copy, ignored);
    if (!ignored) SyncFolderOf(copy);
}

// Puts the good copy in the place of the damaged store. On true, kept names the file holding the
// damaged store and the connection is closed, so the caller must connect again.
bool Storage::RebuildFromGoodCopy(const std::string& path, std::string& kept) {
    const std::string copy = path + std::string(kGoodCopySuffix);
    std::error_code ignored;
    // The good copy has to prove itself first; with none, or a damaged one, the store and its
    // connection are left as they were.
    if (!std::filesystem::is_regular_file(copy, ignored) || !IsWholeDatabase(copy)) return false;
    // The damaged store is kept first: nothing of it is removed unless it could be kept.
    path_ = path;
    // Copied before Close: closing the last connection can write the log into the main file and
    // delete it, which would change the damaged state being kept.
    kept = KeepDamagedCopy();
    Close();
    if (kept.empty()) return false;
    // The copy is prepared beside the store, so the later rename stays within one file system and
    // replaces the store in one step. Copying, not moving, leaves the good copy there for another
    // time.
    const std::string restoring = path + ".restoring";
    std::filesystem::remove(restoring, ignored);
    if (!std::filesystem::copy_file(copy, restoring, ignored) || !SyncFile(restoring)) {
        std::filesystem::remove(restoring, ignored);
        return false;
    }
    // The damaged store's log goes before the copy takes its place: a log left beside the
    // copy would be played into it.
    std::filesystem::remove(path + "-wal", ignored);
    std::filesystem::remove(path + "-shm", ignored);
    std::filesystem::rename(restoring, path, ignored);
    if (ignored) return false;
    SyncFolderOf(path);
    return true;
}

// Statements are finalised first, since sqlite3_close refuses a connection that still has any. A
// new cached statement must be added to this list as well. Null slots and a null handle are
// accepted, so closing twice does no harm.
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
    if (const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message); code != SQLITE_OK) {
        // Once set, the flag stays until the next Connect, so a rollback or another attempt after
        // the damage was seen does not hide it from Open.
        damagedCode_ = damagedCode_ || IsDamage(sqlite3_extended_errcode(db_));
        lastError_ = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Returns false so that callers can write a step and its failure as one expression. Call it
// straight after the failing step, because later SQLite calls replace the message.
bool Storage::Fail(const char* what) {
    lastError_ = std::string(what) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "not open");
    return false;
}

// Compiles the statement on first use and returns the cached one afterwards, ignoring sql. A slot
// must therefore go with a single text: SaveChanges and SaveBlob share saveVersion_, and if their
// texts differed, whichever ran first would decide for both.
sqlite3_stmt* Storage::Prepare(sqlite3_stmt*& slot, const char* sql) {
    if (db_ == nullptr) return nullptr;
    if (slot == nullptr && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr) != SQLITE_OK) {
        Fail("prepare");
        slot = nullptr;
    }
    return slot;
}

// Missing means that there is no row in blobs; a blob with a version but no items is Loaded and
// empty. After Damaged the blob may be partly filled and must not be used.
Storage::Read Storage::LoadBlob(const BlobStore store, const std::string_view name, StoredBlob& blob) {
    blob = StoredBlob{};
    sqlite3_stmt* const version = Prepare(loadVersion_, "SELECT version FROM blobs WHERE store=?1 AND name=?2");
    sqlite3_stmt* const items =
        Prepare(loadItems_, "SELECT key, type, value FROM items WHERE store=?1 AND blob=?2 ORDER BY position");
    // A closed store or a statement that cannot be prepared also reads as Damaged, not as Missing,
    // so the caller does not mistake it for a new, empty blob.
    if (version == nullptr || items == nullptr) return Read::Damaged;
    const Reset resetVersion{version};
    // Both statements are reset only on leaving. The version query stays on its row while the
    // items are read and so holds the read transaction open: version and items come from the same
    // state even if another process commits in between.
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
    // The loop also ends on an error, so only SQLITE_DONE proves that the last item was reached.
    if (step != SQLITE_DONE) {
        Fail("load items");
        return Read::Damaged;
    }
    return Read::Loaded;
}

// Commit and rollback are prepared before the transaction starts, so ending it later cannot fail
// for want of a statement. IMMEDIATE takes the write lock here, which puts the wait for another
// process before the first change.
bool Storage::Begin() {
    sqlite3_stmt* const begin = Prepare(begin_, "BEGIN IMMEDIATE");
    if (begin == nullptr || Prepare(commit_, "COMMIT") == nullptr || Prepare(rollback_, "ROLLBACK") == nullptr) return false;
    const Reset reset{begin};
    return sqlite3_step(begin) == SQLITE_DONE || Fail("begin");
}

bool Storage::Abandon(const char* what) {
    // The message is saved first, because the rollback below would replace it.
    Fail(what);
    // SQLite rolls back by itself on some errors, such as a full disk. Autocommit is then on
    // again, and a further ROLLBACK would only be an error.
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
    return false;
}

// With items at positions 0, 1 and 2, a new key gets MAX + 1 = 3; in an empty blob MAX is NULL and
// COALESCE gives 0. For a known key only type and value are updated. Failure is left to the
// caller, which has a transaction to undo.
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

// Writes the changed items of several blobs in one transaction, so either the whole list is stored
// or none of it. Items that are not listed stay in place, since nothing is deleted here; SaveBlob
// is the one that replaces a blob's full content.
bool Storage::SaveChanges(const std::vector<BlobChanges>& changes) {
    sqlite3_stmt* const version =
        Prepare(saveVersion_, "INSERT INTO blobs(store, name, version) VALUES(?1, ?2, ?3)"
                              " ON CONFLICT(store, name) DO UPDATE SET version=excluded.version");
    if (version == nullptr || !Begin()) return false;
    for (const BlobChanges& blob : changes) {
        {
            // The inner scope resets the statement before the next blob: SQLite refuses new
            // bindings on a statement that has been stepped and not reset.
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
    // A commit can fail with the transaction still open, so this also goes through Abandon and
    // does not leave the write lock held.
    if (sqlite3_step(commit_) != SQLITE_DONE) return Abandon("commit");
    return true;
}

// Replaces a whole blob in one transaction: the version is set, the old items are deleted and the
// new ones inserted in order. A reader sees the old content or the new, never the gap between
// them.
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
        // The delete has to come before the inserts, as the new items reuse positions from 0 and
        // may reuse keys.
        if (sqlite3_step(erase) != SQLITE_DONE) return Abandon("clear items");
    }
    int position = 0;
    for (const StoredItem& item : blob.items) {
        const Reset reset{insert};
        sqlite3_bind_int(insert, 1, static_cast<int>(store));
        BindText(insert, 2, name);
        // Positions follow the vector's order, which LoadBlob gives back through ORDER BY. Three
        // items get 0, 1 and 2.
        sqlite3_bind_int(insert, 3, position++);
        BindText(insert, 4, item.key);
        sqlite3_bind_int(insert, 5, item.type);
        sqlite3_bind_blob(insert, 6, item.value.empty() ? "" : static_cast<const void*>(item.value.data()),
                          static_cast<int>(item.value.size()), SQLITE_STATIC);
        // A key that occurs twice in the blob violates items_by_key, and the whole save is undone,
        // so the previous content remains.
        if (sqlite3_step(insert) != SQLITE_DONE) return Abandon("save item");
    }
    const Reset reset{commit_};
    if (sqlite3_step(commit_) != SQLITE_DONE) return Abandon("commit");
    return true;
}

// Returns the path of the copy, or an empty string when no path is set, the copy fails or the 99
// names are taken. RebuildFromGoodCopy takes empty as a reason to leave the damaged store alone.
std::string Storage::KeepDamagedCopy() {
    if (path_.empty()) return {};
    std::error_code error;
    for (int n = 1; n <= 99; ++n) {
        // The first copy ends in .damaged, the second in .damaged-2 and the last in .damaged-99; a
        // name in use is skipped, so earlier copies are not overwritten.
        const std::string copy = path_ + ".damaged" + (n > 1 ? "-" + std::to_string(n) : std::string());
        if (std::filesystem::exists(copy, error)) continue;
        if (!std::filesystem::copy_file(path_, copy, error)) return {};
        // The log can hold commits that are not yet in the main file. It is named after the copy,
        // because SQLite looks for a log under the database's own name plus -wal.
        if (std::filesystem::exists(path_ + "-wal", error)) std::filesystem::copy_file(path_ + "-wal", copy + "-wal", error);
        return copy;
    }
    return {};
}

// No value means that the key is absent or the read failed; an empty stored value comes back as an
// empty string instead.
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

// Stores the score as given, higher or lower than the one before; there is no comparison here. A
// board and its sub name form the key together, so one board can hold several scores.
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

// An attribute that was never set reads as 0, and so does a failed read, so a caller cannot tell
// either from a stored 0.
double Storage::Attribute(const std::string_view scope, const std::string_view name) {
    sqlite3_stmt* const statement = Prepare(loadAttribute_, "SELECT value FROM attributes WHERE scope=?1 AND name=?2");
    if (statement == nullptr) return 0;
    const Reset reset{statement};
    BindText(statement, 1, scope);
    BindText(statement, 2, name);
    return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_double(statement, 0) : 0;
}

// Sets the value outright; a caller that wants to add to it has to read it first.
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

// Moves the log into the main file and cuts it to zero length, then renews the good copy if the
// store is whole. The checkpoint's result is ignored: commits left in the log are still durable
// and still reach the copy. Checking and copying both grow with the size of the database, so this
// is costly to call often.
void Storage::Flush() {
    if (db_ == nullptr) return;
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (CheckWhole() == Check::Whole) KeepGoodCopy();
}

}  // namespace LatticeNative
