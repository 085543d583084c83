// The cloud service facade against the library we build.
#include <gtest/gtest.h>

#include "bridge/Exceptions.h"
#include "cloud/CloudServices.h"
#include "cloud/testing/CloudTesting.h"

namespace Lattice::Cloud {
namespace {

using SyncStatus = CloudServices::SyncStatus;
using Url = CloudServices::CloudServicesUrl;

// Counts the library's live native objects. An equal count before and after a call shows that the
// call left no object behind.
int32_t LiveObjects() { return LATTICE_NATIVE(hxDiagnostics_getLiveObjectCount)(); }

// Follows a start from endpoint choice to the last status. The order matters: the endpoint is set
// before ServiceStart, and the handler is added before it as well, or the first changes would be
// missed.
TEST(CloudServicesTest, TheServiceStartsOnTheChosenEndpointAndReportsItsStatusChanges) {
    std::vector<SyncStatus> seen;
    // The handler refers to the local vector, so it is removed at the end; a later status change
    // would otherwise write to a vector that is gone.
    const auto token = CloudServices::Events::OnSynchroniseStatusChange().Add([&](const SyncStatus status) { seen.push_back(status); });
    CloudServices::SetURL(Url::Debug);
    EXPECT_EQ(CloudServices::URL(), Url::Debug);
    CloudServices::SetURL(Url::Live);
    EXPECT_EQ(CloudServices::URL(), Url::Live);
    CloudServices::ServiceStart(false);
    // Two waits, because the status can already read Synchronised while its event still waits for
    // the pump. Only once three events have arrived is the sequence compared.
    ASSERT_TRUE(LatticeTesting::PumpUntil([] { return CloudServices::SynchroniseStatus() == SyncStatus::Synchronised; }));
    ASSERT_TRUE(LatticeTesting::PumpUntil([&] { return seen.size() >= 3; }));
    EXPECT_EQ(seen, (std::vector<SyncStatus>{SyncStatus::Startup, SyncStatus::Synchronising, SyncStatus::Synchronised}));
    EXPECT_TRUE(CloudServices::Enabled());
    EXPECT_FALSE(CloudServices::IsInStartupProcess());
    CloudServices::Events::OnSynchroniseStatusChange().Remove(token);
}

// Covers both sides of a slot: one that has its record keeps it, and one without a record stays
// open.
TEST(CloudServicesTest, AccountSlotsKeepTheFirstRecordAndAskAgainWhileThereIsNone) {
    const auto current = CloudServices::CurrentAccountInformation();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->UserID().value_or("").size(), 32u);
    EXPECT_EQ(current->ToString().rfind("CloudAccountInfo<0x", 0), 0u);
    // Checks the start of the pair list and its order, not the whole text, since the handle and id
    // differ between runs.
    EXPECT_NE(current->ToString().find("[UserID=" + *current->UserID() + ", UserName="), std::string::npos);
    CloudServices::SwitchAccount(true);
    // Compares pointers: after the switch the slot must still give the very same wrapper.
    EXPECT_EQ(CloudServices::CurrentAccountInformation(), current) << "the same record for the rest of the process";

