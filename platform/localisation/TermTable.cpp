/*
 * Reads a language's term table from JSON, strictly: the first fault rejects the whole table with
 * a message that starts with the file's display name. Both read functions fetch the text through
 * the same size-checked helper and hand it to Parse. The shared one first looks for a table
 * already parsed from the very same text, in a store that is used by the whole process and guarded
 * by a mutex. Tables are handed out as const, so their holders can read them without locking.
 */
#include "localisation/TermTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// Term tables are small; anything larger is not a table.
constexpr std::uintmax_t kMaxTableBytes = 4u * 1024u * 1024u;

// Finds the first repeated key while parsing: the JSON reader itself keeps the last
// of two equal keys without a word, which would lose a translation silently.
class DuplicateKeyWatch {
public:
    bool operator()(const int depth, const nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Arrays get a frame as well, so that each end event pops the frame its own start
                // pushed.
                frames_.push_back({event == Event::object_start, {}, {}});
                break;
            case Event::object_end:
            case Event::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case Event::key:
                if (!frames_.empty() && frames_.back().isObject) {
                    Frame& frame = frames_.back();
                    frame.current = parsed.get<std::string>();
                    // Only the first repeat is kept. For a second "HUD/A" inside "Terms" the outer
                    // frame's current key is "Terms" and the inner one's "HUD/A", which gives
                    // "Terms.HUD/A".
                    if (!frame.keys.insert(frame.current).second && duplicate_.empty()) duplicate_ = PathOfCurrent();
                }
                break;
            case Event::value:
                break;
        }
        (void)depth;
        // True keeps the parsed element; false would make the reader drop it from the document.
        return true;
    }
    const std::string& Duplicate() const { return duplicate_; }

private:
    struct Frame {
        bool isObject = false;
        std::set<std::string> keys;
        std::string current;
    };
    std::string PathOfCurrent() const {
        std::string path;
        for (const Frame& frame : frames_) {
            // Arrays have no key, so they add no part to the path.
            if (!frame.isObject) continue;
            if (!path.empty()) path += '.';
            path += frame.current;
        }
        return path;
    }
    std::vector<Frame> frames_;
    std::string duplicate_;
};

TermTable::LoadResult Failure(const std::string_view file, const std::string& text) {
    return {std::nullopt, std::string(file) + ": " + text};
}

std::string JsonReason(const nlohmann::json::exception& e) {
    std::string what = e.what();
    // Cuts the library's prefix: "[json.exception.parse_error.101] parse error at ..." becomes
    // "parse error at ...". Text of another form is left as it is.
    if (const std::size_t bracket = what.find("] "); what.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) {
        what.erase(0, bracket + 2);
    }
    return what;
}

}  // namespace

// The checks run from the whole to the parts: syntax, repeated keys, the outer object, unknown
// fields, then each field. A text with several faults reports only the first in that order.
TermTable::LoadResult TermTable::Parse(const std::string_view text, const std::string_view file) {
    DuplicateKeyWatch watch;
    nlohmann::json document;
    try {
        // The parser takes its callback by value, so without std::ref it would fill a copy and
        // `watch` would stay empty.
        document = nlohmann::json::parse(text.begin(), text.end(), std::ref(watch));
    } catch (const nlohmann::json::exception& e) {
        return Failure(file, "malformed JSON: " + JsonReason(e));
    }
    if (!watch.Duplicate().empty()) return Failure(file, "duplicate key '" + watch.Duplicate() + "'");
    if (!document.is_object()) return Failure(file, "must be an object with 'Language' and 'Terms'");
    for (const auto& [field, value] : document.items()) {
        if (field != "Language" && field != "Terms") return Failure(file, "unknown field '" + field + "'");
    }

    TermTable table;
    const auto language = document.find("Language");
    if (language == document.end()) return Failure(file, "field 'Language' is missing");
    // The type is tested first because get_ref throws on a value that is not a string.
    if (!language->is_string() || language->get_ref<const std::string&>().empty()) {
        return Failure(file, "field 'Language' must be a non-empty string");
    }
    table.language_ = language->get<std::string>();

    const auto terms = document.find("Terms");
    if (terms == document.end()) return Failure(file, "field 'Terms' is missing");
    if (!terms->is_object()) return Failure(file, "field 'Terms' must be an object of texts");
    table.terms_.reserve(terms->size());
    for (const auto& [key, value] : terms->items()) {
        if (key.empty()) return Failure(file, "field 'Terms' has an empty key");
        if (!value.is_string()) return Failure(file, "field 'Terms." + key + "' must be a string");
        if (value.get_ref<const std::string&>().empty()) {
            return Failure(file, "field 'Terms." + key + "' must not be empty (leave a missing term out)");
        }
        table.terms_.emplace(key, value.get<std::string>());
    }
    return {std::move(table), {}};
}

