/*
 * Reads key-values, XP, levels and rewards from the native library and hands out shared wrappers
 * around the handles it returns. An object lookup by index checks the range first, then tries its
 * slot in a cache, and asks the library for the object when the slot is empty. LevelCache,
 * RawXPEvents, Rewarded and SetUpOnce run PluginInterface::EnsureSetup on first use, so the
 * manager and collection methods go through one of them before their native calls. Wrapper methods
 * skip that step and rely on their handle having been obtained after it.
 */
#include "economy/Progress.h"

#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Economy {

namespace {

using Helpers::HXObjectExtensions;
using Types::NativeUTF8String;

// The static is initialised once even when threads race here. If EnsureSetup throws, it stays
// uninitialised and the next call tries again.
void SetUpOnce() {
    static const bool done = [] {
        PluginInterface::EnsureSetup();
        return true;
    }();
    (void)done;
}

}  // namespace

// ---- [KeyValues]

int32_t KeyValues::GetKeyValue(const Key& key, const int32_t defaultValue) {
    bool ignored = false;
    return GetKeyValue(key, defaultValue, ignored);
}
int32_t KeyValues::GetKeyValue(const Key& key, const int32_t defaultValue, bool& success) {
    SetUpOnce();
    const NativeUTF8String text(key);
    // The library gets the cell's address and may leave it untouched, so it has to hold the
    // default beforehand. The answer sets success but does not choose the value: a call that
    // writes 9 and answers 0 returns 9.
    int32_t cell = defaultValue;
    success = LATTICE_NATIVE(kqEconomyKeyValue_getKeyValue)(text.NativePtr(), &cell) != 0;
    return cell;
}
int32_t KeyValues::GetKeyValueDefault(const Key& key, const int32_t defaultValue) {
    bool ignored = false;
    return GetKeyValueDefault(key, defaultValue, ignored);
}
int32_t KeyValues::GetKeyValueDefault(const Key& key, const int32_t defaultValue, bool& success) {
    SetUpOnce();
    const NativeUTF8String text(key);
    int32_t cell = defaultValue;
    success = LATTICE_NATIVE(kqEconomyKeyValue_getKeyValueDefault)(text.NativePtr(), &cell) != 0;
    return cell;
}
bool KeyValues::IsKeyValueVariationSet(const Key& key) {
    SetUpOnce();
    const NativeUTF8String text(key);
    return LATTICE_NATIVE(kqEconomyKeyValue_isKeyValueVariationSet)(text.NativePtr()) != 0;
}
int32_t KeyValues::KeyValueCount() {
    SetUpOnce();
    return LATTICE_NATIVE(kqEconomyKeyValue_getKeyValueCount)();
}
int32_t KeyValues::GetKeyValue(const int32_t index, std::optional<std::string>& key) {
    Detail::CheckIndex("index", index, KeyValueCount());
    intptr_t name = 0;
    const int32_t value = LATTICE_NATIVE(kqEconomyKeyValue_getKeyValueByIndex)(index, &name);
    key = Types::HXString(name, false).Value();
    return value;
}

// Comparison looks at done_ alone, so start == false is the end iterator. A started one loads its
// first pair here, because operator* just returns current_; with a total of 0 that Step sets done_
// and begin() equals end().
KeyValues::Pairs::Iterator::Iterator(const bool start) : done_(!start) {
    if (start) {
        total_ = KeyValueCount();
        Step();
    }
}
KeyValues::Pairs::Iterator& KeyValues::Pairs::Iterator::operator++() {
    Step();
    return *this;
}
void KeyValues::Pairs::Iterator::Step() {
    // With a total of 2, the constructor reads index 0, the first ++ reads 1 and the second sets
    // done_. total_ is fixed for the pass, but GetKeyValue checks a fresh count, so a count that
    // shrinks midway can make a step throw.
    if (next_ >= total_) {
        done_ = true;
        return;
    }
    current_.second = GetKeyValue(next_++, current_.first);
}

// ---- [levels]

LevelBonus::LevelBonusType LevelBonus::GetType(const intptr_t handle) {
    return static_cast<LevelBonusType>(LATTICE_NATIVE(kqEconomyLevelBonus_getType)(handle));
}

