/*
 * Turns a weather asset into a wandering wind and a matching stadium look. A profile is read with
 * its ranges checked, then handed to a controller, which picks the starting wind from it and
 * passes it on to the settings component registered as the instance. From then on the controller
 * runs two independent interpolators, one for angle and one for speed, and starts a new random leg
 * whenever one reports its end. The settings component must have been through Awake before a
 * profile is applied, because the controller finds it only through that instance reference.
 */
#include "presentation/StadiumWeather.h"

#include <cmath>
#include <limits>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/Director.h"
#include "utilities/MathfExtensions.h"
#include "match/StadiumPhysicsRoot.h"
#include "render/Texture2D.h"

namespace RugbyBase {

namespace {
// Passed as the duration of a leg whose start and end are equal, which holds the wind at one
// value.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kDegreesToRadians = 0.017453292f;

// What the ball's wind force can play: beyond a storm's speed the ball no longer flies as a
// ball, and directions outside a turn have no meaning.
constexpr float kMaxWindSpeed = 50.0f;  // metres per second
constexpr float kMaxAngleChange = 360.0f;

// Both limits are inclusive. The unit is used only in the error text.
struct RangeRule {
    float Low;
    float High;
    const char* Unit;
};

constexpr RangeRule kAngle{-180.0f, 180.0f, "degrees"};
constexpr RangeRule kAngleChange{0.0f, kMaxAngleChange, "degrees"};
constexpr RangeRule kSpeed{0.0f, kMaxWindSpeed, "metres per second"};
constexpr RangeRule kDuration{0.0f, std::numeric_limits<float>::max(), "seconds"};
// Still turns away infinities and NaN: NaN fails both comparisons in ReadRange.
constexpr RangeRule kAny{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), ""};

// Reads an optional range whose ends must lie inside the rule, the minimum not above the maximum.
void ReadRange(const Engine::AssetReader& r, const std::string_view field, const RangeRule& rule, MinMaxRangeFloat& value) {
    if (!r.Has(field)) return;
    const MinMaxRangeFloat read = MinMaxRangeFloat::Read(r, field);
    // A range that could not be read leaves the caller's value as it was.
    if (!r.Ok()) return;
    // Failing through the nested reader ties the error to the end that broke the rule, not to the
    // whole range.
    const Engine::AssetReader range = r.Object(field);
    for (const auto& [end, number] : {std::pair{"MinimumValue", read.MinimumValue}, std::pair{"MaximumValue", read.MaximumValue}}) {
        if (number >= rule.Low && number <= rule.High) continue;
        // A rule whose top is the largest float has no upper limit worth printing. A speed of 60
        // reports "must be from 0 to 50 metres per second", a duration of -1 reports "must be 0
        // seconds or more".
        const bool bounded = rule.High < std::numeric_limits<float>::max();
        range.Fail(end, bounded ? Engine::Format("must be from {0} to {1} {2}", rule.Low, rule.High, rule.Unit)
                                : Engine::Format("must be {0} {1} or more", rule.Low, rule.Unit));
        return;
    }
    // Equal ends are allowed and give a fixed value instead of a random one.
    if (read.MinimumValue > read.MaximumValue) {
        range.Fail("MinimumValue", "must not be above 'MaximumValue'");
        return;
    }
    // Assigned only after every check has passed, so a rejected range never ends up half applied.
    value = read;
}

// Called on every Load, so it has to be harmless when the loader is already registered.
void RegisterProfileLoader() {
    if (Engine::Resources::HasLoader<StadiumWeatherProfile>()) return;
    Engine::Resources::RegisterLoader<StadiumWeatherProfile>(
        [](Engine::AssetReader& r) -> std::optional<StadiumWeatherProfile> {
            StadiumWeatherProfile p;
            ReadRange(r, "InitialWindAngleRange", kAngle, p.InitialWindAngleRange);
            ReadRange(r, "InitialWindSpeedRange", kSpeed, p.InitialWindSpeedRange);
            ReadRange(r, "AllowedAngleRange", kAngle, p.AllowedAngleRange);
            ReadRange(r, "AngleChangeTimeRange", kDuration, p.AngleChangeTimeRange);
            ReadRange(r, "AngleChangeValueRange", kAngleChange, p.AngleChangeValueRange);
            ReadRange(r, "AllowedSpeedRange", kSpeed, p.AllowedSpeedRange);
            ReadRange(r, "SpeedChangeTimeRange", kDuration, p.SpeedChangeTimeRange);
            ReadRange(r, "SpeedChangeValueRange", kSpeed, p.SpeedChangeValueRange);
            // The position in this list is cast straight to the enum, so the order must stay None
            // 0, Rain 1, Snow 2.
            if (r.Has("PrecipitationType")) {
                p.PrecipitationType =
                    static_cast<StadiumWeatherProfile::ParticleType>(r.OneOf("PrecipitationType", {"None", "Rain", "Snow"}));
            }
            ReadRange(r, "IntensityRange", kAny, p.IntensityRange);
            ReadRange(r, "IntensityChangeTimeRange", kDuration, p.IntensityChangeTimeRange);
            ReadRange(r, "IntensityChangeValueRange", kAny, p.IntensityChangeValueRange);
            return p;
        });
}
}  // namespace

