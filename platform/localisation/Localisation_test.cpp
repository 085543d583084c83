/*
 * Checks the localisation service and its table parser at three levels. One fixture reads the
 * shipped assets and checks that the languages are complete, another writes small tables to a
 * temporary folder to exercise lookup, switching, reloading and sharing between worlds, and plain
 * tests feed the parser text directly. The service's state outlives a single test, so the fixtures
 * set the asset root and language themselves. After changing files, a test must call Reload before
 * it can see them in a world that has already loaded.
 */
#include "localisation/Localisation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "localisation/TermTable.h"

namespace {

namespace fs = std::filesystem;
using Engine::Localisation;
using Engine::TermTable;

// ---------------------------------------------------------------------------------
// The shipped tables

class ShippedTables : public ::testing::Test {
protected:
    // The order matters: Reload reads from the asset root in force, and the language can only be
    // chosen among the tables just read. An earlier test may have left another root or language
    // behind.
    void SetUp() override {
        Engine::Resources::ResetAssetRoot();
        Localisation::Reload();
        Localisation::SetCurrentLanguage("English");
    }
};

TEST_F(ShippedTables, LoadCleanlyInTheFourLanguages) {
    // front() is evaluated only when the expectation fails, that is when the list has an element;
    // the streamed message is skipped on success.
    EXPECT_TRUE(Localisation::LoadErrors().empty()) << Localisation::LoadErrors().front();
    EXPECT_EQ(Localisation::Languages(), (std::vector<std::string>{"English", "French", "Italian", "Spanish"}));
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");
}

// The terms the match interface looks up by key.
TEST_F(ShippedTables, EnglishHoldsEveryTermOfTheMatchInterface) {
    std::vector<std::string> terms = {
        "HUD/GameState_DropOut", "HUD/GameState_LineOut", "HUD/GameState_Penalty", "HUD/GameState_Scrum",
        "HUD/PointsScored_Try", "HUD/PointsScored_Conversion", "HUD/PointsScored_PenaltyGoal",
        "HUD/PointsScored_DropGoal", "PostGame/HalfTime", "PostGame/2ndHalf", "PostGame/FullTime",
        "PostGame/ET_1st", "PostGame/ET_2nd", "PostGame/SuddenDeath", "Options/Gameplay_Difficulty_Amateur",
        "Options/Gameplay_Difficulty_SemiPro", "Options/Gameplay_Difficulty_Pro"};
    // The restart reasons: 01 to 03 and 07 to 22; none numbered 04 to 06 exists.
    for (const int n : {1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}) {
        // The format pads to two digits, so 1 looks up "HUD/GameState_PenaltyReason_01" and 22
        // ends in "_22".
        terms.push_back(Engine::Format("HUD/GameState_PenaltyReason_{0:00}", n));
    }
    for (const std::string& term : terms) {
        EXPECT_FALSE(Localisation::GetTranslation(term).empty()) << term;
    }
    // Pins the gap in the numbering: a term added under 04 to 06 fails here and must be moved to
    // the list above.
    for (const int n : {4, 5, 6}) {
        EXPECT_EQ(Localisation::GetTranslation(Engine::Format("HUD/GameState_PenaltyReason_{0:00}", n)), "");
    }
}

TEST_F(ShippedTables, EnglishNamesEveryTeam) {
    int teams = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(RUGBY_ASSET_DIR) / "teams")) {
        std::ifstream in(entry.path());
        // With exceptions off, text that does not parse gives a discarded value, which is not an
        // object, so the next line skips it along with files that have no NameKey.
        const nlohmann::json team = nlohmann::json::parse(in, nullptr, false);
        if (!team.is_object() || !team.contains("NameKey")) continue;
        const std::string key = team["NameKey"].get<std::string>();
        EXPECT_FALSE(Localisation::GetTranslation(key).empty()) << entry.path() << ": " << key;
        ++teams;
    }
    // Without this, an empty folder, or one where no file has a NameKey, would pass with nothing
    // checked.
    EXPECT_GT(teams, 0);
}

