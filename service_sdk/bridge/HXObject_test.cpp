/*
 * Checks the conversions between C++ values and the forms the native library works with: UTF-8
 * buffers, UTF-16 string handles, object handles, seconds counted from 2001 and handle arrays. One
 * fixture sets the plugin up before a test and puts replaced native entries back after it, so a
 * test may swap an entry without affecting the next. Most cases sit at the edges: null, empty, a
 * zero handle, the ends of a range and the first value beyond them.
 */
#include "bridge/HXObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bridge/Exceptions.h"
#include "bridge/HXKeyedDataBlob.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginHelpers.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Types {
namespace {

using Helpers::Exceptions;
using Helpers::HXObjectExtensions;
using Helpers::ParamPair;
using Helpers::StringExtensions;

// At file level because a native entry is replaced by a plain function pointer, which cannot
// capture a test's locals.
std::vector<const void*> freedArrays;
void RecordFreeArray(void* pointer) { freedArrays.push_back(pointer); }

class MarshallingTest : public testing::Test {
protected:
    void SetUp() override { PluginInterface::EnsureSetup(); }
    void TearDown() override { Native::ResetEntriesForTesting(); }
};

TEST_F(MarshallingTest, TextGoesOutAsNulTerminatedUtf8) {
    char* const empty = PluginHelpers::MarshalToUTF8Bytes(std::string_view(""));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], '\0');
    PluginHelpers::FreeUTF8Bytes(empty);
    EXPECT_EQ(PluginHelpers::MarshalToUTF8Bytes(std::nullopt), nullptr);
    EXPECT_EQ(PluginHelpers::MarshalFromUTF8Bytes(nullptr), std::nullopt);

    // An embedded NUL cuts the text where the library reads it.
    const HXKeyedDataBlob blob;
    // The explicit length of 5 keeps the NUL and the "cd" behind it in the view; a view made from
    // the bare literal would already end at "ab" before the call.
    blob.PutItem("k", std::string_view("ab\0cd", 5));
    EXPECT_EQ(blob.GetItem("k", std::string_view("")), "ab");

    NativeUTF8String none(std::nullopt);
    EXPECT_EQ(none.NativePtr(), nullptr);
    NativeUTF8String twice(std::string_view("x"));
    twice.Dispose();
    twice.Dispose();  // frees once: ASan would see a second free
    EXPECT_EQ(twice.NativePtr(), nullptr);
}

TEST_F(MarshallingTest, AnOwnedConversionHandsEvenANullBufferBack) {
    freedArrays.clear();
    Native::SetEntryForTesting(Native::Entry::freeUnmanagedArray, reinterpret_cast<void*>(&RecordFreeArray));
    EXPECT_EQ(NativeUTF8String::ConvertFromNativeUTF8(nullptr, true), std::nullopt);
    EXPECT_EQ(NativeUTF8String::ConvertFromNativeUTF8("kept", false), "kept");
    // Exactly one record, and it is null: the owned call passed its null pointer on to be freed,
    // while the unowned "kept" was not handed back.
    EXPECT_EQ(freedArrays, std::vector<const void*>{nullptr});
}

TEST_F(MarshallingTest, NativeStringsCarryUtf16Units) {
    const HXString empty(std::string_view(""));
    EXPECT_TRUE(empty.IsValid());
    EXPECT_EQ(empty.Value(), "");
    const HXString text(std::string_view("caf\xC3\xA9 \xF0\x9F\x8F\x89"));
    int32_t units = 0;
    // The count is in UTF-16 units, neither bytes nor characters: this text is 10 bytes of UTF-8
    // and 6 code points, but 7 units.
    LATTICE_NATIVE(hxString_getBuffer)(text.Ptr(), &units);
    EXPECT_EQ(units, 7) << "four letters, a blank and a surrogate pair";
    EXPECT_EQ(text.Value(), "caf\xC3\xA9 \xF0\x9F\x8F\x89");
    // A zero handle reads as no text at all, which is distinct from the empty string above.
    EXPECT_EQ(HXString(0, false).Value(), std::nullopt);
    EXPECT_THROW(HXString(std::optional<std::string_view>()), NullReferenceException);
}

