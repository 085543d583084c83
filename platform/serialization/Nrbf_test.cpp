/*
 * Drives the codec from both ends: registries map small structs to stored names, Serialize turns a
 * filled struct into bytes, and Deserialize or ParseStored takes the bytes apart for comparison.
 * Forms that need exact control over the records are put together with Bytes and fed to the same
 * reader. Probes, Holders and TaggedRegistry each build one shared registry on first use, while
 * tests with a mapping of their own create a local one. Refusals are checked by a fragment of the
 * error text, with a LogCapture in place while they happen.
 */
#include "serialization/Nrbf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace Engine::Serialization {
namespace {

enum class Colour : int32_t { Red = 0, Green = 1, Blue = 2 };

struct Point {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const Point&) const = default;
};

struct Leaf {
    int32_t Value = 0;
    std::string Name;
    bool operator==(const Leaf&) const = default;
};

// Equal means both null, the same object, or two objects with equal contents; one null against one
// leaf is unequal. Identity is not required, so lost sharing goes unnoticed here and has a test of
// its own.
bool SameLeaf(const std::shared_ptr<Leaf>& a, const std::shared_ptr<Leaf>& b) {
    return a == b || (a && b && *a == *b);
}
// The four-iterator form of std::equal compares the lengths too, so a shorter second vector gives
// false instead of being read past its end.
bool SameLeaves(const std::vector<std::shared_ptr<Leaf>>& a, const std::vector<std::shared_ptr<Leaf>>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameLeaf);
}

// Holds one field for each mapping under test. Owned and Leaves keep leaves by value, while
// SharedA, Refs and LeafList keep pointers that may be null or point to one common leaf. A new
// field needs three more places: Probes(), FullProbe() and ExpectSame().
struct Probe {
    bool Flag = false;
    uint8_t Small = 0;
    int16_t Short = 0;
    int32_t Int = 0;
    int64_t Long = 0;
    uint32_t Unsigned = 0;
    float Single = 0;
    double Double = 0;
    std::string Text;
    std::string Empty;
    std::optional<std::string> Maybe;
    Colour Tint = Colour::Red;
    Point Where;
    Leaf Owned;
    std::shared_ptr<Leaf> SharedA;
    std::shared_ptr<Leaf> SharedB;
    std::shared_ptr<Leaf> Missing;
    std::vector<int32_t> Numbers;
    std::array<int32_t, 3> Fixed{};
    std::vector<Leaf> Leaves;
    std::vector<std::shared_ptr<Leaf>> Refs;
    Array2D<int32_t> Grid;
    Array2D<Point> Points;
    std::vector<std::vector<int32_t>> Jagged;
    std::vector<std::shared_ptr<Leaf>> LeafList;
    std::vector<int32_t> IntList;
    std::vector<std::string> Names;
};

// Compares field by field so that a failure names the member. A field without a line here could
// come back wrong and the round trip would still pass. Floating-point values are compared exactly,
// which suits a codec that should keep the bits.
void ExpectSame(const Probe& a, const Probe& b) {
    EXPECT_EQ(a.Flag, b.Flag);
    EXPECT_EQ(a.Small, b.Small);
    EXPECT_EQ(a.Short, b.Short);
    EXPECT_EQ(a.Int, b.Int);
    EXPECT_EQ(a.Long, b.Long);
    EXPECT_EQ(a.Unsigned, b.Unsigned);
    EXPECT_EQ(a.Single, b.Single);
    EXPECT_EQ(a.Double, b.Double);
    EXPECT_EQ(a.Text, b.Text);
    EXPECT_EQ(a.Empty, b.Empty);
    EXPECT_EQ(a.Maybe, b.Maybe);
    EXPECT_EQ(a.Tint, b.Tint);
    EXPECT_EQ(a.Where, b.Where);
    EXPECT_EQ(a.Owned, b.Owned);
    EXPECT_TRUE(SameLeaf(a.SharedA, b.SharedA));
    EXPECT_TRUE(SameLeaf(a.SharedB, b.SharedB));
    EXPECT_TRUE(SameLeaf(a.Missing, b.Missing));
    EXPECT_EQ(a.Numbers, b.Numbers);
    EXPECT_EQ(a.Fixed, b.Fixed);
    EXPECT_EQ(a.Leaves, b.Leaves);
    EXPECT_TRUE(SameLeaves(a.Refs, b.Refs));
    EXPECT_EQ(a.Grid, b.Grid);
    EXPECT_EQ(a.Points, b.Points);
    EXPECT_EQ(a.Jagged, b.Jagged);
    EXPECT_TRUE(SameLeaves(a.LeafList, b.LeafList));
    EXPECT_EQ(a.IntList, b.IntList);
    EXPECT_EQ(a.Names, b.Names);
}

// The order of the Member and List calls matters to the layout test, which expects Flag first and
// Names last and reaches into the root's values by position: Tint is 11, Grid 21 and Jagged 23,
// counted from zero. Inserting a member earlier shifts those positions.
const Registry& Probes() {
    static const Registry registry = [] {
        Registry r;
        r.Enum<Colour>("Probes.Probe+Colour");
        r.Struct<Point>("Probes.Probe+Point").Member("X", &Point::X).Member("Y", &Point::Y);
        r.Class<Leaf>("Probes.Leaf").Member("Value", &Leaf::Value).Member("Name", &Leaf::Name);
        r.Class<Probe>("Probes.Probe")
            .Member("Flag", &Probe::Flag)
            .Member("Small", &Probe::Small)
            .Member("Short", &Probe::Short)
            .Member("Int", &Probe::Int)
            .Member("Long", &Probe::Long)
            .Member("Unsigned", &Probe::Unsigned)
            .Member("Single", &Probe::Single)
            .Member("Double", &Probe::Double)
            .Member("Text", &Probe::Text)
            .Member("Empty", &Probe::Empty)
            .Member("Maybe", &Probe::Maybe)
            .Member("Tint", &Probe::Tint)
            .Member("Where", &Probe::Where)
            .Member("Owned", &Probe::Owned)
            .Member("SharedA", &Probe::SharedA)
            .Member("SharedB", &Probe::SharedB)
            .Member("Missing", &Probe::Missing)
            .Member("Numbers", &Probe::Numbers)
            .Member("Fixed", &Probe::Fixed)
            .Member("Leaves", &Probe::Leaves)
            .Member("Refs", &Probe::Refs)
            .Member("Grid", &Probe::Grid)
            .Member("Points", &Probe::Points)
            .Member("Jagged", &Probe::Jagged)
            .List("LeafList", &Probe::LeafList)
            .List("IntList", &Probe::IntList)
            .Member("Names", &Probe::Names);
        return r;
    }();
    return registry;
}

