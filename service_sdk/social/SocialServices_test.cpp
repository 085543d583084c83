// The registry of the social services, their sign-in, and the start-up sign-in of the game,
// against the library built beside the tests (the Local service) and stand-ins for the
// platform answers this device cannot give.
#include "social/SocialServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/testing/BridgeTesting.h"
#include "cloud/testing/CloudTesting.h"
#include "engine/Resources.h"
#include "social/FriendsService.h"
#include "social/OtherServices.h"
#include "social/ScoresService.h"

namespace Lattice::Social {
namespace {

using Status = SocialService::AuthenticationStatus;
using Type = SocialService::ServiceType;

// The registry keeps what it finds for the whole process, so it is reset on both sides of each
// test and no test meets the wrappers or primaries of another.
class SocialServicesTest : public testing::Test {
protected:
    void SetUp() override {
        SocialServices::ResetForTesting();
        // Gives events still queued from earlier work time to arrive before the body starts to
        // count calls and collect events.
        LatticeTesting::PumpFor(std::chrono::milliseconds(5));
    }
    void TearDown() override {
        // Takes away tables that a test put in place. Left there, the made-up boards "careerwins"
        // and "weekly" would reach the test of the authored tables, which expects a single board.
        SocialServicesData::SetInstanceForTesting(nullptr);
        SocialServices::ResetForTesting();
    }
};

// Equal pointers from two lookups show that a found wrapper is kept and shared. A type without a
// native object gives null, and that null is not kept.
TEST_F(SocialServicesTest, LookupsGiveOneWrapperPerKindAndTypeAndNoneWithoutANativeObject) {
    EXPECT_EQ(SocialServices::GetScoresService(Type::Null), nullptr);
    EXPECT_EQ(SocialServices::GetFriendsService(Type::Null), nullptr);
    EXPECT_EQ(SocialServices::GetPostingService(Type::Null), nullptr);
    EXPECT_EQ(SocialServices::GetChallengeService(Type::Null), nullptr);
    const auto local = SocialServices::GetScoresService(Type::Local);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Service(), Type::Local);
    EXPECT_EQ(SocialServices::GetScoresService(Type::Local), local);
    EXPECT_EQ(SocialServices::GetFriendsService(Type::Local), SocialServices::GetFriendsService(Type::Local));
    // A platform without a scores object: none, and the library is asked again next time.
    LATTICE_COUNTING(hxSocialScores_getSocialScores) asked;
    EXPECT_EQ(SocialServices::GetScoresService(Type::GameCenter), nullptr);
    EXPECT_EQ(SocialServices::GetScoresService(Type::GameCenter), nullptr);
    // The counter comes into being after the Local lookups, so it holds the two GameCenter lookups
    // alone: one call to the library for each.
    EXPECT_EQ(asked.count, 2);
    // The loop takes in Local too, so these two kinds are absent even from the service that has
    // the other four.
    for (int32_t type = 0; type < SocialService::kServiceTypeCount; ++type) {
        EXPECT_EQ(SocialServices::GetDemographicsService(static_cast<Type>(type)), nullptr) << type;
        EXPECT_EQ(SocialServices::GetVoiceChatService(static_cast<Type>(type)), nullptr) << type;
    }
    EXPECT_EQ(SocialServices::PrimaryDemographicsService(), nullptr);
    EXPECT_EQ(SocialServices::PrimaryVoiceChatService(), nullptr);
}

TEST_F(SocialServicesTest, APrimaryIsAskedForUntilFoundAndThenKept) {
    int32_t primary = 0;
    int asks = 0;
    LATTICE_REPLACING(hvSocialServices_getPrimaryScoresService) answer([&] {
        ++asks;
        return primary;
    });
    // Type 2 alone has a native object here, so a wrapper can be made only once the primary answer
    // is 2.
    LATTICE_REPLACING(hxSocialScores_getSocialScores) object([](const int32_t type) -> LatticeHandle { return type == 2 ? 0x5150 : 0; });
    EXPECT_EQ(SocialServices::PrimaryScoresService(), nullptr);
    EXPECT_EQ(SocialServices::PrimaryScoresService(), nullptr);
    EXPECT_EQ(asks, 2);
    primary = 2;
    const auto found = SocialServices::PrimaryScoresService();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Service(), Type::GooglePlayServices);
    // A new answer must change nothing: the kept wrapper comes back without a call, so the number
    // of asks stays at 3.
    primary = 7;
    EXPECT_EQ(SocialServices::PrimaryScoresService(), found);
    EXPECT_EQ(asks, 3);
}

