/*
 * Wraps the native library's currencies and currency exchanges in objects, finds currencies by
 * index, id or handle, and passes balance and regeneration events to handlers. Lookups by index,
 * events and exchanges go through GetOrSetCurrency, and lookups by id consult the same dictionary,
 * so a handle keeps one wrapper whichever way it is reached. Ids, types and the regenerates flag
 * are kept after reading, while balances and other changing values are asked of the library on
 * each call. Using either the collection or the events for the first time sets the plugin up.
 */
#include "economy/Currency.h"

#include <mutex>

#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "engine/Format.h"

namespace Lattice::Economy {

namespace {

using Helpers::HXObjectExtensions;

// The list answers by position and is also where the currency count is kept; the dictionary
// answers by id and by handle. List slots are filled from the dictionary, which therefore decides
// which wrapper stands for a handle.
struct Caches {
    Helpers::ObjectListCache<Currency> list;
    Helpers::ObjectStringDictionaryCache<Currency> dictionary;
};

// Made on first use and never deleted, so wrappers can still be looked up while other statics are
// destroyed. Setup runs inside the initializer and so must not call Collection() on the same
// thread.
Caches& Collection() {
    static Caches* const caches = [] {
        auto* const made = new Caches();
        PluginInterface::EnsureSetup();
        return made;
    }();
    return *caches;
}

// The events for all currencies together, which is why the currency comes first in the arguments.
// Each Currency also has its own pair without it.
struct CurrencyEvents {
    Helpers::CloudEvent<std::shared_ptr<Currency>, int64_t, int64_t> onBalanceChange;
    Helpers::CloudEvent<std::shared_ptr<Currency>, int64_t> onRegenerate;
};

// The first call adds the forwarding handlers, sets the plugin up and then registers both native
// events, whichever event was asked for. Registration comes last so that a delivery finds the
// forwarding already in place.
CurrencyEvents& RawEvents() {
    static CurrencyEvents* const events = [] {
        auto* const made = new CurrencyEvents();
        made->onBalanceChange.Add([](const std::shared_ptr<Currency>& currency, const int64_t oldBalance, const int64_t newBalance) {
            // This is itself a handler of the shared event, so one Invoke reaches both the shared
            // handlers and the currency's own. The currency is tested because the lookup by handle
            // may give none.
            if (currency && currency->OnBalanceChange.HasHandlers()) currency->OnBalanceChange.Invoke(oldBalance, newBalance);
        });
        made->onRegenerate.Add([](const std::shared_ptr<Currency>& currency, const int64_t newBalance) {
            if (currency && currency->OnRegenerate.HasHandlers()) currency->OnRegenerate.Invoke(newBalance);
        });
        PluginInterface::EnsureSetup();
        using Id = Helpers::EventManager::EventID;
        // The callbacks capture `made` instead of calling RawEvents(), since the static is still
        // being initialized here and entering it again on the same thread is undefined. The
        // delegate shape has to agree with the function's arguments: a handle and two 64-bit
        // balances.
        Helpers::EventManager::RegisterEvent<Helpers::DelegateShape::PLL>(Id::Economy_OnCurrencyBalanceChange,
            std::function<void(intptr_t, int64_t, int64_t)>([made](const intptr_t handle, const int64_t oldBalance, const int64_t newBalance) {
                // The handle becomes the cached wrapper, so handlers see the same object that
                // GetCurrency returns, with the handlers set on it.
                if (made->onBalanceChange.HasHandlers()) made->onBalanceChange.Invoke(CurrencyCollection::GetOrSetCurrency(handle), oldBalance, newBalance);
            }));
        // Regeneration carries only the new balance, hence the shorter shape with one 64-bit
        // value.
        Helpers::EventManager::RegisterEvent<Helpers::DelegateShape::PL>(Id::Economy_OnCurrencyRegenerate,
            std::function<void(intptr_t, int64_t)>([made](const intptr_t handle, const int64_t newBalance) {
                if (made->onRegenerate.HasHandlers()) made->onRegenerate.Invoke(CurrencyCollection::GetOrSetCurrency(handle), newBalance);
            }));
        return made;
    }();
    return *events;
}

}  // namespace

// Writes a count of seconds as [-][days.]hh:mm:ss. For 93784 the days are 1 and the remainder
// gives 2 hours, 3 minutes and 4 seconds, so the text is "1.02:03:04"; -90 gives "-00:01:30".
std::string Detail::SpanText(const TimeSpan span) {
    const int64_t total = span.count();
    // Division and remainder work on the magnitude, because a negative total would put a minus
    // sign into each part of the clock. The sign is added once at the end.
    const int64_t magnitude = total < 0 ? -total : total;
    const int64_t days = magnitude / 86400;
    // Each part is reduced below 24 or 60 before the cast, so narrowing to 32 bits loses nothing
    // however long the span is.
    const std::string clock = Engine::Format("{0:00}:{1:00}:{2:00}", static_cast<int32_t>(magnitude / 3600 % 24),
                                             static_cast<int32_t>(magnitude / 60 % 60), static_cast<int32_t>(magnitude % 60));
    return (total < 0 ? "-" : "") + (days > 0 ? std::to_string(days) + "." : std::string()) + clock;
}

std::string_view ToString(const Currency::CurrencyType type) {
    switch (type) {
        case Currency::CurrencyType::Unknown: return "Unknown";
        case Currency::CurrencyType::GameCurrency: return "GameCurrency";
        case Currency::CurrencyType::RealCurrency: return "RealCurrency";
        case Currency::CurrencyType::Energy: return "Energy";
    }
    // Reached for a number outside the enum, which is possible because Currency::Type casts the
    // library's value without checking it.
    return "";
}

// ---- [CurrencyPair]

std::string Currency::CurrencyPair::ToString() const {
    // A currency without an id prints the same as no currency at all: 50 of "gold" gives "50
    // gold", otherwise "50 <Null Currency>".
    if (Currency) {
        if (const auto id = Currency->ID()) return std::to_string(Amount) + " " + *id;
    }
    return std::to_string(Amount) + " <Null Currency>";
}

// ---- [Currency]

Currency::Currency(const intptr_t handle, const bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}

std::optional<std::string> Currency::ID() {
    return Helpers::FieldCache::GetSetValue(id_, [this] { return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyCurrency_getID)(Ptr())); });
}
Currency::CurrencyType Currency::Type() {
    return Helpers::FieldCache::GetSetValue(type_, [this] {
        return std::optional<CurrencyType>(static_cast<CurrencyType>(LATTICE_NATIVE(kqEconomyCurrency_getType)(Ptr())));
    });
}
bool Currency::Regenerates() {
    return Helpers::FieldCache::GetSetValue(regenerates_, [this] {
        // Kept as an optional so that a stored false counts as already read and is not taken for
        // an empty field.
        return std::optional<bool>(LATTICE_NATIVE(kqEconomyCurrency_getRegenerates)(Ptr()) != 0);
    });
}
// From here down to CurrentMultiplier nothing is kept, since these values can change during play.
// Two calls in a row may give different numbers.
int64_t Currency::Balance() const { return LATTICE_NATIVE(kqEconomyCurrency_getBalance)(Ptr()); }
int64_t Currency::DisplayBalance() const { return LATTICE_NATIVE(kqEconomyCurrency_getDisplayBalance)(Ptr()); }
int64_t Currency::EscrowBalance() const { return LATTICE_NATIVE(kqEconomyCurrency_getEscrowBalance)(Ptr()); }
TimeSpan Currency::RegenerationTime() const { return TimeSpan(LATTICE_NATIVE(kqEconomyCurrency_getRegenerationTime)(Ptr())); }
int32_t Currency::RegenerationMaximum() const { return LATTICE_NATIVE(kqEconomyCurrency_getRegenerationMaximum)(Ptr()); }
TimeSpan Currency::NextRegenerateTime() const { return TimeSpan(LATTICE_NATIVE(kqEconomyCurrency_getNextRegenerateTime)(Ptr())); }
int32_t Currency::RegenerationAmount() const { return LATTICE_NATIVE(kqEconomyCurrency_getRegenerationAmount)(Ptr()); }
bool Currency::WillRegenerate() const { return LATTICE_NATIVE(kqEconomyCurrency_getWillRegenerate)(Ptr()) != 0; }
float Currency::CurrentMultiplier() const { return LATTICE_NATIVE(kqEconomyCurrency_getCurrentMultiplier)(Ptr()); }
int32_t Currency::GetRushPrice(const std::chrono::duration<double> duration) const {
    // The library takes whole seconds, so the fraction is dropped: 59.9 seconds is priced as 59.
    return LATTICE_NATIVE(kqEconomyCurrency_getRushPrice)(Ptr(), static_cast<int32_t>(duration.count()));
}
int64_t Currency::AwardCurrency(const int64_t amount, const bool applyMultiplier) const {
    return LATTICE_NATIVE(kqEconomyCurrency_awardCurrency)(Ptr(), amount, applyMultiplier ? 1 : 0);
}
int64_t Currency::DeductCurrency(const int64_t amount) const { return LATTICE_NATIVE(kqEconomyCurrency_deductCurrency)(Ptr(), amount); }
int64_t Currency::AddCurrencyEscrow(const int64_t amount) const { return LATTICE_NATIVE(kqEconomyCurrency_addCurrencyEscrow)(Ptr(), amount); }
int64_t Currency::RemoveCurrencyEscrow(const int64_t amount) const {
    return LATTICE_NATIVE(kqEconomyCurrency_removeCurrencyEscrow)(Ptr(), amount);
}

