#pragma once
// Engine::Serialization: a schema-driven writer and reader of the published .NET binary
// serialisation format (MS-NRBF), the form of every saved record of the game.
//
// Each stored class registers its stored name and its members in declaration order; the
// C++ type of a member decides its stored type:
//
//   Registry registry;
//   registry.Enum<CameraHeight>("RugbyBase.CameraHeight");
//   registry.Class<History>("History")
//       .Member("Won", &History::Won)              // int32, bool, float, ... : primitives
//       .Member("BiggestWin", &History::BiggestWin) // std::shared_ptr<T>: a shared object, may be null
//       .List("Results", &History::Results);        // std::vector<E> as a runtime generic list
//   std::vector<uint8_t> bytes = Serialize(registry, history);
//   std::shared_ptr<History> back = Deserialize<History>(registry, bytes);  // null on any fault
//
// Stored types by C++ type:
//   int8..uint64, float, double, bool  primitive members (raw values)
//   std::string                        a string object; empty is stored as null, null reads as empty
//   std::optional<std::string>         a string object or null
//   std::optional<T>                   T or null (for arrays: a missing array)
//   enum class (registered)            the enumeration's class with its 32-bit "value__", inline
//   T (registered with Class)          an object of its own, referenced from the member
//   T (registered with Struct)         a value record written inline in its holder
//   std::shared_ptr<T>                 an object written once however often it is referenced
//   std::vector<E>, std::array<E, N>   a one-dimensional array (int32 arrays as primitive arrays,
//                                      arrays of arrays as jagged arrays)
//   Array2D<E>                         a rectangular two-dimensional array
//   List(...) members                  System.Collections.Generic.List`1 with _items/_size/_version
//
// The reader builds registered classes only: a stream naming any other class is refused
// before anything is made from it. Every fault gives no record and a logged reason.
//
// Sections: [Types] [Writer] [Reader] [Codecs] [Registry] [Entry points]
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "serialization/NrbfDocument.h"
#include "serialization/NrbfFormat.h"

namespace Engine::Serialization {

// [Types] ======================================================================================

// A rectangular two-dimensional array, stored row-major as the format orders its elements.
template <class T>
struct Array2D {
    int32_t Rows = 0;
    int32_t Columns = 0;
    std::vector<T> Items;

    Array2D() = default;
    Array2D(const int32_t rows, const int32_t columns) : Rows(rows), Columns(columns), Items(static_cast<std::size_t>(rows * columns)) {}
    T& At(const int32_t row, const int32_t column) { return Items[static_cast<std::size_t>(row * Columns + column)]; }
    const T& At(const int32_t row, const int32_t column) const { return Items[static_cast<std::size_t>(row * Columns + column)]; }
    bool operator==(const Array2D&) const = default;
};

class Registry;
class ObjectWriter;
class ObjectReader;

struct MemberSchema {
    std::string name;
    std::function<TypeInfo(ObjectWriter&)> type;
    std::function<void(const void* object, ObjectWriter&)> write;
    std::function<bool(void* object, const Value&, ObjectReader&)> read;
    // A member that depends on its object (a class that writes its own entries): whether the
    // object has it and its stored type for that object. A record without it reads through
    // `absent`; none of the three set means an ordinary member.
    std::function<bool(const void* object)> present;
    std::function<TypeInfo(ObjectWriter&, const void* object)> typeOf;
    std::function<void(void* object)> absent;
};

struct ClassSchema {
    std::string name;
    bool valueType = false;  // written inline in its holder
    bool dependsOnObject = false;  // some member's presence or type is the object's
    std::vector<MemberSchema> members;
};

// [Writer] =====================================================================================

class ObjectWriter {
public:
    static constexpr int32_t kRootId = 1;
    static constexpr int32_t kLibraryId = 2;

    explicit ObjectWriter(const Registry& registry);

    const Registry& Types() const { return registry_; }

