// Tree assets: load errors, variables by name, bindings (also inside records), task
// references, the pool.
#include "behavior/ExternalBehaviorTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "behavior/Decorators.h"
#include "behavior/TreeTestSupport.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace BT::Testing {
namespace {

// Each case compares the whole message, so wording, quoting and the order of the checks are part
// of what is held fixed here. Changing a message in the loader means changing its line in this
// table.
TEST(TreeAssetErrors, NameTheAssetTheNodeAndTheField) {
    struct Case {
        // The complete asset document, handed to the loader as JSON text.
        const char* text;
        // The exact message expected, from the display name Test.json to the end.
        const char* error;
    };
    // Node paths count children from the root: "/" is the root itself and "/0/0" the first child
    // of its first child. A node's own name stands in quotes between path and class, as in /0/0
    // "Pause" (BT.Wait), and "?" replaces the class when none can be read. Faults in the variable
    // list have no node and give a position such as variables[0].value. Disabled nodes still have
    // their keys checked ("zz" is refused), yet do not count as a decorator's child.
    const Case cases[] = {
        {R"({"root": {"type": "BT.Sequence", "children": [{"type": "RugbyBase.Nowhere.Run"}]}})",
         "Test.json: node /0 (RugbyBase.Nowhere.Run): unknown task class"},
        {R"({"root": {"type": "BT.Selector", "children": [{"type": "BT.Sequence", "children": [
            {"type": "BT.Wait", "name": "Pause", "fields": {"WaitTim": 1}}]}]}})",
         "Test.json: node /0/0 \"Pause\" (BT.Wait): field \"WaitTim\": no such field"},
        {R"({"root": {"type": "BT.Wait", "fields": {"WaitTime": "long"}}})",
         "Test.json: node / (BT.Wait): field \"WaitTime\": expected a number (or \"Infinity\", \"-Infinity\")"},
        {R"({"root": {"type": "BT.Wait", "fields": {"WaitTime": {"var": "Delay"}}}})",
         "Test.json: node / (BT.Wait): field \"WaitTime\": no tree variable named \"Delay\""},
        {R"({"variables": [{"name": "Delay", "type": "BT.SharedInt"}],
             "root": {"type": "BT.Wait", "fields": {"WaitTime": {"var": "Delay"}}}})",
         "Test.json: node / (BT.Wait): field \"WaitTime\": variable \"Delay\" is a BT.SharedInt, the field needs a "
         "BT.SharedFloat"},
        {R"({"root": {"type": "BT.SetFloat", "fields": {"Value": 2}}})",
         "Test.json: node / (BT.SetFloat): field \"Target\": missing (the field is required)"},
        {R"({"root": {"type": "Test.FireKick", "fields": {"EventValues": {"PitchAngle": {"var": "KickAngle"}}}}})",
         "Test.json: node / (Test.FireKick): field \"EventValues.PitchAngle\": no tree variable named \"KickAngle\""},
        {R"({"root": {"type": "BT.Sequence", "fields": {"AbortType": "Sometimes"}}})",
         "Test.json: node / (BT.Sequence): field \"AbortType\": \"Sometimes\" is not a value of BT.AbortType (None, "
         "Self, LowerPriority, Both)"},
        {R"({"variables": [{"name": "Count", "type": "BT.SharedInt", "value": 2.5}], "root": {"type": "BT.Idle"}})",
         "Test.json: field \"variables[0].value\": expected a whole number"},
        {R"({"variables": [{"name": "A", "type": "BT.SharedInt"}, {"name": "A", "type": "BT.SharedBool"}],
             "root": {"type": "BT.Idle"}})",
         "Test.json: field \"variables[1]\": a second variable named \"A\""},
        {R"({"variables": [{"name": "", "type": "BT.SharedInt"}], "root": {"type": "BT.Idle"}})",
         "Test.json: field \"variables[0]\": a variable needs a non-empty \"name\""},
        {R"({"variables": [{"name": "X", "type": "SharedQuaternion"}], "root": {"type": "BT.Idle"}})",
         "Test.json: field \"variables[0]\": unknown variable type \"SharedQuaternion\""},
        {R"({"root": {"type": "BT.Inverter"}})", "Test.json: node / (BT.Inverter): a decorator needs exactly one (enabled) child"},
        {R"({"root": {"type": "BT.Wait", "children": [{"type": "BT.Idle"}]}})",
         "Test.json: node / (BT.Wait): an action or conditional has no children"},
        {R"({"root": {"type": "Test.FireKick", "fields": {"EventValues": {}, "Partner": {"task": "W"}}},
             "detached": [{"type": "BT.Wait", "id": "W"}]})",
         "Test.json: node / (Test.FireKick): field \"Partner\": node \"W\" is a BT.Wait, not of the class this field holds"},
        {R"({"root": {"type": "Test.FireKick", "fields": {"EventValues": {}, "ResultEvent": 3}}})",
         "Test.json: node / (Test.FireKick): field \"ResultEvent\": expected a variable binding {\"var\": \"Name\"} (or "
         "null)"},
        {R"({"variables": [{"name": "E", "type": "Test.SharedKickValues", "value": 1}], "root": {"type": "BT.Idle"}})",
         "Test.json: field \"variables[0].value\": a variable of type Test.SharedKickValues cannot be given a value in "
         "the asset"},
        {R"({"root": {"type": "BT.Idle", "nmae": "x"}})", "Test.json: node / (BT.Idle): unknown node key \"nmae\""},
        {R"({"root": {"type": "BT.Idle", "disabled": true, "zz": 1}})", "Test.json: node / (BT.Idle): unknown node key \"zz\""},
        {R"({"root": {"name": "x", "zz": 1}})", "Test.json: node / (?): a node needs a \"type\""},
        {R"({"root": {"type": "BT.Sequence", "children": [{"type": "BT.Idle"}, 3]}})",
         "Test.json: node /1 (?): a node must be an object"},
        {R"({"root": {"type": "BT.Idle", "disabled": 1}})", "Test.json: node / (BT.Idle): \"disabled\" must be true or false"},
        {R"({"root": {"type": "BT.Idle", "name": 2}})", "Test.json: node / (BT.Idle): \"name\" must be a string"},
        {R"({"root": {"type": "BT.Idle", "id": 2}})", "Test.json: node / (BT.Idle): \"id\" must be a string"},
        {R"({"root": {"type": "BT.Sequence", "children": {}}})", "Test.json: node / (BT.Sequence): \"children\" must be an array"},
        {R"({"root": {"type": "BT.Idle", "fields": []}})", "Test.json: node / (BT.Idle): \"fields\" must be an object"},
        {R"({"root": {"type": "BT.Sequence", "children": [{"type": "BT.Idle", "id": "A"}, {"type": "BT.Idle", "id": "A"}]}})",
         "Test.json: node /1 (BT.Idle): a second node with id \"A\""},
        {R"({"root": {"type": "BT.Inverter", "name": "Flip", "children": [{"type": "BT.Idle", "disabled": true}]}})",
         "Test.json: node / \"Flip\" (BT.Inverter): a decorator needs exactly one (enabled) child"},
        {R"({"root": {"type": "BT.Idle"})", "Test.json: not valid JSON"},
        {R"([1, 2])", "Test.json: the document must be an object"},
        {R"({"variables": []})", "Test.json: no \"root\" node"},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the document is printed because
    // the cases have no names.
    for (const Case& c : cases) EXPECT_EQ(LoadError(c.text), c.error) << c.text;
}