Currency::CurrencyPair CurrencyLevelBonus::GivenCurrency() {
    if (!givenCurrency_) {
        int32_t amount = 0;
        // One call yields both halves, the handle as its result and the amount through the
        // pointer, so they are cached together.
        const intptr_t handle = LATTICE_NATIVE(kqEconomyCurrencyLevelBonus_getGivenCurrency)(Ptr(), &amount);
        givenCurrency_.emplace(CurrencyCollection::GetOrSetCurrency(handle), amount);
    }
    return *givenCurrency_;
}
std::string CurrencyLevelBonus::ToString() const {
    // The getter may fill givenCurrency_, which a const method cannot do, hence the cast. It is
    // valid because wrappers are created as non-const objects.
    return Helpers::StringExtensions::ToStringParams(*this, {{"GivenCurrency", const_cast<CurrencyLevelBonus&>(*this).GivenCurrency().ToString()}});
}
int32_t XPLevelBonus::GivenXP() {
    // An optional keeps "not read yet" apart from a bonus of 0 XP.
    return Helpers::FieldCache::GetSetValue(givenXP_, [this] { return std::optional<int32_t>(LATTICE_NATIVE(kqEconomyXPLevelBonus_getGivenXP)(Ptr())); });
}
std::string XPLevelBonus::ToString() const {
    return Helpers::StringExtensions::ToStringParams(*this, {{"GivenXP", std::to_string(const_cast<XPLevelBonus&>(*this).GivenXP())}});
}
std::shared_ptr<VirtualItemInfo> VirtualItemLevelBonus::GivenItemInfo() {
    return Helpers::FieldCache::GetSetValue(givenItemInfo_, [this] {
        return VirtualItemInfoCollection::GetOrSetVirtualItemInfo(LATTICE_NATIVE(kqEconomyVirtualItemLevelBonus_getGivenVirtualItem)(Ptr()));
    });
}
std::string VirtualItemLevelBonus::ToString() const {
    const auto info = const_cast<VirtualItemLevelBonus&>(*this).GivenItemInfo();
    return Helpers::StringExtensions::ToStringParams(*this, {{"GivenItemInfo", info ? info->ID() : std::nullopt}});
}

int32_t Level::Number() {
    return Helpers::FieldCache::GetSetValue(number_, [this] { return std::optional<int32_t>(LATTICE_NATIVE(kqEconomyLevel_getNumber)(Ptr())); });
}
std::optional<std::string> Level::ID() {
    return Helpers::FieldCache::GetSetValue(id_, [this] { return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyLevel_getID)(Ptr())); });
}
Helpers::Range<int32_t> Level::XPRange() {
    if (!xpRange_) {
        int32_t minimum = 0;
        int32_t maximum = 0;
        LATTICE_NATIVE(kqEconomyLevel_getRange)(Ptr(), &minimum, &maximum);
        // The library's maximum is the first XP value past the level: 100 and 250 become 100-249,
        // so neighbouring levels share no value.
        xpRange_.emplace(minimum, maximum - 1);
    }
    return *xpRange_;
}
int32_t Level::BonusCount() {
    return Detail::KeptCount(LevelBonusCache, [this] { return LATTICE_NATIVE(kqEconomyLevel_getBonusCount)(Ptr()); });
}
std::shared_ptr<LevelBonus> Level::GetBonus(const int32_t bonusIndex) {
    Detail::CheckIndex("bonusIndex", bonusIndex, BonusCount());
    return Detail::Slot(LevelBonusCache, bonusIndex, [&]() -> std::shared_ptr<LevelBonus> {
        const intptr_t handle = LATTICE_NATIVE(kqEconomyLevel_getBonus)(Ptr(), bonusIndex);
        // CheckIndex lets index 0 through for a level without bonuses, so the library can be asked
        // for a bonus that does not exist and answer 0.
        if (handle == 0) return nullptr;
        // The kind decides the concrete class. A new kind needs an enum value and a case here;
        // without them it is null but keeps its position, so code that walks Bonuses must expect
        // null entries.
        switch (LevelBonus::GetType(handle)) {
            case LevelBonus::LevelBonusType::Currency: return std::make_shared<CurrencyLevelBonus>(handle, false);
            case LevelBonus::LevelBonusType::XP: return std::make_shared<XPLevelBonus>(handle, false);
            case LevelBonus::LevelBonusType::Item: return std::make_shared<VirtualItemLevelBonus>(handle, false);
            default: return nullptr;
        }
    });
}
Helpers::LazySequence<LevelBonus> Level::Bonuses() {
    // The lambdas hold a shared_ptr, so the Level lives as long as its sequence and any pass under
    // way. shared_from_this throws std::bad_weak_ptr if no shared_ptr owns the Level.
    auto self = shared_from_this();
    return Helpers::LazySequence<LevelBonus>([self] {
        return std::make_shared<Helpers::IndexedPass<LevelBonus>>([self] { return self->BonusCount(); },
                                                                  [self](const int32_t i) { return self->GetBonus(i); });
    });
}
std::string Level::ToString() const {
    auto& self = const_cast<Level&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {{"Number", std::to_string(self.Number())},
                                                             {"ID", self.ID()},
                                                             {"XPRange", self.XPRange().ToString()}});
}

