/*
 * Turns a .NET binary stream into a Document in one forward pass, then checks that the references
 * in it lead somewhere. ParseStream reads the header and hands each top-level object record to
 * ParseObjectRecord; classes and arrays read their contents through ReadRecordValue, which goes
 * back to ParseObjectRecord for objects written inline. All of it shares one read position, one
 * growing Document and running totals for depth, ids and values. The read and parse methods return
 * false on a fault, and the first reason recorded through Fail becomes the error text of the whole
 * parse.
 */
#include "serialization/NrbfDocument.h"

#include <cstring>
#include <unordered_set>
#include <utility>

#include "engine/Format.h"

namespace Engine::Serialization {

// The 0 result is a signal to two callers: ReadPrimitive refuses a type of size 0 that it has not
// handled by name, and ReadElements takes such an element to fill at least one byte.
std::size_t PrimitiveSize(const PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

// Code 4 is a gap in PrimitiveType, so a plain range test would let through a value that has no
// enumerator.
bool IsKnownPrimitive(const uint8_t code) {
    return code >= 1 && code <= 18 && code != 4;
}

// The pointer leads into `nodes`, so it goes stale once that vector grows. While parsing is under
// way, an object whose contents are still being read is not found here, since its node is added
// last.
const Node* Document::Find(const int32_t id) const {
    const auto it = nodeById.find(id);
    return it == nodeById.end() ? nullptr : &nodes[it->second];
}

namespace {

class Parser {
public:
    // Keeps a view of the bytes and a reference to the filter, not copies, so both must outlive
    // the parser.
    Parser(const std::span<const uint8_t> bytes, const ClassFilter& acceptClass) : bytes_(bytes), accept_(acceptClass) {}

    // Good for one call only: success moves the document out, and a second run would carry on from
    // the old position and state.
    std::optional<Document> Run(std::string& error) {
        const bool ok = ParseStream();
        if (!ok) {
            error = Engine::Format("{0} (at byte {1})", error_, failAt_);
            return std::nullopt;
        }
        return std::move(doc_);
    }

private:
    // ---- [faults and raw reads]
    bool Fail(std::string reason) {
        if (error_.empty()) {
            error_ = std::move(reason);
            failAt_ = pos_;
        }
        return false;
    }
    // Cannot wrap below zero, because `pos_` only moves forward after a check that the bytes are
    // there.
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    bool ReadBytes(void* out, const std::size_t count) {
        // Compares with what is left instead of adding `count` to `pos_`, so a huge count cannot
        // overflow the sum. Nothing is consumed on failure.
        if (Remaining() < count) return Fail("stream ends inside a record");
        std::memcpy(out, bytes_.data() + pos_, count);
        pos_ += count;
        return true;
    }
    bool ReadU8(uint8_t& out) { return ReadBytes(&out, 1); }
    bool ReadI32(int32_t& out) {
        uint8_t b[4];
        if (!ReadBytes(b, 4)) return false;
        // Little-endian, whatever the host's byte order. Each byte is widened to uint32_t first,
        // because a shift by 24 on a promoted signed int could reach the sign bit.
        out = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                   static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        return true;
    }
    // Accepts 0 up to and including `maximum`. Callers can size a vector from the result without a
    // further sign check.
    bool ReadCount(int32_t& out, const int64_t maximum, const char* what) {
        if (!ReadI32(out)) return false;
        if (out < 0 || out > maximum) return Fail(Engine::Format("{0} {1} out of range", what, out));
        return true;
    }
    // The length prefix holds seven bits a byte, lowest group first, with the top bit set while
    // more follow. Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. The length counts bytes, not
    // characters.
    bool ReadString(std::string& out) {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) return Fail("string length prefix longer than five bytes");
            uint8_t b = 0;
            if (!ReadU8(b)) return false;
            // The fifth byte adds bits 28 to 30 only, so just its low three bits may be set. This
            // keeps the length within a positive int32_t and the shift from dropping bits.
            if (shift == 28 && (b & 0xF8u) != 0) return Fail("string length out of range");
            length |= static_cast<uint32_t>(b & 0x7Fu) << shift;
            if ((b & 0x80u) == 0) break;
        }
        if (length > static_cast<uint32_t>(Limits::kMaxStringLength)) return Fail("string length out of range");
        // Checked before the copy, so a long length in a short stream allocates nothing.
        if (length > Remaining()) return Fail("stream ends inside a string");
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }
    bool ReadPrimitiveCode(PrimitiveType& out, const bool allowStringAndNull) {
        uint8_t code = 0;
        if (!ReadU8(code)) return false;
        if (!IsKnownPrimitive(code)) return Fail(Engine::Format("unknown primitive type {0}", code));
        out = static_cast<PrimitiveType>(code);
        // String and Null are known codes but have no raw value, so ReadPrimitive could not read
        // them.
        if (!allowStringAndNull && (out == PrimitiveType::String || out == PrimitiveType::Null))
            return Fail("a primitive value cannot be of type String or Null");
        return true;
    }

    // One raw primitive value (no record type in front of it).
    bool ReadPrimitive(const PrimitiveType type, Value& out) {
        out = Value::Primitive(type, 0);
        switch (type) {
            case PrimitiveType::Char: {
                uint8_t lead = 0;
                if (!ReadU8(lead)) return false;
                // The lead byte tells how many continuation bytes follow; 4 marks a byte that
                // cannot start a character. For example, E2 has 0xE as its top four bits, so two
                // more bytes are read, while 80 to BF and F8 upwards are refused.
                const std::size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
                if (extra == 4) return Fail("invalid UTF-8 character");
                std::string text(1, static_cast<char>(lead));
                for (std::size_t i = 0; i < extra; ++i) {
                    uint8_t b = 0;
                    if (!ReadU8(b)) return false;
                    if ((b & 0xC0u) != 0x80u) return Fail("invalid UTF-8 character");
                    text.push_back(static_cast<char>(b));
                }
                return StoreText(std::move(text), out);
            }
            case PrimitiveType::Decimal: {
                std::string text;
                return ReadString(text) && StoreText(std::move(text), out);
            }
            case PrimitiveType::Boolean: {
                uint8_t b = 0;
                if (!ReadU8(b)) return false;
                if (b > 1) return Fail(Engine::Format("boolean value {0}", b));
                out.raw = b;
                return true;
            }
            default: break;
        }
        const std::size_t size = PrimitiveSize(type);
        if (size == 0) return Fail("primitive type without a raw value");
        uint8_t b[8] = {};
        if (!ReadBytes(b, size)) return false;
        uint64_t bits = 0;
        // Bytes are gathered lowest first into 64 bits. Floating-point values, TimeSpan and
        // DateTime stay as plain bit patterns for the consumer to interpret.
        for (std::size_t i = 0; i < size; ++i) bits |= static_cast<uint64_t>(b[i]) << (8 * i);
        const bool isSigned = type == PrimitiveType::SByte || type == PrimitiveType::Int16 || type == PrimitiveType::Int32 ||
                              type == PrimitiveType::Int64;
        // Copies the sign bit into the unused upper bits, so a cast of `raw` to int64_t gives the
        // right number. An Int16 of FE FF gathers as 0xFFFE, bit 15 is set, and the result is
        // 0xFFFFFFFFFFFFFFFE, or -2. Eight-byte values are left out because they are full already
        // and a shift by 64 is undefined.
        if (isSigned && size < 8 && (bits >> (8 * size - 1)) != 0) bits |= ~uint64_t{0} << (8 * size);
        out.raw = bits;
        return true;
    }
    // Puts the text in the document and its index in the value: with five texts stored, the next
    // gets raw 5. The index must be taken before the push. Always returns true so that it can end
    // a chain of reads.
    bool StoreText(std::string text, Value& out) {
        out.raw = doc_.texts.size();
        doc_.texts.push_back(std::move(text));
        return true;
    }

    // Two passes, because the stream lists the type codes of all members first and their details
    // afterwards. For a Primitive, a String and a Class member that is three code bytes, then a
    // primitive code, nothing for the String, then a class name and library id.
    bool ReadTypeInfos(std::vector<TypeInfo>& types, const std::size_t count) {
        types.resize(count);
        for (auto& type : types) {
            uint8_t code = 0;
            if (!ReadU8(code)) return false;
            if (code > 7) return Fail(Engine::Format("unknown member type {0}", code));
            type.binaryType = static_cast<BinaryType>(code);
        }
        for (auto& type : types)
            if (!ReadAdditionalInfo(type)) return false;
        return true;
    }
    // Expects a code already checked to be at most 7, since the default branch accepts whatever
    // has no details to read.
    bool ReadAdditionalInfo(TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: return ReadPrimitiveCode(type.primitive, false);
            case BinaryType::SystemClass: return ReadString(type.className);
            case BinaryType::Class: return ReadString(type.className) && ReadI32(type.libraryId) && CheckLibrary(type.libraryId);
            default: return true;
        }
    }
    // A library has to be declared earlier in the stream than the first type or class that names
    // it; there is no later check as there is for object references.
    bool CheckLibrary(const int32_t id) {
        if (!doc_.libraries.contains(id)) return Fail(Engine::Format("library {0} is not declared", id));
        return true;
    }

