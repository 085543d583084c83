// Reading, checking and instancing tree assets; the pool of prepared assets.
#include "behavior/ExternalBehaviorTree.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SharedDocuments.h"
#include "engine/World.h"

namespace BT {
namespace {

constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxNodes = 20000;

// Names stay inside assets/trees/: letters, digits, '_', '-', ' ' and '/' between parts.
bool IsSafeAssetName(const std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") return false;
            partStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '-' || c == ' ' || c == '.';
        if (!allowed) return false;
    }
    return true;
}

std::string ShortClassName(const std::string& qualified) {
    const std::size_t dot = qualified.rfind('.');
    return dot == std::string::npos ? qualified : qualified.substr(dot + 1);
}

bool OnlyKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed, PrepareContext& context,
              const char* what) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const std::string_view name : allowed) known = known || key == name;
        if (!known) return context.Fail(std::string("unknown ") + what + " key \"" + key + "\"");
    }
    return true;
}

constexpr int kMaxIncludeDepth = 16;

// Values (of any kind) that the copies of included trees may add up to: the node count alone
// would let a few large files, each included many times, cost gigabytes before it is reached.
constexpr std::size_t kMaxIncludedValues = 4'000'000;

std::size_t CountValues(const nlohmann::json& value) {
    std::size_t count = 1;
    if (value.is_structured()) {
        for (const nlohmann::json& element : value) count += CountValues(element);  // depth bounded by the parser
    }
    return count;
}

// One expansion of a tree's includes. The limits are checked as it goes, never after: a
// tree that includes another many times over (each including the next many times) stops
// at the node limit, having built no more than that.
struct Expansion {
    nlohmann::json& document;  // the including tree: included variables merge into it
    PrepareContext& context;
    std::vector<std::string> open;  // trees being expanded, outermost first
    std::size_t nodes = 0;
    std::size_t includedValues = 0;
    std::unordered_map<std::string, std::size_t> valuesOf;  // included tree -> its size in values
    std::unordered_set<std::string> merged;                 // included trees whose variables are in
    // The including tree's variables by name (the last entry of each), found at the first merge.
    std::unordered_map<std::string, std::size_t> variableAt;
    bool variablesFound = false;
    // The included trees in the order they were first read, with their documents.
    std::vector<std::pair<std::string, std::shared_ptr<const nlohmann::json>>> read;
};

// Merges an included document's variables into the including one: a name declared by both
// must have one type; the first value given wins.
bool MergeIncludedVariables(Expansion& expansion, const nlohmann::json& from, const std::string& name) {
    PrepareContext& context = expansion.context;
    nlohmann::json& into = expansion.document;
    if (!from.contains("variables")) return true;
    if (!from["variables"].is_array()) return context.Fail("included tree \"" + name + "\": \"variables\" must be an array");
    if (!into.contains("variables")) into["variables"] = nlohmann::json::array();
    nlohmann::json& list = into["variables"];
    if (!list.is_array()) return context.Fail("\"variables\" must be an array");
    if (!expansion.variablesFound) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& mine = list[i];
            if (mine.is_object() && mine.contains("name") && mine["name"].is_string()) {
                expansion.variableAt[mine["name"].get<std::string>()] = i;
            }
        }
        expansion.variablesFound = true;
    }
    for (const nlohmann::json& entry : from["variables"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            return context.Fail("included tree \"" + name + "\": a variable needs a \"name\"");
        }
        const std::string& variable = entry["name"].get_ref<const std::string&>();
        const auto existing = expansion.variableAt.find(variable);
        if (existing == expansion.variableAt.end()) {
            expansion.variableAt.emplace(variable, list.size());
            list.push_back(entry);
        } else if (list[existing->second].value("type", std::string()) != entry.value("type", std::string())) {
            return context.Fail("included tree \"" + name + "\": variable \"" + variable +
                                "\" has another type than in the including tree");
        }
    }
    return true;
}

