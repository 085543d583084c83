#pragma once
// The object graph of one MS-NRBF stream as read, before any record is built from it:
// class records with their member values, arrays, strings, and the references between
// them (forward references resolved). Parsing admits only class names the caller accepts,
// so nothing in the graph stems from a type name that is not known to the game.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "serialization/NrbfFormat.h"

namespace Engine::Serialization {

// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    int32_t libraryId = 0;                          // Class
    bool operator==(const TypeInfo&) const = default;
};

// One member or element value: null, a primitive, or an object (by id).
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    int32_t objectId = 0;  // Object
    uint64_t raw = 0;      // Primitive: the bits, integers sign- or zero-extended; Char and Decimal: a text index

    static Value Null() { return {}; }
    static Value Object(const int32_t id) { return {Kind::Object, PrimitiveType::None, id, 0}; }
    static Value Primitive(const PrimitiveType type, const uint64_t bits) { return {Kind::Primitive, type, 0, bits}; }
};

struct ClassMeta {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;  // empty when the record carried no types
    bool system = false;
    int32_t libraryId = 0;
};

struct Node {
    enum class Kind : uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    int32_t id = 0;
    int32_t meta = -1;  // Class: index into Document::metas
    std::string text;   // String
    // Array: shape and element type; ArraySingle* records read as Single arrays.
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;
    TypeInfo element;
    std::vector<Value> values;  // Class: members in record order; Array: elements in row-major order
};

struct Document {
    int32_t rootId = 0;
    std::vector<ClassMeta> metas;
    std::vector<Node> nodes;
    std::vector<std::string> texts;  // Char and Decimal values
    std::unordered_map<int32_t, std::size_t> nodeById;
    std::unordered_map<int32_t, std::string> libraries;

    const Node* Find(int32_t id) const;
    const ClassMeta& MetaOf(const Node& node) const { return metas[static_cast<std::size_t>(node.meta)]; }
};

using ClassFilter = std::function<bool(std::string_view className)>;

// Parses a whole stream up to its end record; what follows the end record must be zero
// bytes. Returns no document and sets `error` (with the byte offset) on any fault.
std::optional<Document> ParseDocument(std::span<const uint8_t> bytes, const ClassFilter& acceptClass, std::string& error);

}  // namespace Engine::Serialization
