#pragma once
// The cloud-synchronised store the saved records live in, as the savers use it: one keyed
// data blob per save name, holding byte-array items under text keys. The service library's
// blobs implement it; MemoryGameStateStore keeps blobs in memory for tests and offline runs.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Championship {

class IKeyedItems {
public:
    virtual ~IKeyedItems() = default;
    virtual bool GetItemExists(std::string_view key) = 0;
    // The item's bytes; none when the key holds no byte array.
    virtual std::optional<std::vector<uint8_t>> GetItem(std::string_view key) = 0;
    virtual void PutItem(std::string_view key, std::span<const uint8_t> value) = 0;
    virtual void EnableModify() = 0;
    virtual void DisableModify() = 0;
};

class IGameStateStore {
public:
    virtual ~IGameStateStore() = default;
    // The blob of a save name; a new handle at every call, never null.
    virtual std::unique_ptr<IKeyedItems> AccessGameStateData(std::string_view name) = 0;
};

class MemoryGameStateStore : public IGameStateStore {
public:
    using Blob = std::map<std::string, std::vector<uint8_t>, std::less<>>;

    std::unique_ptr<IKeyedItems> AccessGameStateData(std::string_view name) override;

    // Direct access for tests.
    Blob& BlobNamed(std::string_view name);
    const std::vector<uint8_t>* Find(std::string_view blob, std::string_view key) const;
    int32_t PutCount() const { return putCount_; }
    int32_t OpenModifications() const { return openModifications_; }

private:
    friend class MemoryKeyedItems;
    std::map<std::string, Blob, std::less<>> blobs_;
    int32_t putCount_ = 0;
    int32_t openModifications_ = 0;
};

}  // namespace Championship