bool ExpandDocument(nlohmann::json& tree, int rootDepth, const std::string* includedName, Expansion& expansion);

// Expands the includes at and below node (depth levels below its document's root, as the
// nodes will be checked later). Detached nodes that the included trees bring along are
// gathered in `brought`, never appended to an array being walked.
bool ExpandNode(nlohmann::json& node, const int depth, std::vector<nlohmann::json>& brought, Expansion& expansion) {
    PrepareContext& context = expansion.context;
    if (!node.is_object()) return true;  // the node check names the fault
    if (depth > kMaxDepth) return context.Fail("the tree is nested too deeply");
    const auto include = node.find("include");
    if (include == node.end()) {
        if (++expansion.nodes > kMaxNodes) return context.Fail("the tree has too many nodes");
        const auto children = node.find("children");
        if (children == node.end() || !children->is_array()) return true;
        for (nlohmann::json& child : *children) {
            if (!ExpandNode(child, depth + 1, brought, expansion)) return false;
        }
        return true;
    }
    if (!include->is_string()) return context.Fail("\"include\" must name a tree");
    if (!OnlyKeys(node, {"include", "comment"}, context, "include")) return false;
    const std::string name = include->get<std::string>();
    if (!IsSafeAssetName(name)) return context.Fail("\"" + name + "\" is not a valid tree asset name");
    for (const std::string& open : expansion.open) {
        if (open == name) return context.Fail("tree \"" + name + "\" includes itself");
    }
    if (static_cast<int>(expansion.open.size()) >= kMaxIncludeDepth) return context.Fail("includes are nested too deeply");
    const Engine::AssetResult<nlohmann::json> loaded = Engine::Resources::LoadJson("trees/" + name);
    if (!loaded) return context.Fail("included tree \"" + name + "\": " + loaded.Error());
    auto size = expansion.valuesOf.find(name);
    if (size == expansion.valuesOf.end()) {
        size = expansion.valuesOf.emplace(name, CountValues(*loaded)).first;
        expansion.read.emplace_back(name, loaded.Asset());
    }
    expansion.includedValues += size->second;
    if (expansion.includedValues > kMaxIncludedValues) return context.Fail("the included trees are too large");
    nlohmann::json included = *loaded;
    if (!included.is_object() || !included.contains("root")) {
        return context.Fail("included tree \"" + name + "\" has no \"root\" node");
    }
    // The included tree's own variables go before those of the trees it includes; a tree met
    // again brings nothing new.
    if (expansion.merged.insert(name).second && !MergeIncludedVariables(expansion, included, name)) {
        return false;
    }
    expansion.open.push_back(name);
    const bool expanded = ExpandDocument(included, depth, &name, expansion);
    expansion.open.pop_back();
    if (!expanded) return false;
    if (included.contains("detached")) {
        for (nlohmann::json& extra : included["detached"]) brought.push_back(std::move(extra));
    }
    node = std::move(included["root"]);
    return true;
}

// Expands a tree's root (met rootDepth levels down) and its detached nodes, then appends the
// detached nodes its includes brought: its own first, then those of its root's includes,
// then those of its detached nodes' includes.
bool ExpandDocument(nlohmann::json& tree, const int rootDepth, const std::string* const includedName,
                    Expansion& expansion) {
    std::vector<nlohmann::json> brought;
    if (!ExpandNode(tree["root"], rootDepth, brought, expansion)) return false;
    if (tree.contains("detached")) {
        nlohmann::json& detached = tree["detached"];
        if (!detached.is_array()) {
            // The including tree's own list is checked with its nodes.
            if (!includedName) return true;
            return expansion.context.Fail("included tree \"" + *includedName + "\": \"detached\" must be an array");
        }
        for (nlohmann::json& node : detached) {
            if (!ExpandNode(node, 0, brought, expansion)) return false;
        }
    }
    if (brought.empty()) return true;
    if (!tree.contains("detached")) tree["detached"] = nlohmann::json::array();
    for (nlohmann::json& extra : brought) tree["detached"].push_back(std::move(extra));
    return true;
}

