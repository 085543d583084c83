#pragma once
// The career player's avatar picture and the camera that takes it.
//
// Sections: [Avatar] [Snapshot]
//
// PlayerAvatar keeps the picture as one PNG file ("avatar.png") in the persistent data folder.
// SnapshotPhotographer switches the snapshot camera on; the camera draws the player preview into
// the avatar's render texture, and right after it has drawn, SnapshotCameraController saves that
// picture and switches the camera off again, so each switch-on takes exactly one picture.
//
// A picture that cannot be written is reported (logged, and false to the caller) and the file
// of the previous picture stays as it was: the new file is written beside it and moved over it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "render/RenderTexture.h"
#include "render/Texture2D.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace RugbyBase {

// ---- [Avatar]
class PlayerAvatar : public Engine::Component {
public:
    std::string SaveFileName = "avatar.png";
    // What the avatar camera draws the player into.
    std::shared_ptr<Engine::RenderTexture> AvatarRenderTexture;
    // Shown while there is no avatar.
    Engine::Ref<Engine::GameObject> NoPlayerImage;

    // Loads the stored picture when there is a render texture to show it with.
    void Awake() override;

    // The stored picture, decoded for the screens that show the avatar; false when there is
    // none or it cannot be read (the file is left where it is).
    bool Load(const std::shared_ptr<Engine::RenderTexture>& destination);
    // Stores what `source` (none: AvatarRenderTexture) holds. It must be the active render
    // target, as while its camera has just drawn; else "Render texture is not currently
    // active." is logged and nothing is written. False when nothing was stored.
    bool Save(const std::shared_ptr<Engine::RenderTexture>& source = nullptr);
    // Shows the no-player image and, when there is a render texture, forgets the picture and
    // deletes its file (with none the file is left in place).
    void Delete();

    // Files of the persistent data folder, by plain file name (no folders, no "..").
    bool SaveFileData(const std::string& fileName, std::span<const uint8_t> rawData) const;
    std::optional<std::vector<uint8_t>> LoadFileData(const std::string& fileName) const;
    bool DeleteFileData(const std::string& fileName) const;

    // The picture last loaded or saved; null while there is none.
    const std::shared_ptr<Engine::Texture2D>& AvatarImage() const { return _avatarImage; }

private:
    std::shared_ptr<Engine::Texture2D> _avatarImage;
};

// ---- [Snapshot]
class SnapshotPhotographer : public Engine::Component {
public:
    enum class SnapshotSource : int32_t { EditPlayer = 0 };

    // The camera object that takes the picture (off between pictures).
    Engine::Ref<Engine::Camera> SnapshotCamera;

    // Switches the snapshot camera on; who asks changes nothing. Without a camera nothing happens.
    void TakeSnapshot(SnapshotSource type);
    void TakeSnapshot() { TakeSnapshot(SnapshotSource::EditPlayer); }
};

class SnapshotCameraController : public Engine::Component {
public:
    // The avatar whose render texture the camera draws into.
    Engine::Ref<PlayerAvatar> AvatarImageController;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Pictures taken and stored since creation, and whether the last one was stored.
    int32_t PicturesTaken() const { return _picturesTaken; }
    bool LastPictureSaved() const { return _lastSaved; }

private:
    void AfterRender();

    bool _waitingForFrame = false;
    bool _switchOff = false;
    bool _lastSaved = false;
    int32_t _picturesTaken = 0;
};

}  // namespace RugbyBase
