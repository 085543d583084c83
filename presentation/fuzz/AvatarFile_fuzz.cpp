// The stored avatar picture over untrusted bytes: whatever avatar.png holds, loading it gives a
// picture of positive size or reports that there is none, and leaves the file where it is.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/PlayerAvatar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, const size_t size) {
    static const std::filesystem::path folder = [] {
        Engine::Log::SetSilenced(true);
        const auto path = std::filesystem::temp_directory_path() / ("avatar-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        Engine::Application::SetPersistentDataPath(path.string());
        return path;
    }();
    static RugbyBase::PlayerAvatar* const avatar = Engine::GameObject::Create("Avatar")->AddComponent<RugbyBase::PlayerAvatar>();
    static const auto target = std::make_shared<Engine::RenderTexture>("Avatar", 64, 64);
    std::ofstream(folder / avatar->SaveFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const bool loaded = avatar->Load(target);
    if (loaded && (!avatar->AvatarImage() || avatar->AvatarImage()->Width() <= 0 || avatar->AvatarImage()->Height() <= 0)) {
        __builtin_trap();
    }
    if (!std::filesystem::exists(folder / avatar->SaveFileName)) __builtin_trap();
    return 0;
}
