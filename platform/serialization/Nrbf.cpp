/*
 * Turns registered objects into a .NET binary object stream and fills objects from a parsed one,
 * both directed by the class schemas kept in a registry. Schemas and enumeration names are
 * registered first, since writing and reading look them up by type or by stored name. A writer
 * builds one stream: Finish writes the root, and then the queue of deferred records that writing
 * members may have filled. Reading begins with ParseStored, which hands the parser the registry's
 * list of acceptable names; an ObjectReader then walks the document's nodes, keeping the first
 * error and limits on depth and total work.
 */
#include "serialization/Nrbf.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"

namespace Engine::Serialization {

// ---- [names]

std::string_view PrimitiveTypeName(const PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "System.Boolean";
        case PrimitiveType::Byte: return "System.Byte";
        case PrimitiveType::Char: return "System.Char";
        case PrimitiveType::Decimal: return "System.Decimal";
        case PrimitiveType::Double: return "System.Double";
        case PrimitiveType::Int16: return "System.Int16";
        case PrimitiveType::Int32: return "System.Int32";
        case PrimitiveType::Int64: return "System.Int64";
        case PrimitiveType::SByte: return "System.SByte";
        case PrimitiveType::Single: return "System.Single";
        case PrimitiveType::TimeSpan: return "System.TimeSpan";
        case PrimitiveType::DateTime: return "System.DateTime";
        case PrimitiveType::UInt16: return "System.UInt16";
        case PrimitiveType::UInt32: return "System.UInt32";
        case PrimitiveType::UInt64: return "System.UInt64";
        case PrimitiveType::String: return "System.String";
        // An empty name marks a value that has no type name here.
        default: return "";
    }
}

// Gives the element type of a list name, as a view into className that must not outlive it. The
// text between the prefix and the closing brackets is cut at its first comma, so "System.Int32,
// mscorlib" yields "System.Int32". An empty result means the name is not such a list, has no
// library part, or has an argument that itself contains brackets.
std::string_view ListArgument(const std::string_view className) {
    if (!className.starts_with(kListPrefix) || !className.ends_with("]]")) return {};
    const std::string_view inner = className.substr(kListPrefix.size(), className.size() - kListPrefix.size() - 2);
    if (inner.find('[') != std::string_view::npos || inner.find(']') != std::string_view::npos) return {};
    const std::size_t comma = inner.find(',');
    if (comma == std::string_view::npos || comma == 0) return {};
    return inner.substr(0, comma);
}

// Drops the library of each generic argument so that names compare equal whichever library they
// cite: "G[[System.Int32, mscorlib]]" becomes "G[[System.Int32]]". Commas at odd depth, between
// arguments or inside an array rank such as "T[,]", are kept, and so is a comma outside all
// brackets.
std::string WithoutLibraries(const std::string_view className) {
    std::string out;
    out.reserve(className.size());
    int depth = 0;
    for (std::size_t i = 0; i < className.size(); ++i) {
        const char c = className[i];
        if (c == '[') ++depth;
        if (c == ']') --depth;
        // Depth 1 is the list of arguments, depth 2 one argument: its library follows a comma.
        if (c == ',' && depth >= 2 && depth % 2 == 0) {
            // Skips to just before the bracket that closes this argument. That bracket is left for
            // the outer loop, which has to see it to lower the depth; brackets opened within the
            // skipped text are counted so they do not end the skip early.
            int nested = 0;
            while (i + 1 < className.size() && (className[i + 1] != ']' || nested > 0)) {
                if (className[i + 1] == '[') ++nested;
                if (className[i + 1] == ']') --nested;
                ++i;
            }
            continue;
        }
        out.push_back(c);
    }
    return out;
}

// ---- [registry]

