/*
 * Exercises asset loading by name through real files on disk. The fixture gives each of its tests
 * a fresh folder, makes that the asset root and registers a loader for a small sample type; the
 * tests then write JSON, load it and compare values, error texts, the file-read counter, cache
 * counts and captured log entries. Root, loaders and caches are static state shared by the whole
 * process, so a test must put back what it changes. Two failing loads of one name also need a
 * cache clear between them, or the second only repeats the remembered error. The tests on the
 * plain Resources suite need no folder and set up what they touch themselves.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {
namespace fs = std::filesystem;

// Its defaults differ from the loader's fallbacks (0 against 180, an empty name against
// "unnamed"), so a test that sees a fallback knows the loader supplied it.
struct SpeedLimits {
    float MaxSpeed = 0.0f;
    float TurnRate = 0.0f;
    int32_t Stamina = 0;
    std::string Name;
    std::vector<float> Marks;
};

// Never checks for errors itself: a failed read records its error and returns a zero value, the
// function runs to its end, and Load then discards the returned value because an error was
// recorded. Since the first error wins, the order of the reads decides which field a message
// names.
std::optional<SpeedLimits> LoadSpeedLimits(Engine::AssetReader& r) {
    SpeedLimits l;
    const Engine::AssetReader speed = r.Object("SpeedProfile");
    l.MaxSpeed = speed.Float("MaxSpeed");
    l.TurnRate = speed.Float("TurnRate", 180.0f);
    // Both bounds are inclusive, so 100 would pass while 101 and 2.5 are refused with the same
    // message.
    l.Stamina = r.IntInRange("Stamina", 0, 100);
    l.Name = r.String("Name", "unnamed");
    // Each element's reader carries its own indexed path, which is how a bad second mark is
    // reported as 'Marks[1]' although AsFloat is given no name.
    for (const Engine::AssetReader& mark : r.OptionalArray("Marks")) l.Marks.push_back(mark.AsFloat());
    return l;
}

// An asset root of its own, named "assets" so messages read as in the game.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of one run apart. The seed can repeat between runs, so
        // a folder of the same name may already exist.
        base_ = fs::temp_directory_path() /
                ("rugby-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of a run that ended before TearDown; on a folder that does not exist it
        // does nothing.
        fs::remove_all(base_);
        // The root sits one level below base_, which leaves tests a place to put files that lie
        // outside the root but are still removed with it.
        root_ = base_ / "assets";
        fs::create_directories(root_ / "limits");
        Engine::Resources::SetAssetRoot(root_.string());
        Engine::Resources::RegisterLoader<SpeedLimits>(LoadSpeedLimits);
    }
    // Undoes SetUp's process-wide changes. The root is reset before the folder is deleted, so it
    // does not go on naming a folder that is gone.
    void TearDown() override {
        // A null loader leaves the type unregistered and also empties its cache.
        Engine::Resources::RegisterLoader<SpeedLimits>(nullptr);
        Engine::Resources::ResetAssetRoot();
        fs::remove_all(base_);
    }
    // Creates the parent folders first, since an ofstream does not, and replaces a file that
    // exists. The stream is a temporary, so it is flushed and closed when the statement ends and a
    // load on the next line sees the whole text.
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }

    fs::path base_;
    fs::path root_;
    Engine::LogCapture log_;
};

TEST_F(ResourcesTest, LoadsTypedAssetsOnceAndSharesThem) {
    const std::string text = R"({"SpeedProfile": {"MaxSpeed": 9.5}, "Stamina": 80, "Marks": [1, 2.5]})";
    Write("limits/Default.json", text);
    // The counter runs from start-up across all tests, so only its difference means anything.
    const std::size_t readsBefore = Engine::Resources::FileReads();

    const auto first = Engine::Resources::Load<SpeedLimits>("limits/Default");
    // ASSERT rather than EXPECT, because the lines below dereference the asset, which is null
    // after a failed load.
    ASSERT_TRUE(first) << first.Error();
    EXPECT_FLOAT_EQ(first->MaxSpeed, 9.5f);
    EXPECT_FLOAT_EQ(first->TurnRate, 180.0f);  // optional field, default
    EXPECT_EQ(first->Stamina, 80);
    EXPECT_EQ(first->Name, "unnamed");
    EXPECT_EQ(first->Marks, (std::vector<float>{1.0f, 2.5f}));

    // The name with its extension must lead to the same cache key: the same pointer comes back,
    // with one read and one entry in total.
    const auto again = Engine::Resources::Load<SpeedLimits>("limits/Default.json");
    EXPECT_EQ(again.Asset(), first.Asset());
    EXPECT_EQ(Engine::Resources::FileReads(), readsBefore + 1);
    EXPECT_EQ(Engine::Resources::CachedCount<SpeedLimits>(), 1u);

    std::ifstream in(root_ / "limits/Default.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);  // never written back
    EXPECT_EQ(log_.Size(), 0u);
}

TEST_F(ResourcesTest, MissingFileIsAnErrorRememberedAndLoggedOnce) {
    const std::size_t readsBefore = Engine::Resources::FileReads();
    const auto missing = Engine::Resources::Load<SpeedLimits>("limits/Nope");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Error(), "assets/limits/Nope.json: file not found");
    EXPECT_EQ(log_.Texts(Engine::LogLevel::Error), std::vector<std::string>{missing.Error()});

    // The file is now present and valid, so a repeated error can only come from the cache.
    Write("limits/Nope.json", R"({"SpeedProfile": {"MaxSpeed": 1}, "Stamina": 1})");
    const auto again = Engine::Resources::Load<SpeedLimits>("limits/Nope");
    EXPECT_EQ(again.Error(), missing.Error());  // the miss is remembered until the cache is cleared
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
    // A file that does not exist is turned down before it counts as a read, and the second call
    // never reaches the disk.
    EXPECT_EQ(Engine::Resources::FileReads(), readsBefore);

    Engine::Resources::ClearCache();
    EXPECT_TRUE(Engine::Resources::Load<SpeedLimits>("limits/Nope"));
}

TEST_F(ResourcesTest, MalformedFieldsNameTheFileAndTheField) {
    // Each row pairs a document with the start of its error. 1e300 is a valid JSON number but does
    // not fit a float. Where several reads would fail, as for [1, 2], the field read first is the
    // one named. The truncated object is 34 characters long, so its parse error falls on column
    // 35, just past the end.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"SpeedProfile": {"MaxSpeed": "fast"}, "Stamina": 1})",
         "assets/limits/Bad.json: field 'SpeedProfile.MaxSpeed' must be a number"},
        {R"({"SpeedProfile": {}, "Stamina": 1})", "assets/limits/Bad.json: field 'SpeedProfile.MaxSpeed' is missing"},
        {R"({"SpeedProfile": [], "Stamina": 1})", "assets/limits/Bad.json: field 'SpeedProfile' must be an object"},
        {R"({"SpeedProfile": {"MaxSpeed": 1, "TurnRate": true}, "Stamina": 1})",
         "assets/limits/Bad.json: field 'SpeedProfile.TurnRate' must be a number"},
        {R"({"SpeedProfile": {"MaxSpeed": 1e300}, "Stamina": 1})",
         "assets/limits/Bad.json: field 'SpeedProfile.MaxSpeed' must be a number"},
        {R"({"SpeedProfile": {"MaxSpeed": 1}, "Stamina": 101})",
         "assets/limits/Bad.json: field 'Stamina' must be a whole number from 0 to 100"},
        {R"({"SpeedProfile": {"MaxSpeed": 1}, "Stamina": 2.5})",
         "assets/limits/Bad.json: field 'Stamina' must be a whole number from 0 to 100"},
        {R"({"SpeedProfile": {"MaxSpeed": 1}, "Stamina": 1, "Name": 7})",
         "assets/limits/Bad.json: field 'Name' must be a string"},
        {R"({"SpeedProfile": {"MaxSpeed": 1}, "Stamina": 1, "Marks": [1, "x"]})",
         "assets/limits/Bad.json: field 'Marks[1]' must be a number"},
        {R"({"SpeedProfile": {"MaxSpeed": 1}, "Stamina": 1, "Marks": 3})",
         "assets/limits/Bad.json: field 'Marks' must be an array"},
        {R"([1, 2])", "assets/limits/Bad.json: field 'SpeedProfile' is missing"},
        {R"({"SpeedProfile": {"MaxSpeed": 1}, )", "assets/limits/Bad.json: malformed JSON: parse error at line 1, column 35"},
        {"", "assets/limits/Bad.json: malformed JSON: parse error at line 1, column 1"},
    };
    for (const auto& [text, expected] : cases) {
        // All rows use one file name; without this the second row would get the first row's
        // remembered error.
        Engine::Resources::ClearCache();
        Write("limits/Bad.json", text);
        const auto result = Engine::Resources::Load<SpeedLimits>("limits/Bad");
        EXPECT_FALSE(result) << text;
        // Only the beginning is compared, because a parse error goes on with the library's own
        // wording.
        EXPECT_EQ(result.Error().substr(0, expected.size()), expected) << text;
    }
    // One entry per row: clearing the cache makes each failure a newly met one, which is logged
    // again.
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), cases.size());
}

TEST_F(ResourcesTest, NamesNeverLeaveTheRoot) {
    // The files outside the root are valid SpeedLimits documents, so a name that slipped through
    // would load and fail the test, not be refused for its content.
    std::ofstream(base_ / "secret.json") << R"({"SpeedProfile": {"MaxSpeed": 1}, "Stamina": 1})";
    fs::create_directories(base_ / "outside");
    std::ofstream(base_ / "outside" / "x.json") << R"({"SpeedProfile": {"MaxSpeed": 1}, "Stamina": 1})";
    // A name through this link has no ".." in it; only following the link shows that it leaves the
    // root.
    fs::create_directory_symlink(base_ / "outside", root_ / "linked");
    const std::size_t readsBefore = Engine::Resources::FileReads();

    // The second part is searched for within the error, as some rows hold only a piece of it. The
    // NUL row passes its length, 14 characters plus the NUL plus 'x' = 16, because a string built
    // from the bare literal would stop at the NUL and become a good name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"../secret", "asset name '../secret' leads outside the asset root"},
        {"limits/../../secret", "asset name 'limits/../../secret' leads outside the asset root"},
        {(base_ / "secret").string(), "is an absolute path"},
        {"C:/secret", "is an absolute path"},
        {"limits\\..\\..\\secret", "contains a backslash"},
        {"", "is empty"},
        {"limits//Default", "has an empty or '.' part"},
        {std::string("limits/Default\0x", 16), "contains a NUL character"},
        {"linked/x", "asset name 'linked/x' leads outside the asset root"},
    };
    for (const auto& [name, reason] : cases) {
        const auto result = Engine::Resources::Load<SpeedLimits>(name);
        EXPECT_FALSE(result) << name;
        EXPECT_NE(result.Error().find(reason), std::string::npos) << name << " -> " << result.Error();
        EXPECT_FALSE(Engine::Resources::Exists(name)) << name;
    }
    // Refusal comes before any file is opened, so the counter must not have moved.
    EXPECT_EQ(Engine::Resources::FileReads(), readsBefore);
    // Files of other kinds (models) are confined alike, a link to a model outside included.
    std::ofstream(base_ / "outside" / "Stadium.glb") << "glTF";
    fs::create_directories(root_ / "stadium");
    // Here the folder is a real one inside the root and the file itself is the link, the reverse
    // of the "linked" case.
    fs::create_symlink(base_ / "outside" / "Stadium.glb", root_ / "stadium" / "Stadium.glb");
    EXPECT_EQ(Engine::Resources::Resolve("stadium/Stadium", ".glb").error, "asset name 'stadium/Stadium' leads outside the asset root");
    EXPECT_EQ(Engine::Resources::Resolve("linked/Stadium", ".glb").error, "asset name 'linked/Stadium' leads outside the asset root");
}

TEST_F(ResourcesTest, LoaderFaultsBecomeErrors) {
    Write("limits/Default.json", R"({"SpeedProfile": {"MaxSpeed": 1}, "Stamina": 1})");
    struct Throwing {};
    // The types in this test are local to it, so each has a cache of its own and a loader left
    // registered cannot affect other tests. Calling at() with a key that is absent throws the
    // library's exception, which the load must turn into an error.
    Engine::Resources::RegisterLoader<Throwing>([](Engine::AssetReader& r) -> std::optional<Throwing> {
        (void)r.Json().at("NoSuchKey").get<int>();
        return Throwing{};
    });
    const auto thrown = Engine::Resources::Load<Throwing>("limits/Default");
    // rfind with position 0 tests for a prefix; the rest is the exception's own text.
    EXPECT_EQ(thrown.Error().rfind("assets/limits/Default.json: cannot be loaded: ", 0), 0u) << thrown.Error();

    struct Rejected {};
    // An empty optional with no recorded error is the one case that gives the "rejected" message;
    // a recorded error would take its place.
    Engine::Resources::RegisterLoader<Rejected>([](Engine::AssetReader&) -> std::optional<Rejected> { return {}; });
    EXPECT_EQ(Engine::Resources::Load<Rejected>("limits/Default").Error(),
              "assets/limits/Default.json: rejected by its loader");

    struct Unregistered {};
    // Load looks for a loader before it resolves the name, so this message carries the cache key
    // and no file path.
    EXPECT_EQ(Engine::Resources::Load<Unregistered>("limits/Default").Error(),
              "no loader registered for the type of asset 'limits/Default'");

    struct SelfReferring {
        int depth = 0;
    };
    // The outer load puts its key on the loading list and runs this loader; the inner load finds
    // the key there and fails at once instead of recursing without end. That inner failure is not
    // cached. Fail passes its text to the outer load, which fails even though a value is returned.
    Engine::Resources::RegisterLoader<SelfReferring>([](Engine::AssetReader& r) -> std::optional<SelfReferring> {
        const auto inner = Engine::Resources::Load<SelfReferring>("limits/Default");
        if (!inner) r.Fail("Parent", inner.Error());
        return SelfReferring{};
    });
    const auto self = Engine::Resources::Load<SelfReferring>("limits/Default");
    EXPECT_FALSE(self);
    EXPECT_NE(self.Error().find("refers to itself"), std::string::npos) << self.Error();
}

TEST_F(ResourcesTest, JsonDocumentsLoadByName) {
    Write("data/Table.json", R"({"a": [1, 2, 3]})");
    const auto doc = Engine::Resources::LoadJson("data/Table");
    ASSERT_TRUE(doc) << doc.Error();
    // The document is const, and operator[] on a const JSON object requires the key to exist.
    EXPECT_EQ((*doc)["a"].size(), 3u);
}

// LoadJson parses the document into place; a typed loader given the same file sees the same
// document, and both fail the same way.
struct WholeDocument {
    // A copy of the document, since a reader's reference must not outlive the load.
    nlohmann::json Json;
};

TEST_F(ResourcesTest, JsonDocumentsLoadAsATypedLoaderSeesThem) {
    Engine::Resources::RegisterLoader<WholeDocument>(
        [](Engine::AssetReader& reader) -> std::optional<WholeDocument> { return WholeDocument{reader.Json()}; });
    // The third row makes a folder called Folder.json, so "data/Folder" names something that is
    // not a regular file. The fourth has the wrong extension, so "data/Missing" finds nothing.
    const std::pair<const char*, const char*> files[] = {
        {"data/Table.json", R"({"a": [1, {"b": null}], "c": "d"})"},
        {"data/Bad.json", R"({"a": )"},
        {"data/Folder.json/x.json", "{}"},
        {"data/Missing.txt", "{}"},
    };
    for (const auto& [file, text] : files) Write(file, text);
    for (const char* const name : {"data/Table", "data/Bad", "data/Folder", "data/Missing"}) {
        const auto json = Engine::Resources::LoadJson(name);
        const auto typed = Engine::Resources::Load<WholeDocument>(name);
        EXPECT_EQ(json.Ok(), typed.Ok()) << name;
        // Compared for good files too, where both errors are empty.
        EXPECT_EQ(json.Error(), typed.Error()) << name;
        if (json && typed) {
            EXPECT_EQ(*json, typed->Json) << name;
        }
    }
    // TearDown unregisters only SpeedLimits, so this type's loader has to be removed here.
    Engine::Resources::RegisterLoader<WholeDocument>(nullptr);
}

// A file read again (after a reset, or by another world) takes the parse of its very text, from
// whichever folder, and only of that: each step rewrites the file, or reads another root, and
// then loads it afresh.
TEST_F(ResourcesTest, AParseIsSharedOnlyForTheVeryText) {
    struct Step {
        const char* root;  // below the test's folder
        const char* text;  // written first when not null
        int value;         // what the load sees
        bool shared;       // the document of the step before
    };
    // shared refers to the step directly before, not to any earlier one. The seventh step reads
    // again the text written in the fourth, but follows the a:3 document, so it expects a
    // different pointer.
    const Step steps[] = {
        {"assets", R"({"a": 1})", 1, false},
        {"assets", nullptr, 1, true},
        {"assets", R"({"a": 2})", 2, false},  // the same size, another text
        {"assets", R"({"a": 2} )", 2, false},
        {"copy", R"({"a": 2} )", 2, true},    // a copy under another root
        {"other", R"({"a": 3})", 3, false},   // the same name under another root, another text
        {"assets", nullptr, 2, false},
        {"assets", nullptr, 2, true},
    };
    // Only an address to compare: it owns nothing and is never dereferenced.
    const nlohmann::json* before = nullptr;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        const fs::path root = base_ / step.root;
        if (step.text) {
            fs::create_directories(root / "data");
            std::ofstream(root / "data/Value.json") << step.text;
        }
        Engine::Resources::SetAssetRoot(root.string());  // clears the world's caches
        const std::size_t reads = Engine::Resources::FileReads();
        const auto json = Engine::Resources::LoadJson("data/Value");
        ASSERT_TRUE(json) << i << ": " << json.Error();
        EXPECT_EQ(Engine::Resources::FileReads(), reads + 1) << i;  // the file itself is read every time
        EXPECT_EQ((*json)["a"], step.value) << i;
        EXPECT_EQ(json.Asset().get() == before, step.shared) << i;
        before = json.Asset().get();

        // A typed loader sees the same text.
        Engine::Resources::RegisterLoader<WholeDocument>(
            [](Engine::AssetReader& reader) -> std::optional<WholeDocument> { return WholeDocument{reader.Json()}; });
        const auto typed = Engine::Resources::Load<WholeDocument>("data/Value");
        ASSERT_TRUE(typed) << i;
        EXPECT_EQ(typed->Json["a"], step.value) << i;
        Engine::Resources::RegisterLoader<WholeDocument>(nullptr);
    }
    // The world's cache still lets go of a document only the process keeps.
    Engine::Resources::ClearCache();
    // The result is dropped at once, leaving the cache entry as the only counted holder.
    // ReleaseUnused frees entries whose use count is exactly 1, so the parse kept by the process
    // must not add to that count.
    Engine::Resources::LoadJson("data/Value");
    EXPECT_EQ(Engine::Resources::CachedCount<nlohmann::json>(), 1u);
    EXPECT_EQ(Engine::Resources::ReleaseUnused(), 1u);
    EXPECT_EQ(Engine::Resources::CachedCount<nlohmann::json>(), 0u);
    EXPECT_EQ(log_.Size(), 0u);
}

TEST_F(ResourcesTest, NestingIsBoundedWhileParsing) {
    // Gives depth opening brackets and as many closing ones: nested(2) is "[[]]".
    const auto nested = [](const int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself still loads and one level more does not; the last depth shows that far
    // deeper input gets the same plain error.
    const std::pair<int, bool> cases[] = {{Engine::Resources::kMaxJsonDepth, true},
                                          {Engine::Resources::kMaxJsonDepth + 1, false},
                                          {200000, false}};
    for (const auto& [depth, loads] : cases) {
        Engine::Resources::ClearCache();
        Write("data/Deep.json", nested(depth));
        const auto doc = Engine::Resources::LoadJson("data/Deep");
        EXPECT_EQ(doc.Ok(), loads) << depth;
        if (!loads) {
            EXPECT_EQ(doc.Error(), "assets/data/Deep.json: nested more than 256 levels deep") << depth;
        }
    }
    // Typed loaders are refused the same way, before they see the document.
    Write("limits/Deep.json", R"({"SpeedProfile": )" + nested(200000) + "}");
    EXPECT_EQ(Engine::Resources::Load<SpeedLimits>("limits/Deep").Error(),
              "assets/limits/Deep.json: nested more than 256 levels deep");
}

// The bounded parse builds the very document, and fails with the very message, of the library's
// own parser.
TEST(Resources, ParsingGivesTheLibrarysDocumentAndErrors) {
    // The good rows cover the largest unsigned 64-bit integer, negative zero, a repeated key and a
    // bare value amid whitespace; the bad ones cover truncation, a missing colon, text after the
    // document, a lone surrogate and empty input.
    const std::string cases[] = {
        R"({"b": [1, -2, 3.5, 1e300, 18446744073709551615], "a": {"x": null, "y": true, "z": "\u00e9"}})",
        R"([[], {}, [[{"k": [false]}]], "", 0, -0.0])",
        R"({"a": 1, "a": 2})",
        "  \n 7 ",
        R"({"a": [1, 2)",
        R"({"a" 1})",
        "[1] [2]",
        R"(["\ud800"])",
        "",
    };
    for (const std::string& text : cases) {
        nlohmann::json expected;
        std::string expectedError;
        try {
            expected = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            expectedError = e.what();
            // The library starts its messages with a bracketed identifier; everything up to and
            // including the first "] " is cut, and the prefix ParseJson uses is put in its place.
            expectedError = "malformed JSON: " + expectedError.substr(expectedError.find("] ") + 2);
            expected = nullptr;
        }
        // Starts with content, so the comparison below also shows that a parse replaces what was
        // there and that a failed one leaves null.
        nlohmann::json document = {{"left", "over"}};
        EXPECT_EQ(Engine::Resources::ParseJson(text, document), expectedError) << text;
        // Comparing the dumped text is stricter than ==, which treats 1 and 1.0, or 0.0 and -0.0,
        // as equal.
        EXPECT_EQ(document.dump(), expected.dump()) << text;
    }
}

TEST(Resources, TheFileSystemRootCanBeTheAssetRoot) {
    // There is no fixture here, so the errors logged by the failing loads are captured locally.
    const Engine::LogCapture log;
    // Both spellings must give one leading slash in messages, with no folder name before it.
    // Setting the root clears the caches, so the second pass resolves the missing file afresh.
    for (const std::string root : {"/", "//"}) {
        Engine::Resources::SetAssetRoot(root);
        EXPECT_EQ(Engine::Resources::Resolve("limits/Default").display, "/limits/Default.json") << root;
        EXPECT_EQ(Engine::Resources::LoadJson("no/such/asset").Error(), "/no/such/asset.json: file not found") << root;
    }
    Engine::Resources::ResetAssetRoot();
}

TEST(Resources, DefaultRootIsTheProjectAssetFolder) {
    Engine::Resources::ResetAssetRoot();
    EXPECT_EQ(fs::path(Engine::Resources::AssetRoot()).filename(), "assets");
    // Only the display text is checked, so the test does not depend on that file's content.
    EXPECT_EQ(Engine::Resources::Resolve("limits/Default").display, "assets/limits/Default.json");
}

}  // namespace
