#pragma once
// BT::TaskRegistry: the task classes, records, enumerations and variable types that tree
// assets may name, each under its namespace-qualified name ("RugbyBase.PlayerBehavior.Dive").
//
// Sections: [Field setters] [Prepare context] [Values] [Field lists] [Registry]
//
// Each world has its own registry; the game registers its vocabulary into it as it sets up:
//
//   BT::TaskRegistry& r = BT::TaskRegistry::Global();
//   r.RegisterVariableType<Engine::Ref<Player>>("RugbyBase.PlayerBehavior.SharedPlayer");
//   r.RegisterEnum<KickEvent::KickType>("RugbyBase.PlayerBehavior.KickEvent.KickType",
//                                        {{"Grubber", KickEvent::KickType::Grubber}, ...});
//   r.RegisterRecord<KickEvent>("RugbyBase.PlayerBehavior.KickEvent")
//       .Field("EventName", &KickEvent::EventName)
//       .Field("PitchAngle", &KickEvent::PitchAngle);
//   r.Register<CompareBallMode>("RugbyBase.BallBehavior.CompareBallMode")
//       .Field("Ball", &CompareBallMode::Ball, BT::FieldOption::Required)
//       .Field("Mode", &CompareBallMode::Mode);
//
// A field's member type decides how the asset gives it:
//   SharedVariable<V>   a constant V (the field owns a new variable per tree) or {"var": "Name"},
//                       a binding to the tree variable Name, whose type must hold V
//   T* (T a Task)       {"task": "id"}: another node of the same tree, of class T (or null)
//   a value type        bool, integers, float, double, std::string, registered enumerations
//                       (by name or number), Engine::Vector2/3 ([x, y(, z)]), std::optional<V>
//                       (null or V), std::vector<V> (an array), or a ValueParser<V> of your own
//   a registered record an object of the record's own fields (which may bind variables)
// Fields of a base class are registered with the base's member pointers; a composite gets
// the field "AbortType" by itself. A class that declares its fields (engine/Fields.h) has them
// registered with it, its bases' first; a chain of Field(...) calls adds to them.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "engine/Fields.h"

namespace BT {

class PrepareContext;
class InstanceBuilder;
class TaskRegistry;

// ---- [Field setters]

// A prepared field: applies an asset's value to a new object.
class FieldSetter {
public:
    virtual ~FieldSetter() = default;
    virtual void Apply(void* object, InstanceBuilder& builder) const = 0;
};
using FieldSetterPtr = std::unique_ptr<const FieldSetter>;

enum class FieldOption { Optional, Required };

struct FieldInfo {
    std::string Name;
    bool Required = false;
    // Checks the asset's value and prepares its setter; null after ctx.Fail(...).
    std::function<FieldSetterPtr(const nlohmann::json& value, PrepareContext& context)> Prepare;
};

struct RecordInfo {
    std::string Name;
    std::vector<FieldInfo> Fields;
};

struct EnumInfo {
    std::string Name;
    std::vector<std::pair<std::string, int64_t>> Values;
};

enum class TaskKind { Leaf, Decorator, Composite };

struct TaskTypeInfo {
    std::string Name;
    TaskKind Kind = TaskKind::Leaf;
    std::function<std::unique_ptr<Task>()> Create;
    std::function<void*(Task&)> Object;  // the task as its registered class, for its setters
    std::vector<FieldInfo> Fields;
    // Whether the class has its own fixed-step hook, and its own OnStart or OnEnd (the
    // tree skips calls of hooks a class leaves empty).
    bool HasFixedHook = true;
    bool HasStartEndHooks = true;
    TaskClassFacts Facts;
};

// Whether T, or a base of it below Task (below ParentTask for the parent protocol's hooks),
// declares its own hook: named through T, a member has the type of the class that declares
// it. A hook that cannot be named here counts as declared.
namespace HookDetail {
template <class T>
constexpr bool DeclaresFixedUpdate() {
    if constexpr (requires { &T::OnFixedUpdate; }) {
        return !std::is_same_v<decltype(&T::OnFixedUpdate), decltype(&Task::OnFixedUpdate)>;
    } else {
        return true;
    }
}
template <class T>
constexpr bool DeclaresContinueTest() {
    if constexpr (requires { &T::CanContinueChild; }) {
        return !std::is_same_v<decltype(&T::CanContinueChild), decltype(&ParentTask::CanContinueChild)>;
    } else {
        return true;
    }
}
template <class T>
constexpr bool DeclaresChildStartHook() {
    if constexpr (requires { &T::OnChildStarted; }) {
        return !std::is_same_v<decltype(&T::OnChildStarted), decltype(&ParentTask::OnChildStarted)>;
    } else {
        return true;
    }
}
template <class T>
constexpr bool DeclaresStartOrEnd() {
    if constexpr (requires { &T::OnStart; } && requires { &T::OnEnd; }) {
        return !std::is_same_v<decltype(&T::OnStart), decltype(&Task::OnStart)> ||
               !std::is_same_v<decltype(&T::OnEnd), decltype(&Task::OnEnd)>;
    } else {
        return true;
    }
}
}  // namespace HookDetail

struct VariableTypeInfo {
    std::string Name;
    std::type_index ValueType = std::type_index(typeid(void));
    // A new variable named name holding the asset's value (the type's default when value is null).
    std::function<std::shared_ptr<Variable>(const std::string& name, const nlohmann::json* value, PrepareContext&)>
        Create;
};

// Builds one tree instance: the variables by declared index and the task references.
class InstanceBuilder {
public:
    explicit InstanceBuilder(std::vector<std::shared_ptr<Variable>>& variables) : variables_(&variables) {}

