#pragma once
// The record, type and primitive codes of the published .NET binary serialisation format
// (MS-NRBF), and the bounds the reader holds every stream to. The bytes come from a
// cloud-synchronised store, so every count, length, id and nesting depth is checked.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine::Serialization {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Bounds of one stream. A saved record of the game is a few hundred kilobytes at most.
struct Limits {
    static constexpr int32_t kMaxDepth = 64;              // nested inline records and object levels
    static constexpr int32_t kMaxMembers = 1024;          // members of one class
    static constexpr int32_t kMaxRank = 32;               // dimensions of one array
    static constexpr int64_t kMaxArrayLength = 1 << 20;   // elements of one array
    static constexpr int64_t kMaxValues = 1 << 21;        // members and elements of a whole stream
    static constexpr int32_t kMaxObjects = 1 << 20;       // records with an object id
    static constexpr int32_t kMaxStringLength = 1 << 24;  // bytes of one text
};

// The runtime library that holds the system types (generic lists, primitive arrays).
inline constexpr std::string_view kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The member holding an enumeration's value inside its class record.
inline constexpr std::string_view kEnumValueMember = "value__";
// A deleted save: one byte holding 0.
inline constexpr uint8_t kDeleteMarker[1] = {0};

// Size in bytes of a fixed-size primitive; 0 for the variable-size ones (Char, Decimal) and
// for codes that have no raw value (None, Null, String, unknown).
std::size_t PrimitiveSize(PrimitiveType type);
bool IsKnownPrimitive(uint8_t code);

}  // namespace Engine::Serialization