// Fills the probe with values that show up typical losses. Empty and Missing are left at their
// defaults on purpose for the comparison: an empty string and a null pointer inside an otherwise
// full object.
Probe FullProbe() {
    Probe p;
    p.Flag = true;
    // 200 does not fit a signed byte, so a reader that extends the sign would return a different
    // number.
    p.Small = 200;
    p.Short = -1234;
    p.Int = -7;
    // Needs more than 32 bits, so dropping the upper half would give 0; the unsigned value below
    // likewise exceeds the largest int32_t.
    p.Long = int64_t{1} << 40;
    p.Unsigned = 4000000000u;
    p.Single = 1.5f;
    p.Double = -2.25;
    // The literal is split because a hex escape takes as many hex digits as follow: without the
    // break, the c of "che" would be read as part of \xa8.
    p.Text = "Fl\xc3\xa8" "che";
    // Present but empty, which must stay apart from the absent value that a default Probe holds.
    p.Maybe = "";
    p.Tint = Colour::Blue;
    p.Where = {3, -4};
    p.Owned = {9, "owned"};
    p.SharedA = std::make_shared<Leaf>(Leaf{1, "shared"});
    // Copies the pointer, not the leaf. Refs[0] and LeafList[0] below take the same pointer, which
    // gives one object four places that refer to it.
    p.SharedB = p.SharedA;
    p.Numbers = {1, -2, 3};
    p.Fixed = {7, 8, 9};
    p.Leaves = {{1, "a"}, {2, ""}};
    // Two neighbouring nulls sit between real leaves, so a null run counted wrongly would move the
    // last leaf to another index.
    p.Refs = {p.SharedA, nullptr, nullptr, std::make_shared<Leaf>(Leaf{5, "five"})};
    p.Grid = Array2D<int32_t>(2, 3);
    // Gives 0, 10, 20, 30, 40, 50: every cell differs, so cells that change places are noticed.
    for (int32_t i = 0; i < 6; ++i) p.Grid.Items[static_cast<std::size_t>(i)] = i * 10;
    p.Points = Array2D<Point>(1, 2);
    p.Points.At(0, 1) = {5, 6};
    // The empty row in the middle must survive as a row; dropping it would leave two rows instead
    // of three.
    p.Jagged = {{1}, {}, {2, 3}};
    p.LeafList = {p.SharedA, std::make_shared<Leaf>(Leaf{6, "six"})};
    p.IntList = {4, 5};
    p.Names = {"x", "", "z"};
    return p;
}

// Cuts the zero padding off a serialised buffer. This stops at the right place because the last
// record is the end record, whose single byte is not zero. Empty or all-zero input gives an empty
// vector.
std::vector<uint8_t> Trimmed(std::vector<uint8_t> bytes) {
    while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
    return bytes;
}

// Counts parsed objects whose class has exactly this name. Objects that reuse another object's
// class description count as well, since MetaOf supplies the name for each node.
std::size_t CountClassRecords(const Document& doc, const std::string& name) {
    return static_cast<std::size_t>(std::count_if(doc.nodes.begin(), doc.nodes.end(), [&](const Node& node) {
        return node.kind == Node::Kind::Class && doc.MetaOf(node).name == name;
    }));
}

// Compares contents after a full trip, once with everything set and once with defaults. The ASSERT
// lines stop the test before a failed read is dereferenced.
TEST(Nrbf, EveryMemberKindRoundTrips) {
    const Probe original = FullProbe();
    const auto bytes = Serialize(Probes(), original);
    const auto back = Deserialize<Probe>(Probes(), bytes);
    ASSERT_TRUE(back);
    ExpectSame(original, *back);
    // A default record: nulls, empty arrays and lists.
    const auto empty = Deserialize<Probe>(Probes(), Serialize(Probes(), Probe{}));
    ASSERT_TRUE(empty);
    ExpectSame(Probe{}, *empty);
}

// Sharing is checked in the stream and in memory. If each pointer were written separately, the
// shared leaf would occur four times, for SharedA, SharedB, Refs[0] and LeafList[0], and the count
// would be 9 instead of 6.
TEST(Nrbf, SharedObjectsAreWrittenOnceAndReadBackShared) {
    const auto bytes = Serialize(Probes(), FullProbe());
    std::string error;
    const auto doc = ParseStored(Probes(), bytes, error);
    ASSERT_TRUE(doc) << error;
    // Leaves: Owned, two in Leaves, the shared one, Refs' five and LeafList's six.
    EXPECT_EQ(CountClassRecords(*doc, "Probes.Leaf"), 6u);
    const auto back = Deserialize<Probe>(Probes(), bytes);
    ASSERT_TRUE(back);
    // These compare addresses, not contents: two equal copies of the leaf would fail.
    EXPECT_EQ(back->SharedA, back->SharedB);
    EXPECT_EQ(back->Refs[0], back->SharedA);
    EXPECT_EQ(back->LeafList[0], back->SharedA);
}

