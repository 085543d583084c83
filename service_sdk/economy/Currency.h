#pragma once
// Lattice::Economy currencies: one Currency per native currency for the run, found by index,
// by ID, from events and from every other economy object through CurrencyCollection; the
// exchanges a currency lists; the amount records every part of the economy states prices in.
//
//   const auto energy = CurrencyCollection::GetCurrency("VIPEnergy");
//   if (energy->Balance() < 3) energy->AwardCurrency(3, false);
//
// Live values (balances, regeneration) are one library call per read; ID, type and whether
// it regenerates are read once; counts are read once they are non-zero.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/Caches.h"
#include "bridge/HXObject.h"
#include "cloud/CloudEvent.h"
#include "cloud/LazySequence.h"
#include "economy/EconomyHelpers.h"

namespace Lattice::Economy {

class CurrencyExchange;

class Currency final : public Types::HXObject, public std::enable_shared_from_this<Currency> {
public:
    enum class CurrencyType : int32_t { Unknown = 0, GameCurrency = 1, RealCurrency = 2, Energy = 3 };

    // An amount of one currency (the currency may be missing).
    class CurrencyPair {
    public:
        CurrencyPair(std::shared_ptr<::Lattice::Economy::Currency> currency, int32_t amount)
            : Currency(std::move(currency)), Amount(amount) {}
        virtual ~CurrencyPair() = default;
        std::shared_ptr<::Lattice::Economy::Currency> Currency;
        int32_t Amount;
        // "{0} {1}": the amount and the currency's ID, or "{0} <Null Currency>".
        std::string ToString() const;
    };

    // A price that may be chosen within a range.
    class CurrencyPairVariable : public CurrencyPair {
    public:
        // Fixed: the range is the amount to itself.
        CurrencyPairVariable(std::shared_ptr<::Lattice::Economy::Currency> currency, int32_t amount)
            : CurrencyPair(std::move(currency), amount), IsVariable(false), VariableAmountRange(amount, amount) {}
        // Variable: the amount is the range's maximum.
        CurrencyPairVariable(std::shared_ptr<::Lattice::Economy::Currency> currency, Helpers::Range<int32_t> variableAmountRange)
            : CurrencyPair(std::move(currency), variableAmountRange.Maximum), IsVariable(true), VariableAmountRange(variableAmountRange) {}
        bool IsVariable;
        Helpers::Range<int32_t> VariableAmountRange;
    };

    Currency(intptr_t handle, bool releaseOnFinalize);

    // Raised once Currency::Events has been used.
    Helpers::CloudEvent<int64_t, int64_t> OnBalanceChange;
    Helpers::CloudEvent<int64_t> OnRegenerate;

    std::optional<std::string> ID();
    CurrencyType Type();
    bool Regenerates();
    int64_t Balance() const;
    int64_t DisplayBalance() const;
    int64_t EscrowBalance() const;
    TimeSpan RegenerationTime() const;
    int32_t RegenerationMaximum() const;
    // The time left until the balance is back at its maximum (see the library's header).
    TimeSpan NextRegenerateTime() const;
    int32_t RegenerationAmount() const;
    bool WillRegenerate() const;
    float CurrentMultiplier() const;
    // The duration's whole seconds, truncated toward zero.
    int32_t GetRushPrice(std::chrono::duration<double> duration) const;
    // Handed on unchanged; the results are the library's.
    int64_t AwardCurrency(int64_t amount, bool applyMultiplier) const;
    int64_t DeductCurrency(int64_t amount) const;
    int64_t AddCurrencyEscrow(int64_t amount) const;
    int64_t RemoveCurrencyEscrow(int64_t amount) const;

    int32_t CurrencyExchangeCount();
    // index within 0 .. max(0, CurrencyExchangeCount - 1), else ArgumentOutOfRangeException.
    std::shared_ptr<CurrencyExchange> GetCurrencyExchange(int32_t index);
    Helpers::LazySequence<CurrencyExchange> CurrencyExchanges();

    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.Currency"; }

    class Events {
    public:
        // Touching either registers the library's two currency events, once.
        static Helpers::CloudEvent<std::shared_ptr<Currency>, int64_t, int64_t>& OnBalanceChange();
        static Helpers::CloudEvent<std::shared_ptr<Currency>, int64_t>& OnRegenerate();
    };

    Helpers::ObjectListCache<CurrencyExchange> CurrencyExchangeCache;

private:
    std::optional<std::string> id_;
    std::optional<CurrencyType> type_;
    std::optional<bool> regenerates_;
};

std::string_view ToString(Currency::CurrencyType type);

class CurrencyExchange final : public Types::HXObject {
public:
    CurrencyExchange(intptr_t handle, std::shared_ptr<Currency> givenCurrency, bool releaseOnFinalize);

    std::optional<std::string> ID();
    bool CanBuy() const;
    Currency::CurrencyPair GivenCurrency() const;
    Currency::CurrencyPair TakenCurrency();
    bool Buy() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.CurrencyExchange"; }

    const std::shared_ptr<Currency> GivenCurrencyObject;

private:
    std::optional<std::string> id_;
    std::shared_ptr<Currency> takenCurrencyObject_;
};

class CurrencyCollection {
public:
    static int32_t CurrencyCount();
    // index within 0 .. max(0, CurrencyCount - 1), else ArgumentOutOfRangeException; null
    // for an index the library has no currency at.
    static std::shared_ptr<Currency> GetCurrency(int32_t index);
    // ArgumentException "Object with ID {0} was not found." ("id") for an unknown ID; a null
    // ID is ArgumentNullException.
    static std::shared_ptr<Currency> GetCurrency(std::string_view id);
    static std::shared_ptr<Currency> GetCurrency(const char* id);
    static std::shared_ptr<Currency> GetCurrency(const std::string& id) { return GetCurrency(std::string_view(id)); }
    static Helpers::LazySequence<Currency> Currencies();
    // The one wrapper of a handle; null for 0.
    static std::shared_ptr<Currency> GetOrSetCurrency(intptr_t handle);
};

}  // namespace Lattice::Economy