Registry::Registry(std::string library) : libraryName_(std::move(library) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") {}

ClassSchema& Registry::Add(const std::type_index type, std::string name, const bool valueType) {
    // All checks come before the first change, so a refused registration leaves the registry as it
    // was.
    if (byName_.contains(WithoutLibraries(name)) || enumNameSet_.contains(name) || byType_.contains(type))
        throw std::logic_error("stored class registered twice: " + name);
    ClassSchema& schema = classes_.emplace_back();
    schema.name = std::move(name);
    schema.valueType = valueType;
    // Both maps keep the address of the element in classes_, so that container must not move its
    // elements when it grows.
    byType_.emplace(type, &schema);
    byName_.emplace(WithoutLibraries(schema.name), &schema);
    return schema;
}

// Registers a class that has no C++ type of its own: Require cannot find it, only lookups by name
// can. The name is the key as given, so it must carry no argument libraries, because FindClass
// strips them from what it looks up.
ClassSchema& Registry::AddNamed(std::string name) {
    if (byName_.contains(name) || enumNameSet_.contains(name)) throw std::logic_error("stored class registered twice: " + name);
    ClassSchema& schema = classes_.emplace_back();
    schema.name = std::move(name);
    byName_.emplace(schema.name, &schema);
    return schema;
}

void Registry::AddEnum(const std::type_index type, std::string name) {
    if (byName_.contains(name) || enumNameSet_.contains(name) || enumNames_.contains(type))
        throw std::logic_error("stored enumeration registered twice: " + name);
    // The set takes its copy before the name is moved into the map.
    enumNameSet_.insert(name);
    enumNames_.emplace(type, std::move(name));
}

// A missing type is a programming error and throws, whereas FindClass returns null for a name it
// does not know.
const ClassSchema& Registry::Require(const std::type_index type) const {
    const auto it = byType_.find(type);
    if (it == byType_.end()) throw std::logic_error(std::string("class not registered for storage: ") + type.name());
    return *it->second;
}

const std::string& Registry::EnumName(const std::type_index type) const {
    const auto it = enumNames_.find(type);
    if (it == enumNames_.end()) throw std::logic_error(std::string("enumeration not registered for storage: ") + type.name());
    return it->second;
}

const ClassSchema* Registry::FindClass(const std::string_view name) const {
    const auto it = byName_.find(WithoutLibraries(name));
    return it == byName_.end() ? nullptr : it->second;
}

// Accepts registered classes, registered enumerations, and lists whose element is one of these or
// a primitive from the codes below. ParseStored passes this test to the parser.
bool Registry::IsStoredClass(const std::string_view name) const {
    if (byName_.contains(WithoutLibraries(name)) || enumNameSet_.contains(std::string(name))) return true;
    const std::string_view argument = ListArgument(name);
    // This also keeps the empty name of an unnamed primitive from ever matching below.
    if (argument.empty()) return false;
    if (byName_.contains(argument) || enumNameSet_.contains(std::string(argument))) return true;
    for (const uint8_t code : {1, 2, 6, 7, 8, 9, 10, 11, 14, 15, 16, 18})
        if (PrimitiveTypeName(static_cast<PrimitiveType>(code)) == argument) return true;
    return false;
}

// ---- [writer]

ObjectWriter::ObjectWriter(const Registry& registry) : registry_(registry) {
    bytes_.reserve(256);
}

void ObjectWriter::I32(const int32_t value) {
    Bits(static_cast<uint32_t>(value), 4);
}

// Writes the lowest byte first whatever the host's byte order: 258 in four bytes is 02 01 00 00.
// The size may be at most 8, as a larger shift would be undefined.
void ObjectWriter::Bits(const uint64_t bits, const std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or of its maximal ill-formed prefix
// (at least 1) with `wellFormed` false.
std::size_t Utf8SequenceAt(const std::string_view text, const std::size_t at, bool& wellFormed) {
    // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
    const auto c = static_cast<unsigned char>(text[at]);
    wellFormed = c < 0x80;
    if (wellFormed) return 1;
    std::size_t needed = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Sets how many continuation bytes must follow and the range of the first one. The narrowed
    // ranges exclude overlong forms (after E0 and F0), surrogates (after ED) and values above
    // U+10FFFF (after F4). Lead bytes such as C0 or F5 leave the count at 0 and are ill-formed
    // alone.
    if (c >= 0xC2 && c <= 0xDF) needed = 1;
    else if (c >= 0xE0 && c <= 0xEF) needed = 2, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4) needed = 3, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
    std::size_t taken = 0;
    while (taken < needed && at + 1 + taken < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1 + taken]);
        if (next < (taken == 0 ? low : 0x80) || next > (taken == 0 ? high : 0xBF)) break;
        ++taken;
    }
    // For E2 82 followed by "A" one continuation is taken, so the result is 2 and ill-formed, and
    // "A" is read afresh as the next sequence.
    wellFormed = needed > 0 && taken == needed;
    return 1 + taken;
}

}  // namespace