// Init keeps its failure. The first Instantiate prepares the asset and logs; the second finds the
// stored answer and logs nothing.
TEST(TreeAssetErrors, ABadAssetLogsItsErrorOnceAndGivesNoTree) {
    // Must exist before the first Instantiate, which is where the error is logged.
    const Engine::LogCapture log;
    auto asset = ExternalBehaviorTree::FromText("Bad.json", R"({"root": {"type": "Nope"}})", Registry());
    EXPECT_EQ(asset->Instantiate(), nullptr);
    EXPECT_EQ(asset->Instantiate(), nullptr);
    // Comparing with a one-element list checks both the text and that it was logged a single time.
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error),
              std::vector<std::string>{"Bad.json: node / (Nope): unknown task class"});
}

// The name is checked before a file is looked for, so a malformed name and a missing file give
// different errors.
TEST(TreeAssetErrors, AssetNamesStayInsideTheTreesFolder) {
    const Engine::LogCapture log;
    // In order: a step to the parent folder, an absolute path, an empty path segment, a backslash,
    // and no name at all.
    for (const char* name : {"../limits/Default", "/etc/passwd", "a//b", "x\\y", ""}) {
        auto asset = ExternalBehaviorTree::Named(name, Registry());
        EXPECT_FALSE(asset->Init()) << name;
        EXPECT_NE(asset->Error().find("not a valid tree asset name"), std::string::npos) << name;
    }
    // A well-formed name passes the name check and fails at the read instead; the message then
    // gives the path under assets/trees.
    auto missing = ExternalBehaviorTree::Named("NoSuchTree", Registry());
    EXPECT_FALSE(missing->Init());
    EXPECT_EQ(missing->Error(), "assets/trees/NoSuchTree.json: file not found");
}

// The checks between setting and resetting the asset root are EXPECTs, so a failed one still
// reaches the cleanup at the end.
TEST(TreeAssets, ANamedAssetIsReadFromTheTreesFolderOfTheAssetRoot) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bt_named_asset_test";
    std::filesystem::create_directories(root / "trees");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Init reads it.
    std::ofstream(root / "trees" / "Sample.json") << R"({"root": {"type": "BT.Sequence", "children": [
        {"type": "Test.Probe", "fields": {"Label": "S"}}]}})";
    // The asset root is the folder that holds "trees", so the name "Sample" leads to
    // trees/Sample.json below it.
    Engine::Resources::SetAssetRoot(root.string());
    auto asset = ExternalBehaviorTree::Named("Sample", Registry());
    EXPECT_TRUE(asset->Init()) << asset->Error();
    // The sequence and its one probe.
    EXPECT_EQ(asset->NodeCount(), 2u);
    // The root is shared by the whole process; left as it is, later tests would look for their
    // assets in a folder that is about to be deleted.
    Engine::Resources::ResetAssetRoot();
    std::filesystem::remove_all(root);
}

