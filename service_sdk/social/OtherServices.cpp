#include "social/OtherServices.h"

#include "bridge/NativeLibrary.h"

namespace Lattice::Social::Services {

using Types::NativeUTF8String;

PostingService::PostingService(const ServiceType serviceType)
    : SocialService(LATTICE_NATIVE(hxSocialPosting_getSocialPosting)(static_cast<int32_t>(serviceType)), serviceType) {}

void PostingService::Publish(const std::optional<std::string_view>& name, const std::optional<std::string_view>& link,
                             const std::optional<std::string_view>& caption, const std::optional<std::string_view>& pictureURL,
                             const std::optional<std::string_view>& description) const {
    const NativeUTF8String n(name), l(link), c(caption), p(pictureURL), d(description);
    LATTICE_NATIVE(hxSocialPosting_publish)(Ptr(), n.NativePtr(), l.NativePtr(), c.NativePtr(), p.NativePtr(), d.NativePtr());
}

void PostingService::CaptureScreenshot() const { LATTICE_NATIVE(hxSocialPosting_captureScreenshot)(Ptr()); }

void PostingService::PublishScreenshot(const std::optional<std::string_view>& comment) const {
    const NativeUTF8String c(comment);
    LATTICE_NATIVE(hxSocialPosting_publishScreenshot)(Ptr(), c.NativePtr());
}

bool PostingService::CanTakeScreenshots() const { return LATTICE_NATIVE(hxSocialPosting_canTakeScreenshots)(Ptr()) != 0; }

ChallengeService::ChallengeService(const ServiceType serviceType)
    : SocialService(LATTICE_NATIVE(hxSocialChallenge_getSocialChallenge)(static_cast<int32_t>(serviceType)), serviceType) {}

void ChallengeService::SendInviteToFriends(const std::optional<std::string_view>& message,
                                           const std::optional<std::string_view>& title) const {
    const NativeUTF8String m(message), t(title);
    LATTICE_NATIVE(hxSocialChallenge_sendInviteToFriends)(Ptr(), m.NativePtr(), t.NativePtr());
}

}  // namespace Lattice::Social::Services
