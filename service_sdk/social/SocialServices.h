#pragma once
// Lattice::Social: the platform's game services through the native library. SocialServices
// is the registry: on first use it uploads the leaderboard and achievement tables of the
// asset "SocialServicesData" and initialises the library; after that it hands out one
// wrapper per service kind and platform, and the primary service of each kind. The primary
// service may be missing (none on this platform, or not yet): every caller tests for none.
//
//   if (const auto scores = SocialServices::PrimaryScoresService()) scores->GetAchievement("firstcontract")->CompleteAchievement();
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HXObject.h"
#include "cloud/CloudEvent.h"

namespace Lattice::Social {

namespace Services {
class ScoresService;
class FriendsService;
class PostingService;
class ChallengeService;
class DemographicsService;
class VoiceChatService;
}  // namespace Services

// The authored tables: per board and achievement, its identifier on each platform.
class SocialServicesData {
public:
    static constexpr std::string_view AssetName = "SocialServicesData";

    struct PlatformMapping {
        int32_t ServiceType = 0;
        std::optional<std::string> ID;
    };
    struct LeaderboardData {
        std::optional<std::string> Name = std::string();
        std::vector<PlatformMapping> Platforms;
    };
    struct AchievementData {
        std::optional<std::string> Name = std::string();
        std::vector<PlatformMapping> Platforms;
    };

    std::vector<LeaderboardData> Leaderboards;
    std::vector<AchievementData> Achievements;

    // The asset loaded from "lattice/SocialServicesData"; none (looked for again at the next
    // read) when there is none. A malformed asset is logged with its file and field.
    static std::shared_ptr<const SocialServicesData> Instance();
    // Tests stand in for the authored asset (none: read the file again).
    static void SetInstanceForTesting(std::shared_ptr<const SocialServicesData> data);
};

class SocialService : public Types::HXObject {
public:
    enum class ServiceType : int32_t {
        Null = 0,
        GameCenter = 1,
        GooglePlayServices = 2,
        Gree = 3,
        AmazonGameCircle = 4,
        Facebook = 5,
        Twitter = 6,
        Local = 7,
    };
    static constexpr int32_t kServiceTypeCount = 8;

    enum class AuthenticationStatus : int32_t { NotAuthenticated = 0, Authenticating = 1, Authenticated = 2 };

    // Raised on this service when its sign-in state changes, once Events has been used.
    Helpers::CloudEvent<AuthenticationStatus> OnAuthenticationStatusChange;

    ServiceType Service() const { return service_; }

    // Returns at once; the outcome arrives as status changes.
    void Authenticate(bool userInitiated) const;
    void Unauthenticate() const;
    AuthenticationStatus AuthenticationState() const;
    bool IsAuthenticated() const;
    std::optional<std::string> HashedUserID() const;
    std::optional<std::string> DisplayName() const;

    std::string_view TypeName() const override { return "Lattice.Social.SocialService"; }

    class Events {
    public:
        using Handler = Helpers::CloudEvent<std::shared_ptr<SocialService>, AuthenticationStatus>;
        // The class-level event; its first handler raises the service's own event. The first
        // use registers for the library's sign-in event.
        static Handler& OnAuthenticationStatusChange();
        static void AuthenticationStateChange(const std::shared_ptr<SocialService>& socialService,
                                              AuthenticationStatus authenticationStatus);
    };

protected:
    SocialService(intptr_t handle, ServiceType service) : HXObject(handle, false), service_(service) {}

private:
    ServiceType service_;
};

class SocialServices {
public:
    using ServiceType = SocialService::ServiceType;

    static std::shared_ptr<Services::ScoresService> GetScoresService(ServiceType serviceType);
    static std::shared_ptr<Services::FriendsService> GetFriendsService(ServiceType serviceType);
    static std::shared_ptr<Services::PostingService> GetPostingService(ServiceType serviceType);
    static std::shared_ptr<Services::ChallengeService> GetChallengeService(ServiceType serviceType);
    // No platform has these kinds: always none.
    static std::shared_ptr<Services::DemographicsService> GetDemographicsService(ServiceType serviceType);
    static std::shared_ptr<Services::VoiceChatService> GetVoiceChatService(ServiceType serviceType);

    // Once found, a primary stays for the process; while none is found, each read asks again.
    static std::shared_ptr<Services::ScoresService> PrimaryScoresService();
    static std::shared_ptr<Services::FriendsService> PrimaryFriendsService();
    static std::shared_ptr<Services::PostingService> PrimaryPostingService();
    static std::shared_ptr<Services::ChallengeService> PrimaryChallengeService();
    static std::shared_ptr<Services::DemographicsService> PrimaryDemographicsService();
    static std::shared_ptr<Services::VoiceChatService> PrimaryVoiceChatService();

    // The game's start-up sign-in: a silent sign-in to the primary scores service, when there
    // is one, and the gamer name to use: the signed-in display name, else fallbackName. An
    // error of the library is logged and gives the fallback.
    static std::string SignInSilently(std::string_view fallbackName);

    // Completes an achievement on the primary scores service; false (logged) without one.
    static bool CompleteAchievement(std::string_view achievementName);

    // The set-up of first use: tables uploaded, the library initialised.
    static void EnsureSetup();
    // Tests start the registry afresh: no wrappers, no primaries, the set-up to run again.
    static void ResetForTesting();
};

}  // namespace Lattice::Social
