#pragma once
// Engine::Localisation: the interface's texts in the player's language.
//
//   Engine::Localisation::SetCurrentLanguage("French");            // tells OnLanguageChanged
//   const std::string& text = Engine::Localisation::GetTranslation("HUD/GameState_Scrum");
//   const std::string name = Engine::Localisation::GetTranslationOrKey(teamData.NameKey);
//   const std::string round = Engine::Localisation::FormatTerm("FixturesResults/GameRound_Number", 3);
//
// One term table per language, each a file assets/localisation/<Language>.json (see
// TermTable.h); the languages are the tables found there, in name order. English is
// the reference: it holds every term, and MissingTerms lists what another language
// lacks (the check tools/check_terms.py and the tests read the same lists).
//
// Rules:
// - A term the current language lacks reads as "", never as another language's text:
//   callers fall back to the key where they want one (GetTranslationOrKey).
// - The tables are read on first use and again on Reload (after the asset root moves).
//   A faulty table is logged, kept in LoadErrors, and reads as a language with no terms.
// - The language starts as English and is not stored: the settings popup switches it.
// - Lookups allocate nothing; the returned text lives until the next Reload.
// - The main thread's service.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Format.h"

namespace Engine {

class Localisation {
public:
    // The language every table is checked against and the one in use at start.
    static constexpr std::string_view kReferenceLanguage = "English";

    // The languages with a table, in name order ("English", "French", "Italian", "Spanish").
    static const std::vector<std::string>& Languages();
    static bool HasLanguage(std::string_view language);

    static const std::string& CurrentLanguage();
    // Switches to a language with a table and tells OnLanguageChanged, unless it is
    // already current. An unknown language logs an error, changes nothing and gives false.
    static bool SetCurrentLanguage(std::string_view language);
    // Raised with the new language after every switch.
    static Event<const std::string&>& OnLanguageChanged();

    // The current language's text of a term, or "" when it lacks the term.
    static const std::string& GetTranslation(std::string_view term);
    // The same in a named language ("" for an unknown language).
    static const std::string& GetTranslation(std::string_view term, std::string_view language);
    // The current language's text as a copy: the form the team names' and competitions'
    // translators take, so a program that owns the localisation installs this one function.
    static std::string TranslationCopy(std::string_view term);
    // The translation, or the key itself when the translation is empty.
    static std::string GetTranslationOrKey(std::string_view term);

    // The translation used as a composite format string (Engine::Format); a term the
    // language lacks formats its key, so the caller still sees which term is missing.
    template <class... Args>
    static std::string FormatTerm(const std::string_view term, const Args&... args) {
        const std::string& text = GetTranslation(term);
        return Engine::Format(text.empty() ? term : std::string_view(text), args...);
    }

    // Terms of the reference language that `language` lacks, sorted (every reference
    // term for an unknown language).
    static std::vector<std::string> MissingTerms(std::string_view language);
    // Terms of `language` that the reference lacks, sorted: misspelt or stale keys.
    static std::vector<std::string> UnknownTerms(std::string_view language);

    // Reads every table again from the asset root's localisation folder; the current
    // language stays when it still has a table, else English. Gives LoadErrors().
    static const std::vector<std::string>& Reload();
    // One message per faulty table or folder, naming the file and field.
    static const std::vector<std::string>& LoadErrors();
};

}  // namespace Engine