// An include stands for the root of another tree file, but that root may depend on variables and
// detached nodes of its own file, so those have to come along with it.
TEST(TreeAssets, IncludedTreesBringTheirRootVariablesAndDetachedNodes) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bt_include_test";
    std::filesystem::create_directories(root / "trees" / "Parts");
    // Declares "Shared" with 1.0 while the included Leaf gives it 5.0, and does not declare "Own",
    // which only Leaf knows.
    std::ofstream(root / "trees" / "Main.json") << R"({
        "variables": [{"name": "Shared", "type": "BT.SharedFloat", "value": 1.0}],
        "root": {"type": "BT.Sequence", "children": [{"include": "Parts/Leaf"}, {"type": "Test.Probe", "fields": {"Label": "M"}}]}})";
    // The evaluator refers to the detached node "cond", and that node binds to "Own". If either
    // were left behind by the include, Main would fail to load with an unresolved reference or
    // variable.
    std::ofstream(root / "trees" / "Parts" / "Leaf.json") << R"({
        "variables": [{"name": "Shared", "type": "BT.SharedFloat", "value": 5.0}, {"name": "Own", "type": "BT.SharedBool"}],
        "root": {"type": "BT.ConditionalEvaluator", "fields": {"ConditionalTask": {"task": "cond"}}, "children": [
            {"type": "Test.Probe", "fields": {"Label": "L"}}]},
        "detached": [{"type": "BT.CompareBool", "id": "cond", "fields": {"A": {"var": "Own"}, "B": false}}]})";
    // The shortest possible cycle: the file names itself as a child.
    std::ofstream(root / "trees" / "Loop.json") << R"({"root": {"type": "BT.Sequence", "children": [{"include": "Loop"}]}})";
    // "Own" is an int here and a bool in Parts/Leaf. Two declarations of one name are merged only
    // when their types agree.
    std::ofstream(root / "trees" / "Clash.json") << R"({"variables": [{"name": "Own", "type": "BT.SharedInt"}],
        "root": {"include": "Parts/Leaf"}})";
    Engine::Resources::SetAssetRoot(root.string());
    const Engine::LogCapture log;

    auto asset = ExternalBehaviorTree::Named("Main", Registry());
    ASSERT_TRUE(asset->Init()) << asset->Error();
    EXPECT_EQ(asset->NodeCount(), 5u);  // sequence, evaluator, two probes, the detached condition
    const std::unique_ptr<Tree> tree = asset->Instantiate();
    ASSERT_TRUE(tree);
    EXPECT_FLOAT_EQ(tree->GetVariableValue<float>("Shared"), 1.0f);  // the including tree's value wins

    // Pairs of a tree name and a part of the error it must give. Only a part is compared, so the
    // text around it may change.
    const std::pair<const char*, const char*> bad[] = {
        {"Loop", "tree \"Loop\" includes itself"},
        {"Clash", "variable \"Own\" has another type than in the including tree"},
    };
    for (const auto& [name, problem] : bad) {
        auto broken = ExternalBehaviorTree::Named(name, Registry());
        EXPECT_FALSE(broken->Init()) << name;
        EXPECT_NE(broken->Error().find(problem), std::string::npos) << broken->Error();
    }
    Engine::Resources::ResetAssetRoot();
    std::filesystem::remove_all(root);
}

// A folder of tree files as the asset root, for the include tests.
class TreeFiles : public ::testing::Test {
protected:
    // The folder carries the name of the running test, so tests of this fixture do not write into
    // each other's files. Removing it first clears what an interrupted earlier run may have left;
    // a folder that does not exist is no error for remove_all.
    void SetUp() override {
        base_ = std::filesystem::temp_directory_path() /
                ("bt_tree_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(base_);
        root_ = base_ / "assets";  // so messages read as in the game
        std::filesystem::create_directories(root_ / "trees");
        Engine::Resources::SetAssetRoot(root_.string());
    }
    // GoogleTest calls this after a failed ASSERT too, so tests of this fixture may stop early
    // without leaving the asset root changed or files behind.
    void TearDown() override {
        Engine::Resources::ResetAssetRoot();
        std::filesystem::remove_all(base_);
    }
    // Writes trees/<name>.json under the asset root, replacing an earlier file of that name. The
    // file is closed on return, so an asset can be read straight away. Folders are not created, so
    // a name with a subfolder needs that folder made first.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / "trees" / (name + ".json")) << text;
    }
    // The folder removed as a whole in TearDown. A test may put further asset roots beside
    // "assets" in it.
    std::filesystem::path base_;
    // The asset root set by SetUp, always the "assets" folder inside base_.
    std::filesystem::path root_;
    // Built with the fixture and so active before SetUp runs; it captures what the trees log
    // during the test.
    const Engine::LogCapture log_;
};