    // Counts calls of this one native entry from here on. Two reads that both give null must make
    // the count 2; a cached null would leave it at 1.
    const LATTICE_COUNTING(cloudServices_getNewAccountInformation) asked;
    EXPECT_EQ(CloudServices::NewAccountInformation(), nullptr);
    EXPECT_EQ(CloudServices::NewAccountInformation(), nullptr);
    EXPECT_EQ(asked.count, 2) << "a slot without a record asks at every read";
    EXPECT_EQ(CloudServices::OrphanedAccountInformation(), nullptr);
}

TEST(CloudServicesTest, TheGamerNameAndDisplayIdAreTheUsers) {
    CloudServices::SetGamerName(std::nullopt);
    EXPECT_EQ(CloudServices::GamerName(), "") << "a missing name is sent as the empty text";
    CloudServices::SetGamerName("Fly-half");
    EXPECT_EQ(CloudServices::GamerName(), "Fly-half");

    // Taken directly before DisplayUID so that no other call can change the count in between.
    const int32_t before = LiveObjects();
    const auto display = CloudServices::DisplayUID();
    EXPECT_EQ(LiveObjects(), before) << "the owned native string is released after copying";
    ASSERT_EQ(display.value_or("").size(), 8u);
    // A round trip: the 8-character display id must lead back to the full user id of the current
    // account.
    EXPECT_EQ(CloudServices::ConvertDisplayUIDToUserID(display), CloudServices::CurrentAccountInformation()->UserID());
    // Also 8 characters long, so it is turned down for being unknown and not for its length. A
    // missing id gives the same empty answer.
    EXPECT_EQ(CloudServices::ConvertDisplayUIDToUserID("NOTANID1"), std::nullopt);
    EXPECT_EQ(CloudServices::ConvertDisplayUIDToUserID(std::nullopt), std::nullopt);
}

// Pins the values of a library with no failure behind it. The first day of use counts as day 1,
// while the days since installation start at 0.
TEST(CloudServicesTest, CountersAndErrorsAreTheLibrarysAndNothingIsRaised) {
    EXPECT_GE(CloudServices::ConsecutiveDaysOfUse(), 1);
    EXPECT_EQ(CloudServices::DaysSinceInstall(), 0);
    EXPECT_EQ(CloudServices::NextGameStateVersion(), 1);
    EXPECT_EQ(CloudServices::LastFailureErrorCode(), 0);
    // Compared with nullopt, since an empty string would mean a text that exists.
    EXPECT_EQ(CloudServices::LastFailureErrorString(), std::nullopt);
    EXPECT_EQ(CloudServices::UnreachableRetryCountdown(), 0);
    EXPECT_FALSE(CloudServices::UnreachableForceRetry());
    EXPECT_FALSE(CloudServices::AccountSwitchRequired());
    EXPECT_EQ(CloudServices::AppID(), "com.example.rugby");
    EXPECT_EQ(CloudServices::URLName(), std::nullopt);
    EXPECT_EQ(CloudServices::GetURLPath(Url::Stage), std::nullopt);
    EXPECT_EQ(CloudServices::StartupMessage(), std::nullopt);
    EXPECT_EQ(CloudServices::ActivityFeedString(), std::nullopt);
    CloudServices::SetSaveGamePriority(3);
    EXPECT_EQ(CloudServices::SaveGamePriority(), 3);
    ASSERT_NE(CloudServices::SummaryStatus(), nullptr);
    // The null blob is refused by an exception on this side of the foreign boundary.
    EXPECT_THROW(CloudServices::SetSummaryStatus(nullptr), NullReferenceException);
}

// The two calls return nothing, so failure shows only in the events, which arrive while pumping.
// Each counter must reach exactly 1, and both handlers are removed because they refer to locals.
TEST(CloudServicesTest, EmailThatCannotBeSentIsReportedThroughItsEvents) {
    int registerFailed = 0;
    int sendFailed = 0;
    const auto a = CloudServices::Events::OnEmailRegisterFailed().Add([&] { ++registerFailed; });
    const auto b = CloudServices::Events::OnEmailSendFailed().Add([&] { ++sendFailed; });
    CloudServices::RegisterEmailAddress("player@example.com", true);
    CloudServices::SendEmailAsHtml("player@example.com", "Subject", "<p>Body</p>");
    EXPECT_TRUE(LatticeTesting::PumpUntil([&] { return registerFailed == 1 && sendFailed == 1; }));
    CloudServices::Events::OnEmailRegisterFailed().Remove(a);
    CloudServices::Events::OnEmailSendFailed().Remove(b);
}

TEST(CloudServicesTest, EachAccessOfASaveIsANewBorrowedWrapperOverTheOneBlob) {
    const auto first = CloudServices::AccessGameStateData("history");
    const auto second = CloudServices::AccessGameStateData("history");
    ASSERT_NE(first, second);
    // Different wrappers, one native blob; neither wrapper releases it.
    EXPECT_EQ(first->Ptr(), second->Ptr());
    EXPECT_FALSE(first->ReleaseOnFinalize());
    EXPECT_FALSE(first->GetItemExists("history")) << "a name never saved";
    // Puts are made between EnableModify and DisableModify. The value is then read through the
    // second wrapper, made before the put, and through a fresh one, which shows that wrappers hold
    // no copy.
    first->EnableModify();
    first->PutItem("history", std::vector<uint8_t>{4, 2});
    first->DisableModify();
    EXPECT_EQ(second->GetItem("history", std::vector<uint8_t>{}), (std::vector<uint8_t>{4, 2}));
    EXPECT_EQ(CloudServices::AccessGameStateData("history")->GetItem("history", std::vector<uint8_t>{}), (std::vector<uint8_t>{4, 2}));
}

// A missing name leads to handle 0. Reads through that wrapper answer with nothing, and the put
// neither throws nor leaves an item, so a caller has to ask IsValid to notice.
TEST(CloudServicesTest, ASaveTheLibraryCannotGiveIsAWrapperThatReportsNone) {
    const auto none = CloudServices::AccessGameStateData(std::nullopt);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->IsValid());
    EXPECT_FALSE(none->GetItemExists("Settings"));
    EXPECT_EQ(none->GetItemType("Settings"), Types::HXKeyedDataBlob::ItemType::Unknown);
    EXPECT_EQ(none->ItemCount(), 0);
    none->EnableModify();
    none->PutItem("Settings", std::vector<uint8_t>{1});
    none->DisableModify();
    EXPECT_FALSE(none->GetItemExists("Settings")) << "a put into no blob is not reported as saved";
}

}  // namespace
}  // namespace Lattice::Cloud
