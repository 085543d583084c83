/*
 * Hands out shared wrappers for the platform's game services, once a single set-up has passed the
 * authored tables to the native library and initialised it. Each service getter runs that set-up
 * first; Lookup then finds or builds the wrapper for a type, and Primary asks the library which
 * type to use and keeps the wrapper it gets. Calls on a service go down with its type number,
 * while sign-in changes come back through one registered callback that passes them to the wrappers
 * of that type. The registry, the tables and the set-up flag are process-wide state without locks.
 */
#include "social/SocialServices.h"

#include <array>

#include "bridge/Caches.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "social/FriendsService.h"
#include "social/OtherServices.h"
#include "social/ScoresService.h"

namespace Lattice::Social {

using Helpers::HXObjectExtensions;
using Helpers::ObjectListCache;
using namespace Services;

// ---- [The authored tables]

namespace {

// Allocated once and never deleted, so the tables stay usable while other static objects are
// destroyed at exit. The reference lets Instance and SetInstanceForTesting write the same slot.
std::shared_ptr<const SocialServicesData>& DataInstance() {
    static auto* const instance = new std::shared_ptr<const SocialServicesData>();
    return *instance;
}

// The service type is taken as it stands in the asset; its range is checked later, in Upload.
std::vector<SocialServicesData::PlatformMapping> ReadPlatforms(const Engine::AssetReader& entry) {
    std::vector<SocialServicesData::PlatformMapping> platforms;
    for (const Engine::AssetReader& mapping : entry.OptionalArray("Platforms")) {
        platforms.push_back({mapping.Int("ServiceType"), mapping.String("ID")});
    }
    return platforms;
}

void RegisterDataLoader() {
    // Instance can come here more than once, after a failed load or after a test has cleared the
    // tables, so an existing loader is kept.
    if (Engine::Resources::HasLoader<SocialServicesData>()) return;
    Engine::Resources::RegisterLoader<SocialServicesData>([](Engine::AssetReader& r) -> std::optional<SocialServicesData> {
        SocialServicesData data;
        for (const Engine::AssetReader& entry : r.OptionalArray("Leaderboards")) {
            data.Leaderboards.push_back({entry.String("Name"), ReadPlatforms(entry)});
        }
        for (const Engine::AssetReader& entry : r.OptionalArray("Achievements")) {
            data.Achievements.push_back({entry.String("Name"), ReadPlatforms(entry)});
        }
        return data;
    });
}

}  // namespace

std::shared_ptr<const SocialServicesData> SocialServicesData::Instance() {
    auto& instance = DataInstance();
    if (instance) return instance;
    const std::string name = "lattice/" + std::string(AssetName);
    // A missing asset is no error: nothing is logged and the slot stays empty, so the next call
    // looks again.
    if (!Engine::Resources::Exists(name)) return nullptr;
    RegisterDataLoader();
    const auto loaded = Engine::Resources::Load<SocialServicesData>(name);
    // A failed load leaves the slot empty as well, so nothing half-read is kept and the next call
    // tries the load again.
    if (!loaded) {
        Engine::Log::Error("The social services tables are not loaded: " + loaded.Error());
        return nullptr;
    }
    instance = loaded.Asset();
    return instance;
}

// Only swaps the slot. The library sees the new tables when EnsureSetup next does its work, so a
// test sets them before the first use or before the use that follows ResetForTesting.
void SocialServicesData::SetInstanceForTesting(std::shared_ptr<const SocialServicesData> data) { DataInstance() = std::move(data); }

// ---- [The registry's state and set-up]

namespace {

// A primary field is filled through the getter of its kind, so it holds the wrapper that Lookup
// returned and not a second one.
struct Registry {
    std::shared_ptr<ChallengeService> primaryChallenge;
    std::shared_ptr<FriendsService> primaryFriends;
    std::shared_ptr<PostingService> primaryPosting;
    std::shared_ptr<ScoresService> primaryScores;
    ObjectListCache<ChallengeService> challenge;
    ObjectListCache<FriendsService> friends;
    ObjectListCache<PostingService> posting;
    ObjectListCache<ScoresService> scores;
};

// Never deleted, so no wrapper is destroyed by the registry during exit.
Registry& State() {
    static auto* const registry = new Registry();
    return *registry;
}

// Uploads one table: names[i], and identifiers grouped by service type (the n of type 0,
// then the n of type 1, ...). A mapping of a type outside 0-7 would land outside the array:
// it is left out, and logged.
template <class Entry>
void Upload(const std::vector<Entry>& entries, const char* kind,
            void (*const setup)(int32_t, const char* const*, const char* const*)) {
    const std::size_t n = entries.size();
    constexpr std::size_t types = SocialService::kServiceTypeCount;
    // Owns the UTF-8 text behind both pointer arrays. Each copy has its own allocation, so growing
    // the vector does not move it and the pointers already taken stay valid. They end with this
    // function, so they are good only during the setup call.
    std::vector<std::unique_ptr<Types::NativeUTF8String>> copies;
    std::vector<const char*> names(n, nullptr);
    // Slots without a mapping stay null, which tells the library that the entry has no identifier
    // on that platform.
    std::vector<const char*> identifiers(n * types, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        copies.push_back(std::make_unique<Types::NativeUTF8String>(entries[i].Name));
        names[i] = copies.back()->NativePtr();
        for (const auto& mapping : entries[i].Platforms) {
            if (mapping.ServiceType < 0 || mapping.ServiceType >= SocialService::kServiceTypeCount) {
                Engine::Log::Warning(std::string("SocialServicesData: ") + kind + " '" + entries[i].Name.value_or("") +
                                     "' maps service type " + std::to_string(mapping.ServiceType) +
                                     ", which is not 0 to 7; the mapping is left out.");
                continue;
            }
            copies.push_back(std::make_unique<Types::NativeUTF8String>(mapping.ID));
            // With 3 entries, entry 1 on type 7 goes to slot 1 + 3 * 7 = 22 of 24. If an entry
            // maps the same type twice, the later mapping takes the slot.
            identifiers[i + n * static_cast<std::size_t>(mapping.ServiceType)] = copies.back()->NativePtr();
        }
    }
    setup(static_cast<int32_t>(n), names.data(), identifiers.data());
}

// Shared path of the getters that use a cache. The set-up comes before get, so no wrapper is built
// while the library is without its tables. SafeNull turns a wrapper over a zero handle into none,
// so callers test just the pointer.
template <class T, class Get>
std::shared_ptr<T> Lookup(ObjectListCache<T>& cache, const SocialService::ServiceType serviceType, Get&& get) {
    SocialServices::EnsureSetup();
    // Tested after the set-up, so even a request for no service leaves the library initialised.
    if (serviceType == SocialService::ServiceType::Null) return nullptr;
    return cache.GetOrSetCachedObject(static_cast<int32_t>(serviceType), [&](int32_t) {
        return HXObjectExtensions::SafeNull(get());
    });
}

// Inside this template the name Lookup is the type of the getter passed in, not the function
// above.
template <class T, class Lookup>
std::shared_ptr<T> Primary(std::shared_ptr<T>& field, int32_t (*const primaryEntry)(), Lookup&& lookup) {
    SocialServices::EnsureSetup();
    // An answer of 7 leads to the Local wrapper, which is then kept. An answer of 0 is Null, for
    // which the getter gives none; the field stays empty and the next call asks the library again.
    if (!field) field = lookup(static_cast<SocialService::ServiceType>(primaryEntry()));
    return field;
}

bool& SetUp() {
    static bool setUp = false;
    return setUp;
}

}  // namespace

// Main thread only, like every use of the registry.
void SocialServices::EnsureSetup() {
    // Later calls end here, which makes it cheap for every getter to call this first.
    if (SetUp()) return;
    State();
    PluginInterface::EnsureSetup();
    // Without tables both uploads are skipped, but the library is still initialised and services
    // can be found.
    if (const auto data = SocialServicesData::Instance()) {
        Upload(data->Leaderboards, "leaderboard", LATTICE_NATIVE(hvSocialServices_setupLeaderboards));
        Upload(data->Achievements, "achievement", LATTICE_NATIVE(hvSocialServices_setupAchievements));
    }
    // Comes after the uploads, so the library has its names and identifiers when it starts.
    LATTICE_NATIVE(hvSocialServices_initialise)();
    // Set last, so a step that throws leaves the flag false and the next call repeats the set-up.
    // For the same reason none of the steps above may use a service getter: it would start the
    // set-up again from within.
    SetUp() = true;
}

void SocialServices::ResetForTesting() {
    // Drops the registry's references only: a wrapper that a caller still holds lives on. The
    // authored tables and the handlers of the class-level events are not touched.
    State() = Registry{};
    SetUp() = false;
}

// The wrapper is built inside the callable, so its constructor does not run before the set-up, nor
// for type Null.
std::shared_ptr<ScoresService> SocialServices::GetScoresService(const ServiceType serviceType) {
    return Lookup(State().scores, serviceType, [&] { return std::make_shared<ScoresService>(serviceType); });
}
std::shared_ptr<FriendsService> SocialServices::GetFriendsService(const ServiceType serviceType) {
    return Lookup(State().friends, serviceType, [&] { return std::make_shared<FriendsService>(serviceType); });
}
std::shared_ptr<PostingService> SocialServices::GetPostingService(const ServiceType serviceType) {
    return Lookup(State().posting, serviceType, [&] { return std::make_shared<PostingService>(serviceType); });
}
std::shared_ptr<ChallengeService> SocialServices::GetChallengeService(const ServiceType serviceType) {
    return Lookup(State().challenge, serviceType, [&] { return std::make_shared<ChallengeService>(serviceType); });
}
// Built over a zero handle, so dropped by the null filter: no platform has these kinds.
std::shared_ptr<DemographicsService> SocialServices::GetDemographicsService(const ServiceType serviceType) {
    EnsureSetup();
    return HXObjectExtensions::SafeNull(std::make_shared<DemographicsService>(serviceType));
}
std::shared_ptr<VoiceChatService> SocialServices::GetVoiceChatService(const ServiceType serviceType) {
    EnsureSetup();
    return HXObjectExtensions::SafeNull(std::make_shared<VoiceChatService>(serviceType));
}

// The library's entry is passed on without being called: Primary calls it after the set-up, and
// only while no primary has been found.
std::shared_ptr<ScoresService> SocialServices::PrimaryScoresService() {
    return Primary(State().primaryScores, LATTICE_NATIVE(hvSocialServices_getPrimaryScoresService), &GetScoresService);
}
std::shared_ptr<FriendsService> SocialServices::PrimaryFriendsService() {
    return Primary(State().primaryFriends, LATTICE_NATIVE(hvSocialServices_getPrimaryFriendsService), &GetFriendsService);
}
std::shared_ptr<PostingService> SocialServices::PrimaryPostingService() {
    return Primary(State().primaryPosting, LATTICE_NATIVE(hvSocialServices_getPrimaryPostingService), &GetPostingService);
}
std::shared_ptr<ChallengeService> SocialServices::PrimaryChallengeService() {
    return Primary(State().primaryChallenge, LATTICE_NATIVE(hvSocialServices_getPrimaryChallengeService), &GetChallengeService);
}
std::shared_ptr<DemographicsService> SocialServices::PrimaryDemographicsService() {
    // The set-up still runs, so asking for this kind first prepares the library just as the other
    // kinds do.
    EnsureSetup();
    return nullptr;
}
std::shared_ptr<VoiceChatService> SocialServices::PrimaryVoiceChatService() {
    EnsureSetup();
    return nullptr;
}

std::string SocialServices::SignInSilently(const std::string_view fallbackName) {
    // The lookup of the primary is inside the block too, so a standard exception from the set-up
    // also ends in the fallback name.
    try {
        const auto scores = PrimaryScoresService();
        if (!scores) return std::string(fallbackName);
        scores->Authenticate(false);
        // The sign-in may still be under way here, as Authenticate does not wait. The name is then
        // missing or empty, and the fallback is used.
        const auto name = scores->DisplayName();
        return name && !name->empty() ? *name : std::string(fallbackName);
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("Signing in to the scores service failed: ") + error.what());
        return std::string(fallbackName);
    }
}