// Detached nodes that include trees with detached nodes of their own (which include more):
// every node arrives once, the including tree's own first, then its root's, then its detached nodes'.
TEST_F(TreeFiles, DetachedNodesIncludingTreesWithDetachedNodesArriveOnceInOrder) {
    // Main's own list has M1 and two B roots. The detached nodes of A and B are not placed next to
    // the include that brought them but after this list.
    Write("Main", R"({"root": {"type": "BT.Sequence", "children": [{"include": "A"}]},
        "detached": [{"type": "Test.Probe", "name": "M1"}, {"include": "B"}, {"include": "B"}]})");
    Write("A", R"({"root": {"type": "Test.Probe", "name": "ARoot"}, "detached": [{"type": "Test.Probe", "name": "A1"}]})");
    // The first C stands before B1 and the second after it, so the expected order shows that
    // included roots keep their place in the list while C1 and C2 move behind it.
    Write("B", R"({"root": {"type": "Test.Probe", "name": "BRoot"},
        "detached": [{"include": "C"}, {"type": "Test.Probe", "name": "B1"}, {"include": "C"}]})");
    Write("C", R"({"root": {"type": "Test.Probe", "name": "CRoot"}, "detached": [{"type": "Test.Probe", "name": "C1"},
        {"type": "Test.Probe", "name": "C2"}]})");
    auto asset = ExternalBehaviorTree::Named("Main", Registry());
    ASSERT_TRUE(asset->Init()) << asset->Error();
    const std::unique_ptr<Tree> tree = asset->Instantiate();
    ASSERT_TRUE(tree);
    std::string names;
    // Tasks are numbered in the order the nodes were prepared, so joining the names by index makes
    // that order visible. The unnamed root shows its short class name, "Sequence".
    for (int i = 0; i < tree->TaskCount(); ++i) names += tree->NodeName(i) + " ";
    // The first line is Main's own nodes with the included roots in place, then A1 from the
    // include under the root. Each of the two equal lines is one B: its list (CRoot B1 CRoot),
    // then the detached nodes of its two C includes. That makes 6 + 7 + 7 = 20 tasks.
    EXPECT_EQ(names,
              "Sequence ARoot M1 BRoot BRoot A1 "
              "CRoot B1 CRoot C1 C2 C1 C2 "
              "CRoot B1 CRoot C1 C2 C1 C2 ");
}

// A tree read again (after a reset, or by another world) expands as its files say now: each step
// writes some files (or reads another root), starts afresh and prepares "Main" again.
TEST_F(TreeFiles, AnExpansionIsTakenAgainOnlyWhileEveryTreeItReadsIsTheSame) {
    // These helpers assemble the JSON by joining text, without escaping, so names must not contain
    // quotes or backslashes.
    const auto probe = [](const std::string& name) { return R"({"type": "Test.Probe", "name": ")" + name + R"("})"; };
    const auto tree = [](const std::string& root) { return R"({"root": )" + root + "}"; };
    const auto sequence = [](const std::string& a, const std::string& b) {
        return R"({"type": "BT.Sequence", "children": [)" + a + ", " + b + "]}";
    };
    const auto include = [](const std::string& name) { return R"({"include": ")" + name + R"("})"; };
    // One round of writing files and preparing "Main".
    struct Step {
        // Folder below base_ that serves as asset root in this step.
        const char* root;
        // Name and text of the files written before loading; empty when the tree must come out as
        // the disk already has it.
        std::vector<std::pair<std::string, std::string>> files;
        std::string names;  // the prepared nodes, or "error"
    };
    // Main is never the only file that matters: in the third step only B changes, two includes
    // down, and the result must change from B to b. Going to "other" and back must not mix two
    // files of one name. When A includes the absent D the load fails, and writing D in the next
    // step must be enough to mend it, so a failure may not be remembered either.
    const std::vector<Step> steps = {
        {"assets", {{"Main", tree(sequence(include("A"), probe("M")))},
                    {"A", tree(sequence(probe("A"), include("B")))},
                    {"B", tree(probe("B"))},
                    {"C", tree(probe("C"))}},
         "Sequence Sequence A B M "},
        {"assets", {}, "Sequence Sequence A B M "},
        {"assets", {{"B", tree(probe("b"))}}, "Sequence Sequence A b M "},                      // the last read
        {"assets", {{"A", tree(sequence(probe("A"), include("C")))}}, "Sequence Sequence A C M "},  // reads another
        {"assets", {{"C", tree(probe("c"))}}, "Sequence Sequence A c M "},
        {"assets", {{"Main", tree(sequence(probe("M"), include("A")))}}, "Sequence M Sequence A c "},
        {"other", {{"Main", tree(include("A"))}, {"A", tree(probe("X"))}}, "X "},                  // another root
        {"assets", {}, "Sequence M Sequence A c "},
        {"assets", {{"A", tree(include("D"))}}, "error"},  // an include that does not load
        {"assets", {{"D", tree(probe("D"))}}, "Sequence M D "},
        {"assets", {}, "Sequence M D "},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // For "assets" this is the folder SetUp made; "other" is created at its first use.
        const std::filesystem::path root = base_ / step.root;
        std::filesystem::create_directories(root / "trees");
        // Opening the stream cuts an existing file to nothing first, so a shorter text leaves no
        // remains of the old one.
        for (const auto& [name, text] : step.files) std::ofstream(root / "trees" / (name + ".json")) << text;
        Engine::Resources::SetAssetRoot(root.string());  // clears the world's caches
        // A new asset object is needed in each step, because an object keeps the answer of its
        // first Init.
        const auto asset = ExternalBehaviorTree::Named("Main", Registry());
        // Stays in place when Init fails, which is how a step expects a load error.
        std::string names = "error";
        if (asset->Init()) {
            const std::unique_ptr<Tree> instance = asset->Instantiate();
            // The step number is printed, since the steps have no names of their own.
            ASSERT_TRUE(instance) << i;
            names.clear();
            for (int n = 0; n < instance->TaskCount(); ++n) names += instance->NodeName(n) + " ";
        }
        EXPECT_EQ(names, step.names) << i;
    }
}

