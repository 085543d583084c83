#pragma once
// Stadium weather: the profile of a match's weather (a data asset, weather/<name>), the
// wind controller that lets direction and speed wander within the profile's limits, its
// generator, and the stadium's weather look (precipitation).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Vector2.h"
#include "engine/World.h"
#include "match/BallFluidForce.h"
#include "utilities/MinMaxRange.h"
#include "utilities/TimeInterpolator.h"
#include "render/Material.h"
#include "render/Renderer.h"

namespace RugbyBase {

class StadiumWeatherProfile {
public:
    enum class ParticleType : int32_t { None = 0, Rain = 1, Snow = 2 };

    MinMaxRangeFloat InitialWindAngleRange{-180.0f, 180.0f};
    MinMaxRangeFloat InitialWindSpeedRange{0.0f, 0.0f};
    MinMaxRangeFloat AllowedAngleRange{-180.0f, 180.0f};
    MinMaxRangeFloat AngleChangeTimeRange{60.0f, 60.0f};
    MinMaxRangeFloat AngleChangeValueRange{0.0f, 0.0f};
    MinMaxRangeFloat AllowedSpeedRange{0.0f, 0.0f};
    MinMaxRangeFloat SpeedChangeTimeRange{5.0f, 5.0f};
    MinMaxRangeFloat SpeedChangeValueRange{0.0f, 0.0f};
    ParticleType PrecipitationType = ParticleType::None;
    MinMaxRangeFloat IntensityRange{0.5f, 0.75f};
    MinMaxRangeFloat IntensityChangeTimeRange{60.0f, 60.0f};
    MinMaxRangeFloat IntensityChangeValueRange{0.0f, 0.0f};

    // Loads "weather/<name>"; fields left out keep the defaults above.
    static Engine::AssetResult<StadiumWeatherProfile> Load(std::string_view name);
};

// The stadium's look for a profile: sky, rain or snow that follows the camera, the screen
// splash effects, the pitch texture and the dimmed light. Every field may be left unset; a
// missing piece is skipped (missing splash effects switch the screen effects off).
class StadiumWeatherSettings : public Engine::Component {
public:
    // Fields, in declaration order (authored in the stadium scene).
    std::shared_ptr<Engine::Material> SkyboxClear;
    std::shared_ptr<Engine::Material> SkyboxRain;
    std::shared_ptr<Engine::Material> SkyboxSnow;
    Engine::Ref<Engine::GameObject> RainParticleSystem;
    Engine::Ref<Engine::GameObject> SnowParticleSystem;
    Engine::Ref<Engine::GameObject> ScreenEffectsCamera;
    Engine::Ref<Engine::GameObject> RainSplashEffect;
    Engine::Ref<Engine::GameObject> SnowSplatEffect;
    Engine::Ref<Engine::Renderer> PitchRenderer;
    std::string NormalPitchTextureName;
    std::string MuddyPitchTextureName;
    std::string SnowyPitchTextureName;
    Engine::Ref<Engine::Light> RealtimeLight;

    static StadiumWeatherSettings* Instance() { return _instance->Get(); }
    void OnProfileLoaded(const StadiumWeatherProfile& profile);
    StadiumWeatherProfile::ParticleType AppliedPrecipitation() const { return _applied; }
    int ProfilesLoaded() const { return _profilesLoaded; }
    // The particles that follow the camera; null when dry.
    Engine::GameObject* ActiveParticleSystem() const { return _activeParticleSystem.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Material* OwnPitchMaterial();
    void SetCloudyness(float cloudyness);
    void ApplyPitchTexture(const std::string& pitchTextureName);
    void DisableScreenEffects();
    // Switches one splash effect on with the screen-effects camera, the other one off.
    void EnableSplash(Engine::GameObject* effect, Engine::GameObject* other);

    StadiumWeatherProfile::ParticleType _applied = StadiumWeatherProfile::ParticleType::None;
    int _profilesLoaded = 0;
    Engine::Ref<Engine::GameObject> _activeParticleSystem;
    Engine::Ref<Engine::Renderer> _ownedPitch;
    static inline Engine::WorldLocal<Engine::Ref<StadiumWeatherSettings>> _instance;
};

class StadiumWeatherController : public Engine::Component, public IStadiumWind {
public:
    StadiumWeatherController();

    const std::shared_ptr<const StadiumWeatherProfile>& WeatherProfile() const { return _weatherProfile; }
    void SetWeatherProfile(std::shared_ptr<const StadiumWeatherProfile> profile);
    // Degrees in -180..180.
    float CurrentWindAngle() const;
    void SetCurrentWindAngle(float angle);
    float CurrentWindSpeed() const;
    void SetCurrentWindSpeed(float speed);
    // (sin a x s, cos a x s): an angle of 0 blows along +y, 90 along +x.
    Engine::Vector2 CurrentWindVelocity() const override;

    void OnEnable() override;
    void Update() override;

private:
    void ApplyProfile();
    void StartAngleChange();
    void StartSpeedChange();

    std::shared_ptr<const StadiumWeatherProfile> _weatherProfile;
    TimeInterpolator _angle;
    TimeInterpolator _speed;
};

class StadiumWeatherControllerGenerator : public Engine::Component {
public:
    Engine::ObjectTemplate<StadiumWeatherController> WeatherControllerTemplate;
    StadiumWeatherController* GenerateWeatherController(std::shared_ptr<const StadiumWeatherProfile> weatherProfile,
                                                        Engine::GameObject* parent = nullptr) const;
};

}  // namespace RugbyBase