// Expanded trees shared by the worlds of a process: a tree read from files expands to the same
// document whenever it reads the same documents, so a world whose reads give the documents
// another world expanded from (the same serials, in the same order) takes that expansion.
// Only good expansions are kept. A world checks the reads one by one, stopping at the first
// that differs: up to there the expansion would read the same trees in the same order.
class ExpandedTrees {
public:
    struct Read {
        std::string name;  // under trees/; empty for the tree itself
        std::uint64_t serial = 0;
    };

    static ExpandedTrees& Instance() {
        static ExpandedTrees* const trees = new ExpandedTrees();  // never destroyed, as the documents
        return *trees;
    }

    std::shared_ptr<const nlohmann::json> Find(const std::string& name, const nlohmann::json& tree) {
        std::shared_ptr<const Entry> entry;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto it = byName_.find(name);
            if (it == byName_.end()) return nullptr;
            entry = it->second;
        }
        if (Engine::SharedDocuments::Serial(tree) != entry->tree) return nullptr;
        for (const Read& read : entry->reads) {
            const Engine::AssetResult<nlohmann::json> loaded = Engine::Resources::LoadJson("trees/" + read.name);
            if (!loaded || Engine::SharedDocuments::Serial(*loaded) != read.serial) return nullptr;
        }
        return entry->document;
    }

    void Keep(const std::string& name, const nlohmann::json& tree, const Expansion& expansion,
              std::shared_ptr<const nlohmann::json> document) {
        auto entry = std::make_shared<Entry>();
        entry->tree = Engine::SharedDocuments::Serial(tree);
        if (entry->tree == 0) return;
        for (const auto& [included, loaded] : expansion.read) {
            const std::uint64_t serial = Engine::SharedDocuments::Serial(*loaded);
            if (serial == 0) return;
            entry->reads.push_back({included, serial});
        }
        entry->document = std::move(document);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (byName_.size() >= kMaxTrees && !byName_.contains(name)) byName_.clear();
        byName_[name] = std::move(entry);
    }

private:
    static constexpr std::size_t kMaxTrees = 64;
    struct Entry {
        std::uint64_t tree = 0;
        std::vector<Read> reads;
        std::shared_ptr<const nlohmann::json> document;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Entry>> byName_;
};

}  // namespace

// ---- [Creation]

ExternalBehaviorTree::ExternalBehaviorTree(std::string name, std::string displayName, std::string text,
                                           const bool fromFile, const TaskRegistry& registry)
    : name_(std::move(name)),
      displayName_(std::move(displayName)),
      text_(std::move(text)),
      fromFile_(fromFile),
      registry_(&registry) {}

ExternalBehaviorTree::~ExternalBehaviorTree() = default;

std::shared_ptr<ExternalBehaviorTree> ExternalBehaviorTree::Named(std::string name, const TaskRegistry& registry) {
    std::string display = Engine::Resources::Resolve("trees/" + name).display;
    return std::shared_ptr<ExternalBehaviorTree>(
        new ExternalBehaviorTree(std::move(name), std::move(display), std::string(), true, registry));
}

std::shared_ptr<ExternalBehaviorTree> ExternalBehaviorTree::FromText(std::string displayName, std::string text,
                                                                     const TaskRegistry& registry) {
    std::string name = displayName;
    return std::shared_ptr<ExternalBehaviorTree>(
        new ExternalBehaviorTree(std::move(name), std::move(displayName), std::move(text), false, registry));
}

// ---- [Preparation]

