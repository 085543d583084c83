#include "presentation/StadiumWeather.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/MathfExtensions.h"

namespace RugbyBase {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kDegreesToRadians = 0.017453292f;

void RegisterProfileLoader() {
    if (Engine::Resources::HasLoader<StadiumWeatherProfile>()) return;
    Engine::Resources::RegisterLoader<StadiumWeatherProfile>(
        [](Engine::AssetReader& r) -> std::optional<StadiumWeatherProfile> {
            StadiumWeatherProfile p;
            const auto range = [&r](const std::string_view field, MinMaxRangeFloat& value) {
                if (r.Has(field)) value = MinMaxRangeFloat::Read(r, field);
            };
            range("InitialWindAngleRange", p.InitialWindAngleRange);
            range("InitialWindSpeedRange", p.InitialWindSpeedRange);
            range("AllowedAngleRange", p.AllowedAngleRange);
            range("AngleChangeTimeRange", p.AngleChangeTimeRange);
            range("AngleChangeValueRange", p.AngleChangeValueRange);
            range("AllowedSpeedRange", p.AllowedSpeedRange);
            range("SpeedChangeTimeRange", p.SpeedChangeTimeRange);
            range("SpeedChangeValueRange", p.SpeedChangeValueRange);
            if (r.Has("PrecipitationType")) {
                p.PrecipitationType =
                    static_cast<StadiumWeatherProfile::ParticleType>(r.OneOf("PrecipitationType", {"None", "Rain", "Snow"}));
            }
            range("IntensityRange", p.IntensityRange);
            range("IntensityChangeTimeRange", p.IntensityChangeTimeRange);
            range("IntensityChangeValueRange", p.IntensityChangeValueRange);
            return p;
        });
}
}  // namespace

Engine::AssetResult<StadiumWeatherProfile> StadiumWeatherProfile::Load(const std::string_view name) {
    RegisterProfileLoader();
    return Engine::Resources::Load<StadiumWeatherProfile>("weather/" + std::string(name));
}

// ---- StadiumWeatherSettings

void StadiumWeatherSettings::Awake() {
    if (_instance && _instance.Get() != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    _instance = this;
}

void StadiumWeatherSettings::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void StadiumWeatherSettings::OnProfileLoaded(const StadiumWeatherProfile& profile) {
    _applied = profile.PrecipitationType;
    ++_profilesLoaded;
}

// ---- StadiumWeatherController

StadiumWeatherController::StadiumWeatherController() {
    _angle.SetInterpolationMode(TimeInterpolator::Interpolation::SmoothstepAngle);
    _speed.SetInterpolationMode(TimeInterpolator::Interpolation::Smoothstep);
}

void StadiumWeatherController::SetWeatherProfile(std::shared_ptr<const StadiumWeatherProfile> profile) {
    _weatherProfile = std::move(profile);
    ApplyProfile();
}

float StadiumWeatherController::CurrentWindAngle() const { return MathfExtensions::WrapAngle(_angle.CurrentValue()); }

void StadiumWeatherController::SetCurrentWindAngle(const float angle) {
    const float wrapped = MathfExtensions::WrapAngle(angle);
    _angle.StartVariance(wrapped, wrapped, kInfinity);
}

float StadiumWeatherController::CurrentWindSpeed() const { return _speed.CurrentValue(); }

void StadiumWeatherController::SetCurrentWindSpeed(const float speed) { _speed.StartVariance(speed, speed, kInfinity); }

Engine::Vector2 StadiumWeatherController::CurrentWindVelocity() const {
    const float a = CurrentWindAngle() * kDegreesToRadians;
    const float s = CurrentWindSpeed();
    return {std::sin(a) * s, std::cos(a) * s};
}

void StadiumWeatherController::ApplyProfile() {
    if (!_weatherProfile) return;
    SetCurrentWindAngle(_weatherProfile->InitialWindAngleRange.PickRandom());
    SetCurrentWindSpeed(_weatherProfile->InitialWindSpeedRange.PickRandom());
    if (StadiumWeatherSettings* const settings = StadiumWeatherSettings::Instance()) {
        settings->OnProfileLoaded(*_weatherProfile);
    } else {
        Engine::Log::Error("Fix this!");
    }
}

void StadiumWeatherController::StartAngleChange() {
    if (!_weatherProfile) return;
    const float size = _weatherProfile->AngleChangeValueRange.PickRandom();
    const float change = Engine::Random::value() < 0.5f ? size : -size;
    const float start = CurrentWindAngle();
    const float end = _weatherProfile->AllowedAngleRange.ClampValue(MathfExtensions::WrapAngle(start + change));
    _angle.StartVariance(start, end, _weatherProfile->AngleChangeTimeRange.PickRandom());
}

void StadiumWeatherController::StartSpeedChange() {
    if (!_weatherProfile) return;
    const float size = _weatherProfile->SpeedChangeValueRange.PickRandom();
    const float change = Engine::Random::value() < 0.5f ? size : -size;
    const float start = CurrentWindSpeed();
    const float end = _weatherProfile->AllowedSpeedRange.ClampValue(start + change);
    _speed.StartVariance(start, end, _weatherProfile->SpeedChangeTimeRange.PickRandom());
}

void StadiumWeatherController::OnEnable() {
    ApplyProfile();
    StartAngleChange();
    StartSpeedChange();
}

void StadiumWeatherController::Update() {
    const float delta = Engine::Time::DeltaTime();
    if (_angle.Update(delta)) StartAngleChange();
    if (_speed.Update(delta)) StartSpeedChange();
}

// ---- StadiumWeatherControllerGenerator

StadiumWeatherController* StadiumWeatherControllerGenerator::GenerateWeatherController(
    std::shared_ptr<const StadiumWeatherProfile> weatherProfile, Engine::GameObject* const parent) const {
    StadiumWeatherController* const controller = WeatherControllerTemplate.Instantiate(parent);
    if (controller) controller->SetWeatherProfile(std::move(weatherProfile));
    return controller;
}

}  // namespace RugbyBase