    template <class V>
    SharedVariable<V> VariableAt(const int index) const {
        return SharedVariable<V>(std::static_pointer_cast<TypedVariable<V>>((*variables_)[static_cast<std::size_t>(index)]));
    }
    // *slot is set to node nodeIndex once every task exists; assign checks its class.
    void AddTaskReference(void* slot, int nodeIndex, bool (*assign)(void* slot, Task* task)) {
        references_.push_back({slot, nodeIndex, assign});
    }
    // Sets every reference; false when a referenced node is of the wrong class.
    bool ResolveReferences(const std::vector<std::unique_ptr<Task>>& tasks, int& badNode) const;

private:
    struct Reference {
        void* slot;
        int nodeIndex;
        bool (*assign)(void*, Task*);
    };
    std::vector<std::shared_ptr<Variable>>* variables_;
    std::vector<Reference> references_;
};

// ---- [Prepare context]

// What a field's preparation can see of the asset being prepared, and where errors go.
class PrepareContext {
public:
    struct DeclaredVariable {
        std::string Name;
        std::type_index ValueType = std::type_index(typeid(void));
        std::string TypeName;
    };

    PrepareContext(std::string assetName, const TaskRegistry& registry) : assetName_(std::move(assetName)), registry_(&registry) {}

    const TaskRegistry& Registry() const { return *registry_; }
    const std::string& AssetName() const { return assetName_; }

    // Records "<asset>: node <path> (<type>): field "<field>": <problem>" unless an error is
    // already recorded (the first fault is the one reported). Always false.
    bool Fail(std::string_view problem);
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    void SetNode(std::string path, std::string typeName);
    void ClearNode();
    void PushField(std::string_view name);
    void PopField();