bool ExternalBehaviorTree::Init() {
    if (initialized_) return error_.empty();
    initialized_ = true;
    PrepareContext context(displayName_, *registry_);
    nlohmann::json document;
    std::shared_ptr<const nlohmann::json> expanded;  // another world's expansion of the same reads
    Engine::AssetResult<nlohmann::json> loaded;
    bool reported = false;  // the engine's asset loader logs its own failures
    if (fromFile_) {
        if (!IsSafeAssetName(name_)) {
            context.Fail("not a valid tree asset name");
        } else {
            loaded = Engine::Resources::LoadJson("trees/" + name_);
            if (!loaded) {
                error_ = loaded.Error();
                reported = true;
            } else if (!(expanded = ExpandedTrees::Instance().Find(name_, *loaded))) {
                document = *loaded;
            }
        }
    } else {
        if (const std::string parseError = Engine::Resources::ParseJson(text_, document); !parseError.empty()) {
            context.Fail(parseError.rfind("malformed", 0) == 0 ? std::string("not valid JSON") : parseError);
        }
        text_.clear();
        text_.shrink_to_fit();
    }
    if (expanded) {
        try {
            Prepare(*expanded, context);
        } catch (const std::exception& e) {
            context.Fail(std::string("unreadable data: ") + e.what());
        }
    } else if (error_.empty() && !context.Failed()) {
        try {
            if (document.is_object() && document.contains("root")) {
                Expansion expansion{document, context, {name_}, 0, 0, {}, {}, {}, false, {}};
                ExpandDocument(document, 0, nullptr, expansion);
                if (fromFile_ && !context.Failed()) {
                    auto kept = std::make_shared<const nlohmann::json>(std::move(document));
                    ExpandedTrees::Instance().Keep(name_, *loaded, expansion, kept);
                    expanded = std::move(kept);
                }
            }
            if (!context.Failed()) Prepare(expanded ? *expanded : document, context);
        } catch (const std::exception& e) {
            // Every value is type-checked before it is read; this only guards the unforeseen.
            context.Fail(std::string("unreadable data: ") + e.what());
        }
    }
    if (context.Failed()) error_ = context.Error();
    if (error_.empty()) return true;
    nodes_.clear();
    nodePaths_.clear();
    variables_.clear();
    if (!reported) Engine::Log::Error(error_);
    return false;
}

bool ExternalBehaviorTree::Prepare(const nlohmann::json& document, PrepareContext& context) {
    if (!document.is_object()) return context.Fail("the document must be an object");
    if (!OnlyKeys(document, {"variables", "root", "detached", "comment"}, context, "document")) return false;
    if (document.contains("variables") && !PrepareVariables(document["variables"], context)) return false;
    if (!document.contains("root")) return context.Fail("no \"root\" node");

    // First pass: the node list in execution order, ids and structure, and each node's fields.
    std::vector<const nlohmann::json*> fields;
    if (!CollectNode(document["root"], -1, false, "/", 0, context, fields)) return false;
    if (nodes_.empty()) return context.Fail("the root node is disabled");
    if (document.contains("detached")) {
        const nlohmann::json& detached = document["detached"];
        if (!detached.is_array()) return context.Fail("\"detached\" must be an array of nodes");
        for (std::size_t i = 0; i < detached.size(); ++i) {
            if (!CollectNode(detached[i], -1, true, "detached[" + std::to_string(i) + "]", 0, context, fields)) {
                return false;
            }
        }
    }

    // Second pass: fields, now that every id is known.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (!fields[i]) continue;
        context.SetNode(nodePaths_[i], nodes_[i].Type->Name);
        if (!fields[i]->is_object()) return context.Fail("\"fields\" must be an object");
        if (!Detail::PrepareFields(nodes_[i].Type->Fields, *fields[i], context, nodes_[i].Setters)) return false;
    }
    const nlohmann::json empty = nlohmann::json::object();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (fields[i]) continue;
        context.SetNode(nodePaths_[i], nodes_[i].Type->Name);
        if (!Detail::PrepareFields(nodes_[i].Type->Fields, empty, context, nodes_[i].Setters)) return false;
    }
    context.ClearNode();
    return true;
}