    // Raw little-endian values and length-prefixed strings.
    void U8(uint8_t value) { bytes_.push_back(value); }
    void I32(int32_t value);
    void Bits(uint64_t bits, std::size_t size);
    void LengthPrefixed(std::string_view text);
    template <class P>
    void Raw(const P value) {
        uint64_t bits = 0;
        if constexpr (std::is_same_v<P, bool>) {
            bits = value ? 1 : 0;
        } else {
            std::memcpy(&bits, &value, sizeof(P));
        }
        Bits(bits, sizeof(P));
    }

    // Records in value positions.
    void Null() { U8(static_cast<uint8_t>(RecordType::ObjectNull)); }
    void Reference(int32_t id);
    void ObjectString(std::string_view text);

    int32_t NewId() { return nextId_++; }
    // The id of a shared object; `isNew` tells whether it still has to be written.
    int32_t SharedId(const void* object, std::type_index type, bool& isNew);
    void Defer(std::function<void()> write) { deferred_.push_back(std::move(write)); }

    // A class record: the full metadata the first time a class is written, a ClassWithId after.
    void ClassRecord(int32_t id, const std::string& name, bool system, const std::vector<std::string>& memberNames,
                     const std::vector<TypeInfo>& memberTypes);
    // An object of a registered class and its members.
    void Object(const ClassSchema& schema, const void* object, int32_t id);
    // An enumeration value: its class with the one member "value__".
    void Enumeration(const std::string& name, int32_t value);
    // Array records.
    void ArrayHeader(int32_t id, BinaryArrayType type, std::span<const int32_t> lengths, const TypeInfo& element);

    // Header, library, the root and everything it references, the end record; then zero
    // bytes up to the buffer's capacity, as a growable memory stream leaves them.
    std::vector<uint8_t> Finish(const ClassSchema& root, const void* object, bool padToCapacity);

private:
    struct Layout {
        std::vector<std::string> names;
        std::vector<TypeInfo> types;
    };
    const Layout& LayoutOf(const ClassSchema& schema);
    // The class record of an object whose members depend on it: the metadata is shared with an
    // earlier object of the class only when their members and types agree.
    void ObjectDependentRecord(const ClassSchema& schema, const void* object, int32_t id);

    const Registry& registry_;
    std::vector<uint8_t> bytes_;
    int32_t nextId_ = kLibraryId + 1;
    std::deque<std::function<void()>> deferred_;
    std::unordered_map<std::string, int32_t> metadataIds_;
    std::map<std::pair<const void*, std::type_index>, int32_t> sharedIds_;
    std::unordered_map<const ClassSchema*, Layout> layouts_;
    std::unordered_map<std::string, Layout> objectLayouts_;
};

// [Reader] =====================================================================================

class ObjectReader {
public:
    ObjectReader(const Document& document, const Registry& registry) : document_(document), registry_(registry) {}

    const Registry& Types() const { return registry_; }
    const Document& Doc() const { return document_; }
    const std::string& Error() const { return error_; }

    bool Fail(std::string reason);
    // The node a value refers to, required to be of `kind`; null (and a fault) otherwise.
    const Node* Resolve(const Value& value, Node::Kind kind, std::string_view expected);
    const std::string& Text(const Value& value) const { return document_.texts[static_cast<std::size_t>(value.raw)]; }

    // Fills `object` from a class node of `schema`'s class: every registered member must be
    // present, and no other.
    bool Members(const ClassSchema& schema, void* object, const Node& node);
    // Guards against cycles and runaway nesting while one object is being built.
    bool Enter(const Node& node);
    void Leave(const Node& node);

    template <class T>
    bool Shared(std::shared_ptr<T>& out, const Value& value, const ClassSchema& schema);

private:
    const Document& document_;
    const Registry& registry_;
    std::string error_;
    std::unordered_set<int32_t> building_;
    int32_t depth_ = 0;
    int64_t work_ = 0;
    std::unordered_map<int32_t, std::pair<std::type_index, std::shared_ptr<void>>> shared_;
};

// [Registry] ===================================================================================

template <class T>
class ClassBuilder;

class Registry {
public:
    // `library` names the game's code library in the streams written.
    explicit Registry(std::string library = "Rugby");
    // Schemas point into the registry: it moves but is never copied.
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    Registry(Registry&&) = default;
    Registry& operator=(Registry&&) = default;

