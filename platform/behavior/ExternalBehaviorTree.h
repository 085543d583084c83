#pragma once
// External tree assets (JSON under assets/trees/, format in assets/trees/README.md) and
// the pool that prepares each asset once.
//
//   auto asset = BT::ExternalBehaviorTree::Named("PlayerLogic");   // assets/trees/PlayerLogic.json
//   if (!asset->Init()) { /* asset->Error(): "assets/trees/PlayerLogic.json: node /2/0 (...): ..." */ }
//   std::unique_ptr<BT::Tree> tree = asset->Instantiate();          // null when the asset is bad
//
// Init is the one-time preparation: read, check every node, field and variable against the
// registry, and keep the result, so each later instance only builds objects. Instances
// share nothing: each has its own task objects and variables. Bad data never crashes;
// the first fault found is the error, logged once.
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "behavior/Registry.h"
#include "behavior/Tree.h"

namespace BT {

class ExternalBehaviorTree {
public:
    // The asset assets/trees/<name>.json, read at Init. Names stay inside assets/trees/.
    static std::shared_ptr<ExternalBehaviorTree> Named(std::string name,
                                                       const TaskRegistry& registry = TaskRegistry::Global());
    // An asset given as JSON text (tests and tools); displayName is used in messages.
    static std::shared_ptr<ExternalBehaviorTree> FromText(std::string displayName, std::string text,
                                                          const TaskRegistry& registry = TaskRegistry::Global());

    ExternalBehaviorTree(const ExternalBehaviorTree&) = delete;
    ExternalBehaviorTree& operator=(const ExternalBehaviorTree&) = delete;
    ~ExternalBehaviorTree();

    const std::string& Name() const { return name_; }
    // Prepares the asset the first time; later calls give the same answer at no cost.
    bool Init();
    bool IsInitialized() const { return initialized_; }
    bool IsValid() const { return initialized_ && error_.empty(); }
    const std::string& Error() const { return error_; }
    // Nodes of the prepared tree (disabled nodes left out), 0 before a good Init.
    std::size_t NodeCount() const { return nodes_.size(); }

    // A new tree built from the asset (Init runs first if needed); null when the asset is bad.
    std::unique_ptr<Tree> Instantiate();

private:
    struct PreparedNode {
        const TaskTypeInfo* Type = nullptr;
        std::string Name;
        int Parent = -1;
        bool Detached = false;
        std::vector<FieldSetterPtr> Setters;
    };

    ExternalBehaviorTree(std::string name, std::string displayName, std::string text, bool fromFile,
                         const TaskRegistry& registry);
    bool Prepare(const nlohmann::json& document, PrepareContext& context);
    bool PrepareVariables(const nlohmann::json& list, PrepareContext& context);
    bool CollectNode(const nlohmann::json& node, int parent, bool detached, const std::string& path, int depth,
                     PrepareContext& context, std::vector<const nlohmann::json*>& fields);

    std::string name_;
    std::string displayName_;
    std::string text_;
    bool fromFile_ = false;
    const TaskRegistry* registry_;
    bool initialized_ = false;
    std::string error_;
    std::vector<PreparedNode> nodes_;
    std::vector<std::string> nodePaths_;
    std::vector<std::shared_ptr<Variable>> variables_;  // prototypes holding the initial values
};

// The runtime's pool of prepared tree assets, by name.
class TreePool {
public:
    static TreePool& Instance();

    // The asset of this name, prepared at the first request (a bad asset is kept, invalid,
    // so its error is reported once).
    std::shared_ptr<ExternalBehaviorTree> Get(std::string_view name);
    // A fresh instance of the named asset; null when it does not load.
    std::unique_ptr<Tree> Instantiate(std::string_view name);
    // Forgets every prepared asset (instances already handed out live on).
    void Clear();
    std::size_t Size() const { return assets_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<ExternalBehaviorTree>> assets_;
};

}  // namespace BT