namespace {

Helpers::ObjectListCache<Level>& LevelCache() {
    // Allocated once and never deleted, so level wrappers are not destroyed during static
    // teardown, when other statics may already be gone.
    static auto* const cache = [] {
        auto* const made = new Helpers::ObjectListCache<Level>();
        PluginInterface::EnsureSetup();
        return made;
    }();
    return *cache;
}

struct XPEvents {
    Helpers::CloudEvent<int32_t, int32_t> onXPChange;
    Helpers::CloudEvent<int32_t, int32_t> onLevelChange;
};

XPEvents& RawXPEvents() {
    static XPEvents* const events = [] {
        // The callbacks below capture this raw pointer, which stays valid because the struct is
        // never deleted.
        auto* const made = new XPEvents();
        PluginInterface::EnsureSetup();
        using Id = Helpers::EventManager::EventID;
        Helpers::EventManager::RegisterEvent(Id::Economy_OnXPChange, std::function<void(int32_t, int32_t)>([made](const int32_t a, const int32_t b) {
            if (made->onXPChange.HasHandlers()) made->onXPChange.Invoke(a, b);
        }));
        Helpers::EventManager::RegisterEvent(Id::Economy_OnLevelChange, std::function<void(int32_t, int32_t)>([made](const int32_t a, const int32_t b) {
            if (made->onLevelChange.HasHandlers()) made->onLevelChange.Invoke(a, b);
        }));
        return made;
    }();
    return *events;
}

}  // namespace

int32_t XPManager::CurrentXP() {
    // Called for its side effect: the first use runs EnsureSetup, without which this could be the
    // first call to reach the library.
    LevelCache();
    return LATTICE_NATIVE(kqEconomyLevel_getCurrentXP)();
}
int32_t XPManager::CurrentLevel() {
    LevelCache();
    return LATTICE_NATIVE(kqEconomyLevel_getCurrentLevel)();
}
float XPManager::CurrentXPMultiplier() {
    LevelCache();
    return LATTICE_NATIVE(kqEconomyLevel_getCurrentXPMultiplier)();
}
int32_t XPManager::LevelCount() {
    // A count of 0 is not kept: the library is asked again next time, so an empty table is not
    // remembered as final.
    return Detail::KeptCount(LevelCache(), [] { return LATTICE_NATIVE(kqEconomyLevel_getLevelCount)(); });
}
int32_t XPManager::AwardXP(const int32_t xpAmount, const bool applyMultiplier) {
    LevelCache();
    // The result is the XP awarded, not the new total, and leaves out XP from a level's bonus: the
    // tests get 60 back while the total goes from 60 to 125.
    return LATTICE_NATIVE(kqEconomyLevel_awardXP)(xpAmount, applyMultiplier ? 1 : 0);
}
std::shared_ptr<Level> XPManager::GetLevel(const int32_t levelIndex) {
    Detail::CheckIndex("levelIndex", levelIndex, LevelCount());
    return Detail::Slot(LevelCache(), levelIndex, [&] {
        // SafeNull turns a wrapper around handle 0 into null, which is what index 0 of an empty
        // table gives.
        return HXObjectExtensions::SafeNull(std::make_shared<Level>(LATTICE_NATIVE(kqEconomyLevel_getLevelByIndex)(levelIndex), false));
    });
}
Helpers::LazySequence<Level> XPManager::Levels() {
    return Helpers::LazySequence<Level>([] {
        return std::make_shared<Helpers::IndexedPass<Level>>([] { return LevelCount(); }, [](const int32_t i) { return GetLevel(i); });
    });
}
Helpers::CloudEvent<int32_t, int32_t>& XPManager::Events::OnXPChange() { return RawXPEvents().onXPChange; }
Helpers::CloudEvent<int32_t, int32_t>& XPManager::Events::OnLevelChange() { return RawXPEvents().onLevelChange; }

// ---- [rewards]

std::optional<std::string> Reward::ID() {
    return Helpers::FieldCache::GetSetValue(id_, [this] { return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyReward_getID)(Ptr())); });
}
bool Reward::Award() const { return LATTICE_NATIVE(kqEconomyReward_awardReward)(Ptr()) != 0; }
std::string Reward::ToString() const {
    return Helpers::StringExtensions::ToStringParams(*this, {{"ID", const_cast<Reward&>(*this).ID()}});
}
// Unlike a level bonus's currency this is not cached, so each call goes to the library.
Currency::CurrencyPair CurrencyReward::RewardCurrency() const {
    int32_t amount = 0;
    const intptr_t handle = LATTICE_NATIVE(kqEconomyCurrencyReward_getRewardCurrency)(Ptr(), &amount);
    return {CurrencyCollection::GetOrSetCurrency(handle), amount};
}
std::string CurrencyReward::ToString() const {
    return Helpers::StringExtensions::ToStringParams(*this, {{"ID", const_cast<CurrencyReward&>(*this).ID()},
                                                             {"RewardCurrency", RewardCurrency().ToString()}});
}
std::shared_ptr<VirtualItemInfo> VirtualItemReward::RewardItem() const {
    return VirtualItemInfoCollection::GetOrSetVirtualItemInfo(LATTICE_NATIVE(kqEconomyVirtualItemReward_getRewardItem)(Ptr()));
}
std::string VirtualItemReward::ToString() const {
    const auto item = RewardItem();
    return Helpers::StringExtensions::ToStringParams(*this, {{"ID", const_cast<VirtualItemReward&>(*this).ID()},
                                                             {"RewardItem", item ? item->ID() : std::nullopt}});
}