    template <class T>
    ClassBuilder<T> Class(std::string name) {
        return ClassBuilder<T>(Add(typeid(T), std::move(name), false));
    }
    template <class T>
    ClassBuilder<T> Struct(std::string name) {
        return ClassBuilder<T>(Add(typeid(T), std::move(name), true));
    }
    // A further stored class of a type registered under another name (two modes' records of one
    // C++ type); found by name only, so it is written and read through its schema.
    template <class T>
    ClassBuilder<T> NamedClass(std::string name) {
        return ClassBuilder<T>(AddNamed(std::move(name)));
    }
    template <class E>
    void Enum(std::string name) {
        static_assert(std::is_enum_v<E> && sizeof(E) == 4, "stored enumerations hold a 32-bit value");
        AddEnum(typeid(E), std::move(name));
    }

    // The schema of a registered type; logic_error when it is not registered.
    const ClassSchema& Require(std::type_index type) const;
    const std::string& EnumName(std::type_index type) const;
    const ClassSchema* FindClass(std::string_view name) const;
    // Whether a type is registered, so registrations shared by several records run once.
    bool Has(std::type_index type) const { return byType_.contains(type) || enumNames_.contains(type); }

    // Whether a class record of this name may be read: a registered class or enumeration, or a
    // runtime generic list of one of them or of a primitive.
    bool IsStoredClass(std::string_view name) const;
    // "<library>, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
    const std::string& LibraryName() const { return libraryName_; }

private:
    ClassSchema& Add(std::type_index type, std::string name, bool valueType);
    ClassSchema& AddNamed(std::string name);
    void AddEnum(std::type_index type, std::string name);

    std::string libraryName_;
    std::deque<ClassSchema> classes_;
    std::unordered_map<std::type_index, ClassSchema*> byType_;
    std::map<std::string, ClassSchema*, std::less<>> byName_;  // by WithoutLibraries(name)
    std::unordered_map<std::type_index, std::string> enumNames_;
    std::unordered_set<std::string> enumNameSet_;
};

// A class name with the library of every generic argument left out: "Stage`1[[Row, Rugby,
// Version=...]]" gives "Stage`1[[Row]]". Streams name the argument's library as their writer's
// build called it, so classes are matched on this form.
std::string WithoutLibraries(std::string_view className);

// The text with each maximal ill-formed UTF-8 sequence replaced by U+FFFD.
std::string WellFormedUtf8(std::string_view text);

// The type name inside "System.Collections.Generic.List`1[[<name>, <library>]]", or empty.
std::string_view ListArgument(std::string_view className);
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// [Codecs] =====================================================================================

template <class T, class = void>
struct Codec;

template <class P>
constexpr PrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<P, bool>) return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<P, uint8_t>) return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<P, int8_t>) return PrimitiveType::SByte;
    else if constexpr (std::is_same_v<P, int16_t>) return PrimitiveType::Int16;
    else if constexpr (std::is_same_v<P, uint16_t>) return PrimitiveType::UInt16;
    else if constexpr (std::is_same_v<P, int32_t>) return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<P, uint32_t>) return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<P, int64_t>) return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<P, uint64_t>) return PrimitiveType::UInt64;
    else if constexpr (std::is_same_v<P, float>) return PrimitiveType::Single;
    else if constexpr (std::is_same_v<P, double>) return PrimitiveType::Double;
    else return PrimitiveType::None;
}
std::string_view PrimitiveTypeName(PrimitiveType type);  // "System.Int32", ...