int32_t Currency::CurrencyExchangeCount() {
    return Detail::KeptCount(CurrencyExchangeCache, [this] { return LATTICE_NATIVE(kqEconomyCurrency_getCurrencyExchangeCount)(Ptr()); });
}
std::shared_ptr<CurrencyExchange> Currency::GetCurrencyExchange(const int32_t index) {
    // Checked before the cache slot and the native entry are touched, so a bad index reaches
    // neither.
    Detail::CheckIndex("index", index, CurrencyExchangeCount());
    return Detail::Slot(CurrencyExchangeCache, index, [&]() -> std::shared_ptr<CurrencyExchange> {
        const intptr_t handle = LATTICE_NATIVE(kqEconomyCurrency_getCurrencyExchange)(Ptr(), index);
        // The exchange holds a shared pointer to this currency, its given side, and so keeps it
        // alive. shared_from_this throws unless the Currency is owned by a shared_ptr, so wrappers
        // must be created with make_shared as they are in this file.
        return HXObjectExtensions::SafeNull(std::make_shared<CurrencyExchange>(handle, shared_from_this(), false));
    });
}
Helpers::LazySequence<CurrencyExchange> Currency::CurrencyExchanges() {
    // The lambdas hold a shared pointer rather than `this`, so the sequence stays valid after the
    // caller lets go of the currency. Items come from GetCurrencyExchange and are thus the cached
    // objects.
    auto self = shared_from_this();
    return Helpers::LazySequence<CurrencyExchange>([self] {
        return std::make_shared<Helpers::IndexedPass<CurrencyExchange>>([self] { return self->CurrencyExchangeCount(); },
                                                                         [self](const int32_t i) { return self->GetCurrencyExchange(i); });
    });
}

