#pragma once
// Lattice::Economy progress: key-values, the player's XP and levels with the bonuses a level
// gives, and rewards. Levels, bonuses and rewards keep one wrapper each for the run; XP and
// key-values are read anew at every access.
//
//   const int32_t perMatch = KeyValues::GetKeyValue("EnergyPerMatch", 3);
//   XPManager::AwardXP(120, true);
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "bridge/Caches.h"
#include "bridge/HXObject.h"
#include "cloud/CloudEvent.h"
#include "cloud/LazySequence.h"
#include "economy/Items.h"

namespace Lattice::Economy {

class KeyValues {
public:
    using Key = std::optional<std::string_view>;
    // The default stays when the library writes nothing, whatever it answers.
    static int32_t GetKeyValue(const Key& key, int32_t defaultValue);
    static int32_t GetKeyValue(const Key& key, int32_t defaultValue, bool& success);
    static int32_t GetKeyValueDefault(const Key& key, int32_t defaultValue);
    static int32_t GetKeyValueDefault(const Key& key, int32_t defaultValue, bool& success);
    static bool IsKeyValueVariationSet(const Key& key);
    static int32_t KeyValueCount();
    // index within 0 .. max(0, KeyValueCount - 1), the count asked anew.
    static int32_t GetKeyValue(int32_t index, std::optional<std::string>& key);
    // One pass over (key, value) pairs, the count read at its first step.
    class Pairs {
    public:
        class Iterator {
        public:
            using value_type = std::pair<std::optional<std::string>, int32_t>;
            Iterator() = default;
            explicit Iterator(bool start);
            const value_type& operator*() const { return current_; }
            Iterator& operator++();
            bool operator==(const Iterator& other) const { return done_ == other.done_; }

        private:
            void Step();
            value_type current_;
            int32_t total_ = 0;
            int32_t next_ = 0;
            bool done_ = true;
        };
        Iterator begin() const { return Iterator(true); }
        Iterator end() const { return {}; }
    };
    static Pairs KeyValuePairs() { return {}; }
};

class LevelBonus : public Types::HXObject {
public:
    enum class LevelBonusType : int32_t { None = 0, Currency = 1, XP = 2, Item = 3 };
    using HXObject::HXObject;
    static LevelBonusType GetType(intptr_t handle);
    std::string ToString() const override { return BaseObject::ToString(); }
    std::string_view TypeName() const override { return "Lattice.Economy.LevelBonus"; }
};

class CurrencyLevelBonus final : public LevelBonus {
public:
    using LevelBonus::LevelBonus;
    Currency::CurrencyPair GivenCurrency();
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.CurrencyLevelBonus"; }

private:
    std::optional<Currency::CurrencyPair> givenCurrency_;
};

class XPLevelBonus final : public LevelBonus {
public:
    using LevelBonus::LevelBonus;
    int32_t GivenXP();
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.XPLevelBonus"; }

private:
    std::optional<int32_t> givenXP_;
};

class VirtualItemLevelBonus final : public LevelBonus {
public:
    using LevelBonus::LevelBonus;
    std::shared_ptr<VirtualItemInfo> GivenItemInfo();
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.VirtualItemLevelBonus"; }

private:
    std::shared_ptr<VirtualItemInfo> givenItemInfo_;
};

class Level final : public Types::HXObject, public std::enable_shared_from_this<Level> {
public:
    Level(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}
    int32_t Number();
    std::optional<std::string> ID();
    // Both ends inclusive: the library's exclusive maximum less one.
    Helpers::Range<int32_t> XPRange();
    int32_t BonusCount();
    // bonusIndex within 0 .. max(0, BonusCount - 1); null for a bonus of a kind not known here.
    std::shared_ptr<LevelBonus> GetBonus(int32_t bonusIndex);
    Helpers::LazySequence<LevelBonus> Bonuses();
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.Level"; }

    Helpers::ObjectListCache<LevelBonus> LevelBonusCache;

private:
    std::optional<int32_t> number_;
    std::optional<std::string> id_;
    std::optional<Helpers::Range<int32_t>> xpRange_;
};

class XPManager {
public:
    static int32_t CurrentXP();
    static int32_t CurrentLevel();
    static float CurrentXPMultiplier();
    static int32_t LevelCount();
    static int32_t AwardXP(int32_t xpAmount, bool applyMultiplier);
    // levelIndex within 0 .. max(0, LevelCount - 1), else ArgumentOutOfRangeException.
    static std::shared_ptr<Level> GetLevel(int32_t levelIndex);
    static Helpers::LazySequence<Level> Levels();

    class Events {
    public:
        // Touching either registers the library's XP and level events, once.
        static Helpers::CloudEvent<int32_t, int32_t>& OnXPChange();
        static Helpers::CloudEvent<int32_t, int32_t>& OnLevelChange();
    };
};

class Reward : public Types::HXObject {
public:
    using HXObject::HXObject;
    std::optional<std::string> ID();
    bool Award() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.Reward"; }

private:
    std::optional<std::string> id_;
};

class CurrencyReward final : public Reward {
public:
    using Reward::Reward;
    Currency::CurrencyPair RewardCurrency() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.CurrencyReward"; }
};

class VirtualItemReward final : public Reward {
public:
    using Reward::Reward;
    std::shared_ptr<VirtualItemInfo> RewardItem() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.VirtualItemReward"; }
};

class RewardCollection {
public:
    enum class RewardType : int32_t { Unknown = 0, Currency = 1, Item = 2 };
    static int32_t RewardCount();
    static std::shared_ptr<Reward> GetReward(int32_t index);
    // ArgumentException "Object with ID {0} was not found." ("id") for a reward the library
    // names but cannot give; an ID of another kind is null, and kept as null.
    static std::shared_ptr<Reward> GetReward(std::string_view id);
    static std::shared_ptr<Reward> GetReward(const char* id);
    static std::shared_ptr<Reward> GetReward(const std::string& id) { return GetReward(std::string_view(id)); }
    static Helpers::LazySequence<Reward> Rewards();
};

}  // namespace Lattice::Economy
