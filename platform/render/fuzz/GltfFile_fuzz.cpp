// libFuzzer harness of the glTF loader through Load, as the game reads a model file: any bytes
// in a .glb file (or a .gltf one, as the first byte chooses) give a model or an error naming
// the file, never a crash, a hang or a sanitizer report.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "render/GltfLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, const size_t size) {
    static const std::filesystem::path folder = [] {
        Engine::Log::SetSilenced(true);
        const auto path = std::filesystem::temp_directory_path() / ("gltf-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    if (size == 0) return 0;
    const std::string file = (folder / (data[0] % 2 == 0 ? "model.glb" : "model.gltf")).string();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    std::string error;
    const auto model = Engine::GltfLoader::Load(file, error, {.makeMaterials = false});
    if (!model && error.find(file) == std::string::npos) __builtin_trap();  // every error names the file
    return 0;
}
