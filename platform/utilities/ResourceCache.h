#pragma once
// ResourceCache<T>: one map per world and asset type from resource path to the
// loaded asset. A path is loaded once; a missing asset is cached as null and not
// retried until the path is uncached.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Resources.h"
#include "engine/World.h"

namespace RugbyBase {

template <class T>
class ResourceCache {
public:
    // The cached asset (possibly null), else the asset loaded by path and cached.
    static std::shared_ptr<const T> Load(const std::string_view resourcePath) {
        auto& map = Map();
        const std::string key(resourcePath);
        if (const auto it = map.find(key); it != map.end()) return it->second;
        std::shared_ptr<const T> asset = Engine::Resources::Load<T>(resourcePath).Asset();
        return map.emplace(key, std::move(asset)).first->second;
    }
    static void Uncache(const std::string_view resourcePath) { Map().erase(std::string(resourcePath)); }
    static void UncacheAll() { Map().clear(); }
    static bool IsCached(const std::string_view resourcePath) { return Map().contains(std::string(resourcePath)); }

private:
    static std::unordered_map<std::string, std::shared_ptr<const T>>& Map() {
        static Engine::WorldLocal<std::unordered_map<std::string, std::shared_ptr<const T>>> map;
        return *map;
    }
};

}  // namespace RugbyBase