    int FindVariable(std::string_view name) const;
    const DeclaredVariable& VariableAt(int index) const { return variables_[static_cast<std::size_t>(index)]; }
    void DeclareVariable(DeclaredVariable variable) { variables_.push_back(std::move(variable)); }
    // The node of this id (-1 when none) and the class it was registered with.
    int FindNode(std::string_view id, const TaskTypeInfo** type = nullptr) const;
    void DeclareNodeId(std::string id, int nodeIndex, const TaskTypeInfo* type) {
        nodeIds_.push_back({std::move(id), nodeIndex, type});
    }
    bool HasNodeId(std::string_view id) const { return FindNode(id) >= 0; }

private:
    std::string assetName_;
    const TaskRegistry* registry_;
    std::string error_;
    std::string nodePath_;
    std::string nodeType_;
    std::vector<std::string> fieldPath_;
    std::vector<DeclaredVariable> variables_;
    struct NodeId {
        std::string Id;
        int Index;
        const TaskTypeInfo* Type;
    };
    std::vector<NodeId> nodeIds_;
};

// ---- [Values]

// Specialise for a value type of your own: static bool Parse(const nlohmann::json&, V&, PrepareContext&).
template <class V>
struct ValueParser;

template <class V>
concept HasValueParser = requires(const nlohmann::json& json, V& value, PrepareContext& context) {
    { ValueParser<V>::Parse(json, value, context) } -> std::same_as<bool>;
};

template <class V>
struct IsVectorOf : std::false_type {};
template <class V>
struct IsVectorOf<std::vector<V>> : std::true_type {};
template <class V>
struct IsOptionalOf : std::false_type {};
template <class V>
struct IsOptionalOf<std::optional<V>> : std::true_type {};

template <class V>
constexpr bool IsValueType() {
    if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, std::string> || HasValueParser<V>) {
        return true;
    } else if constexpr (IsVectorOf<V>::value || IsOptionalOf<V>::value) {
        return IsValueType<typename V::value_type>();
    } else {
        return false;
    }
}

// Checks and reads one value of an asset; false after context.Fail(...).
template <class V>
bool ParseValue(const nlohmann::json& json, V& out, PrepareContext& context);

namespace Detail {
bool ParseBool(const nlohmann::json& json, bool& out, PrepareContext& context);
bool ParseInteger(const nlohmann::json& json, int64_t min, int64_t max, int64_t& out, PrepareContext& context);
bool ParseUnsigned(const nlohmann::json& json, uint64_t max, uint64_t& out, PrepareContext& context);
bool ParseReal(const nlohmann::json& json, double& out, PrepareContext& context);
bool ParseString(const nlohmann::json& json, std::string& out, PrepareContext& context);
bool ParseEnum(const nlohmann::json& json, std::type_index type, int64_t& out, PrepareContext& context);
bool ParseFloats(const nlohmann::json& json, float* out, int count, PrepareContext& context);
bool PrepareFields(const std::vector<FieldInfo>& fields, const nlohmann::json& object, PrepareContext& context,
                   std::vector<FieldSetterPtr>& out);
bool IsBinding(const nlohmann::json& json);
bool IsTaskReference(const nlohmann::json& json);
std::string VariableTypeName(const TaskRegistry& registry, std::type_index type);
}  // namespace Detail

template <class V>
bool ParseValue(const nlohmann::json& json, V& out, PrepareContext& context) {
    if constexpr (HasValueParser<V>) {
        return ValueParser<V>::Parse(json, out, context);
    } else if constexpr (std::is_same_v<V, bool>) {
        return Detail::ParseBool(json, out, context);
    } else if constexpr (std::is_enum_v<V>) {
        int64_t value = 0;
        if (!Detail::ParseEnum(json, std::type_index(typeid(V)), value, context)) return false;
        out = static_cast<V>(value);
        return true;
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        int64_t value = 0;
        if (!Detail::ParseInteger(json, std::numeric_limits<V>::min(), std::numeric_limits<V>::max(), value, context)) {
            return false;
        }
        out = static_cast<V>(value);
        return true;
    } else if constexpr (std::is_integral_v<V>) {
        uint64_t value = 0;
        if (!Detail::ParseUnsigned(json, std::numeric_limits<V>::max(), value, context)) return false;
        out = static_cast<V>(value);
        return true;
    } else if constexpr (std::is_floating_point_v<V>) {
        double value = 0;
        if (!Detail::ParseReal(json, value, context)) return false;
        out = static_cast<V>(value);
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        return Detail::ParseString(json, out, context);
    } else if constexpr (IsOptionalOf<V>::value) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        typename V::value_type value{};
        if (!ParseValue(json, value, context)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVectorOf<V>::value) {
        if (!json.is_array()) return context.Fail("expected an array");
        out.clear();
        for (std::size_t i = 0; i < json.size(); ++i) {
            context.PushField("[" + std::to_string(i) + "]");
            typename V::value_type value{};
            const bool ok = ParseValue(json[i], value, context);
            context.PopField();
            if (!ok) return false;
            out.push_back(std::move(value));
        }
        return true;
    } else {
        static_assert(IsValueType<V>(), "not a value type: register it as a record or give it a ValueParser");
        return false;
    }
}