TEST(Nrbf, StreamLayoutFollowsThePublishedFormat) {
    const auto bytes = Serialize(Probes(), FullProbe());
    // Header: root 1, header -1, version 1.0; then the game's library as id 2.
    const uint8_t header[] = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 12, 2, 0, 0, 0};
    // Strictly greater, because the byte right after the header is read next as the length of the
    // library name.
    ASSERT_GT(bytes.size(), sizeof(header));
    EXPECT_EQ(0, std::memcmp(bytes.data(), header, sizeof(header)));
    const std::string library = "Rugby, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // The name has 60 characters. Lengths below 128 take a single prefix byte, so this byte is the
    // length itself and the text starts one byte later.
    EXPECT_EQ(bytes[sizeof(header)], library.size());
    EXPECT_EQ(std::string(bytes.begin() + sizeof(header) + 1, bytes.begin() + sizeof(header) + 1 + library.size()), library);
    // The buffer is a memory stream's: 256 bytes doubled, zero after the end record.
    EXPECT_EQ(bytes.size() & (bytes.size() - 1), 0u);
    // The bit test above clears the lowest set bit, so 512 & 511 is 0 and any power of two passes.
    // Smaller powers and 0 would pass too, hence the separate lower bound.
    EXPECT_GE(bytes.size(), 256u);
    const auto trimmed = Trimmed(bytes);
    EXPECT_EQ(trimmed.back(), static_cast<uint8_t>(RecordType::MessageEnd));

    std::string error;
    const auto doc = ParseStored(Probes(), bytes, error);
    ASSERT_TRUE(doc) << error;
    const ClassMeta& root = doc->MetaOf(*doc->Find(doc->rootId));
    EXPECT_EQ(root.name, "Probes.Probe");
    // One name for each Member or List call in Probes(). The assertion is fatal because the lines
    // below index by position and rely on this count.
    ASSERT_EQ(root.memberNames.size(), 27u);
    EXPECT_EQ(root.memberNames.front(), "Flag");
    EXPECT_EQ(root.memberNames.back(), "Names");
    // Finds the type by the member's position, as names and types are parallel vectors. The name
    // must be registered: for an unknown one the search ends at 27, one past the last type.
    const auto typeOf = [&](const std::string& member) {
        const auto at = std::find(root.memberNames.begin(), root.memberNames.end(), member) - root.memberNames.begin();
        return root.memberTypes[static_cast<std::size_t>(at)];
    };
    // The last field is the library id. Classes of the stored program carry 2, the id of the
    // library record checked above, while system types and primitive forms carry 0.
    EXPECT_EQ(typeOf("Tint"), (TypeInfo{BinaryType::Class, PrimitiveType::None, "Probes.Probe+Colour", 2}));
    EXPECT_EQ(typeOf("Numbers"), (TypeInfo{BinaryType::PrimitiveArray, PrimitiveType::Int32, "", 0}));
    EXPECT_EQ(typeOf("Leaves"), (TypeInfo{BinaryType::Class, PrimitiveType::None, "Probes.Leaf[]", 2}));
    EXPECT_EQ(typeOf("Grid"), (TypeInfo{BinaryType::SystemClass, PrimitiveType::None, "System.Int32[,]", 0}));
    EXPECT_EQ(typeOf("Jagged"), (TypeInfo{BinaryType::SystemClass, PrimitiveType::None, "System.Int32[][]", 0}));
    EXPECT_EQ(typeOf("Names"), (TypeInfo{BinaryType::StringArray, PrimitiveType::None, "", 0}));
    EXPECT_EQ(typeOf("LeafList").className,
              "System.Collections.Generic.List`1[[Probes.Leaf, Rugby, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]");
    // The enumeration is its own class holding "value__"; the value record sits inline.
    EXPECT_EQ(CountClassRecords(*doc, "Probes.Probe+Colour"), 1u);
    const Node& rootNode = *doc->Find(doc->rootId);
    // Values stand in member order, so 11 is Tint. The value holds an object id, which Find turns
    // into the record itself.
    const Node& tint = *doc->Find(rootNode.values[11].objectId);
    EXPECT_EQ(doc->MetaOf(tint).memberNames, std::vector<std::string>{"value__"});
    // Colour::Blue is 2, and that number is the sole content of the enumeration's record.
    EXPECT_EQ(tint.values[0].raw, 2u);
    // Arrays: primitive, rectangular and jagged forms.
    const Node& grid = *doc->Find(rootNode.values[21].objectId);
    EXPECT_EQ(grid.arrayType, BinaryArrayType::Rectangular);
    // The two extents come from Array2D<int32_t>(2, 3) in FullProbe, stored in the order they are
    // given there.
    EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
    const Node& jagged = *doc->Find(rootNode.values[23].objectId);
    EXPECT_EQ(jagged.arrayType, BinaryArrayType::Jagged);
    // The outer array's elements are themselves described as int arrays, so each row is an array
    // object of its own.
    EXPECT_EQ(jagged.element, (TypeInfo{BinaryType::PrimitiveArray, PrimitiveType::Int32, "", 0}));
}

TEST(Nrbf, BytesAfterTheEndRecordAreLeftUnreadAsThePeerLeavesThem) {
    // Trimming first makes the stream stop exactly at its end record. The three reads then see
    // nothing after it, 1000 zero bytes, and the same tail with a last byte that is not zero.
    auto bytes = Trimmed(Serialize(Probes(), FullProbe()));
    EXPECT_TRUE(Deserialize<Probe>(Probes(), bytes));
    bytes.resize(bytes.size() + 1000, 0);
    EXPECT_TRUE(Deserialize<Probe>(Probes(), bytes));
    bytes.back() = 1;
    EXPECT_TRUE(Deserialize<Probe>(Probes(), bytes));
}

TEST(Nrbf, IllFormedUtf8IsWrittenAsTheReplacementCharacter) {
    // In the first case C3 opens a two-byte sequence but B does not continue it, so C3 is replaced
    // and B is kept. In the second, E2 82 is one unfinished sequence and gives one replacement,
    // not two; the lone 80 gives another. The third is well formed and passes unchanged.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"A\xC3" "B", "A\xEF\xBF\xBD" "B"},
        {"\xE2\x82" "x\x80", "\xEF\xBF\xBD" "x\xEF\xBF\xBD"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    Registry r;
    r.Class<Leaf>("Probes.Leaf").Member("Value", &Leaf::Value).Member("Name", &Leaf::Name);
    for (const auto& c : cases) {
        EXPECT_EQ(WellFormedUtf8(c.in), c.out);
        // Runs the same text through a whole stream, which shows that the writer applies the
        // replacement: what comes back is the repaired text, not the input.
        const auto read = Deserialize<Leaf>(r, Serialize(r, Leaf{1, c.in}));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Name, c.out);
    }
}