// The same check as tools/check_terms.py: no language lacks a term or holds a stray one.
TEST_F(ShippedTables, NoLanguageMissesATerm) {
    // English is in the list too and passes trivially, as it is compared with itself. An unknown
    // term here is a key that was renamed or removed in English but not in the translation.
    for (const std::string& language : Localisation::Languages()) {
        const std::vector<std::string> missing = Localisation::MissingTerms(language);
        EXPECT_TRUE(missing.empty()) << language << " lacks " << missing.size() << " terms, first " << missing.front();
        const std::vector<std::string> unknown = Localisation::UnknownTerms(language);
        EXPECT_TRUE(unknown.empty()) << language << " has stray term " << unknown.front();
    }
}

// ---------------------------------------------------------------------------------
// Lookup, fallback and switching, over a small table folder

class LocalisationFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders; remove_all clears what an earlier run with the same id may have left.
        root_ = fs::temp_directory_path() / ("localisation_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "localisation");
        // No Reload here, as the folder is still empty: each test writes its tables first and then
        // reloads.
        Engine::Resources::SetAssetRoot(root_.string());
    }
    void TearDown() override {
        // Done first, while the test's own tables are still loaded. Reload keeps the current
        // language when it has a table, and the shipped assets have French, so a test that ended
        // in French would pass it on to the next one.
        Localisation::SetCurrentLanguage("English");
        Engine::Resources::ResetAssetRoot();
        Localisation::Reload();
        fs::remove_all(root_);
    }
    void Write(const std::string& language, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on file before a
        // following Reload reads it.
        std::ofstream(root_ / "localisation" / (language + ".json")) << text;
    }
    // French leaves out "Only/English" on purpose: it is the lacking term the tests look up. A
    // failed ASSERT in here ends only this helper, not the test that called it.
    void WriteTwoLanguages() const {
        Write("English", R"({"Language": "English", "Terms": {"HUD/Try": "Try", "Round": "Round {0}", "Only/English": "Here"}})");
        Write("French", R"({"Language": "French", "Terms": {"HUD/Try": "Essai", "Round": "Journée {0}"}})");
        ASSERT_TRUE(Localisation::Reload().empty());
    }
    fs::path root_;
};

TEST_F(LocalisationFolder, LooksUpTheCurrentLanguageAndGivesEmptyForALackingTerm) {
    WriteTwoLanguages();
    EXPECT_EQ(Localisation::GetTranslation("HUD/Try"), "Try");
    ASSERT_TRUE(Localisation::SetCurrentLanguage("French"));
    EXPECT_EQ(Localisation::GetTranslation("HUD/Try"), "Essai");
    // Never another language's text: the caller falls back to the key.
    EXPECT_EQ(Localisation::GetTranslation("Only/English"), "");
    EXPECT_EQ(Localisation::GetTranslationOrKey("Only/English"), "Only/English");
    EXPECT_EQ(Localisation::GetTranslationOrKey("HUD/Try"), "Essai");
    EXPECT_EQ(Localisation::GetTranslation("HUD/Try", "English"), "Try");
    // An unknown language has no table, and that reads the same as a term that is lacking.
    EXPECT_EQ(Localisation::GetTranslation("HUD/Try", "Klingon"), "");
    // Keys match exactly.
    EXPECT_EQ(Localisation::GetTranslation("hud/try"), "");
    // English has three terms and French two of them, so exactly one is missing and none is stray.
    EXPECT_EQ(Localisation::MissingTerms("French"), (std::vector<std::string>{"Only/English"}));
    EXPECT_TRUE(Localisation::UnknownTerms("French").empty());
}

TEST_F(LocalisationFolder, FormatsLookedUpTermsAndFormatsTheKeyOfALackingOne) {
    WriteTwoLanguages();
    EXPECT_EQ(Localisation::FormatTerm("Round", 3), "Round 3");
    Localisation::SetCurrentLanguage("French");
    EXPECT_EQ(Localisation::FormatTerm("Round", 12), "Journée 12");
    // The key takes the place of the format string. It has no placeholder, so the argument leaves
    // no trace in the result.
    EXPECT_EQ(Localisation::FormatTerm("Only/English", 1), "Only/English");
}

