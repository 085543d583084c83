#pragma once
// Lattice::Social::Services: posting, challenges, and the two kinds no platform provides
// (demographics and voice chat, whose wrappers the registry never hands out). Texts pass as
// temporary UTF-8 copies, a missing one as a null pointer; nothing comes back.
#include <optional>
#include <string_view>

#include "social/SocialServices.h"

namespace Lattice::Social::Services {

class PostingService final : public SocialService {
public:
    explicit PostingService(ServiceType serviceType);
    void Publish(const std::optional<std::string_view>& name, const std::optional<std::string_view>& link,
                 const std::optional<std::string_view>& caption, const std::optional<std::string_view>& pictureURL,
                 const std::optional<std::string_view>& description) const;
    void CaptureScreenshot() const;
    void PublishScreenshot(const std::optional<std::string_view>& comment) const;
    bool CanTakeScreenshots() const;
    std::string_view TypeName() const override { return "Lattice.Social.Services.PostingService"; }
};

class ChallengeService final : public SocialService {
public:
    explicit ChallengeService(ServiceType serviceType);
    void SendInviteToFriends(const std::optional<std::string_view>& message, const std::optional<std::string_view>& title) const;
    std::string_view TypeName() const override { return "Lattice.Social.Services.ChallengeService"; }
};

class DemographicsService final : public SocialService {
public:
    explicit DemographicsService(const ServiceType serviceType) : SocialService(0, serviceType) {}
    std::string_view TypeName() const override { return "Lattice.Social.Services.DemographicsService"; }
};

class VoiceChatService final : public SocialService {
public:
    explicit VoiceChatService(const ServiceType serviceType) : SocialService(0, serviceType) {}
    std::string_view TypeName() const override { return "Lattice.Social.Services.VoiceChatService"; }
};

}  // namespace Lattice::Social::Services
