#pragma once
// Engine::TermTable: the terms of one language, key -> text, read strictly from a
// table file under assets/localisation/:
//
//   { "Language": "English",
//     "Terms": { "HUD/GameState_Scrum": "Scrum", "Teams/France": "France" } }
//
// Strict: the document is an object with exactly these two fields; "Language" is a
// non-empty string; every term is a non-empty key with a non-empty string text (an empty
// text would hide a missing translation); no object repeats a key. A fault names the
// file and field: "assets/localisation/French.json: duplicate key 'Terms.HUD/Score'".
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

struct TermTableLoad;
struct SharedTermTableLoad;

class TermTable {
public:
    using LoadResult = TermTableLoad;

    // Parses a table's text; `file` names it in messages.
    static LoadResult Parse(std::string_view text, std::string_view file);
    // Reads and parses the file at `path`; `file` names it in messages.
    static LoadResult Read(const std::string& path, std::string_view file);
    // Reads the file at `path` as Read does, but the table is the one the process parsed from the
    // very same text before, if any (a parse depends on nothing else): the worlds of a process,
    // and the children it forks, share it. A fault is found and worded as Read finds it.
    static SharedTermTableLoad ReadShared(const std::string& path, std::string_view file);

    const std::string& Language() const { return language_; }
    // The text of a term, or null when the table lacks it. Allocates nothing.
    const std::string* Find(std::string_view term) const;
    bool Contains(std::string_view term) const { return Find(term) != nullptr; }
    std::size_t Count() const { return terms_.size(); }
    // Every key, sorted.
    std::vector<std::string> Keys() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string language_;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> terms_;
};

// A table, or the error that kept it from loading.
struct TermTableLoad {
    std::optional<TermTable> table;
    std::string error;  // empty when the table loaded
};

// A shared table, or the error that kept it from loading.
struct SharedTermTableLoad {
    std::shared_ptr<const TermTable> table;
    std::string error;  // empty when the table loaded
};

}  // namespace Engine