TEST_F(LocalisationFolder, SwitchingTellsListenersOncePerChange) {
    WriteTwoLanguages();
    std::vector<std::string> heard;
    // The listener holds `heard` by reference and the event outlives this test, so it has to be
    // removed by its token before the vector goes out of scope.
    const auto token = Localisation::OnLanguageChanged().AddListener([&](const std::string& l) { heard.push_back(l); });
    EXPECT_TRUE(Localisation::SetCurrentLanguage("French"));
    EXPECT_TRUE(Localisation::SetCurrentLanguage("French"));  // already current: nobody told
    {
        // The capture lives only in this block, so the count covers the one failed switch.
        Engine::LogCapture log;
        EXPECT_FALSE(Localisation::SetCurrentLanguage("Klingon"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    }
    EXPECT_EQ(Localisation::CurrentLanguage(), "French");
    EXPECT_TRUE(Localisation::SetCurrentLanguage("English"));
    // Four switches were asked for that name a known language or not, besides the last: only the
    // real changes, to French and back to English, are heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"French", "English"}));
    Localisation::OnLanguageChanged().RemoveListener(token);
}

TEST_F(LocalisationFolder, AFaultyTableIsReportedAndReadsAsALanguageWithoutTerms) {
    Write("English", R"({"Language": "English", "Terms": {"A": "a"}})");
    Write("Italian", R"({"Language": "Italian", "Terms": {"A": 3}})");
    Engine::LogCapture log;
    // Copied, because Reload returns a reference to the service's own list, which the next load
    // clears.
    const std::vector<std::string> errors = Localisation::Reload();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("localisation/Italian.json"), std::string::npos) << errors[0];
    // The path names the term inside 'Terms', so a translator can find the faulty entry without
    // searching the file.
    EXPECT_NE(errors[0].find("'Terms.A'"), std::string::npos) << errors[0];
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, errors[0]));
    // The faulty language can still be selected: an empty table stands in for it, so every English
    // term counts as missing.
    ASSERT_TRUE(Localisation::SetCurrentLanguage("Italian"));
    EXPECT_EQ(Localisation::GetTranslation("A"), "");
    EXPECT_EQ(Localisation::MissingTerms("Italian"), (std::vector<std::string>{"A"}));
}

TEST_F(LocalisationFolder, ATableWhoseLanguageDiffersFromItsFileNameIsReported) {
    Write("English", R"({"Language": "English", "Terms": {"A": "a"}})");
    // The file says Spanish and its field says French. The terms themselves are valid, so the
    // mismatch is the one error expected.
    Write("Spanish", R"({"Language": "French", "Terms": {"A": "a"}})");
    Engine::LogCapture log;
    const std::vector<std::string> errors = Localisation::Reload();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Spanish.json: field 'Language'"), std::string::npos) << errors[0];
}

TEST_F(LocalisationFolder, ALanguageThatLeavesOnReloadFallsBackToEnglish) {
    WriteTwoLanguages();
    Localisation::SetCurrentLanguage("French");
    fs::remove(root_ / "localisation" / "French.json");
    // A translation that has gone is not an error in itself; only the reference language must have
    // a table.
    EXPECT_TRUE(Localisation::Reload().empty());
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");
    EXPECT_EQ(Localisation::GetTranslation("HUD/Try"), "Try");
}

// The worlds of a process share the table read from the very same text; a file that changed is
// read anew, and a world keeps the table it read.
TEST_F(LocalisationFolder, WorldsShareATableOfTheSameTextAndReadAChangedOneAnew) {
    WriteTwoLanguages();
    // Keeps the address, not the text: equal texts could come from two separate tables, while
    // equal addresses prove that one table is shared.
    const std::string* const first = &Localisation::GetTranslation("HUD/Try");
    {
        Engine::World world;
        const Engine::WorldScope current(world);
        // The new world's root is set before its first lookup, since that lookup is what loads its
        // tables.
        Engine::Resources::SetAssetRoot(root_.string());
        EXPECT_EQ(&Localisation::GetTranslation("HUD/Try"), first) << "the table of the other world";
        Write("English", R"({"Language": "English", "Terms": {"HUD/Try": "Try!"}})");
        ASSERT_TRUE(Localisation::Reload().empty());
        EXPECT_EQ(Localisation::GetTranslation("HUD/Try"), "Try!");
    }
    // Back in the first world, which has not reloaded: it still holds the table with "Try"
    // although the file now says "Try!". Its own Reload below picks up the change.
    EXPECT_EQ(Localisation::GetTranslation("HUD/Try"), "Try");
    ASSERT_TRUE(Localisation::Reload().empty());
    EXPECT_EQ(Localisation::GetTranslation("HUD/Try"), "Try!");
}