template <class T>
struct PrimitiveCodec {
    static constexpr PrimitiveType kPrimitive = PrimitiveOf<T>();
    static_assert(kPrimitive != PrimitiveType::None, "not a stored primitive type");
    static constexpr bool kIsArray = false;
    static bool System(const Registry&) { return true; }
    static std::string TypeName(const Registry&) { return std::string(PrimitiveTypeName(kPrimitive)); }
    static TypeInfo Type(ObjectWriter&) { return {BinaryType::Primitive, kPrimitive, {}, 0}; }
    static void Write(const T& value, ObjectWriter& writer) { writer.Raw(value); }
    static bool Read(T& out, const Value& value, ObjectReader& reader) {
        if (value.kind != Value::Kind::Primitive || value.primitive != kPrimitive)
            return reader.Fail(std::string("expected a value of type ") + std::string(PrimitiveTypeName(kPrimitive)));
        if constexpr (std::is_same_v<T, bool>) {
            out = value.raw != 0;
        } else {
            std::memcpy(&out, &value.raw, sizeof(T));
        }
        return true;
    }
};

template <class E>
struct EnumCodec {
    static constexpr bool kIsArray = false;
    static bool System(const Registry&) { return false; }
    static std::string TypeName(const Registry& registry) { return registry.EnumName(typeid(E)); }
    static TypeInfo Type(ObjectWriter& writer) {
        return {BinaryType::Class, PrimitiveType::None, TypeName(writer.Types()), ObjectWriter::kLibraryId};
    }
    static void Write(const E& value, ObjectWriter& writer) {
        writer.Enumeration(writer.Types().EnumName(typeid(E)), static_cast<int32_t>(value));
    }
    static bool Read(E& out, const Value& value, ObjectReader& reader) {
        int32_t number = 0;
        if (value.kind == Value::Kind::Primitive) {
            if (!PrimitiveCodec<int32_t>::Read(number, value, reader)) return false;
            out = static_cast<E>(number);
            return true;
        }
        const Node* node = reader.Resolve(value, Node::Kind::Class, "an enumeration");
        if (node == nullptr) return false;
        const ClassMeta& meta = reader.Doc().MetaOf(*node);
        if (meta.name != reader.Types().EnumName(typeid(E))) return reader.Fail("expected " + reader.Types().EnumName(typeid(E)) + ", found " + meta.name);
        if (meta.memberNames.size() != 1 || meta.memberNames[0] != kEnumValueMember)
            return reader.Fail("an enumeration holds one member \"value__\"");
        if (!PrimitiveCodec<int32_t>::Read(number, node->values[0], reader)) return false;
        out = static_cast<E>(number);
        return true;
    }
};

// A registered class or value record held by value.
template <class T>
struct ObjectCodec {
    static constexpr bool kIsArray = false;
    static const ClassSchema& Schema(const Registry& registry) { return registry.Require(typeid(T)); }
    static bool System(const Registry&) { return false; }
    static std::string TypeName(const Registry& registry) { return Schema(registry).name; }
    static TypeInfo Type(ObjectWriter& writer) {
        return {BinaryType::Class, PrimitiveType::None, TypeName(writer.Types()), ObjectWriter::kLibraryId};
    }
    static void Write(const T& value, ObjectWriter& writer) {
        const ClassSchema& schema = Schema(writer.Types());
        const int32_t id = writer.NewId();
        if (schema.valueType) {
            writer.Object(schema, &value, id);
            return;
        }
        writer.Defer([&writer, &schema, object = &value, id] { writer.Object(schema, object, id); });
        writer.Reference(id);
    }
    static bool Read(T& out, const Value& value, ObjectReader& reader) {
        const ClassSchema& schema = Schema(reader.Types());
        const Node* node = reader.Resolve(value, Node::Kind::Class, schema.name);
        return node != nullptr && reader.Members(schema, &out, *node);
    }
};

template <class T>
struct Codec<T, void>
    : std::conditional_t<std::is_enum_v<T>, EnumCodec<T>,
                         std::conditional_t<std::is_arithmetic_v<T>, PrimitiveCodec<T>, ObjectCodec<T>>> {};

template <>
struct Codec<std::string> {
    static constexpr bool kIsArray = false;
    static bool System(const Registry&) { return true; }
    static std::string TypeName(const Registry&) { return "System.String"; }
    static TypeInfo Type(ObjectWriter&) { return {BinaryType::String, PrimitiveType::None, {}, 0}; }
    static void Write(const std::string& value, ObjectWriter& writer) {
        if (value.empty()) {
            writer.Null();
        } else {
            writer.ObjectString(value);
        }
    }
    static bool Read(std::string& out, const Value& value, ObjectReader& reader) {
        if (value.kind == Value::Kind::Null) {
            out.clear();
            return true;
        }
        const Node* node = reader.Resolve(value, Node::Kind::String, "a string");
        if (node == nullptr) return false;
        out = node->text;
        return true;
    }
};