bool ExternalBehaviorTree::PrepareVariables(const nlohmann::json& list, PrepareContext& context) {
    if (!list.is_array()) return context.Fail("\"variables\" must be an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        context.PushField("variables[" + std::to_string(i) + "]");
        if (!entry.is_object()) return context.Fail("a variable must be an object with \"name\" and \"type\"");
        if (!OnlyKeys(entry, {"name", "type", "value", "comment"}, context, "variable")) return false;
        if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get_ref<const std::string&>().empty()) {
            return context.Fail("a variable needs a non-empty \"name\"");
        }
        const std::string& name = entry["name"].get_ref<const std::string&>();
        if (context.FindVariable(name) >= 0) return context.Fail("a second variable named \"" + name + "\"");
        if (!entry.contains("type") || !entry["type"].is_string()) return context.Fail("a variable needs a \"type\"");
        const std::string& typeName = entry["type"].get_ref<const std::string&>();
        const VariableTypeInfo* const type = registry_->FindVariableType(typeName);
        if (!type) return context.Fail("unknown variable type \"" + typeName + "\"");
        context.PushField("value");
        std::shared_ptr<Variable> variable = type->Create(name, entry.contains("value") ? &entry["value"] : nullptr, context);
        context.PopField();
        if (!variable) return false;
        context.DeclareVariable({name, type->ValueType, type->Name});
        variables_.push_back(std::move(variable));
        context.PopField();
    }
    return true;
}

bool ExternalBehaviorTree::CollectNode(const nlohmann::json& node, const int parent, const bool detached,
                                       const std::string& path, const int depth, PrepareContext& context,
                                       std::vector<const nlohmann::json*>& fields) {
    // Faults found before the node's type is read name it "?".
    const auto failUntyped = [&](const std::string_view problem) {
        context.SetNode(path, "?");
        return context.Fail(problem);
    };
    if (depth > kMaxDepth) return failUntyped("the tree is nested too deeply");
    if (nodes_.size() >= kMaxNodes) return failUntyped("the tree has too many nodes");
    if (!node.is_object()) return failUntyped("a node must be an object");
    const auto typeAt = node.find("type");
    if (typeAt == node.end() || !typeAt->is_string()) return failUntyped("a node needs a \"type\"");
    const std::string& typeName = typeAt->get_ref<const std::string&>();
    context.SetNode(path, typeName);
    // One walk over the keys, in their order, finds the optional ones and the first unknown one.
    const nlohmann::json* name = nullptr;
    const nlohmann::json* id = nullptr;
    const nlohmann::json* disabled = nullptr;
    const nlohmann::json* fieldsOf = nullptr;
    const nlohmann::json* children = nullptr;
    for (const auto& [key, value] : node.items()) {
        const std::string_view k = key;  // compared by length first
        if (k == "name") {
            name = &value;
        } else if (k == "id") {
            id = &value;
        } else if (k == "disabled") {
            disabled = &value;
        } else if (k == "fields") {
            fieldsOf = &value;
        } else if (k == "children") {
            children = &value;
        } else if (k != "type" && k != "comment") {
            return context.Fail("unknown node key \"" + key + "\"");
        }
    }
    if (disabled) {
        if (!disabled->is_boolean()) return context.Fail("\"disabled\" must be true or false");
        if (disabled->get<bool>()) return true;
    }
    const TaskTypeInfo* const type = registry_->FindTask(typeName);
    if (!type) return context.Fail("unknown task class");

    PreparedNode prepared;
    prepared.Type = type;
    prepared.Parent = parent;
    prepared.Detached = detached;
    std::string displayPath = path;
    if (name) {
        if (!name->is_string()) return context.Fail("\"name\" must be a string");
        prepared.Name = name->get<std::string>();
        displayPath += " \"" + prepared.Name + "\"";
    } else {
        prepared.Name = ShortClassName(typeName);
    }
    const int index = static_cast<int>(nodes_.size());
    if (id) {
        if (!id->is_string()) return context.Fail("\"id\" must be a string");
        const std::string& idText = id->get_ref<const std::string&>();
        if (context.HasNodeId(idText)) return context.Fail("a second node with id \"" + idText + "\"");
        context.DeclareNodeId(idText, index, type);
    }
    nodes_.push_back(std::move(prepared));
    nodePaths_.push_back(std::move(displayPath));
    fields.push_back(fieldsOf);

    int enabledChildren = 0;
    if (children) {
        if (!children->is_array()) return context.Fail("\"children\" must be an array");
        if (type->Kind == TaskKind::Leaf && !children->empty()) return context.Fail("an action or conditional has no children");
        const std::string prefix = path == "/" ? "/" : path + "/";
        for (std::size_t i = 0; i < children->size(); ++i) {
            const std::size_t before = nodes_.size();
            if (!CollectNode((*children)[i], index, detached, prefix + std::to_string(i), depth + 1, context, fields)) {
                return false;
            }
            if (nodes_.size() > before) ++enabledChildren;
        }
    }
    if (type->Kind == TaskKind::Decorator && enabledChildren != 1) {
        context.SetNode(nodePaths_[static_cast<std::size_t>(index)], typeName);
        return context.Fail("a decorator needs exactly one (enabled) child");
    }
    return true;
}