TEST_F(MarshallingTest, SafeNullFiltersZeroHandles) {
    int actions = 0;
    EXPECT_EQ(HXObjectExtensions::SafeNull(std::make_shared<HXObject>(0, false), [&] { ++actions; }), nullptr);
    EXPECT_EQ(actions, 1);
    // A made-up non-zero handle passes the filter, so the same pointer comes back and the count
    // stays at 1.
    const auto valid = std::make_shared<HXObject>(16, false);
    EXPECT_EQ(HXObjectExtensions::SafeNull(valid, [&] { ++actions; }), valid);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(HXObjectExtensions::SafeNull(std::shared_ptr<HXObject>()), nullptr);
    EXPECT_THROW(ToHandle(std::shared_ptr<HXObject>()), NullReferenceException);
    EXPECT_THROW(
        HXObjectExtensions::SafeNull(std::make_shared<HXObject>(0, false), Exceptions::CreateThrowBadIDExceptionAction("typeName", "Match")),
        ArgumentException);
    try {
        Exceptions::CreateThrowBadIDExceptionAction("typeName", "Match")();
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Object with ID Match was not found.");
        EXPECT_EQ(error.ParamName(), "typeName");
    }
}

TEST_F(MarshallingTest, RangeChecksAreInclusive) {
    EXPECT_TRUE(Exceptions::CheckForValidRange("index", 5, 0, 5));
    EXPECT_TRUE(Exceptions::CheckForValidRange("index", 0, 0, 5));
    try {
        Exceptions::CheckForValidRange("index", 6, 0, 5);
        // Reached when nothing was thrown; without it a check that accepted 6 would pass
        // unnoticed.
        FAIL();
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_STREQ(error.what(), "Value should be in the range 0 - 5 inclusive.");
        EXPECT_EQ(error.ParamName(), "index");
        EXPECT_EQ(error.ActualValue(), 6);
    }
}

TEST_F(MarshallingTest, TimesCountFrom2001) {
    using namespace std::chrono;
    const DateTime oneSecond = PluginHelpers::VARNEL_EPOCH + seconds(1);
    EXPECT_DOUBLE_EQ(PluginHelpers::MarshalToSecondsSinceEpoch(oneSecond), 1.0);
    EXPECT_EQ(PluginHelpers::MarshalFromSecondsSinceEpoch(86400), time_point_cast<microseconds>(sys_days{year{2001} / 1 / 2}));
    EXPECT_EQ(PluginHelpers::MarshalFromSecondsSinceEpoch(-1.5), PluginHelpers::VARNEL_EPOCH - milliseconds(1500));
    // The first value is one second before year 1 and the second is the first instant of year
    // 10000. 9.2e18 seconds would overflow a 64-bit count of microseconds, and NaN compares false
    // with both bounds, so a check has to reject it some other way than by finding it outside.
    for (const double outside : {-63113904001.0, 252423993600.0, 9.2e18, std::nan("")}) {
        EXPECT_THROW(PluginHelpers::MarshalFromSecondsSinceEpoch(outside), std::out_of_range) << outside;
    }
    EXPECT_NO_THROW(PluginHelpers::MarshalFromSecondsSinceEpoch(252423993599.0));
    EXPECT_EQ(PluginHelpers::VARNEL_EPOCH.time_since_epoch(), duration_cast<microseconds>(seconds(978307200)));
}

TEST_F(MarshallingTest, HandleArraysAreReadWhenEnumerated) {
    // Either a null pointer or a zero length is enough to give an empty sequence, whatever the
    // other argument says.
    EXPECT_TRUE(PluginHelpers::EnumerateNativeObjectArray(nullptr, 5).Copy().empty());
    intptr_t handles[] = {16, 32, 48};
    EXPECT_TRUE(PluginHelpers::EnumerateNativeObjectArray(handles, 0).Copy().empty());
    const auto sequence = PluginHelpers::EnumerateNativeObjectArray(handles, 3);
    handles[1] = 64;  // nothing is read until the pass starts
    EXPECT_EQ(sequence.Copy(), (std::vector<intptr_t>{16, 64, 48}));
}

TEST_F(MarshallingTest, WrappersPrintTheirTypeHandleAndProperties) {
    class Leaderboard final : public HXObject {
    public:
        using HXObject::HXObject;
        std::string_view TypeName() const override { return "Lattice.Cloud.Scores.Leaderboard"; }
    };
    const Leaderboard board(16, false);
    // ToStringParams shortens the type to its last part and puts 0x before the handle, while
    // ToString prints the full name without a prefix. Both pad the handle to 16 hex digits.
    EXPECT_EQ(StringExtensions::ToStringParams(board, {ParamPair("Name", "weekly"), ParamPair("SubName", std::nullopt)}),
              "Leaderboard<0x0000000000000010>[Name=weekly, SubName=<null>]");
    EXPECT_EQ(board.ToString(), "Lattice.Cloud.Scores.Leaderboard<0000000000000010>");
    // The hash is the low 32 bits of the handle, so the leading 0x12 drops out.
    EXPECT_EQ(HXObject(0x1234567890, false).GetHashCode(), 0x34567890);
}

}  // namespace
}  // namespace Lattice::Types