TEST_F(SocialServicesTest, TheLocalServiceIsThePrimaryOfEveryKindItHas) {
    EXPECT_EQ(SocialServices::PrimaryScoresService()->Service(), Type::Local);
    EXPECT_EQ(SocialServices::PrimaryFriendsService()->Service(), Type::Local);
    EXPECT_EQ(SocialServices::PrimaryPostingService()->Service(), Type::Local);
    EXPECT_EQ(SocialServices::PrimaryChallengeService()->Service(), Type::Local);
}

// The ids travel as one flat array, type by type, with a slot for each board: the slot is type *
// boards + board. With two boards, the type 2 id of "weekly" (board 1) sits at 2 * 2 + 1 = 5.
// Types 9 and -1 have no slot and are dropped, and of the two type 2 ids of "weekly" the later one
// wins.
TEST_F(SocialServicesTest, TablesAreUploadedGroupedByServiceTypeAndAMappingOutsideTheTypesIsLeftOut) {
    auto data = std::make_shared<SocialServicesData>();
    data->Leaderboards = {{"careerwins", {{1, "gc-wins"}, {2, "gp-wins"}, {9, "beyond"}, {-1, "before"}}},
                          {"weekly", {{1, "gc-weekly"}, {2, "gp-old"}, {2, "gp-weekly"}}}};
    SocialServicesData::SetInstanceForTesting(data);
    std::vector<std::string> names;
    std::vector<std::string> ids;
    // Starts at -1 so that an upload that never came cannot be taken for an upload of no boards.
    int32_t count = -1;
    LATTICE_REPLACING(hvSocialServices_setupLeaderboards)
    boards([&](const int32_t n, const char* const* nameArray, const char* const* idArray) {
        count = n;
        for (int32_t i = 0; i < n; ++i) names.emplace_back(nameArray[i]);
        // Eight slots for each board, 16 for the two here. A slot without a mapping arrives as
        // null and is noted as "-", which keeps the positions visible in the comparison.
        for (int32_t i = 0; i < n * 8; ++i) ids.emplace_back(idArray[i] != nullptr ? idArray[i] : "-");
    });
    int achievementUploads = 0;
    LATTICE_REPLACING(hvSocialServices_setupAchievements) achievements([&](int32_t n, const char* const*, const char* const*) {
        EXPECT_EQ(n, 0);
        ++achievementUploads;
    });
    LATTICE_COUNTING(hvSocialServices_initialise) initialised;
    // The lookup itself finds nothing, yet it is enough to set off the set-up, so the uploads are
    // expected straight after it.
    SocialServices::GetScoresService(Type::Null);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, (std::vector<std::string>{"careerwins", "weekly"}));
    EXPECT_EQ(ids, (std::vector<std::string>{"-", "-", "gc-wins", "gc-weekly", "gp-wins", "gp-weekly", "-", "-", "-", "-", "-", "-",
                                             "-", "-", "-", "-"}));
    EXPECT_EQ(achievementUploads, 1) << "an empty table is still sent";
    EXPECT_EQ(initialised.count, 1);
}