template <>
struct ValueParser<Engine::Vector2> {
    static bool Parse(const nlohmann::json& json, Engine::Vector2& out, PrepareContext& context) {
        float v[2] = {};
        if (!Detail::ParseFloats(json, v, 2, context)) return false;
        out = Engine::Vector2(v[0], v[1]);
        return true;
    }
};

template <>
struct ValueParser<Engine::Vector3> {
    static bool Parse(const nlohmann::json& json, Engine::Vector3& out, PrepareContext& context) {
        float v[3] = {};
        if (!Detail::ParseFloats(json, v, 3, context)) return false;
        out = Engine::Vector3(v[0], v[1], v[2]);
        return true;
    }
};

// Object references cannot be authored: only null (none) is accepted.
template <class T>
struct ValueParser<Engine::Ref<T>> {
    static bool Parse(const nlohmann::json& json, Engine::Ref<T>& out, PrepareContext& context) {
        if (!json.is_null()) return context.Fail("an object reference can only be null in an asset; bind a variable");
        out = Engine::Ref<T>();
        return true;
    }
};

// ---- [Field lists]

namespace Detail {

template <class T, class M>
class ConstantSetter final : public FieldSetter {
public:
    ConstantSetter(M T::*member, M value) : member_(member), value_(std::move(value)) {}
    void Apply(void* object, InstanceBuilder&) const override { static_cast<T*>(object)->*member_ = value_; }

private:
    M T::*member_;
    M value_;
};

template <class T, class V>
class OwnVariableSetter final : public FieldSetter {
public:
    OwnVariableSetter(SharedVariable<V> T::*member, V value) : member_(member), value_(std::move(value)) {}
    void Apply(void* object, InstanceBuilder&) const override {
        static_cast<T*>(object)->*member_ = SharedVariable<V>(value_);
    }

private:
    SharedVariable<V> T::*member_;
    V value_;
};

template <class T, class V>
class BindingSetter final : public FieldSetter {
public:
    BindingSetter(SharedVariable<V> T::*member, int index) : member_(member), index_(index) {}
    void Apply(void* object, InstanceBuilder& builder) const override {
        static_cast<T*>(object)->*member_ = builder.VariableAt<V>(index_);
    }

private:
    SharedVariable<V> T::*member_;
    int index_;
};

template <class T, class R>
class TaskReferenceSetter final : public FieldSetter {
public:
    TaskReferenceSetter(R* T::*member, int nodeIndex) : member_(member), nodeIndex_(nodeIndex) {}
    void Apply(void* object, InstanceBuilder& builder) const override {
        builder.AddTaskReference(&(static_cast<T*>(object)->*member_), nodeIndex_, &Assign);
    }

private:
    static bool Assign(void* slot, Task* task) {
        R* const typed = dynamic_cast<R*>(task);
        *static_cast<R**>(slot) = typed;
        return typed != nullptr;
    }
    R* T::*member_;
    int nodeIndex_;
};

template <class T, class M>
class RecordSetter final : public FieldSetter {
public:
    RecordSetter(M T::*member, std::vector<FieldSetterPtr> setters) : member_(member), setters_(std::move(setters)) {}
    void Apply(void* object, InstanceBuilder& builder) const override {
        void* const record = &(static_cast<T*>(object)->*member_);
        for (const auto& setter : setters_) setter->Apply(record, builder);
    }

private:
    M T::*member_;
    std::vector<FieldSetterPtr> setters_;
};

const RecordInfo* FindRecord(const TaskRegistry& registry, std::type_index type);

template <class T, class M>
FieldSetterPtr PrepareField(M T::*member, const nlohmann::json& json, PrepareContext& context) {
    if constexpr (IsSharedVariable<M>::value) {
        using V = typename M::ValueType;
        if (IsBinding(json)) {
            const std::string& name = json["var"].template get_ref<const std::string&>();
            const int index = context.FindVariable(name);
            if (index < 0) return context.Fail("no tree variable named \"" + name + "\""), nullptr;
            const auto& declared = context.VariableAt(index);
            if (declared.ValueType != std::type_index(typeid(V))) {
                context.Fail("variable \"" + name + "\" is a " + declared.TypeName + ", the field needs a " +
                             VariableTypeName(context.Registry(), std::type_index(typeid(V))));
                return nullptr;
            }
            return std::make_unique<BindingSetter<T, V>>(member, index);
        }
        if constexpr (IsValueType<V>()) {
            V value{};
            if (!ParseValue(json, value, context)) return nullptr;
            return std::make_unique<OwnVariableSetter<T, V>>(member, std::move(value));
        } else {
            // A value that cannot be authored: only none, held in a variable of the field's own.
            if (json.is_null()) return std::make_unique<OwnVariableSetter<T, V>>(member, V{});
            context.Fail("expected a variable binding {\"var\": \"Name\"} (or null)");
            return nullptr;
        }
    } else if constexpr (std::is_pointer_v<M> && std::is_base_of_v<Task, std::remove_pointer_t<M>>) {
        using R = std::remove_pointer_t<M>;
        if (json.is_null()) return std::make_unique<ConstantSetter<T, M>>(member, nullptr);
        if (!IsTaskReference(json)) return context.Fail("expected a task reference {\"task\": \"id\"}"), nullptr;
        const std::string& id = json["task"].template get_ref<const std::string&>();
        const TaskTypeInfo* type = nullptr;
        const int node = context.FindNode(id, &type);
        if (node < 0) return context.Fail("no node with id \"" + id + "\""), nullptr;
        // A probe object tells whether the node's class is the one the field holds.
        if (!dynamic_cast<R*>(type->Create().get())) {
            return context.Fail("node \"" + id + "\" is a " + type->Name + ", not of the class this field holds"), nullptr;
        }
        return std::make_unique<TaskReferenceSetter<T, R>>(member, node);
    } else if constexpr (IsValueType<M>()) {
        M value{};
        if (!ParseValue(json, value, context)) return nullptr;
        return std::make_unique<ConstantSetter<T, M>>(member, std::move(value));
    } else {
        const RecordInfo* const record = FindRecord(context.Registry(), std::type_index(typeid(M)));
        if (!record) return context.Fail("the field's type is not a registered record"), nullptr;
        if (!json.is_object()) return context.Fail("expected an object with the fields of " + record->Name), nullptr;
        std::vector<FieldSetterPtr> setters;
        if (!PrepareFields(record->Fields, json, context, setters)) return nullptr;
        return std::make_unique<RecordSetter<T, M>>(member, std::move(setters));
    }
}

}  // namespace Detail