namespace {

// The list answers by index, the dictionary by ID or native handle. Both lookups consult the
// dictionary before making a wrapper, so a reward reached either way stays one object.
struct RewardCaches {
    Helpers::ObjectStringDictionaryCache<Reward> dictionary;
    Helpers::ObjectListCache<Reward> list;
};

RewardCaches& Rewarded() {
    static RewardCaches* const caches = [] {
        auto* const made = new RewardCaches();
        PluginInterface::EnsureSetup();
        return made;
    }();
    return *caches;
}

std::shared_ptr<Reward> MakeReward(const intptr_t handle, const int32_t type) {
    switch (static_cast<RewardCollection::RewardType>(type)) {
        case RewardCollection::RewardType::Item: return HXObjectExtensions::SafeNull(std::make_shared<VirtualItemReward>(handle, false));
        case RewardCollection::RewardType::Currency: return HXObjectExtensions::SafeNull(std::make_shared<CurrencyReward>(handle, false));
        default: return nullptr;
    }
}

}  // namespace

int32_t RewardCollection::RewardCount() {
    return Detail::KeptCount(Rewarded().list, [] { return LATTICE_NATIVE(kqEconomyReward_getRewardCount)(); });
}
std::shared_ptr<Reward> RewardCollection::GetReward(const int32_t index) {
    Detail::CheckIndex("index", index, RewardCount());
    RewardCaches& caches = Rewarded();
    return Detail::Slot(caches.list, index, [&]() -> std::shared_ptr<Reward> {
        int32_t type = 0;
        const intptr_t handle = LATTICE_NATIVE(kqEconomyReward_getRewardByIndex)(index, &type);
        // Finds a wrapper that a lookup by ID made earlier for the same handle, while this index
        // slot was still empty.
        if (auto found = caches.dictionary.GetCachedObject(handle)) return found;
        auto made = MakeReward(handle, type);
        // Filed by ID so that a later lookup by name needs no native call. A null has no ID to
        // read and is left out.
        if (made) caches.dictionary.SetCachedObject(made->ID().value_or(std::string()), made);
        return made;
    });
}
std::shared_ptr<Reward> RewardCollection::GetReward(const char* id) {
    // std::string_view must not be built from a null pointer, so null is turned away before the
    // conversion.
    if (id == nullptr) throw ArgumentNullException("id");
    return GetReward(std::string_view(id));
}
std::shared_ptr<Reward> RewardCollection::GetReward(const std::string_view id) {
    RewardCaches& caches = Rewarded();
    const std::string key(id);
    // Null is a stored answer too, so presence is tested rather than the value.
    if (caches.dictionary.ContainsKey(key)) return caches.dictionary[key];
    int32_t type = 0;
    intptr_t handle = 0;
    {
        const NativeUTF8String text(key);
        handle = LATTICE_NATIVE(kqEconomyReward_getRewardByID)(text.NativePtr(), &type);
    }
    const auto kind = static_cast<RewardType>(type);
    // The kind is tested before the handle: type 0 with handle 0 is kept as null, while type 1
    // with handle 0 throws. In the other order both would throw. A throw stores nothing, so that
    // ID is asked for again next time.
    if (kind != RewardType::Item && kind != RewardType::Currency) return caches.dictionary.SetCachedObject(key, nullptr);
    if (handle == 0) Detail::NotFound("id", key);
    // The handle may already have a wrapper filed under the ID it reports. That one is reused, and
    // the last line files it under the requested key as well.
    std::shared_ptr<Reward> reward = caches.dictionary.GetCachedObject(handle);
    if (!reward) reward = MakeReward(handle, type);
    return caches.dictionary.SetCachedObject(key, reward);
}
Helpers::LazySequence<Reward> RewardCollection::Rewards() {
    return Helpers::LazySequence<Reward>([] {
        return std::make_shared<Helpers::IndexedPass<Reward>>([] { return RewardCount(); }, [](const int32_t i) { return GetReward(i); });
    });
}

}  // namespace Lattice::Economy