// The asset root points at an empty folder, so the tables cannot be found. That must stop the two
// uploads but neither the initialise call nor the search for a primary.
TEST_F(SocialServicesTest, WithoutTheAssetNoTableIsSentAndTheLibraryIsStillInitialised) {
    const std::string empty = LatticeTesting::MakeTemporaryFolder("social-assets");
    Engine::Resources::SetAssetRoot(empty);
    LATTICE_COUNTING(hvSocialServices_setupLeaderboards) boards;
    LATTICE_COUNTING(hvSocialServices_setupAchievements) achievements;
    LATTICE_COUNTING(hvSocialServices_initialise) initialised;
    EXPECT_NE(SocialServices::PrimaryScoresService(), nullptr);
    // The asset root is shared by the whole process, so it is put back before the folder it names
    // is removed.
    Engine::Resources::ResetAssetRoot();
    std::filesystem::remove_all(empty);
    EXPECT_EQ(boards.count, 0);
    EXPECT_EQ(achievements.count, 0);
    EXPECT_EQ(initialised.count, 1);
}

// Reads the real asset. The board list must match exactly, while the achievements need only
// contain the names below and may hold more.
TEST_F(SocialServicesTest, TheAuthoredTablesNameTheGamesBoardAndAchievements) {
    const auto data = SocialServicesData::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Leaderboards.size(), 1u);
    EXPECT_EQ(data->Leaderboards[0].Name, "careerwins");
    std::vector<std::string> names;
    // An achievement without a name becomes an empty string, which matches none of the wanted
    // names.
    for (const auto& achievement : data->Achievements) names.push_back(achievement.Name.value_or(""));
    for (const char* name : {"firstcontract", "internationala", "internationalb", "careerworldcup", "50appearances", "100appearances",
                             "winworldcup", "winsixnations", "winfournations", "winamericascup", "winpacificcup", "top3livegames",
                             "winlivegame", "win10livegames", "win50livegames"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST_F(SocialServicesTest, OnlyAuthenticatedCountsAsSignedIn) {
    const auto scores = SocialServices::PrimaryScoresService();
    int32_t state = 0;
    LATTICE_REPLACING(hvSocialServices_getAuthenticationState) answer([&](int32_t) { return state; });
    const std::pair<int32_t, bool> cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& [raw, signedIn] : cases) {
        state = raw;
        EXPECT_EQ(scores->AuthenticationState(), static_cast<Status>(raw));
        EXPECT_EQ(scores->IsAuthenticated(), signedIn) << raw;
    }
}

// One sign-in event of the Local service reaches the class-level event once per present
// wrapper (challenge, friends, posting, scores) and the scores wrapper's own event once.
TEST_F(SocialServicesTest, ASignInChangeReachesEveryWrapperOfItsTypeInKindOrder) {
    const auto scores = SocialServices::PrimaryScoresService();
    std::vector<std::string> classLevel;
    const auto token = SocialService::Events::OnAuthenticationStatusChange().Add(
        [&](const std::shared_ptr<SocialService>& service, const Status status) {
            classLevel.push_back(std::string(service->ShortTypeName()) + ":" + std::to_string(static_cast<int>(status)));
        });
    std::vector<Status> own;
    scores->OnAuthenticationStatusChange.Add([&](const Status status) { own.push_back(status); });
    // Signing out first makes the later sign-in a real change of state, whatever state the service
    // was in before.
    scores->Unauthenticate();
    ASSERT_TRUE(LatticeTesting::PumpUntil([] { return true; }));
    LatticeTesting::PumpFor(std::chrono::milliseconds(5));
    // The events of the sign-out have been pumped through by now and are thrown away, so both
    // lists hold the sign-in alone.
    classLevel.clear();
    own.clear();
    scores->Authenticate(true);
    // Scores comes last in the kind order, so once its own event is here the other three kinds
    // have been told as well.
    ASSERT_TRUE(LatticeTesting::PumpUntil([&] { return !own.empty(); }));
    EXPECT_EQ(own, std::vector<Status>{Status::Authenticated});
    EXPECT_EQ(classLevel, (std::vector<std::string>{"ChallengeService:2", "FriendsService:2", "PostingService:2", "ScoresService:2"}));
    EXPECT_TRUE(scores->IsAuthenticated());
    // The handler refers to locals of this test, while the class-level event lives on, so it has
    // to be taken off before they go.
    SocialService::Events::OnAuthenticationStatusChange().Remove(token);
}

// The start-up sign-in: the gamer name of the signed-in player, else the fallback; a
// player who signed out stays signed out until they sign in themselves.
TEST_F(SocialServicesTest, TheSilentSignInGivesTheGamerNameOrTheFallback) {
    // Sets the name in the library directly, so the gamer name can change without a new sign-in.
    const auto setGamerName = [](const char* name) {
        const Types::HXString text{std::optional<std::string_view>(name)};
        LATTICE_NATIVE(cloudServices_setGamerName)(text.Ptr());
    };
    const auto scores = SocialServices::PrimaryScoresService();
    scores->Authenticate(true);
    setGamerName("");
    // An empty gamer name counts as none, even though the player is signed in.
    EXPECT_EQ(SocialServices::SignInSilently("Rugby Fan"), "Rugby Fan");
    setGamerName("Ada");
    EXPECT_EQ(SocialServices::SignInSilently("Rugby Fan"), "Ada");
    EXPECT_TRUE(scores->HashedUserID().has_value());
    scores->Unauthenticate();
    // The library still holds "Ada", as the last sign-in below shows without setting it again. The
    // fallback comes back because the silent sign-in leaves a signed-out player signed out.
    EXPECT_EQ(SocialServices::SignInSilently("Rugby Fan"), "Rugby Fan");
    EXPECT_FALSE(scores->IsAuthenticated());
    EXPECT_EQ(scores->DisplayName(), std::nullopt);
    scores->Authenticate(true);
    EXPECT_EQ(SocialServices::SignInSilently("Rugby Fan"), "Ada");
    // Without a scores service there is no sign-in, only the fallback.
    SocialServices::ResetForTesting();
    // The reset above dropped the kept primary, so the library is asked again and this 0 takes
    // effect.
    LATTICE_REPLACING(hvSocialServices_getPrimaryScoresService) none([] { return 0; });
    EXPECT_EQ(SocialServices::SignInSilently("Rugby Fan"), "Rugby Fan");
    // Without a scores service, completing an achievement reports false.
    EXPECT_FALSE(SocialServices::CompleteAchievement("firstcontract"));
    LatticeTesting::PumpFor(std::chrono::milliseconds(5));
}

TEST_F(SocialServicesTest, PostingChallengesAndFriendsOfTheLocalServiceAnswerNothingDone) {
    const auto posting = SocialServices::PrimaryPostingService();
    EXPECT_FALSE(posting->CanTakeScreenshots());
    // Notes for each of the five strings whether it reached the library as a pointer or as null.
    std::vector<bool> present;
    LATTICE_REPLACING(hxSocialPosting_publish)
    publish([&](LatticeHandle, const char* a, const char* b, const char* c, const char* d, const char* e) {
        present = {a != nullptr, b != nullptr, c != nullptr, d != nullptr, e != nullptr};
    });
    posting->Publish("name", "link", "caption", std::nullopt, "description");
    // The absent fourth text arrives as null, not as an empty string, and the fifth keeps its
    // place after it.
    EXPECT_EQ(present, (std::vector<bool>{true, true, true, false, true}));
    const auto friends = SocialServices::PrimaryFriendsService();
    EXPECT_EQ(friends->FriendCount(), 0);
    EXPECT_EQ(Services::FriendsService::BaseFriendCount(), 0);
    EXPECT_TRUE(friends->Friends().ToVector().empty());
    EXPECT_EQ(friends->GetMyProfileImage(128, 128), nullptr);
    // A request that gave no image must leave no entry behind in the cache.
    EXPECT_TRUE(friends->ProfileImageCache.empty());
}

}  // namespace
}  // namespace Lattice::Social
