// The task registry, value checks of tree assets, and the runtime's own vocabulary.
#include "behavior/Registry.h"

#include "behavior/Actions.h"
#include "behavior/Composites.h"
#include "behavior/Decorators.h"
#include "engine/World.h"

namespace BT {

// ---- [Instance building]

bool InstanceBuilder::ResolveReferences(const std::vector<std::unique_ptr<Task>>& tasks, int& badNode) const {
    // Runs once the task list is complete, because a reference may point to a node that comes
    // later in it. Each nodeIndex is used unchecked, so it must already be a valid position in
    // tasks.
    for (const Reference& reference : references_) {
        // The slot's own assign function decides whether the target task fits. On a refusal
        // badNode receives the index of the node referred to, not of the node that holds the
        // reference, and slots handled earlier stay assigned. On success badNode is left
        // untouched.
        if (!reference.assign(reference.slot, tasks[static_cast<std::size_t>(reference.nodeIndex)].get())) {
            badNode = reference.nodeIndex;
            return false;
        }
    }
    return true;
}

// ---- [Prepare context]

bool PrepareContext::Fail(const std::string_view problem) {
    // The first problem wins: later calls keep the stored text, so an outer caller can't blur the
    // precise message of an inner one. The result is always false, which lets parsers write
    // "return context.Fail(...)".
    if (!error_.empty()) return false;
    error_ = assetName_ + ": ";
    if (!nodePath_.empty()) error_ += "node " + nodePath_ + " (" + nodeType_ + "): ";
    if (!fieldPath_.empty()) {
        std::string field;
        for (const std::string& part : fieldPath_) {
            // Index parts attach without a dot. The parts "Points", "[2]" and "X" become
            // Points[2].X.
            if (!field.empty() && part.front() != '[') field += '.';
            field += part;
        }
        error_ += "field \"" + field + "\": ";
    }
    error_ += problem;
    return false;
}

void PrepareContext::SetNode(std::string path, std::string typeName) {
    nodePath_ = std::move(path);
    nodeType_ = std::move(typeName);
    // A failed parse leaves its field names on the path, so they are dropped here before another
    // node is described.
    fieldPath_.clear();
}

void PrepareContext::ClearNode() {
    nodePath_.clear();
    nodeType_.clear();
    fieldPath_.clear();
}

void PrepareContext::PushField(const std::string_view name) { fieldPath_.emplace_back(name); }

void PrepareContext::PopField() {
    if (!fieldPath_.empty()) fieldPath_.pop_back();
}

// Returns the position in variables_, or -1 if the name is unknown. With duplicate names the first
// one is found.
int PrepareContext::FindVariable(const std::string_view name) const {
    for (std::size_t i = 0; i < variables_.size(); ++i) {
        if (variables_[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

// The type argument is optional, and it is written only on a match. After a result of -1 the
// caller's pointer still holds whatever it held before.
int PrepareContext::FindNode(const std::string_view id, const TaskTypeInfo** type) const {
    for (const NodeId& node : nodeIds_) {
        if (node.Id != id) continue;
        if (type) *type = node.Type;
        return node.Index;
    }
    return -1;
}

// ---- [Values]

namespace Detail {

bool ParseBool(const nlohmann::json& json, bool& out, PrepareContext& context) {
    if (!json.is_boolean()) return context.Fail("expected true or false");
    out = json.get<bool>();
    return true;
}

bool ParseInteger(const nlohmann::json& json, const int64_t min, const int64_t max, int64_t& out,
                  PrepareContext& context) {
    // The library stores a parsed non-negative integer as unsigned and also reports it as an
    // integer, so this case must come first. Read directly as int64_t, 18446744073709551615 would
    // turn into -1 and could pass the range check. Only max is compared here, which relies on min
    // being 0 or less and max not being negative.
    if (json.is_number_unsigned()) {
        const uint64_t value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(max)) return context.Fail("whole number out of range");
        out = static_cast<int64_t>(value);
        return true;
    }
    // What reaches this point as an integer is a signed value. A number written with a fraction,
    // even 3.0, is stored as floating point and is refused.
    if (!json.is_number_integer()) return context.Fail("expected a whole number");
    const int64_t value = json.get<int64_t>();
    if (value < min || value > max) return context.Fail("whole number out of range");
    out = value;
    return true;
}

bool ParseUnsigned(const nlohmann::json& json, const uint64_t max, uint64_t& out, PrepareContext& context) {
    // Parsed negative numbers are stored as signed and 2.0 as floating point, so both fail here
    // rather than being converted.
    if (!json.is_number_unsigned()) return context.Fail("expected a whole number of 0 or more");
    const uint64_t value = json.get<uint64_t>();
    if (value > max) return context.Fail("whole number out of range");
    out = value;
    return true;
}

bool ParseReal(const nlohmann::json& json, double& out, PrepareContext& context) {
    if (json.is_number()) {
        out = json.get<double>();
        return true;
    }
    // JSON has no infinities; utilities and thresholds need them.
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        // The comma expression stores the value first and then returns true. The spelling must
        // match exactly; any other string falls through to the error below.
        if (text == "Infinity") return out = INFINITY, true;
        if (text == "-Infinity") return out = -INFINITY, true;
    }
    return context.Fail("expected a number (or \"Infinity\", \"-Infinity\")");
}

bool ParseString(const nlohmann::json& json, std::string& out, PrepareContext& context) {
    if (!json.is_string()) return context.Fail("expected a string");
    out = json.get<std::string>();
    return true;
}

// Accepts either a registered name or its number, and out receives the registered value in both
// cases. An enumeration that was never registered fails before the JSON is looked at.
bool ParseEnum(const nlohmann::json& json, const std::type_index type, int64_t& out, PrepareContext& context) {
    const EnumInfo* const info = context.Registry().FindEnum(type);
    if (!info) return context.Fail("the field's enumeration type is not registered");
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const auto& [name, value] : info->Values) {
            if (name == text) return out = value, true;
        }
        // The message lists the accepted names, separated by commas, so a wrong case such as
        // "self" for "Self" can be corrected from the text alone.
        std::string names;
        for (const auto& [name, value] : info->Values) names += (names.empty() ? "" : ", ") + name;
        return context.Fail("\"" + text + "\" is not a value of " + info->Name + " (" + names + ")");
    }
    if (json.is_number_integer()) {
        const int64_t number = json.get<int64_t>();
        // A number must equal one of the registered values; lying between two of them is not
        // enough.
        for (const auto& [name, value] : info->Values) {
            if (value == number) return out = value, true;
        }
        return context.Fail(std::to_string(number) + " is not a value of " + info->Name);
    }
    return context.Fail("expected a value name of " + info->Name);
}

// The array length must equal count exactly, and out must have room for that many floats. Elements
// are written as they are checked, so [1, 2, "x"] with a count of 3 stores two floats before it
// fails; callers must ignore out after a false result.
bool ParseFloats(const nlohmann::json& json, float* out, const int count, PrepareContext& context) {
    if (!json.is_array() || json.size() != static_cast<std::size_t>(count)) {
        return context.Fail("expected an array of " + std::to_string(count) + " numbers");
    }
    for (int i = 0; i < count; ++i) {
        if (!json[static_cast<std::size_t>(i)].is_number()) {
            return context.Fail("expected an array of " + std::to_string(count) + " numbers");
        }
        out[i] = json[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}

// Works in two passes: first each key in the JSON is matched to a field and turned into a setter,
// then required fields that got no key are looked for. After a failure, out may already hold
// setters for earlier keys.
bool PrepareFields(const std::vector<FieldInfo>& fields, const nlohmann::json& object, PrepareContext& context,
                   std::vector<FieldSetterPtr>& out) {
    for (const auto& [name, value] : object.items()) {
        const FieldInfo* field = nullptr;
        for (const FieldInfo& candidate : fields) {
            if (candidate.Name == name) field = &candidate;
        }
        // The name goes on the path before the lookup, so that even an unknown key is named in the
        // error. It is popped only on success, since Fail builds its text from the path at the
        // moment it is called.
        context.PushField(name);
        if (!field) return context.Fail("no such field");
        FieldSetterPtr setter = field->Prepare(value, context);
        if (!setter) {
            // Covers a Prepare that returns no setter without giving a reason. Without this the
            // caller would get false and an empty message.
            if (!context.Failed()) context.Fail("bad value");
            return false;
        }
        context.PopField();
        out.push_back(std::move(setter));
    }
    for (const FieldInfo& field : fields) {
        // Presence of the key is what counts: a required field given as null passes here, as its
        // value was already judged by Prepare above.
        if (!field.Required || object.contains(field.Name)) continue;
        context.PushField(field.Name);
        return context.Fail("missing (the field is required)");
    }
    return true;
}

bool IsBinding(const nlohmann::json& json) {
    // The size check tells a binding from an ordinary object that happens to have a "var" key:
    // {"var": "Speed"} is a binding, {"var": "Speed", "Scale": 2} is not. The contains test must
    // precede the index, because reading a missing key of a const object is undefined.
    return json.is_object() && json.size() == 1 && json.contains("var") && json["var"].is_string();
}

bool IsTaskReference(const nlohmann::json& json) {
    return json.is_object() && json.size() == 1 && json.contains("task") && json["task"].is_string();
}

std::string VariableTypeName(const TaskRegistry& registry, const std::type_index type) {
    return registry.VariableTypeName(type);
}

const RecordInfo* FindRecord(const TaskRegistry& registry, const std::type_index type) {
    return registry.FindRecord(type);
}

}  // namespace Detail

// ---- [Registry]

TaskRegistry::TaskRegistry() { RegisterRuntimeVocabulary(); }

TaskRegistry& TaskRegistry::Global() {
    // The game registers its task types as it sets a match up, so each world has its own.
    static Engine::WorldLocal<TaskRegistry> registry;
    return *registry;
}

const TaskTypeInfo* TaskRegistry::FindTask(const std::string_view name) const {
    // The result points at the registry's own entry, so the caller must not delete it. An unknown
    // name gives null.
    const auto it = tasks_.find(std::string(name));
    return it == tasks_.end() ? nullptr : &it->second;
}

const VariableTypeInfo* TaskRegistry::FindVariableType(const std::string_view name) const {
    const auto it = variableTypes_.find(std::string(name));
    return it == variableTypes_.end() ? nullptr : &it->second;
}

const RecordInfo* TaskRegistry::FindRecord(const std::type_index type) const {
    const auto it = records_.find(type);
    return it == records_.end() ? nullptr : &it->second;
}

const EnumInfo* TaskRegistry::FindEnum(const std::type_index type) const {
    const auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::string TaskRegistry::VariableTypeName(const std::type_index type) const {
    const auto it = typeNames_.find(type);
    // An unknown type yields a readable phrase instead of an error, so the result can go straight
    // into a message.
    return it == typeNames_.end() ? std::string("variable of an unregistered type") : it->second;
}

// One call registers a pair of tasks whose names end in kind: "Float" gives BT.SetFloat and
// BT.CompareFloat. Of their fields, only Target is marked as required.
template <class T, bool Ordered>
void TaskRegistry::RegisterSetAndCompare(const std::string& kind) {
    Register<SetVariableValue<T>>("BT.Set" + kind)
        .Field("Target", &SetVariableValue<T>::Target, FieldOption::Required)
        .Field("Value", &SetVariableValue<T>::Value);
    // Ordered picks the comparison task at compile time, and the branch not taken is not
    // instantiated, so CompareNumber is never built here for bool or std::string. The equality
    // form has no Operation field.
    if constexpr (Ordered) {
        Register<CompareNumber<T>>("BT.Compare" + kind)
            .Field("A", &CompareNumber<T>::A)
            .Field("Operation", &CompareNumber<T>::Operation)
            .Field("B", &CompareNumber<T>::B);
    } else {
        Register<CompareEqual<T>>("BT.Compare" + kind).Field("A", &CompareEqual<T>::A).Field("B", &CompareEqual<T>::B);
    }
}

// Called from the constructor, so these names exist before anything else can be added to the
// registry. Tree assets refer to the names as text, so renaming one breaks the assets that use it.
void TaskRegistry::RegisterRuntimeVocabulary() {
    // ParseEnum reads these tables: a field of an enumeration without one can't be parsed, and a
    // new enumerator stays unusable in assets until it is listed here.
    RegisterEnum<AbortType>("BT.AbortType", {{"None", AbortType::None},
                                             {"Self", AbortType::Self},
                                             {"LowerPriority", AbortType::LowerPriority},
                                             {"Both", AbortType::Both}});
    RegisterEnum<TaskStatus>("BT.TaskStatus", {{"Inactive", TaskStatus::Inactive},
                                               {"Success", TaskStatus::Success},
                                               {"Failure", TaskStatus::Failure},
                                               {"Running", TaskStatus::Running}});
    RegisterEnum<CompareOperation>("BT.CompareOperation",
                                   {{"LessThan", CompareOperation::LessThan},
                                    {"LessThanOrEqualTo", CompareOperation::LessThanOrEqualTo},
                                    {"EqualTo", CompareOperation::EqualTo},
                                    {"NotEqualTo", CompareOperation::NotEqualTo},
                                    {"GreaterThanOrEqualTo", CompareOperation::GreaterThanOrEqualTo},
                                    {"GreaterThan", CompareOperation::GreaterThan}});

    // The name serves lookups from an asset, and the C++ type serves the reverse lookup in
    // VariableTypeName.
    RegisterVariableType<float>("BT.SharedFloat");
    RegisterVariableType<int32_t>("BT.SharedInt");
    RegisterVariableType<bool>("BT.SharedBool");
    RegisterVariableType<std::string>("BT.SharedString");
    RegisterVariableType<Engine::Vector2>("BT.SharedVector2");
    RegisterVariableType<Engine::Vector3>("BT.SharedVector3");
    RegisterVariableType<Engine::Ref<Engine::GameObject>>("BT.SharedGameObject");

    Register<Sequence>("BT.Sequence");
    Register<Selector>("BT.Selector");
    Register<Parallel>("BT.Parallel");
    Register<ParallelSelector>("BT.ParallelSelector");
    Register<RandomSelector>("BT.RandomSelector");
    Register<RandomSequence>("BT.RandomSequence");
    Register<PrioritySelector>("BT.PrioritySelector");
    Register<UtilitySelector>("BT.UtilitySelector");

    Register<Inverter>("BT.Inverter");
    Register<Repeater>("BT.Repeater");
    Register<UntilSuccess>("BT.UntilSuccess");
    Register<UntilFailure>("BT.UntilFailure");
    Register<ReturnSuccess>("BT.ReturnSuccess");
    Register<ReturnFailure>("BT.ReturnFailure");
    Register<ConditionalEvaluator>("BT.ConditionalEvaluator");

    Register<Wait>("BT.Wait");
    Register<Idle>("BT.Idle");
    Register<Log>("BT.Log");
    // Numeric kinds pass true and get the full set of comparison operations, while bool and string
    // get equality alone. The vector and game object variables have no set or compare task here.
    RegisterSetAndCompare<float, true>("Float");
    RegisterSetAndCompare<int32_t, true>("Int");
    RegisterSetAndCompare<bool, false>("Bool");
    RegisterSetAndCompare<std::string, false>("String");
}

}  // namespace BT