    // ---- [ids, counts and depth]
    bool ClaimId(const int32_t id) {
        if (id == 0) return Fail("object id 0");
        if (!ids_.insert(id).second) return Fail(Engine::Format("object id {0} used twice", id));
        if (ids_.size() > static_cast<std::size_t>(Limits::kMaxObjects)) return Fail("too many objects");
        return true;
    }
    // Called before the values are allocated, so the limit for the whole stream also bounds
    // memory. Null runs are covered, since an array counts its full length here.
    bool CountValues(const int64_t count) {
        values_ += count;
        if (values_ > Limits::kMaxValues) return Fail("too many values in the stream");
        return true;
    }
    // Lowers the depth again on every way out of the scope, including the early returns on a
    // fault.
    struct DepthGuard {
        Parser& parser;
        explicit DepthGuard(Parser& p) : parser(p) { ++parser.depth_; }
        ~DepthGuard() { --parser.depth_; }
    };

    // ---- [the stream]
    bool ParseStream() {
        uint8_t code = 0;
        if (!ReadU8(code)) return false;
        if (code != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return Fail("no stream header");
        int32_t headerId = 0, major = 0, minor = 0;
        // The root id comes first and is only stored, as the root object has yet to be read. The
        // header id is read to get past it and is not used.
        if (!ReadI32(doc_.rootId) || !ReadI32(headerId) || !ReadI32(major) || !ReadI32(minor)) return false;
        if (major != 1 || minor != 0) return Fail(Engine::Format("format version {0}.{1}", major, minor));
        for (;;) {
            if (!ReadU8(code)) return false;
            // RecordType has a fixed underlying type, so the cast is defined for any byte. Codes
            // that cannot stand at the top level, such as nulls and references, end in the default
            // branch of ParseObjectRecord.
            const auto type = static_cast<RecordType>(code);
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                if (!ParseLibrary()) return false;
                continue;
            }
            int32_t id = 0;
            if (!ParseObjectRecord(type, id)) return false;
        }
        // What follows the end record is not part of the stream (a buffer's spare capacity, or
        // whatever a writer left there): the peer stops reading at the end record, and so do we.
        return CheckReferences();
    }