Engine::AssetResult<StadiumWeatherProfile> StadiumWeatherProfile::Load(const std::string_view name) {
    RegisterProfileLoader();
    return Engine::Resources::Load<StadiumWeatherProfile>("weather/" + std::string(name));
}

// ---- [StadiumWeatherSettings]

void StadiumWeatherSettings::Awake() {
    // The first settings component wins. A later one destroys its whole game object, not just
    // itself.
    if (*_instance && _instance->Get() != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    *_instance = this;
}

// If a profile was applied before Start, the copy already exists and this call changes nothing.
void StadiumWeatherSettings::Start() { OwnPitchMaterial(); }

// Gives the material that may be changed freely, or null when there is no pitch renderer or it has
// no material.
Engine::Material* StadiumWeatherSettings::OwnPitchMaterial() {
    Engine::Renderer* const pitch = PitchRenderer.Get();
    if (!pitch || !pitch->SharedMaterial()) return nullptr;
    // Texture changes go to this stadium's own copy, never to the shared material asset.
    if (pitch != _ownedPitch.Get()) {
        // Made once per renderer. If PitchRenderer is pointed at another renderer, that one gets
        // its own copy on the next call.
        pitch->SetSharedMaterial(std::make_shared<Engine::Material>(*pitch->SharedMaterial()));
        _ownedPitch = pitch;
    }
    return pitch->SharedMaterial().get();
}

// A duplicate destroyed by Awake also comes through here. The comparison keeps it from clearing
// the registration of the component that won.
void StadiumWeatherSettings::OnDestroy() {
    // The next stadium's settings must be able to take over once these are gone.
    if (_instance->Get() == this) _instance->Reset();
}

void StadiumWeatherSettings::OnProfileLoaded(const StadiumWeatherProfile& profile) {
    using Type = StadiumWeatherProfile::ParticleType;
    const Type type = profile.PrecipitationType;
    _applied = type;
    ++_profilesLoaded;
    // Only wet weather dims the light: 0.5 for rain and snow alike, 0 when dry.
    SetCloudyness(type == Type::None ? 0.0f : 0.5f);
    const std::shared_ptr<Engine::Material>& sky = type == Type::Rain ? SkyboxRain : type == Type::Snow ? SkyboxSnow : SkyboxClear;
    if (sky) Engine::RenderSettings::SetSkybox(sky);
    ApplyPitchTexture(type == Type::Rain   ? MuddyPitchTextureName
                      : type == Type::Snow ? SnowyPitchTextureName
                                           : NormalPitchTextureName);
    // Both systems are set on every call, so going from rain to snow also stops the rain.
    if (RainParticleSystem) RainParticleSystem->SetActive(type == Type::Rain);
    if (SnowParticleSystem) SnowParticleSystem->SetActive(type == Type::Snow);
    _activeParticleSystem = type == Type::Rain ? RainParticleSystem : type == Type::Snow ? SnowParticleSystem : nullptr;
    if (type == Type::Rain) {
        EnableSplash(RainSplashEffect.Get(), SnowSplatEffect.Get());
    } else if (type == Type::Snow) {
        // Without a snow effect the rain splash stands in for it. The second argument is then
        // null, because naming the rain splash there would switch off the effect just switched on.
        EnableSplash(SnowSplatEffect ? SnowSplatEffect.Get() : RainSplashEffect.Get(),
                     SnowSplatEffect ? RainSplashEffect.Get() : nullptr);
    } else {
        DisableScreenEffects();
    }
}

// A null effect switches the camera and both splashes off, so a splash left over from an earlier
// profile does not stay on.
void StadiumWeatherSettings::EnableSplash(Engine::GameObject* const effect, Engine::GameObject* const other) {
    if (!effect) {
        DisableScreenEffects();
        return;
    }
    effect->SetActive(true);
    if (ScreenEffectsCamera) ScreenEffectsCamera->SetActive(true);
    if (other) other->SetActive(false);
}

void StadiumWeatherSettings::DisableScreenEffects() {
    for (const Engine::Ref<Engine::GameObject>& object : {RainSplashEffect, SnowSplatEffect, ScreenEffectsCamera}) {
        if (object) object->SetActive(false);
    }
}

// Moves the intensity toward 0.3 by the given share: from 1.0 with 0.5 it becomes 1.0 + (0.3 -
// 1.0) x 0.5 = 0.65. A light at 0.9 or below is left alone, so a second wet profile does not dim
// that 0.65 again.
void StadiumWeatherSettings::SetCloudyness(const float cloudyness) {
    Engine::Light* const light = RealtimeLight.Get();
    if (!light || light->Intensity() <= 0.9f) return;
    light->SetIntensity(light->Intensity() + (0.3f - light->Intensity()) * cloudyness);
}

void StadiumWeatherSettings::ApplyPitchTexture(const std::string& pitchTextureName) {
    Engine::Material* const material = OwnPitchMaterial();
    // An empty name keeps the texture the pitch already has.
    if (!material || pitchTextureName.empty()) return;
    const Engine::Texture2D* const current = material->MainTexture();
    // Compared by name, so applying the same kind of weather twice neither drops nor fetches a
    // texture.
    if (current && current->Name() == pitchTextureName) return;
    if (current) Engine::Textures::Drop(current->Name());
    material->SetMainTexture(Engine::Textures::Get(pitchTextureName));
}

void StadiumWeatherSettings::Update() {
    Engine::GameObject* const particles = _activeParticleSystem.Get();
    const StadiumPhysicsRoot* const root = StadiumPhysicsRoot::Instance();
    const Director* const director = root ? root->Director.Get() : nullptr;
    const Engine::Component* const camera = director ? director->GetActiveCamera() : nullptr;
    // Dry weather, or no director with an active camera yet, leaves the particles where they are.
    if (!particles || !camera) return;
    Engine::Transform* const transform = particles->GetTransform();
    const Engine::Vector3 at = camera->GetTransform()->Position();
    // Only x and z follow the camera, and the height stays the particles' own. With the camera at
    // (10, 5, -20) and particles at height 12, they move to (10, 12, -20).
    transform->SetPosition({at.x, transform->Position().y, at.z});
}

// ---- [StadiumWeatherController]

StadiumWeatherController::StadiumWeatherController() {
    // Directions wrap at 180 degrees, so a leg may run from 170 to -170. Plain interpolation would
    // turn that 20 degree shift into a 340 degree swing.
    _angle.SetInterpolationMode(TimeInterpolator::Interpolation::SmoothstepAngle);
    _speed.SetInterpolationMode(TimeInterpolator::Interpolation::Smoothstep);
}

// A null profile is stored, but the wind and the look then stay as they were.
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

// The angle is measured from the y axis, so sine goes with x and cosine with y. At 30 degrees and
// 10 metres per second the result is about (5, 8.66).
Engine::Vector2 StadiumWeatherController::CurrentWindVelocity() const {
    const float a = CurrentWindAngle() * kDegreesToRadians;
    const float s = CurrentWindSpeed();
    return {std::sin(a) * s, std::cos(a) * s};
}

void StadiumWeatherController::ApplyProfile() {
    if (!_weatherProfile) return;
    SetCurrentWindAngle(_weatherProfile->InitialWindAngleRange.PickRandom());
    SetCurrentWindSpeed(_weatherProfile->InitialWindSpeedRange.PickRandom());
    // The wind is already set at this point, so a world without the settings component loses only
    // the look.
    if (StadiumWeatherSettings* const settings = StadiumWeatherSettings::Instance()) {
        settings->OnProfileLoaded(*_weatherProfile);
    } else {
        Engine::Log::Error("Fix this!");
    }
}

// Picks a size, flips a coin for its direction, then wraps before clamping so the limits are
// compared with an angle in the usual range. From 40 degrees with a change of +20 and limits of
// -45 to 45, the leg ends at 45. The initial range may lie outside the limits; clamping the end
// brings the wind inside them over the first leg.
void StadiumWeatherController::StartAngleChange() {
    if (!_weatherProfile) return;
    const float size = _weatherProfile->AngleChangeValueRange.PickRandom();
    const float change = Engine::Random::value() < 0.5f ? size : -size;
    const float start = CurrentWindAngle();
    const float end = _weatherProfile->AllowedAngleRange.ClampValue(MathfExtensions::WrapAngle(start + change));
    _angle.StartVariance(start, end, _weatherProfile->AngleChangeTimeRange.PickRandom());
}

// The lower limit of a loaded profile is never below 0, so the clamp also keeps the speed from
// going negative: 3 with a change of -5 ends at 0 when the limits are 0 to 10.
void StadiumWeatherController::StartSpeedChange() {
    if (!_weatherProfile) return;
    const float size = _weatherProfile->SpeedChangeValueRange.PickRandom();
    const float change = Engine::Random::value() < 0.5f ? size : -size;
    const float start = CurrentWindSpeed();
    const float end = _weatherProfile->AllowedSpeedRange.ClampValue(start + change);
    _speed.StartVariance(start, end, _weatherProfile->SpeedChangeTimeRange.PickRandom());
}

// ApplyProfile must come first. It fixes the wind at the initial values, and the two legs start
// from those; in the other order it would overwrite the legs just begun.
void StadiumWeatherController::OnEnable() {
    ApplyProfile();
    StartAngleChange();
    StartSpeedChange();
}

void StadiumWeatherController::Update() {
    const float delta = Engine::Time::DeltaTime();
    // Each interpolator asks for its next leg on its own, so direction and speed change at
    // unrelated times.
    if (_angle.Update(delta)) StartAngleChange();
    if (_speed.Update(delta)) StartSpeedChange();
}

// ---- [StadiumWeatherControllerGenerator]

StadiumWeatherController* StadiumWeatherControllerGenerator::GenerateWeatherController(
    std::shared_ptr<const StadiumWeatherProfile> weatherProfile, Engine::GameObject* const parent) const {
    // The profile is applied before the controller is handed back. The caller gets null when the
    // template yields nothing.
    StadiumWeatherController* const controller = WeatherControllerTemplate.Instantiate(parent);
    if (controller) controller->SetWeatherProfile(std::move(weatherProfile));
    return controller;
}

}  // namespace RugbyBase
