/*
 * Keeps the player's avatar as a PNG in the data folder and in memory, and runs the camera that
 * takes it. Enabling the camera object arms SnapshotCameraController; its post-render callback
 * calls PlayerAvatar::Save while the render texture is still the active target, and the next
 * Update switches the object off. Save reads the pixels back, encodes them and writes the file
 * before it replaces the picture in memory. The file methods check the name before they touch the
 * disk, and they report failure through their return value.
 */
#include "presentation/PlayerAvatar.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "render/Camera.h"
#include "render/Screenshot.h"

namespace RugbyBase {

namespace {
// A plain file name of the data folder: nothing that leads into another folder.
bool IsPlainFileName(const std::string& name) {
    // Both slashes are refused on every platform. An embedded null is refused too, since the
    // system would end the name there and open a different file.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Callers check the name first: the / operator drops the folder altogether when its right side is
// an absolute path.
std::filesystem::path DataFile(const std::string& name) {
    return std::filesystem::path(Engine::Application::PersistentDataPath()) / name;
}
}  // namespace

// ---- [Avatar]
void PlayerAvatar::Awake() {
    // The result is ignored because having no stored picture is a normal state at start.
    if (AvatarRenderTexture) Load(AvatarRenderTexture);
}

bool PlayerAvatar::Load(const std::shared_ptr<Engine::RenderTexture>& destination) {
    // The destination is only a condition; nothing is drawn into it. The decoded picture is handed
    // out through AvatarImage().
    if (!destination) return false;
    const std::optional<std::vector<uint8_t>> bytes = LoadFileData(SaveFileName);
    if (!bytes) return false;
    std::string error;
    std::shared_ptr<Engine::Texture2D> picture = Engine::Texture2D::DecodePng(*bytes, SaveFileName, error);
    if (!picture) {
        Engine::Log::Warning("Avatar " + SaveFileName + " cannot be read: " + error);
        return false;
    }
    // Reached only after a full decode, so a missing or damaged file leaves the earlier picture
    // and the no-player image as they were.
    _avatarImage = std::move(picture);
    if (Engine::GameObject* const none = NoPlayerImage.Get()) none->SetActive(false);
    return true;
}

bool PlayerAvatar::Save(const std::shared_ptr<Engine::RenderTexture>& source) {
    const std::shared_ptr<Engine::RenderTexture>& picture = source ? source : AvatarRenderTexture;
    // Pixels are read from the active target, so this works from AfterRender but not from ordinary
    // update code.
    if (!picture || picture.get() != Engine::RenderTexture::Active()) {
        Engine::Log::Info("Render texture is not currently active.");
        return false;
    }
    const int32_t width = picture->Width();
    const int32_t height = picture->Height();
    // Four bytes a pixel, so 256 by 256 needs 262144. Widening before the multiplication keeps it
    // out of 32-bit range.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    if (!picture->ReadPixels(Engine::RectInt(0, 0, width, height), pixels)) {
        Engine::Log::Error("Failed to save " + SaveFileName + ": the picture cannot be read back");
        return false;
    }
    const std::vector<uint8_t> png = Engine::EncodePng(width, height, pixels);
    // The file comes first: if encoding or writing fails, memory still holds the picture that
    // matches the file on disk.
    if (png.empty() || !SaveFileData(SaveFileName, png)) return false;
    _avatarImage = Engine::Texture2D::Create(SaveFileName, width, height, pixels);
    return true;
}

void PlayerAvatar::Delete() {
    if (Engine::GameObject* const none = NoPlayerImage.Get(); none != nullptr && !none->ActiveSelf()) none->SetActive(true);
    if (!AvatarRenderTexture) return;
    _avatarImage = nullptr;
    // A failed deletion is logged in DeleteFileData; the picture in memory is gone either way.
    DeleteFileData(SaveFileName);
}

bool PlayerAvatar::SaveFileData(const std::string& fileName, const std::span<const uint8_t> rawData) const {
    if (!IsPlainFileName(fileName)) {
        Engine::Log::Error("Failed to save " + fileName + ": not a file name of the data folder");
        return false;
    }
    const std::filesystem::path path = DataFile(fileName);
    std::filesystem::path temporary = path;
    // Appends to the name itself, giving avatar.png.new in the same folder, so the rename below
    // stays within one file system.
    temporary += ".new";
    std::error_code error;
    // The error is not examined here: if the folder could not be made, opening the file fails and
    // is reported there.
    std::filesystem::create_directories(path.parent_path(), error);
    {
        // The inner scope closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(rawData.data()), static_cast<std::streamsize>(rawData.size()));
        if (out) out.flush();
        // A failed open, write or flush all leave the stream in a failed state, so this one check
        // covers the three.
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            Engine::Log::Error("Failed to save " + fileName);
            return false;
        }
    }
    // Moved over the old picture in one step, so a failed write never leaves half a file.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        Engine::Log::Error("Failed to save " + fileName);
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> PlayerAvatar::LoadFileData(const std::string& fileName) const {
    if (!IsPlainFileName(fileName)) return std::nullopt;
    std::ifstream in(DataFile(fileName), std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // yields an empty vector, not nullopt.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool PlayerAvatar::DeleteFileData(const std::string& fileName) const {
    if (!IsPlainFileName(fileName)) {
        Engine::Log::Error("Failed to delete " + fileName);
        return false;
    }
    const std::filesystem::path path = DataFile(fileName);
    std::error_code error;
    // A file that is already gone counts as deleted; an error while looking does not, and falls
    // through to the failure below.
    if (!std::filesystem::exists(path, error) && !error) return true;
    if (error || !std::filesystem::remove(path, error) || error) {
        Engine::Log::Error("Failed to delete " + fileName);
        return false;
    }
    return true;
}

// ---- [Snapshot]
void SnapshotPhotographer::TakeSnapshot(const SnapshotSource) {
    if (Engine::Camera* const camera = SnapshotCamera.Get()) camera->GetGameObject()->SetActive(true);
}

void SnapshotCameraController::Awake() {
    // The controller must sit on the camera's own object, because the callback is what triggers
    // the save.
    if (Engine::Camera* const camera = GetGameObject()->GetComponent<Engine::Camera>()) {
        camera->OnPostRender.AddListener(this, &SnapshotCameraController::AfterRender);
    }
}

void SnapshotCameraController::OnEnable() {
    // Arms one picture and clears the switch-off left from the previous one; otherwise the next
    // Update would turn the object off again.
    _waitingForFrame = true;
    _switchOff = false;
}

void SnapshotCameraController::AfterRender() {
    // The camera may draw again before it is switched off, and this keeps the second drawing from
    // being saved.
    if (!_waitingForFrame) return;
    _waitingForFrame = false;
    if (PlayerAvatar* const avatar = AvatarImageController.Get()) {
        _lastSaved = avatar->Save();
        if (_lastSaved) ++_picturesTaken;
    }
    // Switched off at the next frame's start: the frame drawing now is still walking its cameras.
    _switchOff = true;
}

void SnapshotCameraController::Update() {
    if (_switchOff) GetGameObject()->SetActive(false);
}

}  // namespace RugbyBase