// Variables met in several included trees: each name arrives once, in the order first met, with
// the first value given; a later tree that gives a name another type is refused, whether the name
// came from the including tree or from an earlier include.
TEST_F(TreeFiles, VariablesOfSeveralIncludedTreesArriveOnceWithTheFirstValue) {
    Write("Main", R"({"variables": [{"name": "Own", "type": "BT.SharedFloat", "value": 1.0}],
        "root": {"type": "BT.Sequence", "children": [{"include": "A"}, {"include": "B"}, {"include": "A"}]}})");
    Write("A", R"({"variables": [{"name": "Both", "type": "BT.SharedInt", "value": 2}, {"name": "Own", "type": "BT.SharedFloat", "value": 3.0}],
        "root": {"type": "BT.Idle"}})");
    Write("B", R"({"variables": [{"name": "OnlyB", "type": "BT.SharedBool", "value": true}, {"name": "Both", "type": "BT.SharedInt", "value": 4}],
        "root": {"type": "BT.Idle"}})");
    // The including tree declares no variables here, so the clash is purely between two includes:
    // "Both" is an int in A and a bool in C.
    Write("ClashWithInclude", R"({"root": {"type": "BT.Sequence", "children": [{"include": "A"}, {"include": "C"}]}})");
    Write("C", R"({"variables": [{"name": "Both", "type": "BT.SharedBool"}], "root": {"type": "BT.Idle"}})");
    auto asset = ExternalBehaviorTree::Named("Main", Registry());
    ASSERT_TRUE(asset->Init()) << asset->Error();
    const std::unique_ptr<Tree> tree = asset->Instantiate();
    ASSERT_TRUE(tree);
    std::string names;
    for (const auto& variable : tree->Variables()) names += variable->Name() + " ";
    EXPECT_EQ(names, "Own Both OnlyB ");
    EXPECT_FLOAT_EQ(tree->GetVariableValue<float>("Own"), 1.0f);
    EXPECT_EQ(tree->GetVariableValue<int>("Both"), 2);

    auto clash = ExternalBehaviorTree::Named("ClashWithInclude", Registry());
    EXPECT_FALSE(clash->Init());
    // The error names C, the tree met later, because A's declaration was already accepted when C
    // was read.
    EXPECT_NE(clash->Error().find("included tree \"C\": variable \"Both\" has another type"), std::string::npos)
        << clash->Error();
}

