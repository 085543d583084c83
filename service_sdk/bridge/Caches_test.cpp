/*
 * Checks that the bridge's caches ask their callbacks no more often than needed, and that wrappers
 * release native references the right number of times. The cache tests use invented handles and
 * count callback calls in a local counter. The ownership tests work on real native objects: the
 * fixture swaps the library's release entry for a counting function that forwards to the real one,
 * and the tests compare those counts with the library's own number of live objects.
 */
#include "bridge/Caches.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

#include "bridge/HXKeyedDataBlob.h"
#include "bridge/NativeArrays.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Helpers {
namespace {

using Types::HXObject;

// Passing false makes a wrapper that does not own its handle, so invented numbers such as 16 are
// not handed to the native release.
std::shared_ptr<HXObject> Borrowed(const intptr_t handle) { return std::make_shared<HXObject>(handle, false); }

TEST(CacheTest, FieldCacheAsksAgainOnlyForAMissingAnswer) {
    int asks = 0;
    std::optional<std::string> name;
    EXPECT_EQ(FieldCache::GetSetValue(name, [&] { ++asks; return std::optional<std::string>(); }), std::nullopt);
    // The empty answer above left the field unset, so this call asks again. Once "weekly" is
    // stored the third callback does not run, which is why two asks are counted for three calls.
    EXPECT_EQ(FieldCache::GetSetValue(name, [&] { ++asks; return std::optional<std::string>("weekly"); }), "weekly");
    EXPECT_EQ(FieldCache::GetSetValue(name, [&] { ++asks; return std::optional<std::string>("other"); }), "weekly");
    EXPECT_EQ(asks, 2);
    std::optional<bool> flag;
    EXPECT_TRUE(FieldCache::GetSetValue(flag, [&] { ++asks; return std::optional<bool>(true); }));
    EXPECT_TRUE(FieldCache::GetSetValue(flag, [&] { ++asks; return std::optional<bool>(false); }));
    EXPECT_EQ(asks, 3);
}

TEST(CacheTest, FlatCacheKeepsOneWrapperPerHandleAndPurgesWhatAPassDidNotSee) {
    int made = 0;
    const auto make = [&](const intptr_t handle) {
        ++made;
        return HXObjectExtensions::SafeNull(Borrowed(handle));
    };
    ObjectFlatCache<HXObject> cache(true);
    const auto a = cache.GetOrAddCachedObject(16, make);
    EXPECT_EQ(cache.GetOrAddCachedObject(16, make), a);
    EXPECT_EQ(made, 1);
    const auto b = cache.GetOrAddCachedObject(32, make);
    EXPECT_EQ(cache.GetOrAddCachedObject(0, make), nullptr);
    EXPECT_EQ(cache.Count(), 2u) << "none is never stored";
    // Starts a pass: entries asked for between the mark and the purge survive, the others are
    // dropped. Only 16 is asked for here, so the count falls from 2 to 1.
    cache.MarkOldCache();
    EXPECT_EQ(cache.GetOrAddCachedObject(16, make), a);
    cache.PurgeOldCache();
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.GetOrAddCachedObject(16, make), a) << "the same object as before";
    // The variable b still holds the purged wrapper, so its address cannot be reused and the
    // inequality really proves that a new object was made.
    EXPECT_NE(cache.GetOrAddCachedObject(32, make), b) << "a purged handle gets a new wrapper";
}

TEST(CacheTest, ListCacheFillsOnlyTheSlotAskedFor) {
    ObjectListCache<HXObject> cache;
    int asks = 0;
    // Asking for index 5 of an empty cache grows it to six slots but runs the callback once,
    // giving handle 16 * (5 + 1) = 96. Slots 0 to 4 stay null.
    const auto object = cache.GetOrSetCachedObject(5, [&](int32_t index) {
        ++asks;
        return Borrowed(16 * (index + 1));
    });
    EXPECT_EQ(cache.Count(), 6);
    EXPECT_EQ(asks, 1);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(cache[i], nullptr);
    EXPECT_EQ(cache[5], object);
    // A negative index yields null without running the callback, so the ask count stays at 1.
    EXPECT_EQ(cache.GetOrSetCachedObject(-1, [&](int32_t) { ++asks; return Borrowed(1); }), nullptr);
    EXPECT_EQ(asks, 1);
    EXPECT_THROW(cache[6], std::out_of_range);
    // With six slots in place, reserving two throws instead of cutting entries off.
    EXPECT_THROW(cache.Reserve(2), std::out_of_range);
    cache.ClearCache();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.Capacity(), 6);
}

TEST(CacheTest, DictionaryCachesRememberNoneAndFindWrappersByHandle) {
    PluginInterface::EnsureSetup();
    ObjectStringDictionaryCache<HXObject> types;
    int asks = 0;
    // Unlike the field cache, this cache stores a null answer as an answer, so the second lookup
    // of the same name does not run the delegate.
    const ObjectStringDictionaryCache<HXObject>::NativeUTF8StringDelegate absent = [&](const Types::NativeUTF8String& name) {
        ++asks;
        EXPECT_STREQ(name.NativePtr(), "Match");
        return std::shared_ptr<HXObject>();
    };
    EXPECT_EQ(types.GetOrSetCachedObject("Match", absent), nullptr);
    EXPECT_EQ(types.GetOrSetCachedObject("Match", absent), nullptr);
    EXPECT_EQ(asks, 1);

    ObjectDictionaryCache<int32_t, HXObject> byId;
    // The second callback derives the key from the finished wrapper, so the one object can be
    // found both by its handle 48 and by its key 3.
    const auto made = byId.GetOrSetCachedObject(intptr_t{48}, [](intptr_t h) { return Borrowed(h); },
                                                [](const std::shared_ptr<HXObject>&) { return 3; });
    EXPECT_EQ(byId.GetCachedObject(48), made);
    EXPECT_EQ(byId[3], made);
    EXPECT_THROW(byId[4], std::out_of_range);
    EXPECT_EQ(Range<int>(1, 5).ToString(), "1-5");
    EXPECT_TRUE(IntEqualityComparer().Equals(7, 7));
    EXPECT_EQ(IntEqualityComparer().GetHashCode(-3), -3);
}