// ---------------------------------------------------------------------------------
// Strict table parsing

struct BadTable {
    const char* what;
    const char* text;
    // Only the beginning is compared, so a case can leave out the parser's details or the rest of
    // a longer message.
    const char* error;  // expected after "<file>: "
};

// Each text has one fault, so the message shows which check caught it. The duplicate cases matter
// most: the JSON reader would accept them and keep the last value, giving "c" for HUD/A.
TEST(TermTable, RejectsBadTablesNamingFileAndField) {
    const BadTable cases[] = {
        {"not JSON", R"({"Language": "English", "Terms": {)", "malformed JSON"},
        {"truncated", R"({"Language": "English")", "malformed JSON"},
        {"not an object", R"(["English"])", "must be an object"},
        {"no language", R"({"Terms": {}})", "field 'Language' is missing"},
        {"language a number", R"({"Language": 1, "Terms": {}})", "field 'Language' must be a non-empty string"},
        {"language empty", R"({"Language": "", "Terms": {}})", "field 'Language' must be a non-empty string"},
        {"no terms", R"({"Language": "English"})", "field 'Terms' is missing"},
        {"terms an array", R"({"Language": "English", "Terms": ["a"]})", "field 'Terms' must be an object"},
        {"text a number", R"({"Language": "English", "Terms": {"HUD/A": 2}})", "field 'Terms.HUD/A' must be a string"},
        {"text nested", R"({"Language": "English", "Terms": {"HUD/A": {"x": "y"}}})", "field 'Terms.HUD/A' must be a string"},
        {"text empty", R"({"Language": "English", "Terms": {"HUD/A": ""}})", "field 'Terms.HUD/A' must not be empty"},
        {"empty key", R"({"Language": "English", "Terms": {"": "x"}})", "field 'Terms' has an empty key"},
        {"duplicate term", R"({"Language": "English", "Terms": {"HUD/A": "a", "HUD/B": "b", "HUD/A": "c"}})",
         "duplicate key 'Terms.HUD/A'"},
        {"duplicate field", R"({"Language": "English", "Terms": {}, "Language": "French"})", "duplicate key 'Language'"},
        {"unknown field", R"({"Language": "English", "Terms": {}, "Notes": "x"})", "unknown field 'Notes'"},
    };
    for (const BadTable& c : cases) {
        const TermTable::LoadResult result = TermTable::Parse(c.text, "assets/localisation/English.json");
        EXPECT_FALSE(result.table) << c.what;
        // rfind with position 0 can match only at the start, so this asks whether the error begins
        // with the file and the expected text.
        EXPECT_EQ(result.error.rfind(std::string("assets/localisation/English.json: ") + c.error, 0), 0u)
            << c.what << ": " << result.error;
    }
}

TEST(TermTable, ReadsTermsAndKeepsTextsAsWritten) {
    const TermTable::LoadResult result = TermTable::Parse(
        R"({"Language": "French", "Terms": {"B": "Pays de Galles", "A": "Mêlée {0}", "C": "Essai"}})", "f.json");
    ASSERT_TRUE(result.table) << result.error;
    EXPECT_EQ(result.table->Language(), "French");
    EXPECT_EQ(result.table->Count(), 3u);
    ASSERT_NE(result.table->Find("A"), nullptr);
    EXPECT_EQ(*result.table->Find("A"), "Mêlée {0}");
    EXPECT_EQ(result.table->Find("D"), nullptr);
    // Written as B, A, C and returned as A, B, C: Keys() sorts and does not follow the file's
    // order.
    EXPECT_EQ(result.table->Keys(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(TermTable, AMissingFileIsReported) {
    const TermTable::LoadResult result = TermTable::Read("/nonexistent/English.json", "assets/localisation/English.json");
    EXPECT_FALSE(result.table);
    // The message carries the display name given as the second argument, not the path that was
    // tried.
    EXPECT_EQ(result.error, "assets/localisation/English.json: file not found");
}

}  // namespace