// Limits hold while the includes are expanded, before anything of the size they guard is built.
TEST_F(TreeFiles, DepthSizeAndCountLimitsStopTheExpansionAsItGoes) {
    // 20000 arrays inside one another, far over the limit of 256 levels, in a text of only 40000
    // characters.
    const std::string deepArrays = std::string(20000, '[') + std::string(20000, ']');
    Write("DeepArrays", R"({"root": {"type": "BT.Sequence", "children": )" + deepArrays + "}}");
    // The nesting check has to apply to included files as well, not just to the one named by the
    // caller.
    Write("IncludesDeepArrays", R"({"root": {"include": "DeepArrays"}})");
    // Sequences nested `depth` levels above `leaf`.
    const auto chain = [](const int depth, std::string leaf) {
        for (int i = 0; i < depth; ++i) leaf = R"({"type": "BT.Sequence", "children": [)" + leaf + "]}";
        return leaf;
    };
    Write("Forty", R"({"root": )" + chain(40, R"({"type": "BT.Idle"})") + "}");
    // 30 sequences above Forty's 40 make 70 above the idle node. A sequence costs two JSON levels,
    // an object and an array, so even the expanded tree has about 142 levels and stays below 256.
    // Only the limit on node depth can refuse it.
    Write("Seventy", R"({"root": )" + chain(30, R"({"include": "Forty"})") + "}");
    // Eight files, each including the next twelve times: 12^8 nodes if expanded in full.
    for (int level = 0; level < 8; ++level) {
        std::string children;
        // The prefix is empty for the first child and a comma for the others, as JSON allows no
        // trailing comma.
        for (int i = 0; i < 12; ++i) children += std::string(i ? ", " : "") + R"({"include": "Bomb)" + std::to_string(level + 1) + "\"}";
        Write("Bomb" + std::to_string(level), R"({"root": {"type": "BT.Sequence", "children": [)" + children + "]}}");
    }
    // Ends the chain with a plain node, so the inclusion is finite and not a cycle; expansion must
    // be stopped by the node count.
    Write("Bomb8", R"({"root": {"type": "BT.Idle"}})");
    // A large file included many times: few nodes, but gigabytes of copies.
    std::string bulk = R"({"root": {"type": "BT.Idle", "comment": [)";
    // 100000 zeros with commas between them, about 200 kB of text inside a single node.
    for (int i = 0; i < 100000; ++i) bulk += i ? ",0" : "0";
    Write("Bulk", bulk + "]}}");
    std::string bulkChildren;
    // Sixty includes make only 61 nodes with the sequence, but six million array elements, so the
    // node count would let this pass and the size limit has to catch it.
    for (int i = 0; i < 60; ++i) bulkChildren += std::string(i ? ", " : "") + R"({"include": "Bulk"})";
    Write("ManyBulk", R"({"root": {"type": "BT.Sequence", "children": [)" + bulkChildren + "]}}");

    const std::pair<const char*, const char*> cases[] = {
        {"DeepArrays", "assets/trees/DeepArrays.json: nested more than 256 levels deep"},
        {"IncludesDeepArrays", "nested more than 256 levels deep"},
        {"Seventy", "the tree is nested too deeply"},
        {"Bomb0", "the tree has too many nodes"},
        {"ManyBulk", "the included trees are too large"},
    };
    for (const auto& [name, problem] : cases) {
        auto asset = ExternalBehaviorTree::Named(name, Registry());
        EXPECT_FALSE(asset->Init()) << name;
        EXPECT_NE(asset->Error().find(problem), std::string::npos) << name << ": " << asset->Error();
    }
    // Text assets go through the same nesting check; the message starts with the display name in
    // place of a path.
    auto text = ExternalBehaviorTree::FromText("Deep.json", R"({"root": )" + deepArrays + "}", Registry());
    EXPECT_FALSE(text->Init());
    EXPECT_EQ(text->Error(), "Deep.json: nested more than 256 levels deep");
}

// Keeps the documentation honest: a change of the format that breaks the published example fails
// here.
TEST(TreeAssets, TheExampleOfTheFormatDescriptionLoadsAndRuns) {
    std::ifstream file(std::string(RUGBY_ASSET_DIR) + "/trees/README.md");
    ASSERT_TRUE(file);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t begin = text.find("```json\n");
    ASSERT_NE(begin, std::string::npos);
    // The search starts 8 characters on, the length of the opening fence with its language and
    // line break; otherwise it would find the opening fence again.
    const std::size_t end = text.find("```", begin + 8);
    // No registry is passed, so the global one is used and the example may name only tasks
    // registered there, not the test tasks.
    auto asset = ExternalBehaviorTree::FromText("README example", text.substr(begin + 8, end - begin - 8));
    const auto tree = asset->Instantiate();
    ASSERT_NE(tree, nullptr) << asset->Error();
    tree->SetRestartWhenComplete(true);
    tree->Start();
    tree->Tick(0.1f);
    // The path joins the names of the running nodes from the root down, so renaming a node in the
    // example breaks this check.
    EXPECT_EQ(tree->RunningPath(), "Root/WhileRested/Chores/Repeater/Wait");
    EXPECT_EQ(tree->GetVariableValue<std::string>("LastAction"), "chores");
    // Set while the Wait under Chores is still running, so the next tick has to leave that branch
    // and enter OnAlert.
    tree->SetVariable("Alert", true);
    const Engine::LogCapture log;
    tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Root/OnAlert/Wait");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Alert handled"));
    tree->SetVariable("Alert", false);
    tree->SetVariable("Rested", false);
    // 0.6 seconds of tree time in steps of 0.1; only the place reached at the end is checked, not
    // the tick at which the tree gets there.
    for (int i = 0; i < 6; ++i) tree->Tick(0.1f);
    EXPECT_EQ(tree->RunningPath(), "Root/Rest");
}

// A left-out node takes no index: the kept probe is the second child in the JSON but task 1,
// directly after the root.
TEST(TreeAssets, DisabledNodesAreLeftOutAndNamesDefaultToTheShortClassName) {
    const auto tree = Load(R"({"root": {"type": "BT.Sequence", "children": [
        {"type": "Test.Probe", "disabled": true, "fields": {"Label": "Gone"}},
        {"type": "Test.Probe", "name": "Kept", "fields": {"Label": "K"}}]}})");
    EXPECT_EQ(tree->TaskCount(), 2);
    EXPECT_EQ(tree->TaskAt(0).FriendlyName(), "Sequence");
    EXPECT_EQ(tree->TaskAt(1).FriendlyName(), "Kept");
    tree->Tick(0.1f);
    // No entry for "Gone" shows that the disabled probe did not run.
    EXPECT_EQ(JournalText(), "K.start K.update K.end");
}

