#pragma once
// What the fuzz targets share: an asset root of their own, rewritten for every input, so
// that loaders run by name exactly as in the game (resolution, the size limit, the caches).
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//       const auto documents = Engine::Fuzz::Documents(data, size, 3);   // split at "\n----\n"
//       Engine::Fuzz::WriteAsset("trees/Main.json", documents[0]);
//       ...
//   }
//
// The root lives in shared memory where the machine has it, so an input costs no disk I/O.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Engine::Fuzz {

inline const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path made = base / ("rugby-fuzz-" + std::to_string(getpid())) / "assets";
        std::filesystem::create_directories(made);
        Log::SetSilenced(true);  // every input is bad data: its error is the expected outcome
        return made;
    }();
    return root;
}

// Splits the input at lines "----" into exactly `count` documents (the missing ones empty).
inline std::vector<std::string_view> Documents(const uint8_t* const data, const std::size_t size, const std::size_t count) {
    constexpr std::string_view kSeparator = "\n----\n";
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> documents;
    while (documents.size() + 1 < count) {
        const std::size_t at = rest.find(kSeparator);
        if (at == std::string_view::npos) break;
        documents.push_back(rest.substr(0, at));
        rest.remove_prefix(at + kSeparator.size());
    }
    documents.push_back(rest);
    documents.resize(count);
    return documents;
}

// Writes text as the file `relative` under the fuzz root; an empty text removes the file.
inline void WriteAsset(const std::string& relative, const std::string_view text) {
    const std::filesystem::path file = Root() / relative;
    std::error_code ignored;
    if (text.empty()) {
        std::filesystem::remove(file, ignored);
        return;
    }
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Points the engine at the fuzz root with every cache empty, as a fresh process would be.
inline void UseFuzzRoot() { Resources::SetAssetRoot(Root().string()); }

}  // namespace Engine::Fuzz
