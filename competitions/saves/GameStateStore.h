#pragma once
// The cloud-synchronised store the saved records live in, as the savers use it: one keyed
// data blob per save name, holding byte-array items under text keys. The service library's
// blobs implement it; MemoryGameStateStore keeps blobs in memory for tests and offline runs.
#include <cstdint>
#include <initializer_list>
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
    // False when the store holds changes of this blob it could not keep (a failed write, no
    // storage): a save that reads false after its close was lost.
    virtual bool Kept() { return true; }
    // The store held this blob but could not read it whole; it kept a copy of what it held.
    virtual bool Damaged() { return false; }
};

class IGameStateStore {
public:
    virtual ~IGameStateStore() = default;
    // The blob of a save name; a new handle at every call, never null.
    virtual std::unique_ptr<IKeyedItems> AccessGameStateData(std::string_view name) = 0;
};

// Holds a modification open on several blobs while their records are saved, so the store
// commits them together at Close: all of them or none.
class SaveTogether {
public:
    SaveTogether(IGameStateStore& store, std::initializer_list<std::string_view> blobs);
    ~SaveTogether();
    SaveTogether(const SaveTogether&) = delete;
    SaveTogether& operator=(const SaveTogether&) = delete;
    // True when the store kept every blob's changes.
    bool Close();

private:
    std::vector<std::unique_ptr<IKeyedItems>> items_;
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
    // While set, every write is refused, as by a full disk: Kept answers false.
    void FailWrites(const bool fail) { failWrites_ = fail; }

private:
    friend class MemoryKeyedItems;
    std::map<std::string, Blob, std::less<>> blobs_;
    int32_t putCount_ = 0;
    int32_t openModifications_ = 0;
    bool failWrites_ = false;
};

}  // namespace Championship