// Replaces each ill-formed sequence by one U+FFFD. The result can be longer than the input, since
// a single bad byte becomes three.
std::string WellFormedUtf8(const std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        bool wellFormed = false;
        const std::size_t length = Utf8SequenceAt(text, at, wellFormed);
        if (wellFormed) out.append(text.substr(at, length));
        else out.append("\xEF\xBF\xBD");
        // The length is at least 1 even for a bad byte, so the loop always ends.
        at += length;
    }
    return out;
}

void ObjectWriter::LengthPrefixed(const std::string_view text) {
    // The peer refuses a stream whose text is not UTF-8: each ill-formed sequence is written as
    // U+FFFD, the text it would have read.
    bool wellFormed = true;
    for (std::size_t at = 0; at < text.size() && wellFormed;) at += Utf8SequenceAt(text, at, wellFormed);
    if (!wellFormed) {
        const std::string repaired = WellFormedUtf8(text);
        // Recurses once only, because the repaired text is well-formed.
        LengthPrefixed(repaired);
        return;
    }
    // The prefix counts bytes, not characters, seven bits at a time from the lowest, with the high
    // bit set while more follow: 300 is written as AC 02. The loop tests at its end so that an
    // empty text still gets its single 0 byte.
    auto length = static_cast<uint32_t>(text.size());
    do {
        uint8_t b = length & 0x7Fu;
        length >>= 7;
        if (length != 0) b |= 0x80u;
        U8(b);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ObjectWriter::Reference(const int32_t id) {
    U8(static_cast<uint8_t>(RecordType::MemberReference));
    I32(id);
}

// Takes a new id on each call, so equal texts are written as separate string objects.
void ObjectWriter::ObjectString(const std::string_view text) {
    U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
    I32(NewId());
    LengthPrefixed(text);
}

// Gives one id per address and type; isNew is true just the first time, when the object itself is
// still to be written. The type is part of the key because an object and its first member can
// share an address. Objects must stay alive while the stream is written, or a reused address would
// get the old id.
int32_t ObjectWriter::SharedId(const void* object, const std::type_index type, bool& isNew) {
    const auto [it, inserted] = sharedIds_.try_emplace({object, type}, 0);
    isNew = inserted;
    if (inserted) it->second = NewId();
    return it->second;
}

void ObjectWriter::ClassRecord(const int32_t id, const std::string& name, const bool system, const std::vector<std::string>& memberNames,
                               const std::vector<TypeInfo>& memberTypes) {
    // A class is described in full once; later records name the id of the object that carried the
    // description, and the member names and types passed in are ignored. Member values are written
    // by the caller in either case.
    if (const auto it = metadataIds_.find(name); it != metadataIds_.end()) {
        U8(static_cast<uint8_t>(RecordType::ClassWithId));
        I32(id);
        I32(it->second);
        return;
    }
    metadataIds_.emplace(name, id);
    U8(static_cast<uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes));
    I32(id);
    LengthPrefixed(name);
    I32(static_cast<int32_t>(memberNames.size()));
    for (const auto& member : memberNames) LengthPrefixed(member);
    // The format wants the kind bytes of all members together, before any of the extra type
    // details, hence two passes.
    for (const auto& type : memberTypes) U8(static_cast<uint8_t>(type.binaryType));
    for (const auto& type : memberTypes) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(type.primitive)); break;
            case BinaryType::SystemClass: LengthPrefixed(type.className); break;
            case BinaryType::Class:
                LengthPrefixed(type.className);
                I32(type.libraryId);
                break;
            default: break;
        }
    }
    if (!system) I32(kLibraryId);
}

// Computes a schema's layout once per writer. The key is the schema's address, so schemas must
// outlive the writer.
const ObjectWriter::Layout& ObjectWriter::LayoutOf(const ClassSchema& schema) {
    const auto it = layouts_.find(&schema);
    if (it != layouts_.end()) return it->second;
    Layout layout;
    for (const auto& member : schema.members) {
        layout.names.push_back(member.name);
        layout.types.push_back(member.type(*this));
    }
    return layouts_.emplace(&schema, std::move(layout)).first->second;
}

