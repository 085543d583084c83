// The camera set and the pitch markers over untrusted files: the input holds
// presentation/FuzzCameras.json and presentation/FuzzMarkers.json. Each load ends in an asset
// or an error naming its file.
#include <cstddef>
#include <cstdint>

#include "engine/fuzz/FuzzAssets.h"
#include "presentation/CameraTemplates.h"
#include "presentation/PitchMarkers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto documents = Engine::Fuzz::Documents(data, size, 2);
    Engine::Fuzz::WriteAsset("presentation/FuzzCameras.json", documents[0]);
    Engine::Fuzz::WriteAsset("presentation/FuzzMarkers.json", documents[1]);
    Engine::Fuzz::UseFuzzRoot();
    const auto cameras = RugbyBase::CameraTemplateSet::Load("presentation/FuzzCameras");
    if (!cameras && cameras.Error().empty()) __builtin_trap();
    const auto markers = RugbyBase::PitchMarkerSet::Load("presentation/FuzzMarkers");
    if (!markers && markers.Error().empty()) __builtin_trap();
    return 0;
}