// ---- [Variables]

TEST(TreeVariables, NamesTheTreeDoesNotDefineStayUnbound) {
    const auto tree = Load(R"({"variables": [{"name": "Possession", "type": "BT.SharedBool", "value": true}],
                               "root": {"type": "BT.Idle"}})");
    EXPECT_FALSE(tree->SetVariable("Team", 3.0f));
    EXPECT_EQ(tree->GetVariable("Team"), nullptr);
    EXPECT_FALSE(tree->GetVariable<float>("Team").IsBound());
    EXPECT_FLOAT_EQ(tree->GetVariableValue<float>("Team"), 0.0f);
    // The right name with the wrong type is unbound as well.
    EXPECT_FALSE(tree->SetVariable("Possession", 1));
    EXPECT_FALSE(tree->GetVariable<int32_t>("Possession").IsBound());
    EXPECT_TRUE(tree->GetVariableValue<bool>("Possession"));

    // A handle is const and can still be written through, because SetValue changes the shared
    // variable and not the handle.
    const SharedBool unbound;
    unbound.SetValue(true);  // does nothing
    EXPECT_FALSE(unbound.Value());
    const SharedString text;
    EXPECT_EQ(text.Value(), "");
}

// "Go" has no value in the asset and starts false, so the first run fails at the check and
// SetString is not reached.
TEST(TreeVariables, ACachedHandleSharesTheVariableWithEveryBoundField) {
    const auto tree = Load(R"({
      "variables": [{"name": "Go", "type": "BT.SharedBool"}, {"name": "Label", "type": "BT.SharedString", "value": "x"}],
      "root": {"type": "BT.Sequence", "children": [
        {"type": "Test.Check", "fields": {"Value": {"var": "Go"}}},
        {"type": "BT.SetString", "fields": {"Target": {"var": "Label"}, "Value": "done"}}]}})");
    // Looked up once and used across the restart below: Start runs the same tree again and the
    // handle stays bound to its variable.
    const SharedBool go = tree->GetVariable<bool>("Go");
    EXPECT_EQ(tree->Tick(0.1f), TaskStatus::Failure);
    go.SetValue(true);
    EXPECT_EQ(tree->Tick(0.1f), TaskStatus::Failure);  // a finished tree ticks no more
    EXPECT_EQ(tree->GetVariableValue<std::string>("Label"), "x");
    // A finished tree needs Start before the new value of "Go" can have an effect.
    tree->Start();
    EXPECT_EQ(tree->Tick(0.1f), TaskStatus::Success);
    EXPECT_EQ(tree->GetVariableValue<std::string>("Label"), "done");
}

// The record's fields hold handles to tree variables, not numbers, so copying the record copies
// the handles. A write through a copy is therefore seen by the tree and by the task.
TEST(TreeVariables, VariablesInsideAnAuthoredRecordAreSharedWithTheTree) {
    const auto tree = Load(R"({
      "variables": [{"name": "KickAngle", "type": "BT.SharedFloat", "value": 12},
                    {"name": "KickForce", "type": "BT.SharedFloat"},
                    {"name": "Posted", "type": "Test.SharedKickValues", "value": null}],
      "root": {"type": "Test.FireKick", "fields": {"ResultEvent": {"var": "Posted"}, "EventValues": {
        "EventName": "Kick", "PitchAngle": {"var": "KickAngle"}, "Velocity": {"var": "KickForce"}}}}})");
    // Index 0 is the root, which the asset above makes a Test.FireKick; the cast is unchecked and
    // relies on that. The reference is good only while the tree lives.
    auto& task = static_cast<FireKick&>(tree->TaskAt(0));
    EXPECT_EQ(task.EventValues.EventName, "Kick");
    EXPECT_FLOAT_EQ(task.EventValues.PitchAngle.Value(), 12.0f);
    tree->SetVariable("KickForce", 25.0f);
    EXPECT_FLOAT_EQ(task.EventValues.Velocity.Value(), 25.0f);
    // The task posts a copy of the record (a cloned event), which still shares the variables.
    tree->Tick(0.1f);
    // Stops the test here if nothing was posted, as the next line dereferences the pointer.
    ASSERT_NE(tree->GetVariableValue<std::shared_ptr<KickValues>>("Posted"), nullptr);
    const KickValues& posted = *tree->GetVariableValue<std::shared_ptr<KickValues>>("Posted");
    EXPECT_TRUE(posted.PitchAngle.SharesWith(task.EventValues.PitchAngle));
    const KickValues clone = task.EventValues;
    // Written through the copy, read back as 40 from the tree variable "KickAngle", which started
    // at 12.
    clone.PitchAngle.SetValue(40.0f);
    EXPECT_FLOAT_EQ(tree->GetVariableValue<float>("KickAngle"), 40.0f);
    EXPECT_TRUE(clone.Velocity.SharesWith(tree->GetVariable<float>("KickForce")));
}