std::string Currency::ToString() const {
    // ID, Type and Regenerates may fill their fields on first read, so they are not const and
    // printing can write to the object.
    auto& self = const_cast<Currency&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {
        {"ID", self.ID()},
        {"Type", std::string(Economy::ToString(self.Type()))},
        {"Balance", std::to_string(Balance())},
        {"DisplayBalance", std::to_string(DisplayBalance())},
        {"EscrowBalance", std::to_string(EscrowBalance())},
        {"Regenerates", Detail::Flag(self.Regenerates())},
        {"RegenerationTime", Detail::SpanText(RegenerationTime())},
        {"RegenerationMaximum", std::to_string(RegenerationMaximum())},
        {"NextRegenerateTime", Detail::SpanText(NextRegenerateTime())},
        {"WillRegenerate", Detail::Flag(WillRegenerate())},
        {"CurrentMultiplier", Detail::FloatText(CurrentMultiplier())},
    });
}

Helpers::CloudEvent<std::shared_ptr<Currency>, int64_t, int64_t>& Currency::Events::OnBalanceChange() { return RawEvents().onBalanceChange; }
Helpers::CloudEvent<std::shared_ptr<Currency>, int64_t>& Currency::Events::OnRegenerate() { return RawEvents().onRegenerate; }

// ---- [CurrencyExchange]

CurrencyExchange::CurrencyExchange(const intptr_t handle, std::shared_ptr<Currency> givenCurrency, const bool releaseOnFinalize)
    : HXObject(handle, releaseOnFinalize), GivenCurrencyObject(std::move(givenCurrency)) {}