template <>
struct Codec<std::optional<std::string>> {
    static constexpr bool kIsArray = false;
    static bool System(const Registry&) { return true; }
    static std::string TypeName(const Registry&) { return "System.String"; }
    static TypeInfo Type(ObjectWriter&) { return {BinaryType::String, PrimitiveType::None, {}, 0}; }
    static void Write(const std::optional<std::string>& value, ObjectWriter& writer) {
        if (value) {
            writer.ObjectString(*value);
        } else {
            writer.Null();
        }
    }
    static bool Read(std::optional<std::string>& out, const Value& value, ObjectReader& reader) {
        if (value.kind == Value::Kind::Null) {
            out.reset();
            return true;
        }
        const Node* node = reader.Resolve(value, Node::Kind::String, "a string");
        if (node == nullptr) return false;
        out = node->text;
        return true;
    }
};

// Any stored value that may also be null (an array that may be missing, for one).
template <class T>
struct Codec<std::optional<T>> {
    static constexpr bool kIsArray = Codec<T>::kIsArray;
    static bool System(const Registry& registry) { return Codec<T>::System(registry); }
    static std::string TypeName(const Registry& registry) { return Codec<T>::TypeName(registry); }
    static TypeInfo Type(ObjectWriter& writer) { return Codec<T>::Type(writer); }
    static void Write(const std::optional<T>& value, ObjectWriter& writer) {
        if (value) {
            Codec<T>::Write(*value, writer);
        } else {
            writer.Null();
        }
    }
    static bool Read(std::optional<T>& out, const Value& value, ObjectReader& reader) {
        if (value.kind == Value::Kind::Null) {
            out.reset();
            return true;
        }
        out.emplace();
        return Codec<T>::Read(*out, value, reader);
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static constexpr bool kIsArray = false;
    static bool System(const Registry& registry) { return Codec<T>::System(registry); }
    static std::string TypeName(const Registry& registry) { return Codec<T>::TypeName(registry); }
    static TypeInfo Type(ObjectWriter& writer) { return Codec<T>::Type(writer); }
    static void Write(const std::shared_ptr<T>& value, ObjectWriter& writer) {
        if (!value) {
            writer.Null();
            return;
        }
        const ClassSchema& schema = writer.Types().Require(typeid(T));
        if (schema.valueType) {
            writer.Object(schema, value.get(), writer.NewId());
            return;
        }
        bool isNew = false;
        const int32_t id = writer.SharedId(value.get(), typeid(T), isNew);
        if (isNew) writer.Defer([&writer, &schema, object = value.get(), id] { writer.Object(schema, object, id); });
        writer.Reference(id);
    }
    static bool Read(std::shared_ptr<T>& out, const Value& value, ObjectReader& reader) {
        if (value.kind == Value::Kind::Null) {
            out.reset();
            return true;
        }
        return reader.Shared(out, value, reader.Types().Require(typeid(T)));
    }
};

// One-dimensional arrays: std::vector<E> of any length, std::array<E, N> of exactly N.
template <class Container, class E, std::size_t kFixed>
struct ArrayCodec {
    static constexpr bool kIsArray = true;
    static bool System(const Registry& registry) { return Codec<E>::System(registry); }
    static std::string TypeName(const Registry& registry) {
        std::string name = Codec<E>::TypeName(registry);
        name.append("[]");
        return name;
    }
    static TypeInfo Type(ObjectWriter& writer) {
        if constexpr (std::is_arithmetic_v<E>) {
            return {BinaryType::PrimitiveArray, PrimitiveOf<E>(), {}, 0};
        } else if constexpr (std::is_same_v<E, std::string>) {
            return {BinaryType::StringArray, PrimitiveType::None, {}, 0};
        } else {
            const bool system = System(writer.Types());
            return {system ? BinaryType::SystemClass : BinaryType::Class, PrimitiveType::None, TypeName(writer.Types()),
                    system ? 0 : ObjectWriter::kLibraryId};
        }
    }
    static void Write(const Container& value, ObjectWriter& writer) {
        const int32_t id = writer.NewId();
        writer.Defer([&writer, items = &value, id] { WriteRecord(*items, writer, id); });
        writer.Reference(id);
    }
    static void WriteRecord(const Container& items, ObjectWriter& writer, const int32_t id) {
        const auto length = static_cast<int32_t>(items.size());
        if constexpr (std::is_arithmetic_v<E>) {
            writer.U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
            writer.I32(id);
            writer.I32(length);
            writer.U8(static_cast<uint8_t>(PrimitiveOf<E>()));
        } else if constexpr (std::is_same_v<E, std::string>) {
            writer.U8(static_cast<uint8_t>(RecordType::ArraySingleString));
            writer.I32(id);
            writer.I32(length);
        } else {
            const BinaryArrayType type = Codec<E>::kIsArray ? BinaryArrayType::Jagged : BinaryArrayType::Single;
            writer.ArrayHeader(id, type, std::span<const int32_t>(&length, 1), Codec<E>::Type(writer));
        }
        for (const auto& item : items) Codec<E>::Write(item, writer);
    }
    static bool Read(Container& out, const Value& value, ObjectReader& reader) {
        // A null array reads as an empty one, as the peer's records hold it; a fixed-length one
        // still needs its elements.
        if constexpr (kFixed == 0) {
            if (value.kind == Value::Kind::Null) {
                out.clear();
                return true;
            }
        }
        const Node* node = Resolve(value, reader);
        if (node == nullptr) return false;
        const std::size_t length = node->values.size();
        if constexpr (kFixed > 0) {
            if (length != kFixed) return reader.Fail("array of " + std::to_string(length) + " elements, expected " + std::to_string(kFixed));
        }
        return ReadElements(out, *node, length, reader);
    }
    // A one-dimensional array node, or null and a fault.
    static const Node* Resolve(const Value& value, ObjectReader& reader) {
        const Node* node = reader.Resolve(value, Node::Kind::Array, "an array");
        if (node == nullptr) return nullptr;
        const bool rectangular = node->arrayType == BinaryArrayType::Rectangular || node->arrayType == BinaryArrayType::RectangularOffset;
        if (node->lengths.size() != 1 || rectangular) return reader.Fail("expected a one-dimensional array"), nullptr;
        if (!node->lowerBounds.empty() && node->lowerBounds[0] != 0) return reader.Fail("array lower bound is not 0"), nullptr;
        return node;
    }
    // The first `count` elements of the node.
    static bool ReadElements(Container& out, const Node& node, const std::size_t count, ObjectReader& reader) {
        if constexpr (kFixed == 0) {
            out.clear();
            out.resize(count);
        }
        if (!reader.Enter(node)) return false;
        for (std::size_t i = 0; i < count; ++i)
            if (!Codec<E>::Read(out[i], node.values[i], reader)) return false;
        reader.Leave(node);
        return true;
    }
};

template <class E>
struct Codec<std::vector<E>> : ArrayCodec<std::vector<E>, E, 0> {};
template <class E, std::size_t N>
struct Codec<std::array<E, N>> : ArrayCodec<std::array<E, N>, E, N> {
    static_assert(N > 0, "a fixed array holds at least one element");
};

template <class E>
struct Codec<Array2D<E>> {
    static constexpr bool kIsArray = true;
    static bool System(const Registry& registry) { return Codec<E>::System(registry); }
    static std::string TypeName(const Registry& registry) {
        std::string name = Codec<E>::TypeName(registry);
        name.append("[,]");
        return name;
    }
    static TypeInfo Type(ObjectWriter& writer) {
        const bool system = System(writer.Types());
        return {system ? BinaryType::SystemClass : BinaryType::Class, PrimitiveType::None, TypeName(writer.Types()),
                system ? 0 : ObjectWriter::kLibraryId};
    }
    static void Write(const Array2D<E>& value, ObjectWriter& writer) {
        const int32_t id = writer.NewId();
        writer.Defer([&writer, grid = &value, id] {
            const int32_t lengths[2] = {grid->Rows, grid->Columns};
            writer.ArrayHeader(id, BinaryArrayType::Rectangular, lengths, Codec<E>::Type(writer));
            for (const auto& item : grid->Items) Codec<E>::Write(item, writer);
        });
        writer.Reference(id);
    }
    static bool Read(Array2D<E>& out, const Value& value, ObjectReader& reader) {
        const Node* node = reader.Resolve(value, Node::Kind::Array, "a two-dimensional array");
        if (node == nullptr) return false;
        if (node->lengths.size() != 2 ||
            (node->arrayType != BinaryArrayType::Rectangular && node->arrayType != BinaryArrayType::RectangularOffset))
            return reader.Fail("expected a two-dimensional array");
        for (const int32_t bound : node->lowerBounds)
            if (bound != 0) return reader.Fail("array lower bound is not 0");
        out = Array2D<E>(node->lengths[0], node->lengths[1]);
        if (!reader.Enter(*node)) return false;
        for (std::size_t i = 0; i < out.Items.size(); ++i)
            if (!Codec<E>::Read(out.Items[i], node->values[i], reader)) return false;
        reader.Leave(*node);
        return true;
    }
};

// A std::vector<E> stored as the runtime's generic list.
template <class E>
struct ListCodec {
    static constexpr bool kIsArray = false;
    using Items = Codec<std::vector<E>>;
    static bool System(const Registry&) { return true; }
    static std::string TypeName(const Registry& registry) {
        const std::string library = Codec<E>::System(registry) ? std::string(kCoreLibrary) : registry.LibraryName();
        return std::string(kListPrefix) + Codec<E>::TypeName(registry) + ", " + library + "]]";
    }
    static TypeInfo Type(ObjectWriter& writer) { return {BinaryType::SystemClass, PrimitiveType::None, TypeName(writer.Types()), 0}; }
    static void Write(const std::vector<E>& value, ObjectWriter& writer) {
        const int32_t id = writer.NewId();
        writer.Defer([&writer, items = &value, id] {
            static const std::vector<std::string> names = {"_items", "_size", "_version"};
            const TypeInfo int32Type{BinaryType::Primitive, PrimitiveType::Int32, {}, 0};
            writer.ClassRecord(id, TypeName(writer.Types()), true, names, {Items::Type(writer), int32Type, int32Type});
            Items::Write(*items, writer);
            writer.I32(static_cast<int32_t>(items->size()));
            writer.I32(static_cast<int32_t>(items->size()));
        });
        writer.Reference(id);
    }
    static bool Read(std::vector<E>& out, const Value& value, ObjectReader& reader) {
        // A null list reads as an empty one, as does a list with no items array and size 0.
        if (value.kind == Value::Kind::Null) {
            out.clear();
            return true;
        }
        const Node* node = reader.Resolve(value, Node::Kind::Class, "a list");
        if (node == nullptr) return false;
        const ClassMeta& meta = reader.Doc().MetaOf(*node);
        if (ListArgument(meta.name) != Codec<E>::TypeName(reader.Types()))
            return reader.Fail("expected a list of " + Codec<E>::TypeName(reader.Types()) + ", found " + meta.name);
        const Value* items = nullptr;
        const Value* size = nullptr;
        for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
            const std::string& name = meta.memberNames[i];
            if (name == "_items") items = &node->values[i];
            else if (name == "_size") size = &node->values[i];
            else if (name != "_version") return reader.Fail("unknown list member " + name);
        }
        int32_t count = 0;
        if (items == nullptr || size == nullptr) return reader.Fail("a list needs _items and _size");
        if (!PrimitiveCodec<int32_t>::Read(count, *size, reader)) return false;
        if (count == 0 && items->kind == Value::Kind::Null) {
            out.clear();
            return true;
        }
        if (!reader.Enter(*node)) return false;
        const Node* array = Items::Resolve(*items, reader);
        if (array == nullptr) return false;
        if (count < 0 || static_cast<std::size_t>(count) > array->values.size()) return reader.Fail("list size beyond its items");
        // Only the first _size items are the list's: the spare capacity after them is null.
        std::vector<E> read;
        if (!Items::ReadElements(read, *array, static_cast<std::size_t>(count), reader)) return false;
        reader.Leave(*node);
        out = std::move(read);
        return true;
    }
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassSchema& schema) : schema_(schema) {}

    // A member stored as its C++ type says.
    template <class M>
    ClassBuilder& Member(std::string name, M T::*field) {
        return With<Codec<M>>(std::move(name), field);
    }
    // A std::vector member stored as a runtime generic list.
    template <class E>
    ClassBuilder& List(std::string name, std::vector<E> T::*field) {
        return With<ListCodec<E>>(std::move(name), field);
    }
    // A member whose presence and stored type depend on the object; the schema's class then
    // writes one class record per differing set of members.
    ClassBuilder& ObjectDependent(MemberSchema member) {
        schema_.dependsOnObject = true;
        schema_.members.push_back(std::move(member));
        return *this;
    }
    // A member with an explicit codec.
    template <class C, class M>
    ClassBuilder& With(std::string name, M T::*field) {
        MemberSchema member;
        member.name = std::move(name);
        member.type = [](ObjectWriter& writer) { return C::Type(writer); };
        member.write = [field](const void* object, ObjectWriter& writer) { C::Write(static_cast<const T*>(object)->*field, writer); };
        member.read = [field](void* object, const Value& value, ObjectReader& reader) {
            return C::Read(static_cast<T*>(object)->*field, value, reader);
        };
        schema_.members.push_back(std::move(member));
        return *this;
    }

