/*
 * Exercises the blob wrapper through the native entries: typed round trips, defaults, array
 * copies, free-text keys, the listing and the range check. Each test builds its own blobs, so no
 * items pass from one to the next. The last test differs: it swaps the blob entries for counting
 * stubs to prove that a zero handle makes no foreign call. That swap changes state the other tests
 * use, so it has to be undone before the test ends.
 */
#include "bridge/HXKeyedDataBlob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <type_traits>

#include "bridge/Exceptions.h"
#include "bridge/NativeArrays.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Types {
namespace {

class BlobTest : public testing::Test {
protected:
    // Runs before every test in the fixture, so the library is set up whichever test is run alone
    // or first.
    void SetUp() override { PluginInterface::EnsureSetup(); }
};

// Every read below passes a default that differs from the stored value, such as 0 against -5, so a
// lookup that fails cannot pass by returning its default.
TEST_F(BlobTest, EveryTypedItemRoundTrips) {
    const auto blob = std::make_shared<HXKeyedDataBlob>();
    const auto nested = std::make_shared<HXKeyedDataBlob>();
    // The nested blob is filled without EnableModify, which shows that a put takes effect outside
    // an open modification as well.
    nested->PutItem("inner", int32_t{11});
    blob->EnableModify();
    blob->PutItem("int", int32_t{-5});
    // 200 does not fit a signed byte and would come back as -56 if the sign were mishandled.
    blob->PutItem("byte", uint8_t{200});
    blob->PutItem("float", 2.5f);
    // The two bytes C3 A9 are one character in UTF-8 and one UTF-16 unit, so this text checks the
    // conversion in both directions.
    blob->PutItem("native", std::make_shared<HXString>(std::string_view("Wales \xC3\xA9")));
    blob->PutItem("text", std::string_view("scrum"));
    blob->PutItem("bytes", std::vector<uint8_t>{1, 2, 3});
    // 70000 needs more than 16 bits and -1 needs the sign, so a narrowed element would show.
    blob->PutItem("ints", std::vector<int32_t>{-1, 0, 70000});
    blob->PutItem("blob", nested);
    blob->DisableModify();

    EXPECT_EQ(blob->GetItem("int", int32_t{0}), -5);
    EXPECT_EQ(blob->GetItem("byte", uint8_t{0}), 200);
    EXPECT_EQ(blob->GetItem("float", 0.0f), 2.5f);
    EXPECT_EQ(blob->GetItem("native", std::make_shared<HXString>(std::string_view("")))->Value(), "Wales \xC3\xA9");
    EXPECT_EQ(blob->GetItem("text", std::string_view("")), "scrum");
    EXPECT_EQ(blob->GetItem("bytes", std::vector<uint8_t>{}), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(blob->GetItem("ints", std::vector<int32_t>{}), (std::vector<int32_t>{-1, 0, 70000}));
    EXPECT_EQ(blob->GetItem("blob", std::make_shared<HXKeyedDataBlob>())->GetItem("inner", int32_t{0}), 11);

    const struct { const char* key; HXKeyedDataBlob::ItemType type; } types[] = {
        {"int", HXKeyedDataBlob::ItemType::Integer},       {"byte", HXKeyedDataBlob::ItemType::Byte},
        {"float", HXKeyedDataBlob::ItemType::Float},       {"native", HXKeyedDataBlob::ItemType::HXString},
        {"text", HXKeyedDataBlob::ItemType::UTF8String},   {"bytes", HXKeyedDataBlob::ItemType::ByteArray},
        {"ints", HXKeyedDataBlob::ItemType::IntArray},     {"missing", HXKeyedDataBlob::ItemType::Unknown},
    };
    for (const auto& entry : types) EXPECT_EQ(blob->GetItemType(entry.key), entry.type) << entry.key;
    // The count is still 8 after asking for "missing", so a type lookup adds no item. Indexes
    // follow the order of the puts: the first is 0 and the eighth is 7.
    EXPECT_EQ(blob->ItemCount(), 8);
    EXPECT_EQ(blob->GetKeyFromIndex(0), "int");
    EXPECT_EQ(blob->GetKeyFromIndex(7), "blob");
}

TEST_F(BlobTest, AMissingKeyGivesTheDefaultWithItsOwnReference) {
    const auto blob = std::make_shared<HXKeyedDataBlob>();
    EXPECT_FALSE(blob->GetItemExists("controlstutorial-ud3"));
    EXPECT_EQ(blob->GetItem("controlstutorial-ud3", int32_t{0}), 0);
    EXPECT_EQ(blob->GetItem("b", uint8_t{9}), 9);
    EXPECT_EQ(blob->GetItem("f", 1.25f), 1.25f);
    EXPECT_EQ(blob->GetItem("t", std::string_view("none")), "none");
    // Key() is an absent text and picks the text overload; it must come back as none and not as an
    // empty string.
    EXPECT_EQ(blob->GetItem("t", Key()), std::nullopt);
    EXPECT_EQ(blob->GetItem("a", std::vector<uint8_t>{4, 5}), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(blob->GetItem("i", std::vector<int32_t>{6}), (std::vector<int32_t>{6}));

    // The library hands the default back with a reference of its own: it outlives the
    // caller's wrapper of the default.
    auto fallback = std::make_shared<HXString>(std::string_view("kept"));
    const std::shared_ptr<HXString> result = blob->GetItem("s", fallback);
    // Equal handles in two separate wrappers: the default itself was returned, not a copy of it.
    EXPECT_EQ(result->Ptr(), fallback->Ptr());
    fallback.reset();
    EXPECT_EQ(result->Value(), "kept");
    auto fallbackBlob = std::make_shared<HXKeyedDataBlob>();
    fallbackBlob->PutItem("x", int32_t{3});
    const auto resultBlob = blob->GetItem("n", fallbackBlob);
    fallbackBlob.reset();
    EXPECT_EQ(resultBlob->GetItem("x", int32_t{0}), 3);
}

TEST_F(BlobTest, AReturnedArrayIsACopy) {
    const auto blob = std::make_shared<HXKeyedDataBlob>();
    blob->PutItem("save", std::vector<uint8_t>{1, 2, 3});
    auto first = *blob->GetItem("save", std::vector<uint8_t>{});
    first[0] = 99;
    EXPECT_EQ(blob->GetItem("save", std::vector<uint8_t>{}), (std::vector<uint8_t>{1, 2, 3}));
    blob->PutItem("save", std::vector<uint8_t>{});
    // The default {7} tells the two cases apart: a stored empty array gives {}, while a missing
    // key would give {7}.
    EXPECT_EQ(blob->GetItem("save", std::vector<uint8_t>{7}), std::vector<uint8_t>{}) << "an empty array is an item";
}

TEST_F(BlobTest, KeysAreFreeText) {
    const auto blob = std::make_shared<HXKeyedDataBlob>();
    for (const char* key : {"../../etc/passwd", "a'; DROP TABLE items; --", "", "with/slash", "\xE2\x82\xAC"}) {
        blob->PutItem(key, int32_t{1});
        EXPECT_TRUE(blob->GetItemExists(key)) << key;
    }
    // Five different keys make five items, the empty key included, so none of them was merged,
    // shortened or refused.
    EXPECT_EQ(blob->ItemCount(), 5);
}

TEST_F(BlobTest, ListingShowsEachItemInIndexOrder) {
    const auto empty = std::make_shared<HXKeyedDataBlob>();
    EXPECT_EQ(empty->ToString(), "HXKeyedDataBlob[]");
    const auto blob = std::make_shared<HXKeyedDataBlob>();
    blob->PutItem("a", int32_t{5});
    blob->PutItem("b", uint8_t{2});
    // The final ", " and the uneven spacing around the equals signs are part of the expected text.
    EXPECT_EQ(blob->ToString(), "HXKeyedDataBlob['a'<integer>=5, 'b'<byte> = 2, ]");
    blob->PutItem("c", std::vector<uint8_t>{1});
    blob->PutItem("d", std::string_view("x"));
    EXPECT_EQ(blob->ToString(), "HXKeyedDataBlob['a'<integer>=5, 'b'<byte> = 2, 'c'<byte array>=uint8[], 'd'<string>=x, ]");
}

TEST_F(BlobTest, KeyIndexIsRangeChecked) {
    const auto blob = std::make_shared<HXKeyedDataBlob>();
    EXPECT_EQ(blob->GetKeyFromIndex(0), std::nullopt) << "index 0 passes the check on an empty blob";
    try {
        blob->GetKeyFromIndex(1);
        // Reached only if the call above returns, so a lost range check fails the test instead of
        // passing unnoticed.
        FAIL() << "no range error";
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_STREQ(error.what(), "Value should be in the range 0 - 0 inclusive.");
        EXPECT_EQ(error.ParamName(), "index");
        EXPECT_EQ(error.ActualValue(), 1);
    }
}

TEST_F(BlobTest, MissingWrappersAreNullReferences) {
    const auto blob = std::make_shared<HXKeyedDataBlob>();
    // The empty pointers are typed because a bare nullptr would choose the const char* overload
    // and test the text path instead.
    EXPECT_THROW(blob->PutItem("k", std::shared_ptr<HXString>()), NullReferenceException);
    EXPECT_THROW(blob->GetItem("k", std::shared_ptr<HXKeyedDataBlob>()), NullReferenceException);
}

// Every blob entry replaced by one that counts its calls.
std::atomic<int> trappedCalls{0};
// Declared without a body, so trapping anything but a function pointer type fails to compile.
template <class F>
struct Trap;
// Splits the entry's pointer type into result and parameters, which gives Call the signature its
// callers expect. This matters because the entry is installed as a void* and the compiler can no
// longer check it.
template <class R, class... A>
struct Trap<R (*)(A...)> {
    static R Call(A...) {
        ++trappedCalls;
        // A void entry has nothing to return, and R{} gives the others a zero or null result.
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

TEST_F(BlobTest, AWrapperOverHandleZeroReportsNoneAndNeverCallsTheLibrary) {
    // The counter is global, so it is cleared here in case the test is repeated in one process.
    trappedCalls = 0;
// Only the name is used; the signature comes from the declared function through decltype, so a
// stub cannot drift from its entry.
#define LATTICE_TRAP(result, name, parameters) \
    Native::SetEntryForTesting(Native::Entry::name, reinterpret_cast<void*>(&Trap<decltype(&::name)>::Call));
    LATTICE_BLOB_ENTRIES(LATTICE_TRAP)
#undef LATTICE_TRAP
    const HXKeyedDataBlob none(0, false);
    // The checks from here to the reset are EXPECT and not ASSERT: a failed ASSERT would leave the
    // test early with the stubs still installed.
    none.EnableModify();
    none.PutItem("Settings", std::vector<uint8_t>{1});
    none.PutItem("n", int32_t{1});
    none.DisableModify();
    EXPECT_FALSE(none.GetItemExists("Settings"));
    EXPECT_EQ(none.GetItemType("Settings"), HXKeyedDataBlob::ItemType::Unknown);
    EXPECT_EQ(none.GetItem("Settings", std::vector<uint8_t>{}), std::vector<uint8_t>{});
    EXPECT_EQ(none.GetItem("n", int32_t{4}), 4);
    EXPECT_EQ(none.ItemCount(), 0);
    EXPECT_FALSE(none.WriteToFile());
    EXPECT_FALSE(none.Modified());
    // The real entries go back before the final check; the counter keeps its value, so the order
    // does not affect the result.
    Native::ResetEntriesForTesting();
    EXPECT_EQ(trappedCalls, 0);
}

}  // namespace
}  // namespace Lattice::Types