    // Has to wait for the end of the stream: a reference may name an object that comes later or
    // one that is still being read, as in a cycle.
    bool CheckReferences() {
        if (doc_.Find(doc_.rootId) == nullptr) return Fail(Engine::Format("root object {0} is missing", doc_.rootId));
        for (const auto& node : doc_.nodes)
            for (const auto& value : node.values)
                if (value.kind == Value::Kind::Object && doc_.Find(value.objectId) == nullptr)
                    return Fail(Engine::Format("reference to missing object {0}", value.objectId));
        return true;
    }

    bool ParseLibrary() {
        int32_t id = 0;
        std::string name;
        if (!ReadI32(id) || !ReadString(name)) return false;
        if (id == 0) return Fail("library id 0");
        // Library ids are tracked apart from object ids, so they do not go through ClaimId.
        if (!doc_.libraries.emplace(id, std::move(name)).second) return Fail(Engine::Format("library id {0} used twice", id));
        return true;
    }

    // A record that defines an object (class, array or string); its values follow it.
    bool ParseObjectRecord(const RecordType type, int32_t& id) {
        if (depth_ >= Limits::kMaxDepth) return Fail("records nested too deeply");
        const DepthGuard guard(*this);
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: return ParseClass(type, id);
            case RecordType::BinaryObjectString: {
                Node node;
                node.kind = Node::Kind::String;
                if (!ReadI32(node.id) || !ClaimId(node.id) || !ReadString(node.text)) return false;
                id = node.id;
                return AddNode(std::move(node));
            }
            case RecordType::BinaryArray: return ParseBinaryArray(id);
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return ParseSingleArray(type, id);
            default: return Fail(Engine::Format("unexpected record type {0}", static_cast<int32_t>(type)));
        }
    }

    // The index is taken before the push, so it is the new node's own position. Nodes land here
    // once complete, which puts nested objects ahead of the object that holds them. ClaimId has
    // ruled out duplicates, so the emplace always inserts.
    bool AddNode(Node node) {
        doc_.nodeById.emplace(node.id, doc_.nodes.size());
        doc_.nodes.push_back(std::move(node));
        return true;
    }

    bool ParseClass(const RecordType type, int32_t& id) {
        Node node;
        node.kind = Node::Kind::Class;
        // This form carries no class description; it names an earlier object whose description it
        // shares. The class filter is not asked again, because only accepted classes get into
        // `metaById_`.
        if (type == RecordType::ClassWithId) {
            int32_t metadataId = 0;
            if (!ReadI32(node.id) || !ReadI32(metadataId)) return false;
            const auto it = metaById_.find(metadataId);
            if (it == metaById_.end()) return Fail(Engine::Format("class metadata {0} is not declared", metadataId));
            node.meta = static_cast<int32_t>(it->second);
            if (!ClaimId(node.id)) return false;
        } else {
            ClassMeta meta;
            int32_t count = 0;
            if (!ReadI32(node.id) || !ReadString(meta.name) || !ReadCount(count, Limits::kMaxMembers, "member count")) return false;
            // Each name takes at least its one-byte length prefix, so a count above the bytes left
            // cannot be met. Testing it here avoids a needless resize.
            if (static_cast<std::size_t>(count) > Remaining()) return Fail("member count beyond the stream");
            meta.memberNames.resize(static_cast<std::size_t>(count));
            for (auto& name : meta.memberNames)
                if (!ReadString(name)) return false;
            const bool withTypes =
                type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
            if (withTypes && !ReadTypeInfos(meta.memberTypes, meta.memberNames.size())) return false;
            meta.system = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
            // System classes have no library id in the record, so theirs stays 0.
            if (!meta.system && (!ReadI32(meta.libraryId) || !CheckLibrary(meta.libraryId))) return false;
            if (!accept_(meta.name)) return Fail("class \"" + meta.name + "\" is not a stored class");
            if (!ClaimId(node.id)) return false;
            node.meta = static_cast<int32_t>(doc_.metas.size());
            // Registered before the members are read, because a member may hold an inline object
            // of the same class, such as the next link of a chain, that refers back to this
            // description.
            metaById_.emplace(node.id, doc_.metas.size());
            doc_.metas.push_back(std::move(meta));
        }
        id = node.id;
        const auto metaIndex = static_cast<std::size_t>(node.meta);
        const std::size_t count = doc_.metas[metaIndex].memberNames.size();
        // Without declared types each member is read as a full record, which then says for itself
        // what it is.
        const bool typed = !doc_.metas[metaIndex].memberTypes.empty();
        if (!CountValues(static_cast<int64_t>(count))) return false;
        node.values.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up afresh for each member: an inline record may add metadata and move `doc_.metas`.
            const TypeInfo* type = typed ? &doc_.metas[metaIndex].memberTypes[i] : nullptr;
            // A member declared primitive is stored as bare bytes with no record code in front, so
            // reading it as a record would take its data for a code. The null pointer passed for
            // other members makes a null run a fault, as a run has no meaning for a single member.
            if (type != nullptr && type->binaryType == BinaryType::Primitive) {
                if (!ReadPrimitive(type->primitive, node.values[i])) return false;
            } else if (!ReadRecordValue(node.values[i], nullptr)) {
                return false;
            }
        }
        return AddNode(std::move(node));
    }

    bool ParseSingleArray(const RecordType type, int32_t& id) {
        Node node;
        node.kind = Node::Kind::Array;
        int32_t length = 0;
        if (!ReadI32(node.id) || !ReadCount(length, Limits::kMaxArrayLength, "array length")) return false;
        // `arrayType` keeps its default, Single, and `lowerBounds` stays empty, so consumers see
        // the same shape as for a Single BinaryArray.
        node.lengths = {length};
        if (type == RecordType::ArraySinglePrimitive) {
            node.element.binaryType = BinaryType::Primitive;
            if (!ReadPrimitiveCode(node.element.primitive, false)) return false;
        } else {
            node.element.binaryType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
        if (!ClaimId(node.id)) return false;
        id = node.id;
        return ReadElements(node, length) && AddNode(std::move(node));
    }

    bool ParseBinaryArray(int32_t& id) {
        Node node;
        node.kind = Node::Kind::Array;
        uint8_t arrayType = 0;
        int32_t rank = 0;
        if (!ReadI32(node.id) || !ReadU8(arrayType)) return false;
        if (arrayType > 5) return Fail(Engine::Format("unknown array type {0}", arrayType));
        node.arrayType = static_cast<BinaryArrayType>(arrayType);
        if (!ReadI32(rank)) return false;
        if (rank < 1 || rank > Limits::kMaxRank) return Fail(Engine::Format("array rank {0} out of range", rank));
        const bool single = node.arrayType == BinaryArrayType::Single || node.arrayType == BinaryArrayType::SingleOffset ||
                            node.arrayType == BinaryArrayType::Jagged || node.arrayType == BinaryArrayType::JaggedOffset;
        // Only the rectangular kinds may have more than one dimension; they may also have just
        // one.
        if (single && rank != 1) return Fail("a single or jagged array has rank 1");
        int64_t total = 1;
        node.lengths.resize(static_cast<std::size_t>(rank));
        for (auto& length : node.lengths) {
            if (!ReadCount(length, Limits::kMaxArrayLength, "array length")) return false;
            // Tested after each factor, so the product cannot overflow: both sides are at most 1
            // << 20, giving 1 << 40 at worst. Lengths 3 and 4 give 12 elements, and a length of 0
            // makes the array empty.
            total *= length;
            if (total > Limits::kMaxArrayLength) return Fail("array too large");
        }
        // Codes 3 to 5 are the offset kinds, which carry a lower bound for each dimension. For the
        // others `lowerBounds` stays empty.
        if (arrayType >= 3) {
            node.lowerBounds.resize(static_cast<std::size_t>(rank));
            for (auto& bound : node.lowerBounds) {
                if (!ReadI32(bound)) return false;
            }
        }
        uint8_t code = 0;
        if (!ReadU8(code)) return false;
        if (code > 7) return Fail(Engine::Format("unknown element type {0}", code));
        node.element.binaryType = static_cast<BinaryType>(code);
        if (!ReadAdditionalInfo(node.element) || !ClaimId(node.id)) return false;
        id = node.id;
        return ReadElements(node, total) && AddNode(std::move(node));
    }

    bool ReadElements(Node& node, const int64_t count) {
        if (!CountValues(count)) return false;
        if (node.element.binaryType == BinaryType::Primitive) {
            const std::size_t size = PrimitiveSize(node.element.primitive);
            // A Char or Decimal takes one byte or more, so 1 is the least that holds for them. An
            // array of 1000 Int32 values needs 4000 bytes left. Other element types get no such
            // test, because a null run of a few bytes can stand for many elements.
            const std::size_t least = size == 0 ? 1 : size;
            if (static_cast<uint64_t>(count) * least > Remaining()) return Fail("array elements beyond the stream");
        }
        node.values.reserve(static_cast<std::size_t>(count));
        while (static_cast<int64_t>(node.values.size()) < count) {
            if (node.element.binaryType == BinaryType::Primitive) {
                Value value;
                if (!ReadPrimitive(node.element.primitive, value)) return false;
                node.values.push_back(value);
                continue;
            }
            Value value;
            // Stays 0 when a single value was read, a lone null included, and is above 0 only for
            // a run.
            int32_t nulls = 0;
            if (!ReadRecordValue(value, &nulls)) return false;
            if (nulls == 0) {
                node.values.push_back(value);
                continue;
            }
            // With 10 elements declared and 3 read, a run of 7 fills the array and a run of 8 is a
            // fault. The loop therefore ends at exactly `count` elements.
            if (nulls > count - static_cast<int64_t>(node.values.size())) return Fail("null run beyond the array's end");
            // The added elements are default Values, whose kind is Null.
            node.values.resize(node.values.size() + static_cast<std::size_t>(nulls));
        }
        return true;
    }

    // A record in a value position. `nulls` is set to the count of a null run where arrays
    // allow one; elsewhere a null run is a fault.
    bool ReadRecordValue(Value& out, int32_t* nulls) {
        // Applies to every record value, even a null. An object at depth 64 can therefore hold
        // bare primitives but no records.
        if (depth_ >= Limits::kMaxDepth) return Fail("records nested too deeply");
        uint8_t code = 0;
        // Library declarations may stand in front of the value they are needed for, so they are
        // taken in until another record turns up.
        for (;;) {
            if (!ReadU8(code)) return false;
            if (code != static_cast<uint8_t>(RecordType::BinaryLibrary)) break;
            if (!ParseLibrary()) return false;
        }
        const auto type = static_cast<RecordType>(code);
        switch (type) {
            case RecordType::ObjectNull: out = Value::Null(); return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (nulls == nullptr) return Fail("a null run outside an array");
                int32_t count = 0;
                if (type == RecordType::ObjectNullMultiple256) {
                    uint8_t small = 0;
                    if (!ReadU8(small)) return false;
                    count = small;
                } else if (!ReadI32(count)) {
                    return false;
                }
                // A run of 0 has to fail, because ReadElements reads a count of 0 as a single
                // value and would add an element.
                if (count < 1) return Fail(Engine::Format("null run of {0}", count));
                *nulls = count;
                out = Value::Null();
                return true;
            }
            case RecordType::MemberReference: {
                int32_t id = 0;
                if (!ReadI32(id)) return false;
                if (id == 0) return Fail("reference to object 0");
                // The target is not looked up here, as it may not have been read yet;
                // CheckReferences does that.
                out = Value::Object(id);
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType primitive{};
                return ReadPrimitiveCode(primitive, false) && ReadPrimitive(primitive, out);
            }
            case RecordType::SerializedStreamHeader:
            case RecordType::MessageEnd: return Fail(Engine::Format("record type {0} in a value", code));
            default: {
                // The codes left at this point, 1 to 7 and 15 to 17, all define objects. The
                // object is stored as a node of its own and the holder keeps just its id, so
                // inline and referenced objects look alike to consumers.
                if (code > static_cast<uint8_t>(RecordType::ArraySingleString))
                    return Fail(Engine::Format("unknown record type {0}", code));
                int32_t id = 0;
                if (!ParseObjectRecord(type, id)) return false;
                out = Value::Object(id);
                return true;
            }
        }
    }

    std::span<const uint8_t> bytes_;
    const ClassFilter& accept_;
    std::size_t pos_ = 0;
    std::size_t failAt_ = 0;
    std::string error_;
    Document doc_;
    // Ids claimed so far, including those of objects still being read, which `doc_.nodeById` does
    // not yet contain.
    std::unordered_set<int32_t> ids_;
    // From the id of the object that declared a class to its index in `doc_.metas`. Indexes stay
    // valid when that vector grows, where pointers would not.
    std::unordered_map<int32_t, std::size_t> metaById_;
    int64_t values_ = 0;
    int32_t depth_ = 0;
};

}  // namespace

// The document owns copies of its strings, so the bytes and the filter are needed only during the
// call. `error` is written only on a fault and keeps its old content on success.
std::optional<Document> ParseDocument(const std::span<const uint8_t> bytes, const ClassFilter& acceptClass, std::string& error) {
    Parser parser(bytes, acceptClass);
    return parser.Run(error);
}

}  // namespace Engine::Serialization