private:
    ClassSchema& schema_;
};

template <class T>
bool ObjectReader::Shared(std::shared_ptr<T>& out, const Value& value, const ClassSchema& schema) {
    const Node* node = Resolve(value, Node::Kind::Class, schema.name);
    if (node == nullptr) return false;
    if (const auto it = shared_.find(node->id); it != shared_.end()) {
        if (it->second.first != std::type_index(typeid(T))) return Fail("one object read as two types");
        out = std::static_pointer_cast<T>(it->second.second);
        return true;
    }
    auto object = std::make_shared<T>();
    if (!Members(schema, object.get(), *node)) return false;
    shared_.emplace(node->id, std::make_pair(std::type_index(typeid(T)), std::static_pointer_cast<void>(object)));
    out = std::move(object);
    return true;
}

// [Entry points] ===============================================================================

enum class Padding { None, BufferCapacity };

// One stream holding `root` and everything it references. By default zero bytes follow up
// to the buffer's capacity, as the stored records keep them.
template <class T>
std::vector<uint8_t> Serialize(const Registry& registry, const T& root, const Padding padding = Padding::BufferCapacity) {
    ObjectWriter writer(registry);
    return writer.Finish(registry.Require(typeid(T)), &root, padding == Padding::BufferCapacity);
}

// Reads a stream whose root is a `T`. Any fault gives null, logs the reason as a warning
// and, when `error` is given, stores it there.
std::optional<Document> ParseStored(const Registry& registry, std::span<const uint8_t> bytes, std::string& error);
void LogUnreadable(std::string_view what, const std::string& error);

template <class T>
std::shared_ptr<T> Deserialize(const Registry& registry, const std::span<const uint8_t> bytes, std::string* error = nullptr) {
    std::string reason;
    std::shared_ptr<T> record;
    if (const auto document = ParseStored(registry, bytes, reason)) {
        ObjectReader reader(*document, registry);
        if (!Codec<std::shared_ptr<T>>::Read(record, Value::Object(document->rootId), reader)) {
            record.reset();
            reason = reader.Error();
        }
    }
    if (!record) {
        LogUnreadable(registry.Require(typeid(T)).name, reason);
        if (error != nullptr) *error = reason;
    }
    return record;
}

}  // namespace Engine::Serialization
