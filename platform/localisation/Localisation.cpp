/*
 * Serves interface texts from per-language term tables, with one set of state per world. The first
 * call that needs tables loads the whole folder; later lookups go straight to the cached table of
 * the current language, or search the map when a language is named. Loading logs and records
 * faults instead of stopping, so one bad file does not keep the others from being read. Switching
 * changes the current name and table together and only then tells the listeners.
 */
#include "localisation/Localisation.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "localisation/TermTable.h"

namespace Engine {
namespace {

constexpr std::string_view kFolder = "localisation";

struct LocalisationState {
    bool loaded = false;
    // By language, in name order; the tables are the process's, shared by the worlds that read them.
    std::map<std::string, std::shared_ptr<const TermTable>, std::less<>> tables;
    std::vector<std::string> languages;
    std::vector<std::string> errors;
    std::string current{Localisation::kReferenceLanguage};
    // Points into `tables`, so it must be set again whenever that map is refilled. Null when not
    // even the reference language has a table; lookups then give "".
    const TermTable* currentTable = nullptr;
    // Loading leaves this alone, so listeners stay registered across a Reload.
    Event<const std::string&> languageChanged;
};

LocalisationState& State() {
    static WorldLocal<LocalisationState> state;
    return *state;
}

// Lookups return references, so the "no text" answer needs a string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

void AddError(LocalisationState& state, std::string error) {
    Log::Error(error);
    state.errors.push_back(std::move(error));
}

// The language names of the table files in the folder, sorted.
std::vector<std::string> TableNames(LocalisationState& state) {
    std::vector<std::string> names;
    // Resolve takes the name of a resource, not of a folder, so a placeholder name is resolved and
    // its parent directory taken.
    const Resources::ResolvedName folder = Resources::Resolve(std::string(kFolder) + "/_");
    if (!folder.error.empty()) {
        AddError(state, folder.error);
        return names;
    }
    const std::filesystem::path directory = std::filesystem::path(folder.path).parent_path();
    std::error_code ec;
    // With `ec` passed, a folder that cannot be opened gives an empty loop instead of an
    // exception; the error is reported below.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    if (ec) AddError(state, Resources::AssetRoot() + "/" + std::string(kFolder) + ": cannot be read: " + ec.message());
    // Directory order is unspecified; this sort is what puts Languages() in name order.
    std::sort(names.begin(), names.end());
    return names;
}

// Rebuilds everything but `current` and the listeners. From the clear until `currentTable` is set
// near the end, that pointer may dangle, so nothing in between may look up a text.
void LoadTables(LocalisationState& state) {
    state.tables.clear();
    state.languages.clear();
    state.errors.clear();
    for (const std::string& name : TableNames(state)) {
        const Resources::ResolvedName file = Resources::Resolve(std::string(kFolder) + "/" + name);
        if (!file.error.empty()) {
            AddError(state, file.error);
            continue;
        }
        SharedTermTableLoad result = TermTable::ReadShared(file.path, file.display);
        if (!result.table) {
            AddError(state, result.error);
            result.table = std::make_shared<const TermTable>();  // the language stays selectable, with no terms
        } else if (result.table->Language() != name) {
            // Only reported: the table is still stored, under the file's name, which is the name
            // callers select it by.
            AddError(state, file.display + ": field 'Language' is '" + result.table->Language() +
                                "' but the file names '" + name + "'");
        }
        state.tables.emplace(name, std::move(result.table));
        state.languages.push_back(name);
    }
    if (!state.tables.contains(Localisation::kReferenceLanguage)) {
        AddError(state, Resources::AssetRoot() + "/" + std::string(kFolder) + ": no table for " +
                            std::string(Localisation::kReferenceLanguage));
    }
    // A reload keeps the player's choice where it can: with "French" current and French.json gone,
    // `current` becomes "English".
    if (!state.tables.contains(state.current)) state.current = std::string(Localisation::kReferenceLanguage);
    const auto it = state.tables.find(state.current);
    state.currentTable = it == state.tables.end() ? nullptr : it->second.get();
    // Set even when there were errors, so a faulty folder is not read again on every lookup.
    state.loaded = true;
}

LocalisationState& Loaded() {
    LocalisationState& state = State();
    if (!state.loaded) LoadTables(state);
    return state;
}

const TermTable* TableOf(LocalisationState& state, const std::string_view language) {
    const auto it = state.tables.find(language);
    return it == state.tables.end() ? nullptr : it->second.get();
}

const std::string& TextIn(const TermTable* table, const std::string_view term) {
    if (table == nullptr) return Empty();
    const std::string* text = table->Find(term);
    return text ? *text : Empty();
}

// Keys of `from` that `in` lacks, sorted.
std::vector<std::string> KeysLacking(const TermTable* from, const TermTable* in) {
    std::vector<std::string> keys;
    if (from == nullptr) return keys;
    // Keys() gives a fresh vector, so moving strings out of it leaves the table untouched. Its
    // order carries over to the result.
    for (std::string& key : from->Keys()) {
        if (in == nullptr || !in->Contains(key)) keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace

const std::vector<std::string>& Localisation::Languages() { return Loaded().languages; }

bool Localisation::HasLanguage(const std::string_view language) { return TableOf(Loaded(), language) != nullptr; }

const std::string& Localisation::CurrentLanguage() { return Loaded().current; }

bool Localisation::SetCurrentLanguage(const std::string_view language) {
    LocalisationState& state = Loaded();
    const auto it = state.tables.find(language);
    if (it == state.tables.end()) {
        Log::Error("Unknown language '" + std::string(language) + "'; the language stays " + state.current);
        return false;
    }
    if (state.current == language) return true;
    state.current = it->first;
    // Name and table change before the event is raised, so a listener that looks up a text already
    // gets the new language.
    state.currentTable = it->second.get();
    state.languageChanged.Invoke(state.current);
    return true;
}

// Uses State(), not Loaded(), so subscribing does not read the tables.
Event<const std::string&>& Localisation::OnLanguageChanged() { return State().languageChanged; }

const std::string& Localisation::GetTranslation(const std::string_view term) {
    return TextIn(Loaded().currentTable, term);
}

const std::string& Localisation::GetTranslation(const std::string_view term, const std::string_view language) {
    LocalisationState& state = Loaded();
    return TextIn(TableOf(state, language), term);
}

std::string Localisation::TranslationCopy(const std::string_view term) { return GetTranslation(term); }

std::string Localisation::GetTranslationOrKey(const std::string_view term) {
    const std::string& text = GetTranslation(term);
    return text.empty() ? std::string(term) : text;
}

std::vector<std::string> Localisation::MissingTerms(const std::string_view language) {
    LocalisationState& state = Loaded();
    return KeysLacking(TableOf(state, kReferenceLanguage), TableOf(state, language));
}

std::vector<std::string> Localisation::UnknownTerms(const std::string_view language) {
    LocalisationState& state = Loaded();
    return KeysLacking(TableOf(state, language), TableOf(state, kReferenceLanguage));
}

const std::vector<std::string>& Localisation::Reload() {
    // State() instead of Loaded(): on a first call, Loaded() would read the folder and LoadTables
    // would then read it a second time.
    LocalisationState& state = State();
    LoadTables(state);
    return state.errors;
}

const std::vector<std::string>& Localisation::LoadErrors() { return Loaded().errors; }

}  // namespace Engine
