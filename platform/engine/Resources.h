#pragma once
// Engine::Resources: data assets by name. An asset is a JSON file under the asset
// root (the project's assets/ folder unless SetAssetRoot names another); its name is
// the path below the root, with or without ".json": "limits/Default".
//
//   Engine::Resources::RegisterLoader<Limits>([](Engine::AssetReader& r) -> std::optional<Limits> {
//       Limits l;
//       const Engine::AssetReader speed = r.Object("SpeedProfile");
//       l.MaxSpeed = speed.Float("MaxSpeed");          // required
//       l.Turn = r.Float("TurnRate", 180.0f);           // optional, with its default
//       return l;                                       // any field error fails the load
//   });
//   const auto limits = Engine::Resources::Load<Limits>("limits/Default");
//   if (!limits) { /* limits.Error(): "assets/limits/Default.json: field 'SpeedProfile.MaxSpeed' must be a number" */ }
//
// Rules:
// - Names resolve inside the root only: absolute names, "..", backslashes and
//   symbolic links that lead out of the root are rejected.
// - One cache per asset type remembers hits and misses: a name is read and parsed
//   at most once until ClearCache, SetAssetRoot or Memory::UnloadUnusedAssets (which
//   drops hits nobody else holds). A failure is logged once, when first met.
// - Loaded assets are shared and const; nothing is ever written back to the files.
// - Bad data never crashes: every fault becomes an error naming the file and field,
//   and a loader that throws fails its load with the exception's text. Documents nested
//   deeper than kMaxJsonDepth are refused while they are parsed, so no later walk over
//   them (a copy, a loader's own recursion) can run out of stack.
// - Readers point into the document being loaded: a loader must not keep them.
// - The main thread's service: not safe to call from other threads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// Where an asset load's errors are gathered; the first error wins, later ones are
// dropped so the message names the first faulty field.
class AssetErrors {
public:
    explicit AssetErrors(std::string file) : file_(std::move(file)) {}
    const std::string& File() const { return file_; }
    bool Ok() const { return first_.empty(); }
    const std::string& First() const { return first_; }
    // Records "<file>: <text>" unless an error is already recorded.
    void Add(std::string_view text);

private:
    std::string file_;
    std::string first_;
};

// Reads typed fields of one JSON object of an asset, naming any fault by file and
// dotted field path ("SpeedProfile.MaxSpeed", "Entries[2].Position"). Required reads
// record an error and return a zero value when the field is missing or of the wrong
// type; optional reads return the fallback when the field is absent (or null) and
// record an error when it is present with the wrong type.
class AssetReader {
public:
    AssetReader(const nlohmann::json& node, AssetErrors& errors, std::string path = {});

    bool Ok() const { return errors_->Ok(); }
    const std::string& Error() const { return errors_->First(); }
    const std::string& File() const { return errors_->File(); }
    // The dotted path of this node ("" for the document itself).
    const std::string& Path() const { return path_; }
    const nlohmann::json& Json() const { return *node_; }
    bool IsObject() const;
    bool IsArray() const;
    bool Has(std::string_view field) const;

    float Float(std::string_view field) const;
    float Float(std::string_view field, float fallback) const;
    double Double(std::string_view field) const;
    double Double(std::string_view field, double fallback) const;
    int32_t Int(std::string_view field) const;
    int32_t Int(std::string_view field, int32_t fallback) const;
    int64_t Int64(std::string_view field) const;
    int64_t Int64(std::string_view field, int64_t fallback) const;
    bool Bool(std::string_view field) const;
    bool Bool(std::string_view field, bool fallback) const;
    std::string String(std::string_view field) const;
    std::string String(std::string_view field, std::string_view fallback) const;
    // Integer field that must lie in [min, max] (enumerations, indexes).
    int32_t IntInRange(std::string_view field, int32_t min, int32_t max) const;
    // A string field that must be one of names; gives its index (0 on error).
    std::size_t OneOf(std::string_view field, const std::vector<std::string_view>& names) const;

