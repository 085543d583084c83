#pragma once
// Stores that fail in chosen ways, for the savers' error paths.
#include <stdexcept>

#include "saves/GameStateStore.h"

namespace Championship {

// Items of this store exist but cannot be read as byte arrays (another item type).
class UnreadableItemsStore : public MemoryGameStateStore {
public:
    std::unique_ptr<IKeyedItems> AccessGameStateData(std::string_view name) override {
        class Items : public IKeyedItems {
        public:
            explicit Items(std::unique_ptr<IKeyedItems> inner) : inner_(std::move(inner)) {}
            bool GetItemExists(std::string_view key) override { return inner_->GetItemExists(key); }
            std::optional<std::vector<uint8_t>> GetItem(std::string_view) override { return std::nullopt; }
            void PutItem(std::string_view key, std::span<const uint8_t> value) override { inner_->PutItem(key, value); }
            void EnableModify() override { inner_->EnableModify(); }
            void DisableModify() override { inner_->DisableModify(); }

        private:
            std::unique_ptr<IKeyedItems> inner_;
        };
        return std::make_unique<Items>(MemoryGameStateStore::AccessGameStateData(name));
    }
};

// A store that could not read its blobs whole: it holds no item, but says it was damaged.
class DamagedStore : public MemoryGameStateStore {
public:
    std::unique_ptr<IKeyedItems> AccessGameStateData(std::string_view name) override {
        class Items : public IKeyedItems {
        public:
            explicit Items(std::unique_ptr<IKeyedItems> inner) : inner_(std::move(inner)) {}
            bool GetItemExists(std::string_view key) override { return inner_->GetItemExists(key); }
            std::optional<std::vector<uint8_t>> GetItem(std::string_view key) override { return inner_->GetItem(key); }
            void PutItem(std::string_view key, std::span<const uint8_t> value) override { inner_->PutItem(key, value); }
            void EnableModify() override { inner_->EnableModify(); }
            void DisableModify() override { inner_->DisableModify(); }
            bool Damaged() override { return true; }

        private:
            std::unique_ptr<IKeyedItems> inner_;
        };
        return std::make_unique<Items>(MemoryGameStateStore::AccessGameStateData(name));
    }
};

// A store whose every access fails, as a service that is not running.
class FailingStore : public IGameStateStore {
public:
    std::unique_ptr<IKeyedItems> AccessGameStateData(std::string_view) override { throw std::runtime_error("service not started"); }
};

}  // namespace Championship
