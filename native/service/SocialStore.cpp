/*
 * Reads and writes the social and notification tables through short-lived prepared statements on
 * the connection that Storage owns. Each function builds one Statement, chains its bindings and
 * ends with Row for a read or Done for a change. A statement that could not be prepared passes
 * through the chain harmlessly, so failure shows up as an empty result or false. There is no
 * locking here; the social entry points call in while holding the library's mutex.
 */
#include "SocialStore.h"

#include <sqlite3.h>

#include "Library.h"
#include "Storage.h"

namespace LatticeNative::SocialStore {

namespace {

// These tables share the database file with those of Storage, so their names must stay distinct
// from names used there, such as scores. IF NOT EXISTS leaves an existing table as it is, so a
// column added here would not reach a database that already has the table.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS social_scores(board TEXT PRIMARY KEY, score INTEGER NOT NULL, context INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS social_achievements(name TEXT PRIMARY KEY, percent INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS social_settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications(identifier TEXT PRIMARY KEY, fire_time INTEGER NOT NULL,"
    " body TEXT NOT NULL, action TEXT, user_data TEXT);";

// One statement prepared, bound, run and finalised; statements are not kept, so the
// library's teardown can close the database at any time.
class Statement {
public:
    // Failure leaves statement_ null instead of throwing. The binders, Row and Done test for that,
    // but ColumnInt and ColumnText do not: call them only after Row has returned true.
    explicit Statement(const char* sql) {
        Storage* const storage = Library::Get().Store();
        sqlite3* const db = storage != nullptr ? storage->Connection() : nullptr;
        if (db == nullptr) return;
        // Changes are rare: the tables are made (when missing) before every statement.
        char* message = nullptr;
        if (sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
            Library::Get().Log(LogLevel::Error, std::string("The social tables could not be made: ") +
                                                    (message != nullptr ? message : "unknown error"));
            sqlite3_free(message);
            return;
        }
        // The tables must exist by now, because preparing a statement already resolves its table
        // and column names.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            Library::Get().Log(LogLevel::Error, std::string("A social statement failed: ") + sqlite3_errmsg(db));
            statement_ = nullptr;
        }
        db_ = db;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return statement_ != nullptr; }
    Statement& Text(const int index, const std::string_view text) {
        // The length is passed, so the view needs no terminating zero, and SQLITE_TRANSIENT makes
        // SQLite copy the text, so the view may end before the statement runs.
        if (statement_ != nullptr) sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& OptionalText(const int index, const std::optional<std::string>& text) {
        if (statement_ == nullptr) return *this;
        if (text) return Text(index, *text);
        sqlite3_bind_null(statement_, index);
        return *this;
    }
    Statement& Int(const int index, const int64_t value) {
        if (statement_ != nullptr) sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    // A failed step gives the same false as a missing row and is not logged; Done, in contrast,
    // logs its failures.
    bool Row() { return statement_ != nullptr && sqlite3_step(statement_) == SQLITE_ROW; }
    bool Done() {
        if (statement_ == nullptr) return false;
        if (sqlite3_step(statement_) == SQLITE_DONE) return true;
        Library::Get().Log(LogLevel::Error, std::string("A social change was not stored: ") + sqlite3_errmsg(db_));
        return false;
    }
    int64_t ColumnInt(const int column) const { return sqlite3_column_int64(statement_, column); }
    std::optional<std::string> ColumnText(const int column) const {
        if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        // The byte count is asked for after the text, so it matches the UTF-8 form just fetched,
        // and text with embedded zeros keeps its full length.
        return std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

std::optional<BoardScore> LoadScore(const std::string_view board) {
    Statement s("SELECT score, context FROM social_scores WHERE board=?1");
    if (!s.Text(1, board).Row()) return std::nullopt;
    return BoardScore{static_cast<int32_t>(s.ColumnInt(0)), s.ColumnInt(1)};
}

// Overwrites whatever is stored, even with a lower score. The rule that a board keeps the best one
// lives in hxSocialScores_setScore, which compares before it calls this.
bool SaveScore(const std::string_view board, const BoardScore& score) {
    Statement s("INSERT INTO social_scores(board, score, context) VALUES(?1, ?2, ?3)"
                " ON CONFLICT(board) DO UPDATE SET score=excluded.score, context=excluded.context");
    return s.Text(1, board).Int(2, score.score).Int(3, score.context).Done();
}

// Zero means no row, a failed read or a stored zero. hxSocialScores_setAchievement therefore sees
// 0 for a new name, and reporting 0 percent for it stores nothing, while 1 percent does.
int32_t LoadAchievement(const std::string_view name) {
    Statement s("SELECT percent FROM social_achievements WHERE name=?1");
    return s.Text(1, name).Row() ? static_cast<int32_t>(s.ColumnInt(0)) : 0;
}

// Replaces the stored percent without comparing, so the caller has to make sure that progress does
// not go back.
bool SaveAchievement(const std::string_view name, const int32_t percent) {
    Statement s("INSERT INTO social_achievements(name, percent) VALUES(?1, ?2)"
                " ON CONFLICT(name) DO UPDATE SET percent=excluded.percent");
    return s.Text(1, name).Int(2, percent).Done();
}

std::optional<std::string> LoadSetting(const std::string_view key) {
    Statement s("SELECT value FROM social_settings WHERE key=?1");
    // A missing setting and a failed read look alike; the sign-in code turns both into "0", which
    // means not signed out.
    if (!s.Text(1, key).Row()) return std::nullopt;
    return s.ColumnText(0);
}

bool SaveSetting(const std::string_view key, const std::string_view value) {
    Statement s("INSERT INTO social_settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value");
    return s.Text(1, key).Text(2, value).Done();
}

bool SaveNotification(const StoredNotification& n) {
    Statement s("INSERT INTO notifications(identifier, fire_time, body, action, user_data) VALUES(?1, ?2, ?3, ?4, ?5)"
                " ON CONFLICT(identifier) DO UPDATE SET fire_time=excluded.fire_time, body=excluded.body,"
                " action=excluded.action, user_data=excluded.user_data");
    // An existing identifier has its whole row replaced. An absent action or user data is bound as
    // NULL, which clears an earlier value and stays distinct from empty text.
    return s.Text(1, n.identifier).Int(2, n.fireTime).Text(3, n.body).OptionalText(4, n.action).OptionalText(5, n.userData).Done();
}

bool DeleteNotification(const std::string_view identifier) {
    Statement s("DELETE FROM notifications WHERE identifier=?1");
    // True means that the statement ran, not that a row was there: deleting an unknown identifier
    // also succeeds.
    return s.Text(1, identifier).Done();
}

bool DeleteAllNotifications() {
    Statement s("DELETE FROM notifications");
    return s.Done();
}

int32_t NotificationCount() {
    Statement s("SELECT COUNT(*) FROM notifications");
    // COUNT gives a row even for an empty table, so the fallback 0 is for a statement that could
    // not run.
    return s.Row() ? static_cast<int32_t>(s.ColumnInt(0)) : 0;
}

}  // namespace LatticeNative::SocialStore
