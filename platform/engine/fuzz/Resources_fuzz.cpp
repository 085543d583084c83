// The typed asset readers over untrusted documents and names: the first document is the asset
// name, the second the file. A loader walks the whole document with every kind of read, so each
// reader meets every kind of value; any fault must end as an error naming the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Resources.h"
#include "engine/fuzz/FuzzAssets.h"

namespace {

struct Walked {
    std::size_t values = 0;
};

void Walk(const Engine::AssetReader& node, Walked& walked, const int depth) {
    ++walked.values;
    if (depth > Engine::Resources::kMaxJsonDepth) __builtin_trap();  // the parser let a deeper document through
    if (node.IsArray()) {
        for (const Engine::AssetReader& element : node.Elements()) {
            (void)element.AsFloat();
            (void)element.AsInt();
            (void)element.AsString();
            Walk(element, walked, depth + 1);
        }
        return;
    }
    if (!node.IsObject()) return;
    for (const auto& [key, value] : node.Json().items()) {
        (void)node.Float(key);
        (void)node.Float(key, 1.0f);
        (void)node.Double(key, 1.0);
        (void)node.Int(key, 1);
        (void)node.Int64(key);
        (void)node.Bool(key, false);
        (void)node.String(key, "x");
        (void)node.IntInRange(key, -5, 5);
        (void)node.OneOf(key, {"A", "B"});
        if (value.is_object()) Walk(node.Object(key), walked, depth + 1);
        if (value.is_array()) {
            for (const Engine::AssetReader& element : node.Array(key)) Walk(element, walked, depth + 1);
        }
        (void)node.OptionalArray(key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto documents = Engine::Fuzz::Documents(data, size, 2);
    Engine::Fuzz::WriteAsset("data/Fuzz.json", documents[1]);
    Engine::Fuzz::UseFuzzRoot();
    Engine::Resources::RegisterLoader<Walked>([](Engine::AssetReader& reader) -> std::optional<Walked> {
        Walked walked;
        Walk(reader, walked, 0);
        return walked;
    });
    (void)Engine::Resources::Load<Walked>("data/Fuzz");
    (void)Engine::Resources::LoadJson("data/Fuzz");
    // An untrusted name must resolve inside the root or not at all.
    const std::string name(documents[0]);
    const Engine::Resources::ResolvedName resolved = Engine::Resources::Resolve(name);
    if (resolved.error.empty() && resolved.path.rfind(std::filesystem::weakly_canonical(Engine::Fuzz::Root()).string(), 0) != 0) {
        __builtin_trap();
    }
    (void)Engine::Resources::Load<Walked>(name);
    return 0;
}