// ---- [hand-made streams]

// Builds streams record by record, for the forms our writer does not produce.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& U8(uint8_t v) { data.push_back(v); return *this; }
    Bytes& I32(int32_t v) {
        // Writes the lowest byte first, as the format requires: 258 becomes 02 01 00 00. The
        // conversion to unsigned comes before the shift, so -1 gives four FF bytes without
        // shifting a negative number.
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Str(const std::string& s) {
        // Writes one length byte, which is valid for strings under 128 bytes. A longer one would
        // need a second length byte in this format, so keep the names in these streams short.
        U8(static_cast<uint8_t>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Rec(RecordType t) { return U8(static_cast<uint8_t>(t)); }
    // The root argument is the id of the object to return, so the main object of a stream built
    // with the default must have id 1.
    Bytes& Header(int32_t root = 1) { return Rec(RecordType::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0); }
    // Class records name their library by this id and must use the same number. It also occupies
    // an id, which is why objects in these streams avoid it.
    Bytes& Library(int32_t id = 2) { return Rec(RecordType::BinaryLibrary).I32(id).Str("Other, Version=1.2.3.4"); }
    Bytes& End() { return Rec(RecordType::MessageEnd); }
};

// Its three fields cover a single reference, an array of references and an array of strings.
// Because the leaves are pointers, null entries are allowed in Many.
struct Holder {
    std::shared_ptr<Leaf> First;
    std::vector<std::shared_ptr<Leaf>> Many;
    std::vector<std::string> Texts;
};

const Registry& Holders() {
    static const Registry registry = [] {
        Registry r;
        r.Class<Leaf>("Probes.Leaf").Member("Value", &Leaf::Value).Member("Name", &Leaf::Name);
        r.Class<Holder>("Probes.Holder").Member("First", &Holder::First).Member("Many", &Holder::Many).Member("Texts", &Holder::Texts);
        return r;
    }();
    return registry;
}

// Holder without member types, a forward reference to its leaf, the leaf as ClassWithMembers
// with a primitive record and a string; the array as ArraySingleObject with null runs and a
// ClassWithId; the texts as ArraySingleString.
Bytes UntypedHolder() {
    Bytes b;
    b.Header().Library(7);
    // Object 1 lists three member names and library 7, with no types. The reader therefore has to
    // take each value's kind from the record that follows.
    b.Rec(RecordType::ClassWithMembers).I32(1).Str("Probes.Holder").I32(3).Str("First").Str("Many").Str("Texts").I32(7);
    // One value for each name, in order: First is object 5, Many is 6 and Texts is 8. None of them
    // has been defined at this point in the stream.
    b.Rec(RecordType::MemberReference).I32(5);
    b.Rec(RecordType::MemberReference).I32(6);
    b.Rec(RecordType::MemberReference).I32(8);
    b.Rec(RecordType::ClassWithMembers).I32(5).Str("Probes.Leaf").I32(2).Str("Value").Str("Name").I32(7);
    // The byte 8 is the format's code for a 32-bit integer. It has to be written because the class
    // record above gave no member types.
    b.Rec(RecordType::MemberPrimitiveTyped).U8(8).I32(42);
    b.Rec(RecordType::BinaryObjectString).I32(9).Str("leaf");
    // Array 6 has six slots: the leaf 5 in slot 0, a run of two nulls in 1 and 2, leaf 10 in slot
    // 3, a single null in 4 and a run of one in 5.
    b.Rec(RecordType::ArraySingleObject).I32(6).I32(6);
    b.Rec(RecordType::MemberReference).I32(5);
    b.Rec(RecordType::ObjectNullMultiple256).U8(2);
    // Object 10 borrows the member names of object 5 and brings its own values, -1 and a null. The
    // first ObjectNull below is thus its Name, and the second is the array's next slot.
    b.Rec(RecordType::ClassWithId).I32(10).I32(5);
    b.Rec(RecordType::MemberPrimitiveTyped).U8(8).I32(-1);
    b.Rec(RecordType::ObjectNull);
    b.Rec(RecordType::ObjectNull);
    b.Rec(RecordType::ObjectNullMultiple).I32(1);
    b.Rec(RecordType::ArraySingleString).I32(8).I32(2);
    b.Rec(RecordType::BinaryObjectString).I32(11).Str("t");
    // Refers to string 9, which was defined as the name of leaf 5, so the second text is "leaf".
    // The faulty-stream test overwrites this id by its distance from the end, so this must stay
    // the last record before the end record.
    b.Rec(RecordType::MemberReference).I32(9);
    return b.End();
}

TEST(Nrbf, ReadsUntypedRecordsForwardReferencesAndNullRuns) {
    const Bytes b = UntypedHolder();
    std::string error;
    const auto holder = Deserialize<Holder>(Holders(), b.data, &error);
    ASSERT_TRUE(holder) << error;
    ASSERT_TRUE(holder->First);
    EXPECT_EQ(*holder->First, (Leaf{42, "leaf"}));
    ASSERT_EQ(holder->Many.size(), 6u);
    // The same object, not an equal one: the forward reference and the array slot both lead to
    // leaf 5.
    EXPECT_EQ(holder->Many[0], holder->First);
    EXPECT_FALSE(holder->Many[1] || holder->Many[2] || holder->Many[4] || holder->Many[5]);
    // The null name arrives as an empty string, since std::string has no null state.
    EXPECT_EQ(*holder->Many[3], (Leaf{-1, ""}));
    EXPECT_EQ(holder->Texts, (std::vector<std::string>{"t", "leaf"}));
}

// A vector cannot be null, so a stored null must come back as size zero, while the pointer First
// stays null. Arrays and lists get a stream each because a list is an object of its own around its
// array.
TEST(Nrbf, ANullArrayOrListReadsAsAnEmptyOne) {
    struct ListHolder {
        std::vector<std::shared_ptr<Leaf>> Items;
    };
    Registry lists;
    lists.Class<Leaf>("Probes.Leaf").Member("Value", &Leaf::Value).Member("Name", &Leaf::Name);
    lists.Class<ListHolder>("Probes.ListHolder").List("Items", &ListHolder::Items);
    Bytes nullArrays;
    nullArrays.Header().Library(7);
    nullArrays.Rec(RecordType::ClassWithMembers).I32(1).Str("Probes.Holder").I32(3).Str("First").Str("Many").Str("Texts").I32(7);
    nullArrays.Rec(RecordType::ObjectNull).Rec(RecordType::ObjectNull).Rec(RecordType::ObjectNull).End();
    std::string error;
    const auto holder = Deserialize<Holder>(Holders(), nullArrays.data, &error);
    ASSERT_TRUE(holder) << error;
    EXPECT_TRUE(holder->Many.empty() && holder->Texts.empty() && !holder->First);
    Bytes nullList;
    nullList.Header().Library(7);
    nullList.Rec(RecordType::ClassWithMembers).I32(1).Str("Probes.ListHolder").I32(1).Str("Items").I32(7);
    nullList.Rec(RecordType::ObjectNull).End();
    const auto listHolder = Deserialize<ListHolder>(lists, nullList.data, &error);
    ASSERT_TRUE(listHolder) << error;
    EXPECT_TRUE(listHolder->Items.empty());
}

TEST(Nrbf, ReadsSystemClassesAndOffsetArrays) {
    // A list written by a system class record without member types, its items in a
    // BinaryArray with a zero lower bound.
    struct Box {
        std::vector<int32_t> Items;
    };
    Registry r;
    r.Class<Box>("Probes.Box").List("Items", &Box::Items);
    Bytes b;
    b.Header().Library();
    // The byte 3 announces a system class, and its name follows directly. The final 2 is the
    // library of Probes.Box itself.
    b.Rec(RecordType::ClassWithMembersAndTypes).I32(1).Str("Probes.Box").I32(1).Str("Items").U8(3);
    b.Str("System.Collections.Generic.List`1[[System.Int32, mscorlib]]").I32(2);
    b.Rec(RecordType::MemberReference).I32(3);
    // A system class record carries no library id, so the member count follows the name and the
    // member names end the description.
    b.Rec(RecordType::SystemClassWithMembers).I32(3).Str("System.Collections.Generic.List`1[[System.Int32, mscorlib]]").I32(3);
    b.Str("_items").Str("_size").Str("_version");
    b.Rec(RecordType::MemberReference).I32(4);
    // The size is 2 and the version 9. Although the array below holds 10, 20, 30 and 40, the list
    // yields just its first two items.
    b.Rec(RecordType::MemberPrimitiveTyped).U8(8).I32(2);
    b.Rec(RecordType::MemberPrimitiveTyped).U8(8).I32(9);
    // Array 4 is of the offset form with one dimension, length 4 and lower bound 0. The closing 0
    // and 8 declare primitive 32-bit integers, so the items follow as bare numbers without record
    // bytes.
    b.Rec(RecordType::BinaryArray).I32(4).U8(static_cast<uint8_t>(BinaryArrayType::SingleOffset)).I32(1).I32(4).I32(0).U8(0).U8(8);
    b.I32(10).I32(20).I32(30).I32(40);
    b.End();
    std::string error;
    const auto box = Deserialize<Box>(r, b.data, &error);
    ASSERT_TRUE(box) << error;
    EXPECT_EQ(box->Items, (std::vector<int32_t>{10, 20}));
}

TEST(Nrbf, AListReadsOnlyItsSizeOfItemsAndIgnoresTheSpareCapacity) {
    struct Shelf {
        std::vector<Leaf> Leaves;
    };
    Registry r;
    r.Class<Leaf>("Probes.Leaf").Member("Value", &Leaf::Value).Member("Name", &Leaf::Name);
    r.Class<Shelf>("Probes.Shelf").List("Leaves", &Shelf::Leaves);
    const std::string list = "System.Collections.Generic.List`1[[Probes.Leaf, Other]]";
    // Builds one stream in which the stated list size alone varies. The backing array has four
    // slots: a leaf in slot 0 and nulls in the other three.
    const auto shelf = [&](const int32_t size) {
        Bytes b;
        b.Header().Library();
        b.Rec(RecordType::ClassWithMembersAndTypes).I32(1).Str("Probes.Shelf").I32(1).Str("Leaves").U8(3).Str(list).I32(2);
        b.Rec(RecordType::MemberReference).I32(3);
        b.Rec(RecordType::SystemClassWithMembersAndTypes).I32(3).Str(list).I32(3).Str("_items").Str("_size").Str("_version");
        // The type codes of all three members come first, a class and two primitives. Their
        // details follow in the same order: the array's class name with library 2, then the
        // integer code twice.
        b.U8(4).U8(0).U8(0).Str("Probes.Leaf[]").I32(2).U8(8).U8(8);
        // The size and version follow as bare integers, because this class record has already
        // declared their types.
        b.Rec(RecordType::MemberReference).I32(4).I32(size).I32(1);
        // The plain single form has no lower bounds, so the element type follows the length
        // directly, unlike in the offset array of the previous test.
        b.Rec(RecordType::BinaryArray).I32(4).U8(0).I32(1).I32(4).U8(4).Str("Probes.Leaf").I32(2);
        b.Rec(RecordType::MemberReference).I32(5).Rec(RecordType::ObjectNullMultiple256).U8(3);
        b.Rec(RecordType::ClassWithMembersAndTypes).I32(5).Str("Probes.Leaf").I32(2).Str("Value").Str("Name").U8(0).U8(1).U8(8).I32(2);
        b.I32(3).Rec(RecordType::ObjectNull);
        return b.End().data;
    };
    std::string error;
    // Size 1 stops before the nulls, so they count as spare capacity and cause no error.
    const auto one = Deserialize<Shelf>(r, shelf(1), &error);
    ASSERT_TRUE(one) << error;
    EXPECT_EQ(one->Leaves, (std::vector<Leaf>{{3, ""}}));
    LogCapture log;
    // Size 2 takes in slot 1, which is null. Shelf holds its leaves by value and has no way to
    // store a null, so the read must fail.
    EXPECT_FALSE(Deserialize<Shelf>(r, shelf(2), &error));
    EXPECT_NE(error.find("found null"), std::string::npos) << error;
    // Size 5 exceeds the four slots of the array and is refused.
    EXPECT_FALSE(Deserialize<Shelf>(r, shelf(5), &error));
    EXPECT_NE(error.find("list size beyond its items"), std::string::npos) << error;
}

// Takes the vector by value, so the caller's stream stays intact for the next case. The position
// must lie inside the vector.
std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, const std::size_t at, const uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// Each stream has one deliberate defect and is otherwise built to get as far as that defect, so
// the expected reason identifies the check that stopped it.
TEST(Nrbf, FaultyStreamsGiveNoRecordAndALoggedReason) {
    const std::vector<uint8_t> good = UntypedHolder().data;
    Bytes unknown;
    unknown.Header().Library();
    unknown.Rec(RecordType::ClassWithMembers).I32(1).Str("System.Diagnostics.Process").I32(0).I32(2).End();
    Bytes wrongType;
    wrongType.Header().Library();
    wrongType.Rec(RecordType::ClassWithMembers).I32(1).Str("Probes.Holder").I32(3).Str("First").Str("Many").Str("Texts").I32(2);
    wrongType.Rec(RecordType::MemberReference).I32(5).Rec(RecordType::ObjectNull).Rec(RecordType::ObjectNull);
    wrongType.Rec(RecordType::ClassWithMembers).I32(5).Str("Probes.Leaf").I32(2).Str("Value").Str("Name").I32(2);
    // The code 9 is a 64-bit integer, and the two halves supply its eight bytes. The record is
    // well formed, so the refusal comes from the member's type and not from the layout.
    wrongType.Rec(RecordType::MemberPrimitiveTyped).U8(9).I32(1).I32(0).Rec(RecordType::ObjectNull).End();
    Bytes deep;
    deep.Header().Library();
    // Each array has one slot, filled by the next array, giving 100 levels. The stream has no end
    // record, so the nesting limit must act before the data runs out.
    for (int i = 0; i < 100; ++i) deep.Rec(RecordType::ArraySingleObject).I32(i + 1).I32(1);
    Bytes bigRun;
    bigRun.Header().Library();
    // Three slots are open, but the run claims four nulls.
    bigRun.Rec(RecordType::ArraySingleObject).I32(1).I32(3).Rec(RecordType::ObjectNullMultiple).I32(4).End();
    Bytes hugeArray;
    // Declares 1048576 integers, about 4 MiB, with one byte left in the stream. The length has to
    // be compared with the remaining data for this reason to appear.
    hugeArray.Header().Library().Rec(RecordType::ArraySinglePrimitive).I32(1).I32(1 << 20).U8(8).End();
    Bytes twice;
    twice.Header().Library().Rec(RecordType::BinaryObjectString).I32(1).Str("a").Rec(RecordType::BinaryObjectString).I32(1).Str("b").End();
    Bytes wrongRoot;
    wrongRoot.Header().Library().Rec(RecordType::BinaryObjectString).I32(1).Str("a").End();
    const std::vector<uint8_t> deleted(std::begin(kDeleteMarker), std::end(kDeleteMarker));

    // The reason is a fragment of the error text, so rewording a message in the codec means
    // changing it here too.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "stream ends"},
        {"delete marker", deleted, "stream ends"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 2), "stream ends"},
        {"not a header", WithByte(good, 0, 12), "no stream header"},
        {"unknown class", unknown.data, "is not a stored class"},
        {"member of another type", wrongType.data, "expected a value of type System.Int32"},
        {"nesting", deep.data, "nested too deeply"},
        {"null run past the end", bigRun.data, "null run beyond"},
        {"array beyond the stream", hugeArray.data, "beyond the stream"},
        {"id used twice", twice.data, "used twice"},
        {"root of another kind", wrongRoot.data, "expected Probes.Holder"},
        {"missing reference", WithByte(good, good.size() - 5, 99), "missing object"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps the counts separate; one refusal must log exactly
        // one warning.
        LogCapture log;
        std::string error;
        EXPECT_FALSE(Deserialize<Holder>(Holders(), c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.name;
    }
}

// Refers to its own type, which is the smallest shape that can form a cycle or a chain of any
// length.
struct Chain {
    std::shared_ptr<Chain> Next;
};

TEST(Nrbf, CyclesAndDeepObjectChainsAreRefused) {
    Registry r;
    r.Class<Chain>("Probes.Chain").Member("Next", &Chain::Next);
    // Builds a chain in which the last object refers to lastNext, or to null if that is 0. The
    // first object has id 1 and the others start at 3, as 2 belongs to the library: length 5 uses
    // 1, 3, 4, 5 and 6. A chain of length 1 needs a lastNext other than 0, since it is written as
    // a reference either way.
    const auto chain = [](const int32_t length, const int32_t lastNext) {
        Bytes b;
        b.Header().Library();
        b.Rec(RecordType::ClassWithMembers).I32(1).Str("Probes.Chain").I32(1).Str("Next").I32(2);
        b.Rec(RecordType::MemberReference).I32(length > 1 ? 3 : lastNext);
        for (int32_t i = 1; i < length; ++i) {
            b.Rec(RecordType::ClassWithId).I32(i + 2).I32(1);
            if (i + 1 < length) {
                // Object i has id i + 2, so its successor has i + 3.
                b.Rec(RecordType::MemberReference).I32(i + 3);
            } else if (lastNext != 0) {
                b.Rec(RecordType::MemberReference).I32(lastNext);
            } else {
                b.Rec(RecordType::ObjectNull);
            }
        }
        return b.End().data;
    };
    LogCapture log;
    std::string error;
    EXPECT_TRUE(Deserialize<Chain>(r, chain(10, 0), &error)) << error;
    // The root refers to itself, the shortest cycle. The next stream closes its cycle from object
    // 6 back to 3, which leaves the root outside the loop.
    EXPECT_FALSE(Deserialize<Chain>(r, chain(1, 1), &error));
    EXPECT_NE(error.find("refers back to itself"), std::string::npos) << error;
    EXPECT_FALSE(Deserialize<Chain>(r, chain(5, 3), &error));
    EXPECT_NE(error.find("refers back to itself"), std::string::npos) << error;
    // This chain has no cycle, and its records lie side by side rather than nested. The limit
    // therefore has to count the depth of references; ten objects pass above and a hundred do not.
    EXPECT_FALSE(Deserialize<Chain>(r, chain(100, 0), &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

TEST(Nrbf, EveryTruncationAndByteFlipIsRefusedOrReadSafely) {
    // Without trimming, cuts inside the zero padding would leave a complete stream, and the first
    // loop would fail.
    const auto bytes = Trimmed(Serialize(Probes(), FullProbe()));
    LogCapture log;
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(Deserialize<Probe>(Probes(), std::span(bytes.data(), length))) << length;
    // XOR with a nonzero value changes every byte it touches. The result is ignored because some
    // changes still give a readable stream, such as another letter in a text; what matters is that
    // each call returns.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto flipped = bytes;
        flipped[at] ^= 0xA5;
        (void)Deserialize<Probe>(Probes(), flipped);
    }
}

// Both structs use the stored name Probes.Fixed, so an array written from a vector can be read
// into a std::array. Two items are refused and three fit.
TEST(Nrbf, FixedArraysMustHaveTheirLength) {
    struct Three {
        std::array<int32_t, 3> Values{};
    };
    struct Two {
        std::vector<int32_t> Values;
    };
    Registry three;
    three.Class<Three>("Probes.Fixed").Member("Values", &Three::Values);
    Registry two;
    two.Class<Two>("Probes.Fixed").Member("Values", &Two::Values);
    LogCapture log;
    std::string error;
    EXPECT_FALSE(Deserialize<Three>(three, Serialize(two, Two{{1, 2}}), &error));
    EXPECT_NE(error.find("expected 3"), std::string::npos) << error;
    EXPECT_TRUE(Deserialize<Three>(three, Serialize(two, Two{{1, 2, 3}})));
}

// A member whose presence and stored class depend on its object: a tagged record holds a Leaf
// under "Payload" for tag 1, a Point-holding class for tag 2, nothing for tag 0.
struct PointHolder {
    Point At;
};
// Tag decides what Payload points to, and code that casts the pointer relies on the two agreeing.
// The shared_ptr<void> keeps the deleter of the pointer it was made from, so the right destructor
// still runs.
struct Tagged {
    int32_t Tag = 0;
    std::shared_ptr<void> Payload;
};
struct Pair {
    std::shared_ptr<Tagged> First;
    std::shared_ptr<Tagged> Second;
    std::shared_ptr<Tagged> Third;
};

const Registry& TaggedRegistry() {
    static const Registry registry = [] {
        Registry r;
        r.Class<Leaf>("Probes.Leaf").Member("Value", &Leaf::Value).Member("Name", &Leaf::Name);
        r.Struct<Point>("Probes.Point").Member("X", &Point::X).Member("Y", &Point::Y);
        r.Class<PointHolder>("Probes.PointHolder").Member("At", &PointHolder::At);
        // Indexed by Tag, which must be 0, 1 or 2. Entry 0 is a placeholder: with tag 0 the member
        // is not present and has no class.
        static const char* const kNames[] = {nullptr, "Probes.Leaf", "Probes.PointHolder"};
        MemberSchema payload;
        payload.name = "Payload";
        payload.present = [](const void* o) { return static_cast<const Tagged*>(o)->Tag != 0; };
        // Receives no object and so can give just the general Object type. The typeOf function
        // below sees the object and names the exact class.
        payload.type = [](ObjectWriter&) { return TypeInfo{BinaryType::Object, PrimitiveType::None, {}, 0}; };
        payload.typeOf = [](ObjectWriter&, const void* o) {
            return TypeInfo{BinaryType::Class, PrimitiveType::None, kNames[static_cast<const Tagged*>(o)->Tag], ObjectWriter::kLibraryId};
        };
        payload.write = [](const void* o, ObjectWriter& writer) {
            const auto* const tagged = static_cast<const Tagged*>(o);
            const ClassSchema& schema = *writer.Types().FindClass(kNames[tagged->Tag]);
            // The id is drawn before the payload is written, so the member can refer to it at once
            // while the deferred call writes the object under that id later. The deferred call
            // holds a raw pointer, so the tagged object must keep its Payload until then.
            const int32_t id = writer.NewId();
            writer.Defer([&writer, &schema, object = tagged->Payload.get(), id] { writer.Object(schema, object, id); });
            writer.Reference(id);
        };
        payload.read = [](void* o, const Value& value, ObjectReader& reader) {
            auto* const tagged = static_cast<Tagged*>(o);
            // Depends on Tag having been read already. If the shared read fails, false is passed
            // on and Payload keeps its former value.
            if (tagged->Tag == 1) {
                std::shared_ptr<Leaf> leaf;
                if (!reader.Shared(leaf, value, *reader.Types().FindClass("Probes.Leaf"))) return false;
                tagged->Payload = leaf;
                return true;
            }
            std::shared_ptr<PointHolder> holder;
            if (!reader.Shared(holder, value, *reader.Types().FindClass("Probes.PointHolder"))) return false;
            tagged->Payload = holder;
            return true;
        };
        // Clears the pointer when the member is not in the stream, so no earlier payload remains
        // beside tag 0.
        payload.absent = [](void* o) { static_cast<Tagged*>(o)->Payload.reset(); };
        // Tag is registered ahead of the payload because the payload's reader looks at it to
        // choose the class.
        r.Class<Tagged>("Probes.Tagged").Member("Tag", &Tagged::Tag).ObjectDependent(std::move(payload));
        r.Class<Pair>("Probes.Pair").Member("First", &Pair::First).Member("Second", &Pair::Second).Member("Third", &Pair::Third);
        return r;
    }();
    return registry;
}

TEST(Nrbf, AMemberThatDependsOnItsObjectIsWrittenOnlyWhenPresentWithTheObjectsClass) {
    Pair pair;
    pair.First = std::make_shared<Tagged>(Tagged{1, std::make_shared<Leaf>(Leaf{7, "seven"})});
    pair.Second = std::make_shared<Tagged>(Tagged{2, std::make_shared<PointHolder>(PointHolder{{3, 4}})});
    pair.Third = std::make_shared<Tagged>(Tagged{0, nullptr});
    const auto bytes = Serialize(TaggedRegistry(), pair, Padding::None);
    // Three different member sets: three full class records of the tagged class (the pair's
    // three member types name the class too).
    const std::string_view name = "Probes.Tagged";
    // Starts at -3 to cancel the three mentions in the pair's member types. Six hits in the bytes
    // therefore give 3 here, and five give 2 for the second pair below.
    int32_t records = -3;
    for (auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end()); at != bytes.end();
         at = std::search(at + 1, bytes.end(), name.begin(), name.end()))
        ++records;
    EXPECT_EQ(records, 3);
    const auto back = Deserialize<Pair>(TaggedRegistry(), bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*static_cast<Leaf*>(back->First->Payload.get()), (Leaf{7, "seven"}));
    EXPECT_EQ(static_cast<PointHolder*>(back->Second->Payload.get())->At, (Point{3, 4}));
    EXPECT_EQ(back->Third->Payload, nullptr);
    // Writing the result again must give identical bytes, which also covers ids and record order.
    // Padding is off in both calls.
    EXPECT_EQ(Serialize(TaggedRegistry(), *back, Padding::None), bytes);
    // Two objects of one member set share the class record.
    Pair same{pair.First, std::make_shared<Tagged>(Tagged{1, std::make_shared<Leaf>(Leaf{1, "one"})}), pair.Third};
    const auto shared = Serialize(TaggedRegistry(), same, Padding::None);
    records = -3;
    for (auto at = std::search(shared.begin(), shared.end(), name.begin(), name.end()); at != shared.end();
         at = std::search(at + 1, shared.end(), name.begin(), name.end()))
        ++records;
    // Tags 1, 1 and 0 form two member sets, so the second object with tag 1 repeats no class name.
    EXPECT_EQ(records, 2);
    EXPECT_TRUE(Deserialize<Pair>(TaggedRegistry(), shared));
}

TEST(Nrbf, AClassRegisteredUnderASecondNameIsFoundByThatName) {
    Registry r;
    r.Class<Leaf>("Probes.Leaf").Member("Value", &Leaf::Value).Member("Name", &Leaf::Name);
    r.NamedClass<Leaf>("Probes.OtherLeaf").Member("Value", &Leaf::Value).Member("Name", &Leaf::Name);
    // A lookup by C++ type still gives the first registration; the second name is reached by name
    // alone.
    EXPECT_EQ(r.Require(typeid(Leaf)).name, "Probes.Leaf");
    ASSERT_NE(r.FindClass("Probes.OtherLeaf"), nullptr);
    EXPECT_TRUE(r.IsStoredClass("Probes.OtherLeaf"));
    EXPECT_FALSE(r.IsStoredClass("Probes.ThirdLeaf"));
    // A name may be registered once, even if the same C++ type stands behind it, and a repeat
    // throws instead of replacing the entry.
    EXPECT_THROW(r.NamedClass<Leaf>("Probes.Leaf"), std::logic_error);
    EXPECT_TRUE(r.Has(typeid(Leaf)));
    EXPECT_FALSE(r.Has(typeid(Point)));
}

}  // namespace
}  // namespace Engine::Serialization

namespace Engine::Serialization {
namespace {

// A generic class names its argument's library; a stream written under any library name reads.
TEST(Nrbf, AGenericClassIsReadWhateverLibraryItsWriterNamed) {
    // The library's name becomes part of the stored class name, so registries made for different
    // libraries hold different names for the same Leaf.
    const auto registryOf = [](const std::string& library) {
        auto registry = std::make_unique<Registry>(library);
        registry->Class<Leaf>("Stage`1[[Row, " + registry->LibraryName() + "]]").Member("Value", &Leaf::Value).Member("Name", &Leaf::Name);
        return registry;
    };
    const auto reader = registryOf("Rugby");
    EXPECT_EQ(WithoutLibraries("Stage`1[[Row, Rugby, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]"), "Stage`1[[Row]]");
    // Shows nesting: L1 goes from the inner argument, L2 from the first outer one and L3 from the
    // second, while the comma between the two outer arguments stays.
    EXPECT_EQ(WithoutLibraries("G`2[[A`1[[B, L1]], L2],[C, L3]]"), "G`2[[A`1[[B]]],[C]]");
    // The first name matches the reader's own library and the other two differ, so those reads
    // succeed just when library names are left out of the class comparison.
    for (const std::string library : {"Rugby", "Assembly-CSharp", "Rugby.Game"}) {
        const auto writer = registryOf(library);
        const Leaf leaf{7, "prop"};
        const auto bytes = Serialize(*writer, leaf);
        const auto read = Deserialize<Leaf>(*reader, bytes);
        ASSERT_NE(read, nullptr) << library;
        EXPECT_EQ(*read, leaf) << library;
    }
}

}  // namespace
}  // namespace Engine::Serialization