// JSON has no literal for infinity, so a float takes it as a string. Vectors are arrays with one
// number per component, and an object reference is given as null.
TEST(TreeVariables, ConstantsOfEveryRuntimeKindAreRead) {
    const auto tree = Load(R"({"variables": [
        {"name": "F", "type": "BT.SharedFloat", "value": "-Infinity"},
        {"name": "I", "type": "BT.SharedInt", "value": -3},
        {"name": "S", "type": "BT.SharedString", "value": "Kick"},
        {"name": "V2", "type": "BT.SharedVector2", "value": [1, 2]},
        {"name": "V3", "type": "BT.SharedVector3", "value": [1, 2, 3]},
        {"name": "G", "type": "BT.SharedGameObject", "value": null}],
      "root": {"type": "BT.Idle"}})");
    EXPECT_EQ(tree->GetVariableValue<float>("F"), -INFINITY);
    EXPECT_EQ(tree->GetVariableValue<int32_t>("I"), -3);
    EXPECT_EQ(tree->GetVariableValue<std::string>("S"), "Kick");
    EXPECT_TRUE(tree->GetVariableValue<Engine::Vector2>("V2").Equals(Engine::Vector2(1, 2)));
    EXPECT_TRUE(tree->GetVariableValue<Engine::Vector3>("V3").Equals(Engine::Vector3(1, 2, 3)));
    EXPECT_FALSE(tree->GetVariableValue<Engine::Ref<Engine::GameObject>>("G"));
    // The type name is the one written in the asset, not a C++ name.
    EXPECT_EQ(tree->GetVariable("V2")->TypeName(), "BT.SharedVector2");
}

// A sequence stops at its first failure, so Success shows that 1 < 2 held, the 5 was written, and
// the last task read 5 and not the old 1. One tick carries it through all three.
TEST(TreeVariables, SetAndCompareTasksWorkOnBoundVariables) {
    const auto tree = Load(R"({
      "variables": [{"name": "N", "type": "BT.SharedInt", "value": 1}],
      "root": {"type": "BT.Sequence", "children": [
        {"type": "BT.CompareInt", "fields": {"A": {"var": "N"}, "Operation": "LessThan", "B": 2}},
        {"type": "BT.SetInt", "fields": {"Target": {"var": "N"}, "Value": 5}},
        {"type": "BT.CompareInt", "fields": {"A": {"var": "N"}, "Operation": "GreaterThanOrEqualTo", "B": 5}}]}})");
    EXPECT_EQ(tree->Tick(0.1f), TaskStatus::Success);
    EXPECT_EQ(tree->GetVariableValue<int32_t>("N"), 5);
}

// ---- [Task references]

TEST(TreeAssets, AConditionalEvaluatorRunsItsChildOnlyWhileItsReferencedConditionHolds) {
    const auto tree = Load(R"({
      "variables": [{"name": "Go", "type": "BT.SharedBool", "value": true}],
      "root": {"type": "BT.ConditionalEvaluator", "fields": {"ConditionalTask": {"task": "go"}},
               "children": [{"type": "Test.Probe", "fields": {"Label": "A", "Result": "Running"}}]},
      "detached": [{"type": "Test.Check", "id": "go", "fields": {"Value": {"var": "Go"}}}]})");
    const auto* evaluator = tree->FindTask<ConditionalEvaluator>();
    ASSERT_NE(evaluator, nullptr);
    // Compares addresses: the reference must lead to this tree's own Check task, not to a second
    // object made for the field.
    EXPECT_EQ(static_cast<Task*>(evaluator->ConditionalTask), tree->FindTask<Check>());
    EXPECT_EQ(tree->Tick(0.1f), TaskStatus::Running);
    tree->SetVariable("Go", false);
    EXPECT_EQ(tree->Tick(0.1f), TaskStatus::Failure);
    // First tick: the condition holds, the child starts and updates. Second tick: the condition is
    // asked first and fails, so the child is ended without another update and the evaluator
    // returns Failure.
    EXPECT_EQ(JournalText(), "C?true A.start A.update C?false A.end");
}

// A name that cannot load is used on purpose: its error is logged during preparation, so counting
// errors counts preparations.
TEST(TreeAssets, TheTreePoolPreparesAnAssetOnce) {
    TreePool& pool = TreePool::Instance();
    // The pool is one object for the process and may still hold assets from other tests.
    pool.Clear();
    const Engine::LogCapture log;
    const auto first = pool.Get("NoSuchTree");
    // The same pointer comes back even though the asset is invalid; the failure is kept in the
    // pool like a good asset.
    EXPECT_EQ(pool.Get("NoSuchTree"), first);
    EXPECT_EQ(pool.Instantiate("NoSuchTree"), nullptr);
    // Three requests by name, one preparation, one error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // Leaves nothing for later tests. The asset held in "first" lives on, since the pool was only
    // one of its owners.
    pool.Clear();
    EXPECT_EQ(pool.Size(), 0u);
}

}  // namespace
}  // namespace BT::Testing