// Adds fields to a registered task class or record T.
template <class T>
class FieldListBuilder {
public:
    explicit FieldListBuilder(std::vector<FieldInfo>& fields) : fields_(&fields) {}

    template <class M, class Owner>
    FieldListBuilder& Field(std::string name, M Owner::*member, const FieldOption option = FieldOption::Optional) {
        static_assert(std::is_base_of_v<Owner, T>, "the member belongs to another class");
        M T::*const own = member;
        FieldInfo info{std::move(name), option == FieldOption::Required,
                       [own](const nlohmann::json& json, PrepareContext& context) {
                           return Detail::PrepareField<T, M>(own, json, context);
                       }};
        for (FieldInfo& existing : *fields_) {
            if (existing.Name == info.Name) {
                existing = std::move(info);
                return *this;
            }
        }
        fields_->push_back(std::move(info));
        return *this;
    }

    // Adds every field of a declared list (engine/Fields.h), in its order.
    template <class List>
    FieldListBuilder& Fields(const List& list) {
        Engine::ForEachField(list, [this](const auto& decl) {
            this->Field(std::string(decl.Name), decl.Pointer, decl.Rule.Required ? FieldOption::Required : FieldOption::Optional);
        });
        return *this;
    }

private:
    std::vector<FieldInfo>* fields_;
};

// ---- [Registry]

class TaskRegistry {
public:
    // A registry holding the runtime's own tasks, variable types and enumerations.
    TaskRegistry();
    TaskRegistry(const TaskRegistry&) = delete;
    TaskRegistry& operator=(const TaskRegistry&) = delete;

    // The registry the game fills and assets load against by default, one per world.
    static TaskRegistry& Global();