std::optional<std::string> CurrencyExchange::ID() {
    return Helpers::FieldCache::GetSetValue(id_, [this] { return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyCurrencyExchange_getID)(Ptr())); });
}
bool CurrencyExchange::CanBuy() const { return LATTICE_NATIVE(kqEconomyCurrencyExchange_canBuy)(Ptr()) != 0; }
Currency::CurrencyPair CurrencyExchange::GivenCurrency() const {
    // The given currency is fixed at construction, so only the amount is asked of the library.
    return {GivenCurrencyObject, LATTICE_NATIVE(kqEconomyCurrencyExchange_getGivenCurrencyAmount)(Ptr())};
}
Currency::CurrencyPair CurrencyExchange::TakenCurrency() {
    // Looked up on first use and then kept. It goes through the collection, so the pair holds the
    // shared wrapper of that currency; an empty result is not remembered and the next call looks
    // again.
    if (!takenCurrencyObject_) {
        takenCurrencyObject_ = CurrencyCollection::GetOrSetCurrency(LATTICE_NATIVE(kqEconomyCurrencyExchange_getTakenCurrency)(Ptr()));
    }
    return {takenCurrencyObject_, LATTICE_NATIVE(kqEconomyCurrencyExchange_getTakenCurrencyAmount)(Ptr())};
}
bool CurrencyExchange::Buy() const { return LATTICE_NATIVE(kqEconomyCurrencyExchange_buy)(Ptr()) != 0; }
std::string CurrencyExchange::ToString() const {
    auto& self = const_cast<CurrencyExchange&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {{"ID", self.ID()},
                                                             {"CanBuy", Detail::Flag(CanBuy())},
                                                             {"GivenCurrency", GivenCurrency().ToString()},
                                                             {"TakenCurrency", self.TakenCurrency().ToString()}});
}

// ---- [CurrencyCollection]

int32_t CurrencyCollection::CurrencyCount() {
    return Detail::KeptCount(Collection().list, [] { return LATTICE_NATIVE(kqEconomyCurrency_getCurrencyCount)(); });
}

std::shared_ptr<Currency> CurrencyCollection::GetCurrency(const int32_t index) {
    Detail::CheckIndex("index", index, CurrencyCount());
    // The slot is filled through GetOrSetCurrency, not with a new object, so a currency first
    // found by id or through an event is reused here.
    return Detail::Slot(Collection().list, index, [&] { return GetOrSetCurrency(LATTICE_NATIVE(kqEconomyCurrency_getCurrencyByIndex)(index)); });
}

std::shared_ptr<Currency> CurrencyCollection::GetCurrency(const char* id) {
    // Making a string_view from a null pointer is undefined, so this overload takes C strings and
    // turns null into an exception before converting.
    if (id == nullptr) throw ArgumentNullException("id");
    return GetCurrency(std::string_view(id));
}

// Tries the id in the dictionary, then asks the library for a handle, then looks for a wrapper of
// that handle, and only then makes one. The result is stored under the id, so the next call for it
// ends at the first step.
std::shared_ptr<Currency> CurrencyCollection::GetCurrency(const std::string_view id) {
    Caches& caches = Collection();
    const std::string key(id);
    if (caches.dictionary.ContainsKey(key)) {
        // A key can be present with no object behind it; the search then goes on to the library
        // instead of returning null.
        if (auto found = caches.dictionary[key]) return found;
    }
    const Types::NativeUTF8String text(key);
    const intptr_t handle = LATTICE_NATIVE(kqEconomyCurrency_getCurrencyByID)(text.NativePtr());
    // Zero means that the library has no currency of this id. It is dealt with before the cache is
    // touched, so no wrapper is made for a null handle.
    if (handle == 0) Detail::NotFound("id", key);
    // The wrapper of the handle when it exists already, so a handle has one wrapper.
    std::shared_ptr<Currency> currency = caches.dictionary.GetCachedObject(handle);
    // Needed only when neither index, event nor exchange has met the handle before. If
    // GetCurrency(0) already made the wrapper of "gold", asking for "gold" finds it by handle and
    // just adds the id.
    if (!currency) currency = std::make_shared<Currency>(handle, false);
    caches.dictionary.SetCachedObject(key, currency);
    return currency;
}

Helpers::LazySequence<Currency> CurrencyCollection::Currencies() {
    return Helpers::LazySequence<Currency>([] {
        // Nothing is captured because count and items come from static methods. Items pass through
        // GetCurrency, so walking the sequence also fills the list cache.
        return std::make_shared<Helpers::IndexedPass<Currency>>([] { return CurrencyCount(); }, [](const int32_t i) { return GetCurrency(i); });
    });
}

std::shared_ptr<Currency> CurrencyCollection::GetOrSetCurrency(const intptr_t handle) {
    // The shared way from handle to wrapper for index lookups, event callbacks and the taken side
    // of an exchange. Making a Currency elsewhere without it would give a handle a second object,
    // whose own event handlers would not be called.
    return Detail::ByHandle(Collection().dictionary, handle);
}

}  // namespace Lattice::Economy