    // A nested object; a missing or non-object field records an error and gives a
    // reader over an empty object, so reads below it fail softly.
    AssetReader Object(std::string_view field) const;
    // A nested array field's elements, each as a reader ("Entries[0]", ...). A missing
    // field or one that is not an array records an error and gives none.
    std::vector<AssetReader> Array(std::string_view field) const;
    // The same, where an absent field means no elements.
    std::vector<AssetReader> OptionalArray(std::string_view field) const;
    // This node's elements when it is itself an array (error otherwise).
    std::vector<AssetReader> Elements() const;

    // Elements of this node read as values ("Values[3] must be a number" on error).
    float AsFloat() const;
    int32_t AsInt() const;
    std::string AsString() const;

    // Records "<file>: field '<path.field>' <text>" (or "<file>: '<path>' <text>"
    // for this node when field is empty), for checks of the loader's own.
    void Fail(std::string_view field, std::string_view text) const;

private:
    const nlohmann::json* Field(std::string_view field) const;
    std::string FieldPath(std::string_view field) const;
    const nlohmann::json* node_;
    AssetErrors* errors_;
    std::string path_;
};

// A loaded asset (shared, const) or the error that kept it from loading.
template <class T>
class AssetResult {
public:
    AssetResult() = default;
    AssetResult(std::shared_ptr<const T> asset) : asset_(std::move(asset)) {}
    static AssetResult Failure(std::string error) {
        AssetResult r;
        r.error_ = std::move(error);
        return r;
    }

    bool Ok() const { return asset_ != nullptr; }
    explicit operator bool() const { return Ok(); }
    const std::shared_ptr<const T>& Asset() const { return asset_; }
    const T& operator*() const { return *asset_; }
    const T* operator->() const { return asset_.get(); }
    const std::string& Error() const { return error_; }

private:
    std::shared_ptr<const T> asset_;
    std::string error_;
};

template <class T>
using AssetLoader = std::function<std::optional<T>(AssetReader&)>;

class Resources {
public:
    // The root that names resolve under. Setting it clears every cache.
    static void SetAssetRoot(const std::string& root);
    static const std::string& AssetRoot();
    // Restores the build's default (the project's assets/ folder).
    static void ResetAssetRoot();

    // Registers (or replaces) the loader of asset type T; clears T's cache.
    template <class T>
    static void RegisterLoader(AssetLoader<T> loader) {
        Cache<T>& cache = CacheOf<T>();
        cache.loader = std::move(loader);
        cache.entries.clear();
    }
    template <class T>
    static bool HasLoader() {
        return static_cast<bool>(CacheOf<T>().loader);
    }

    // Loads asset name as a T through T's loader, from the cache when it was met before.
    template <class T>
    static AssetResult<T> Load(std::string_view name);

    // The parsed JSON document itself (cached like any asset type).
    static AssetResult<nlohmann::json> LoadJson(std::string_view name);

    // Arrays and objects nested deeper than this are refused by ParseJson.
    static constexpr int kMaxJsonDepth = 256;
    // Parses text as every asset is parsed (nesting bounded while parsing); gives "" or
    // the error ("malformed JSON: ...", "nested more than 256 levels deep").
    static std::string ParseJson(std::string_view text, nlohmann::json& document);

    // Checks a name and gives the file it stands for, or the error.
    struct ResolvedName {
        std::string path;     // the file on disk
        std::string display;  // "assets/limits/Default.json", for messages
        std::string error;    // empty when the name is good
    };
    static ResolvedName Resolve(std::string_view name);
    // The same for a file of another kind: "stadium/Stadium" with ".glb".
    static ResolvedName Resolve(std::string_view name, std::string_view extension);

    // "" when the path is a regular file, else "<display>: file not found" or "<display>: not a
    // file" (a folder or a pipe, which would fail or block the reading): every loader asks first.
    static std::string RegularFileError(const std::string& path, std::string_view display);