// Writes an object whose set of members or their types vary from object to object. Only the latest
// layout of a class is remembered: objects with members x,y then x then x give a full, a full and
// a short record, and a following x,y is full again.
void ObjectWriter::ObjectDependentRecord(const ClassSchema& schema, const void* object, const int32_t id) {
    Layout layout;
    for (const auto& member : schema.members) {
        if (member.present && !member.present(object)) continue;
        layout.names.push_back(member.name);
        layout.types.push_back(member.typeOf ? member.typeOf(*this, object) : member.type(*this));
    }
    const auto seen = objectLayouts_.find(schema.name);
    const bool same = seen != objectLayouts_.end() && seen->second.names == layout.names &&
                      std::equal(layout.types.begin(), layout.types.end(), seen->second.types.begin(), seen->second.types.end(),
                                 [](const TypeInfo& a, const TypeInfo& b) {
                                     return a.binaryType == b.binaryType && a.primitive == b.primitive && a.className == b.className &&
                                            a.libraryId == b.libraryId;
                                 });
    // Forgetting the old description makes ClassRecord write a full one; otherwise the record
    // would point to a layout that does not fit the values.
    if (!same) metadataIds_.erase(schema.name);
    ClassRecord(id, schema.name, false, layout.names, layout.types);
    objectLayouts_.insert_or_assign(schema.name, std::move(layout));
    // Values carry no names, so this pass must choose the same members in the same order as the
    // layout above; present has to answer alike both times.
    for (const auto& member : schema.members) {
        if (!member.present || member.present(object)) member.write(object, *this);
    }
}

void ObjectWriter::Object(const ClassSchema& schema, const void* object, const int32_t id) {
    if (schema.dependsOnObject) {
        ObjectDependentRecord(schema, object, id);
        return;
    }
    // The description is already in the stream, so empty lists will do and no layout is needed.
    if (metadataIds_.contains(schema.name)) {
        static const std::vector<std::string> none;
        ClassRecord(id, schema.name, false, none, {});
    } else {
        const Layout& layout = LayoutOf(schema);
        ClassRecord(id, schema.name, false, layout.names, layout.types);
    }
    for (const auto& member : schema.members) member.write(object, *this);
}

// An enumeration value is stored as an object with a single Int32 member.
void ObjectWriter::Enumeration(const std::string& name, const int32_t value) {
    static const std::vector<std::string> names = {std::string(kEnumValueMember)};
    static const std::vector<TypeInfo> types = {TypeInfo{BinaryType::Primitive, PrimitiveType::Int32, {}, 0}};
    ClassRecord(NewId(), name, false, names, types);
    I32(value);
}

// Writes the header alone; the elements are the caller's to write next. The number of lengths is
// the rank. No lower bounds are written, so the type must be one without offsets.
void ObjectWriter::ArrayHeader(const int32_t id, const BinaryArrayType type, const std::span<const int32_t> lengths, const TypeInfo& element) {
    U8(static_cast<uint8_t>(RecordType::BinaryArray));
    I32(id);
    U8(static_cast<uint8_t>(type));
    I32(static_cast<int32_t>(lengths.size()));
    for (const int32_t length : lengths) I32(length);
    U8(static_cast<uint8_t>(element.binaryType));
    switch (element.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(element.primitive)); break;
        case BinaryType::SystemClass: LengthPrefixed(element.className); break;
        case BinaryType::Class:
            LengthPrefixed(element.className);
            I32(element.libraryId);
            break;
        default: break;
    }
}

// Completes the stream and gives its bytes away, so a writer serves for one stream.
std::vector<uint8_t> ObjectWriter::Finish(const ClassSchema& root, const void* object, const bool padToCapacity) {
    U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    I32(kRootId);
    I32(-1);
    I32(1);
    I32(0);
    U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    I32(kLibraryId);
    LengthPrefixed(registry_.LibraryName());
    Object(root, object, kRootId);
    while (!deferred_.empty()) {
        // The entry is taken out of the queue before it runs, because it may defer further
        // records. Those go to the back and are written in their turn by this loop.
        const auto write = std::move(deferred_.front());
        deferred_.pop_front();
        write();
    }
    U8(static_cast<uint8_t>(RecordType::MessageEnd));
    if (padToCapacity) {
        // A memory stream starts at 256 bytes and doubles as it grows.
        std::size_t capacity = 256;
        while (capacity < bytes_.size()) capacity *= 2;
        // With 300 bytes the capacity is 512 and 212 zeros follow the end record; exactly 256
        // bytes get none.
        bytes_.resize(capacity, 0);
    }
    return std::move(bytes_);
}

// ---- [reader]