namespace {

// Reads the table file at `path` into `text`; gives the fault that keeps it from being read, or "".
std::string ReadText(const std::string& path, const std::string_view file, std::string& text) {
    std::error_code ec;
    // Also the answer for a directory or a path that cannot be examined, not just for a missing
    // file.
    if (!std::filesystem::is_regular_file(path, ec)) return Failure(file, "file not found").error;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Failure(file, "cannot be read: " + ec.message()).error;
    // Checked before reading, so an oversized file is turned down without being loaded into
    // memory.
    if (size > kMaxTableBytes) return Failure(file, "file is too large").error;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure(file, "cannot be opened").error;
    std::ostringstream stream;
    stream << in.rdbuf();
    text = std::move(stream).str();
    return {};
}

// The tables the process parsed, by their text; only good ones are kept, up to a bound.
class TableStore {
public:
    // The key is the full text, not a hash or a path, so a hit means identical contents. The
    // caller gets its own share of the table, which stays valid if the store is emptied later.
    std::shared_ptr<const TermTable> Find(const std::string& text) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto it = byText_.find(text);
        return it == byText_.end() ? nullptr : it->second;
    }
    void Keep(std::string text, std::shared_ptr<const TermTable> table) {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Several times the shipped tables; past that (tables rewritten over and over), start
        // again: a table dropped here lives on in the worlds that hold it.
        if (bytes_ + text.size() > kMaxBytes) {
            byText_.clear();
            bytes_ = 0;
        }
        // Taken before the move below, which may leave `text` empty.
        const std::size_t size = text.size();
        // Two threads can miss on the same text and both parse it. The second insert then does
        // nothing, and its size must not be counted again.
        if (byText_.try_emplace(std::move(text), std::move(table)).second) bytes_ += size;
    }

private:
    static constexpr std::size_t kMaxBytes = 2u * 1024u * 1024u;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const TermTable>> byText_;
    // The summed length of the texts used as keys in the map; it changes only under the mutex,
    // together with the map.
    std::size_t bytes_ = 0;
};

TableStore& Tables() {
    // Never destroyed: worlds of other threads may still read at exit.
    static TableStore* const tables = new TableStore();
    return *tables;
}

}  // namespace

TermTable::LoadResult TermTable::Read(const std::string& path, const std::string_view file) {
    std::string text;
    if (std::string error = ReadText(path, file, text); !error.empty()) return {std::nullopt, std::move(error)};
    return Parse(text, file);
}

// The file is read on every call, which is how a change is noticed; only the parsing is saved.
// Failures are not stored, so a faulty file is parsed again and reports its error each time.
SharedTermTableLoad TermTable::ReadShared(const std::string& path, const std::string_view file) {
    std::string text;
    if (std::string error = ReadText(path, file, text); !error.empty()) return {nullptr, std::move(error)};
    if (std::shared_ptr<const TermTable> table = Tables().Find(text)) return {std::move(table), {}};
    LoadResult result = Parse(text, file);
    if (!result.table) return {nullptr, std::move(result.error)};
    auto table = std::make_shared<const TermTable>(std::move(*result.table));
    // The text is moved in only now, after its last use; the table pointer is copied, as it is
    // still to be returned.
    Tables().Keep(std::move(text), table);
    return {std::move(table), {}};
}

// The pointer leads into the table itself and is valid only while the table lives. Null means the
// term is lacking; an empty text cannot occur, since Parse rejects it.
const std::string* TermTable::Find(const std::string_view term) const {
    const auto it = terms_.find(term);
    return it == terms_.end() ? nullptr : &it->second;
}

std::vector<std::string> TermTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(terms_.size());
    for (const auto& [key, text] : terms_) keys.push_back(key);
    // Callers that list missing or unknown terms rely on this order and do not sort again.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace Engine