bool SocialServices::CompleteAchievement(const std::string_view achievementName) {
    const auto scores = PrimaryScoresService();
    if (!scores) {
        Engine::Log::Warning("There is no scores service: the achievement " + std::string(achievementName) + " is not completed.");
        return false;
    }
    // GetAchievement never returns none, so the result is used directly. True means that the
    // completion was passed on, not that the platform has confirmed it.
    scores->GetAchievement(achievementName)->CompleteAchievement();
    return true;
}

// ---- [SocialService]

void SocialService::Authenticate(const bool userInitiated) const {
    LATTICE_NATIVE(hvSocialServices_authenticateForService)(static_cast<int32_t>(service_), userInitiated ? 1 : 0);
}
void SocialService::Unauthenticate() const {
    LATTICE_NATIVE(hvSocialServices_unauthenticateForService)(static_cast<int32_t>(service_));
}
SocialService::AuthenticationStatus SocialService::AuthenticationState() const {
    // The number is cast without a check. A value outside 0 to 2 matches no named status, so
    // IsAuthenticated treats it as not signed in.
    return static_cast<AuthenticationStatus>(LATTICE_NATIVE(hvSocialServices_getAuthenticationState)(static_cast<int32_t>(service_)));
}
// Asks the library on each call. Authenticating, a sign-in still under way, counts as false.
bool SocialService::IsAuthenticated() const { return AuthenticationState() == AuthenticationStatus::Authenticated; }
std::optional<std::string> SocialService::HashedUserID() const {
    return Types::HXString(LATTICE_NATIVE(hvSocialServices_getHashedUserIDR)(static_cast<int32_t>(service_)), true).Value();
}
std::optional<std::string> SocialService::DisplayName() const {
    return Types::HXString(LATTICE_NATIVE(hvSocialServices_getDisplayNameR)(static_cast<int32_t>(service_)), true).Value();
}

