// The controls template over an untrusted file: a template or an error naming its file.
#include <cstddef>
#include <cstdint>

#include "controls/ControlsTemplate.h"
#include "engine/fuzz/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto documents = Engine::Fuzz::Documents(data, size, 1);
    Engine::Fuzz::WriteAsset("controls/Fuzz.json", documents[0]);
    Engine::Fuzz::UseFuzzRoot();
    if (!Engine::Resources::HasLoader<VarnelGameControls::ControlsTemplateData>())
        Engine::Resources::RegisterLoader<VarnelGameControls::ControlsTemplateData>(&VarnelGameControls::ControlsTemplateData::Read);
    const auto loaded = Engine::Resources::Load<VarnelGameControls::ControlsTemplateData>("controls/Fuzz");
    if (!loaded && loaded.Error().empty()) __builtin_trap();
    return 0;
}
