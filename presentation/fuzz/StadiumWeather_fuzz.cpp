// Weather profiles over untrusted files: a profile that loads holds only what the wind can
// play; any other ends in an error naming its file.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/fuzz/FuzzAssets.h"
#include "presentation/StadiumWeather.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto documents = Engine::Fuzz::Documents(data, size, 1);
    Engine::Fuzz::WriteAsset("weather/Fuzz.json", documents[0]);
    Engine::Fuzz::UseFuzzRoot();
    const auto profile = RugbyBase::StadiumWeatherProfile::Load("Fuzz");
    if (!profile) {
        if (profile.Error().empty()) __builtin_trap();
        return 0;
    }
    for (const RugbyBase::MinMaxRangeFloat& range : {profile->InitialWindSpeedRange, profile->AllowedSpeedRange}) {
        if (!(range.MinimumValue >= 0.0f && range.MaximumValue <= 50.0f && range.MinimumValue <= range.MaximumValue)) {
            __builtin_trap();
        }
    }
    return 0;
}
