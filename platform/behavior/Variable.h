#pragma once
// Tree variables: named, typed values shared by every task field bound to them.
//
//   BT::SharedFloat speed = 4.0f;             // a field owning an unnamed variable holding 4
//   BT::SharedPlayer player;                  // unbound: reads give none, writes do nothing
//   player = tree.GetVariable<Engine::Ref<Player>>("Player");   // bound to the tree's "Player"
//   player.SetValue(self);                    // every field bound to "Player" sees it
//
// A SharedVariable is a handle: copies share one variable (a record cloned with its
// handles shares those variables with the original). Write values with SetValue:
// assigning a value (`Urgency = 0.5f`) makes the field a new variable of its own. Variables are reference counted,
// so a handle kept after its tree is gone still reads and writes safely.
// Reading and writing allocate nothing (beyond what assigning T itself costs).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/World.h"

namespace Engine {
class GameObject;
}

namespace BT {

// A variable of any type: what the tree's variable table and code that does not know
// the type see.
class Variable {
public:
    virtual ~Variable() = default;
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    // The name in the tree ("" for a field's own unnamed variable).
    const std::string& Name() const { return name_; }
    // The registered type name ("BT.SharedFloat"), "" for an unnamed variable.
    const std::string& TypeName() const { return typeName_; }
    virtual std::type_index ValueType() const = 0;
    // Back to the value type's default: none, false, 0, "".
    virtual void Clear() = 0;
    // A new variable with the same name, type name and value.
    virtual std::shared_ptr<Variable> Copy() const = 0;
    // Takes the value of a variable of the same value type; false (and no change) otherwise.
    virtual bool CopyValueFrom(const Variable& other) = 0;
    // Counts the writes: a reader that saw this version has seen the current value.
    uint64_t Version() const { return version_; }
    // Where that count is kept, for a reader that remembers several counts side by side.
    const uint64_t* VersionCounter() const { return &version_; }
    // Counts the writes to every unnamed variable (a field's own constant, which is seldom
    // written once made): a reader that saw this count has seen all of their values.
    // One count per world.
    static uint64_t UnnamedWrites() { return *unnamedWrites_; }
    // Also counts this variable's writes in counter (one that outlives the variable), for
    // readers that reach the value through its owner rather than through a field.
    void AlsoCountWritesIn(uint64_t* const counter) { alsoCounted_ = counter; }

protected:
    Variable(std::string name, std::string typeName) : name_(std::move(name)), typeName_(std::move(typeName)) {}
    void NoteWrite() {
        ++version_;
        if (name_.empty()) ++*unnamedWrites_;
        if (alsoCounted_ != nullptr) ++*alsoCounted_;
    }

private:
    inline static Engine::WorldLocal<uint64_t> unnamedWrites_;
    uint64_t version_ = 0;  // first, beside the vtable: a check of it reads one cache line
    std::string name_;
    std::string typeName_;
    uint64_t* alsoCounted_ = nullptr;
};

template <class T>
class TypedVariable final : public Variable {
public:
    explicit TypedVariable(std::string name = {}, std::string typeName = {}, T value = T{})
        : Variable(std::move(name), std::move(typeName)), value_(std::move(value)) {}

    const T& Value() const { return value_; }
    void SetValue(const T& value) {
        if (Holds(value)) return;
        value_ = value;
        NoteWrite();
    }
    void SetValue(T&& value) {
        if (Holds(value)) return;
        value_ = std::move(value);
        NoteWrite();
    }

    std::type_index ValueType() const override { return std::type_index(typeid(T)); }
    void Clear() override {
        value_ = T{};
        NoteWrite();
    }
    std::shared_ptr<Variable> Copy() const override {
        return std::make_shared<TypedVariable<T>>(Name(), TypeName(), value_);
    }
    bool CopyValueFrom(const Variable& other) override {
        if (other.ValueType() != ValueType()) return false;
        value_ = static_cast<const TypedVariable<T>&>(other).value_;
        NoteWrite();
        return true;
    }

private:
    // Writing a plain number that is already held, bit for bit, or the very handle already
    // held, changes nothing, so it is not counted as a write (flags and picks set every frame
    // to the same value keep their version).
    bool Holds(const T& value) const {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return value_ == value;
        } else if constexpr (requires { value_.IsSameHandle(value); }) {
            return value_.IsSameHandle(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return std::memcmp(&value_, &value, sizeof(T)) == 0;
        } else {
            (void)value;
            return false;
        }
    }

    T value_;
};

// A task field or cached reference to a variable of value type T.
template <class T>
class SharedVariable {
public:
    using ValueType = T;

    // Unbound.
    SharedVariable() = default;
    // A new unnamed variable holding value (the field's own constant).
    SharedVariable(T value)  // NOLINT: implicit on purpose, a value makes a variable
        : variable_(std::make_shared<TypedVariable<T>>(std::string(), std::string(), std::move(value))) {}
    explicit SharedVariable(std::shared_ptr<TypedVariable<T>> variable) : variable_(std::move(variable)) {}

    bool IsBound() const { return variable_ != nullptr; }
    // The value, or T's default when unbound.
    const T& Value() const { return variable_ ? variable_->Value() : Default(); }
    // Writes the value; does nothing when unbound.
    void SetValue(const T& value) const {
        if (variable_) variable_->SetValue(value);
    }
    // The value back to T's default; does nothing when unbound.
    void Clear() const {
        if (variable_) variable_->Clear();
    }
    // The bound variable's name ("" when unbound or unnamed).
    const std::string& Name() const { return variable_ ? variable_->Name() : EmptyName(); }
    const std::shared_ptr<TypedVariable<T>>& GetVariable() const { return variable_; }
    // Both handles refer to the same variable.
    bool SharesWith(const SharedVariable& other) const { return variable_ && variable_ == other.variable_; }

private:
    static const T& Default() {
        static const T value{};
        return value;
    }
    static const std::string& EmptyName() {
        static const std::string name;
        return name;
    }
    std::shared_ptr<TypedVariable<T>> variable_;
};

template <class T>
struct IsSharedVariable : std::false_type {};
template <class T>
struct IsSharedVariable<SharedVariable<T>> : std::true_type {};

// The runtime's own variable kinds.
using SharedFloat = SharedVariable<float>;
using SharedInt = SharedVariable<int32_t>;
using SharedBool = SharedVariable<bool>;
using SharedString = SharedVariable<std::string>;
using SharedVector2 = SharedVariable<Engine::Vector2>;
using SharedVector3 = SharedVariable<Engine::Vector3>;
using SharedGameObject = SharedVariable<Engine::Ref<Engine::GameObject>>;

}  // namespace BT
