/*
 * Checks lookup against the built library: every entry resolves, and a failed lookup names its
 * entry and leaves the next call free to succeed.
 */
#include "bridge/NativeLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "bridge/testing/BridgeTesting.h"

namespace Lattice::Native {
namespace {

TEST(NativeLibraryTest, TheBuiltLibraryLoadsByNameAndHasEveryEntryOfItsHeader) {
    EXPECT_EQ(LibraryFileName(), "libLatticeBridge.so");
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const auto entry = static_cast<Entry>(i);
        EXPECT_NO_THROW(EXPECT_NE(Resolve(entry), nullptr)) << EntryName(entry);
    }
    EXPECT_TRUE(IsLoaded());
    EXPECT_EQ(EntryName(Entry::hxKeyedDataBlob_getItemBlobR), "hxKeyedDataBlob_getItemBlobR");
}

TEST(NativeLibraryTest, AMissingEntryNamesItselfAndIsLookedUpAgainNextCall) {
    // A fresh process, so the library is not loaded yet.
    EXPECT_EXIT(
        {
            SetSearchDirectory(LatticeTesting::MakeTemporaryFolder("lattice-empty"));
            bool named = false;
            try {
                // The test counts on the library being absent from the empty folder, the
                // executable's folder and the system path alike. Load then keeps a null handle,
                // which is what lets the second Resolve use the folder set afterwards.
                Resolve(Entry::setupPlugin);
            } catch (const NotSupportedException& error) {
                named = std::string(error.what()) == "setupPlugin";
            }
            SetSearchDirectory(LATTICE_BRIDGE_TEST_DIR);
            const bool found = Resolve(Entry::setupPlugin) != nullptr;
            std::exit(named && found ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Lattice::Native