// ---- [Instances]

std::unique_ptr<Tree> ExternalBehaviorTree::Instantiate() {
    if (!Init()) return nullptr;
    std::vector<std::shared_ptr<Variable>> variables;
    variables.reserve(variables_.size());
    for (const auto& prototype : variables_) variables.push_back(prototype->Copy());

    InstanceBuilder builder(variables);
    // The tasks side by side in node order, the order a tick visits them; declared first,
    // so that on an early return it outlives the tasks in it.
    auto storage = std::make_unique<TaskStorage>();
    std::vector<std::unique_ptr<Task>> tasks;
    std::vector<Tree::Node> nodes;
    tasks.reserve(nodes_.size());
    nodes.reserve(nodes_.size());
    for (const PreparedNode& node : nodes_) {
        std::unique_ptr<Task> task;
        {
            const TaskStorage::Scope scope(*storage);
            task = node.Type->Create();
        }
        task->OnReset();
        void* const object = node.Type->Object(*task);
        for (const auto& setter : node.Setters) setter->Apply(object, builder);
        tasks.push_back(std::move(task));
        nodes.push_back({node.Name, node.Parent, node.Detached, node.Type->HasFixedHook, node.Type->HasStartEndHooks,
                         node.Type->Facts});
    }
    int badNode = -1;
    if (!builder.ResolveReferences(tasks, badNode)) {
        // Checked at Init; kept as a guard so a bad reference never dangles.
        Engine::Log::Error(displayName_ + ": node " + nodePaths_[static_cast<std::size_t>(badNode)] +
                           " is referenced by a field of another class");
        return nullptr;
    }
    return std::make_unique<Tree>(name_, std::move(tasks), std::move(nodes), std::move(variables), std::move(storage));
}

// ---- [Pool]

TreePool& TreePool::Instance() {
    static Engine::WorldLocal<TreePool> pool;
    return *pool;
}

std::shared_ptr<ExternalBehaviorTree> TreePool::Get(const std::string_view name) {
    const std::string key(name);
    if (const auto it = assets_.find(key); it != assets_.end()) return it->second;
    std::shared_ptr<ExternalBehaviorTree> asset = ExternalBehaviorTree::Named(key);
    asset->Init();
    assets_.emplace(key, asset);
    return asset;
}

std::unique_ptr<Tree> TreePool::Instantiate(const std::string_view name) { return Get(name)->Instantiate(); }

void TreePool::Clear() { assets_.clear(); }

}  // namespace BT