    // Registers (or replaces) task class T under name.
    template <class T>
    FieldListBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Task, T>, "a task class derives from BT::Task");
        static_assert(!std::is_abstract_v<T>, "only concrete task classes can be registered");
        TaskTypeInfo info;
        info.Name = name;
        info.Kind = std::is_base_of_v<Composite, T>   ? TaskKind::Composite
                    : std::is_base_of_v<Decorator, T> ? TaskKind::Decorator
                                                      : TaskKind::Leaf;
        info.Create = [] { return std::unique_ptr<Task>(new T()); };
        info.Object = [](Task& task) -> void* { return static_cast<T*>(&task); };
        info.HasFixedHook = HookDetail::DeclaresFixedUpdate<T>();
        info.HasStartEndHooks = HookDetail::DeclaresStartOrEnd<T>();
        info.Facts = {std::is_base_of_v<ParentTask, T>,        std::is_base_of_v<Composite, T>,
                      std::is_base_of_v<Decorator, T>,         std::is_base_of_v<Conditional, T>,
                      HookDetail::DeclaresContinueTest<T>(), HookDetail::DeclaresChildStartHook<T>()};
        TaskTypeInfo& slot = tasks_[name] = std::move(info);
        FieldListBuilder<T> builder(slot.Fields);
        if constexpr (std::is_base_of_v<Composite, T>) builder.Field("AbortType", &Composite::AbortType);
        if constexpr (Engine::HasFields<T>) builder.Fields(T::Fields());
        return builder;
    }

    // Registers (or replaces) record type R, a value whose fields assets give as an object.
    template <class R>
    FieldListBuilder<R> RegisterRecord(std::string name) {
        RecordInfo& slot = records_[std::type_index(typeid(R))] = RecordInfo{std::move(name), {}};
        FieldListBuilder<R> builder(slot.Fields);
        if constexpr (Engine::HasFields<R>) builder.Fields(R::Fields());
        return builder;
    }

    // Registers (or replaces) the names of enumeration E.
    template <class E>
    void RegisterEnum(std::string name, const std::vector<std::pair<std::string, E>>& values) {
        static_assert(std::is_enum_v<E>);
        EnumInfo info{std::move(name), {}};
        for (const auto& [valueName, value] : values) info.Values.emplace_back(valueName, static_cast<int64_t>(value));
        enums_[std::type_index(typeid(E))] = std::move(info);
    }

    // Registers a variable type: tree variables declared with this type name hold a V.
    template <class V>
    void RegisterVariableType(std::string name) {
        static_assert(std::is_default_constructible_v<V> && std::is_copy_assignable_v<V>);
        VariableTypeInfo info;
        info.Name = name;
        info.ValueType = std::type_index(typeid(V));
        info.Create = [typeName = name](const std::string& variableName, const nlohmann::json* value,
                                        PrepareContext& context) -> std::shared_ptr<Variable> {
            V initial{};
            if (value && !value->is_null()) {
                if constexpr (IsValueType<V>()) {
                    if (!ParseValue(*value, initial, context)) return nullptr;
                } else {
                    context.Fail("a variable of type " + typeName + " cannot be given a value in the asset");
                    return nullptr;
                }
            }
            return std::make_shared<TypedVariable<V>>(variableName, typeName, std::move(initial));
        };
        variableTypes_[name] = std::move(info);
        if (!typeNames_.contains(std::type_index(typeid(V)))) typeNames_.emplace(std::type_index(typeid(V)), name);
    }

    const TaskTypeInfo* FindTask(std::string_view name) const;
    const VariableTypeInfo* FindVariableType(std::string_view name) const;
    const RecordInfo* FindRecord(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    // The first type name registered for value type `type`, or a description when none.
    std::string VariableTypeName(std::type_index type) const;

private:
    void RegisterRuntimeVocabulary();
    template <class T, bool Ordered>
    void RegisterSetAndCompare(const std::string& kind);

    std::unordered_map<std::string, TaskTypeInfo> tasks_;
    std::unordered_map<std::type_index, RecordInfo> records_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
    std::unordered_map<std::string, VariableTypeInfo> variableTypes_;
    std::unordered_map<std::type_index, std::string> typeNames_;
};

}  // namespace BT