    // Whether a file for the name exists under the root (no parse, no cache).
    static bool Exists(std::string_view name);

    // Drops every cached hit and miss of every type (loaders stay registered).
    static void ClearCache();
    // Drops cached hits that nobody outside the cache holds; gives how many.
    static std::size_t ReleaseUnused();
    // Cached entries (hits and misses) of type T.
    template <class T>
    static std::size_t CachedCount() {
        return CacheOf<T>().entries.size();
    }
    // Times a file has been read and parsed since start-up (tests: the cache works).
    static std::size_t FileReads();

private:
    struct CacheBase {
        virtual ~CacheBase() = default;
        virtual std::size_t ReleaseUnused() = 0;
        virtual void Clear() = 0;
    };
    template <class T>
    struct Cache final : CacheBase {
        struct Entry {
            std::shared_ptr<const T> asset;
            std::string error;
        };
        AssetLoader<T> loader;
        std::unordered_map<std::string, Entry> entries;
        std::vector<std::string> loading;  // names being loaded now: an asset naming itself fails
        std::size_t ReleaseUnused() override {
            std::size_t released = 0;
            for (auto it = entries.begin(); it != entries.end();) {
                if (it->second.asset && it->second.asset.use_count() == 1) {
                    it = entries.erase(it);
                    ++released;
                } else {
                    ++it;
                }
            }
            return released;
        }
        void Clear() override { entries.clear(); }
    };

    template <class T>
    static Cache<T>& CacheOf() {
        auto& slot = Caches()[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Cache<T>>();
        return static_cast<Cache<T>&>(*slot);
    }
    static std::unordered_map<std::type_index, std::unique_ptr<CacheBase>>& Caches();

    // Reads the file and gives the process's parse of its text as the world's asset; returns the
    // error text or "".
    static std::string ShareDocument(const ResolvedName& resolved, std::shared_ptr<const nlohmann::json>& asset);
    // Reads, parses and hands the document to read; returns the error text or "".
    static std::string ReadDocument(std::string_view name, const std::function<void(AssetReader&)>& read);
    static std::string CacheKey(std::string_view name);
    static void ReportFailure(const std::string& error);
};

template <class T>
AssetResult<T> Resources::Load(const std::string_view name) {
    Cache<T>& cache = CacheOf<T>();
    const std::string key = CacheKey(name);
    if (const auto it = cache.entries.find(key); it != cache.entries.end()) {
        if (it->second.asset) return AssetResult<T>(it->second.asset);
        return AssetResult<T>::Failure(it->second.error);
    }
    typename Cache<T>::Entry entry;
    if (!cache.loader) {
        entry.error = std::string("no loader registered for the type of asset '") + key + "'";
    } else if (std::find(cache.loading.begin(), cache.loading.end(), key) != cache.loading.end()) {
        const std::string error = Resolve(key).display + ": the asset refers to itself while loading";
        ReportFailure(error);
        return AssetResult<T>::Failure(error);
    } else {
        cache.loading.push_back(key);
        if constexpr (std::is_same_v<T, nlohmann::json>) {
            // The document is the asset (LoadJson's loader gives it whole): the parse the
            // process shares rather than a copy out of a reader.
            entry.error = ShareDocument(Resolve(key), entry.asset);
        } else {
            std::optional<T> value;
            entry.error = ReadDocument(key, [&](AssetReader& reader) { value = cache.loader(reader); });
            if (entry.error.empty()) {
                if (value) {
                    entry.asset = std::make_shared<const T>(std::move(*value));
                } else {
                    entry.error = Resolve(key).display + ": rejected by its loader";
                }
            }
        }
        cache.loading.pop_back();
    }
    if (!entry.error.empty()) ReportFailure(entry.error);
    auto& stored = cache.entries.emplace(key, std::move(entry)).first->second;
    if (stored.asset) return AssetResult<T>(stored.asset);
    return AssetResult<T>::Failure(stored.error);
}

}  // namespace Engine