// ---- [The registry: owned wrappers release exactly once]

std::map<intptr_t, int> releases;
// Holds the entry that was in place before the swap. Forwarding to it keeps objects really being
// freed, so the live count stays meaningful.
decltype(&::hxObject_release) realRelease = nullptr;
std::mutex releasesLock;  // releases may come from any thread
// The signature has to match the native entry, because the cast to void* at installation hides any
// mismatch from the compiler. The lock covers only the map, so the native releases themselves can
// still overlap.
intptr_t CountRelease(const LatticeHandle handle) {
    {
        const std::lock_guard lock(releasesLock);
        ++releases[handle];
    }
    return realRelease(handle);
}

class OwnershipTest : public testing::Test {
protected:
    void SetUp() override {
        PluginInterface::EnsureSetup();
        // The counts are global and keyed by handle, so leftovers of an earlier test would add to
        // this one's.
        releases.clear();
        // Read before the swap: afterwards the lookup would return CountRelease, which would then
        // call itself without end.
        realRelease = LATTICE_NATIVE(hxObject_release);
        Native::SetEntryForTesting(Native::Entry::hxObject_release, reinterpret_cast<void*>(&CountRelease));
    }
    // Locals of a test body are destroyed before this runs, so their releases are still counted.
    void TearDown() override { Native::ResetEntriesForTesting(); }
    static int32_t Live() { return LATTICE_NATIVE(hxDiagnostics_getLiveObjectCount)(); }
};

TEST_F(OwnershipTest, AnOwnedWrapperReleasesOnceAndABorrowedOneNever) {
    const int32_t before = Live();
    intptr_t handle = 0;
    {
        const auto owned = std::make_shared<Types::HXByteArray>(std::vector<uint8_t>{1, 2, 3});
        handle = owned->Ptr();
        EXPECT_EQ(Live(), before + 1);
        { const Types::HXByteArray borrowed(handle, false); }
        EXPECT_EQ(releases[handle], 0);
        const auto shared = owned;  // holders share the one wrapper
    }
    EXPECT_EQ(releases[handle], 1);
    EXPECT_EQ(Live(), before);
    EXPECT_EQ(LATTICE_NATIVE(hxObject_isValid)(handle), 0);
    // Direct calls pass through the counter as well, so the count of one had to be checked before
    // this line.
    EXPECT_EQ(LATTICE_NATIVE(hxObject_release)(handle), -1) << "a released handle is unknown, never a crash";
    EXPECT_EQ(LATTICE_NATIVE(hxObject_release)(0), -1);
}

TEST_F(OwnershipTest, ADefaultHandedBackCarriesItsOwnReference) {
    const int32_t before = Live();
    const Types::HXKeyedDataBlob blob;
    intptr_t handle = 0;
    {
        auto fallback = std::make_shared<Types::HXString>(std::string_view("default"));
        handle = fallback->Ptr();
        // The result is a second wrapper on the same handle with its own reference. Dropping the
        // fallback therefore counts one release and leaves the handle valid, and the end of the
        // block counts the second.
        const auto result = blob.GetItem("missing", fallback);
        ASSERT_EQ(result->Ptr(), handle);
        fallback.reset();
        EXPECT_EQ(releases[handle], 1);
        EXPECT_EQ(LATTICE_NATIVE(hxObject_isValid)(handle), 1) << "the result's reference keeps it";
    }
    EXPECT_EQ(releases[handle], 2);
    EXPECT_EQ(LATTICE_NATIVE(hxObject_isValid)(handle), 0);
    // Temporary arrays of a get are released with their wrappers, not left behind.
    blob.PutItem("save", std::vector<uint8_t>(64, 1));
    for (int i = 0; i < 10; ++i) blob.GetItem("save", std::vector<uint8_t>{});
    // The one extra live object is the blob itself, created after the first count was taken.
    EXPECT_EQ(Live(), before + 1);
}

TEST_F(OwnershipTest, ReleaseIsSafeFromManyThreads) {
    const int32_t before = Live();
    std::vector<std::shared_ptr<Types::HXIntArray>> arrays;
    for (int i = 0; i < 64; ++i) arrays.push_back(std::make_shared<Types::HXIntArray>(std::vector<int32_t>{i}));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Thread t takes slots t, t + 4, t + 8 and so on, so no shared_ptr is touched by two
            // threads and only the native releases compete. Copying t matters, because the loop
            // variable changes while the threads run.
            for (std::size_t i = static_cast<std::size_t>(t); i < arrays.size(); i += 4) arrays[i].reset();
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(Live(), before);
}

}  // namespace
}  // namespace Lattice::Helpers