// One sign-in event reaches every present wrapper of its type, in kind order: challenge,
// (demographics), friends, posting, scores, (voice chat).
SocialService::Events::Handler& SocialService::Events::OnAuthenticationStatusChange() {
    static auto* const handler = [] {
        auto* const event = new Handler();
        // Added before the handler is given to anyone, so a service's own subscribers hear of a
        // change before the class-level ones.
        event->Add([](const std::shared_ptr<SocialService>& service, const AuthenticationStatus status) {
            if (service && service->OnAuthenticationStatusChange.HasHandlers()) service->OnAuthenticationStatusChange.Invoke(status);
        });
        // Only the plugin interface is needed to register; the tables and the library's
        // initialisation wait for the first getter.
        PluginInterface::EnsureSetup();
        Helpers::EventManager::RegisterEvent<Helpers::DelegateShape::II>(
            Helpers::EventManager::EventID::Social_OnSocialServiceAuthChange, [](const int32_t type, const int32_t status) {
                const auto t = static_cast<ServiceType>(type);
                const auto s = static_cast<AuthenticationStatus>(status);
                // The getters build a wrapper if the type has none yet, and give none for a kind
                // the platform lacks, which AuthenticationStateChange skips. With type 7 and
                // status 2, a present scores wrapper is reported as Authenticated, while
                // demographics and voice chat raise nothing.
                AuthenticationStateChange(SocialServices::GetChallengeService(t), s);
                AuthenticationStateChange(SocialServices::GetDemographicsService(t), s);
                AuthenticationStateChange(SocialServices::GetFriendsService(t), s);
                AuthenticationStateChange(SocialServices::GetPostingService(t), s);
                AuthenticationStateChange(SocialServices::GetScoresService(t), s);
                AuthenticationStateChange(SocialServices::GetVoiceChatService(t), s);
            });
        return event;
    }();
    return *handler;
}

void SocialService::Events::AuthenticationStateChange(const std::shared_ptr<SocialService>& socialService,
                                                      const AuthenticationStatus authenticationStatus) {
    // Fetching the event here also registers for the library's event if nobody has used it yet.
    Handler& event = OnAuthenticationStatusChange();
    if (socialService && event.HasHandlers()) event.Invoke(socialService, authenticationStatus);
}

}  // namespace Lattice::Social