bool ObjectReader::Fail(std::string reason) {
    // The first reason is kept, being closest to the cause. Returning false lets callers fail in
    // one statement.
    if (error_.empty()) error_ = std::move(reason);
    return false;
}

// Finds the node a value refers to, or fails and returns null when it is null, a primitive, not in
// the document or of another kind. The expected text serves only the message.
const Node* ObjectReader::Resolve(const Value& value, const Node::Kind kind, const std::string_view expected) {
    const Node* node = value.kind == Value::Kind::Object ? document_.Find(value.objectId) : nullptr;
    if (node != nullptr && node->kind == kind) return node;
    const char* found = value.kind == Value::Kind::Null ? "null" : value.kind == Value::Kind::Primitive ? "a primitive" : "another kind of object";
    Fail("expected " + std::string(expected) + ", found " + found);
    return nullptr;
}

bool ObjectReader::Enter(const Node& node) {
    if (depth_ >= Limits::kMaxDepth) return Fail("objects nested too deeply");
    // The set holds the objects now being read, from the root down to this one. Meeting one again
    // is a cycle, while an object shared by two members is fine, as Leave has removed it in
    // between.
    if (!building_.insert(node.id).second) return Fail("an object refers back to itself");
    // Each object read counts its values, so streams that reference one object many times over
    // cannot make the reading grow beyond the stream's own bounds.
    work_ += static_cast<int64_t>(node.values.size()) + 1;
    if (work_ > 2 * Limits::kMaxValues) return Fail("too many objects to build");
    ++depth_;
    return true;
}

// Undoes the depth and cycle marks of Enter but not its work count, which covers the whole
// reading.
void ObjectReader::Leave(const Node& node) {
    building_.erase(node.id);
    --depth_;
}

// Fills an object from its record: checks the class name and member count, then reads each schema
// member in schema order.
bool ObjectReader::Members(const ClassSchema& schema, void* object, const Node& node) {
    const ClassMeta& meta = document_.MetaOf(node);
    if (meta.name != schema.name && WithoutLibraries(meta.name) != WithoutLibraries(schema.name))
        return Fail("expected " + schema.name + ", found " + meta.name);
    std::size_t required = 0;
    // Members with an absent handler are optional: with six members, two of them optional, four to
    // six stored names are accepted.
    for (const MemberSchema& member : schema.members) required += member.absent ? 0 : 1;
    if (meta.memberNames.size() < required || meta.memberNames.size() > schema.members.size())
        return Fail(schema.name + " has " + std::to_string(meta.memberNames.size()) + " members, expected " + std::to_string(schema.members.size()));
    if (schema.dependsOnObject) {
        for (const std::string& name : meta.memberNames) {
            const bool known = std::any_of(schema.members.begin(), schema.members.end(), [&name](const MemberSchema& m) { return m.name == name; });
            if (!known) return Fail("unknown member " + name + " of " + schema.name);
        }
    }
    if (!Enter(node)) return false;
    for (std::size_t m = 0; m < schema.members.size(); ++m) {
        const MemberSchema& member = schema.members[m];
        // Members are looked up by name: the order of the stored record is its writer's.
        std::size_t found = meta.memberNames.size();
        // The search starts at the member's own position and wraps round, so a record in schema
        // order matches at the first try. For m = 3 of four names it tries 3, 0, 1, 2. With no
        // stored names the loop does not run, which avoids a division by zero.
        for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
            const std::size_t at = (m + i) % meta.memberNames.size();
            if (meta.memberNames[at] == member.name) {
                found = at;
                break;
            }
        }
        if (found == meta.memberNames.size()) {
            if (!member.absent) return Fail(schema.name + " lacks member " + member.name);
            member.absent(object);
            continue;
        }
        if (!member.read(object, node.values[found], *this)) {
            // Each enclosing level adds its own member as the failure returns, so the message ends
            // with the path from the innermost member outwards.
            error_ += " (member " + member.name + " of " + schema.name + ")";
            return false;
        }
    }
    Leave(node);
    return true;
}

// ---- [entry points]

std::optional<Document> ParseStored(const Registry& registry, const std::span<const uint8_t> bytes, std::string& error) {
    return ParseDocument(bytes, [&registry](const std::string_view name) { return registry.IsStoredClass(name); }, error);
}

void LogUnreadable(const std::string_view what, const std::string& error) {
    Engine::Log::Warning("Stored " + std::string(what) + " not read: " + error);
}

}  // namespace Engine::Serialization
