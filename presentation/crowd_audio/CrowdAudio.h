/*
 * Declares an envelope for one source and the component that owns sixteen of them by value, one
 * per RampingAudioSources entry. The component binds them to the authored sources in Start and
 * advances them in Update, while the Play methods merely arm them. Excitement is pushed in from
 * outside through UpdateCrowdExcitement and read on the next update, so the order of calls within
 * a frame does not matter beyond one frame's delay. The state accessors report the envelopes and
 * levels, which run on even where a source is unset.
 */
#pragma once
// CrowdAudio: the stadium crowd's sound. A looping bed whose loudness follows the crowd's
// excitement through two extra layers, incidental one-shots scattered over it, and sixteen
// reaction sources (cheers, boos, applause, music) whose volume follows a ramp-up, hold,
// ramp-down envelope (CrowdAudioSourceRamp).
//
// Time: the ramps, the incidental countdown and the tackle gap run on scaled time (they stand
// still while the game is paused); the layers and the bed's random walk on unscaled time.
// A steady frame allocates nothing and touches a source only when its volume changes.
//
// Sections: [CrowdAudioSourceRamp] [CrowdAudio]
#include <array>
#include <cstdint>
#include <vector>

#include "audio/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace RugbyBase {

// ---- [CrowdAudioSourceRamp]

class CrowdAudioSourceRamp {
public:
    // A ramp passes through the states in this order and returns to OFF; a zero ramp-up skips
    // RAMPING_UP, and a fade-out can enter RAMPING_DOWN from any state.
    enum class RampState : int32_t { OFF = 0, RAMPING_UP = 1, CONSTANT = 2, RAMPING_DOWN = 3 };

    CrowdAudioSourceRamp() = default;
    // Keeps its own Ref, so assigning another source to the component's field later does not
    // change this ramp.
    explicit CrowdAudioSourceRamp(Engine::Ref<Engine::AudioSource> source) : _source(std::move(source)) {}

    // Ignored unless OFF. startOffset has no effect.
    void Play(float rampUpTime, float constantTime, float rampDownTime, float maximumVolume, bool playConstantly,
              float startOffset = 0.0f);
    // Call once per frame with the time passed; an elapsed time of 0 freezes the envelope where it
    // is.
    void UpdateRamp(float elapsed);
    // OFF at once; the source stops.
    void Stop();
    // Lets a held sound go: ramps down over the stored ramp-down time (the argument has no effect).
    void FadeOutLoopingTrack(float fadeDownTime);

    // Tells about the envelope, not the source: the source may be unset, may have reached the end
    // of its clip, or may still sound for one more update after OFF.
    bool IsPlaying() const { return _state != RampState::OFF; }
    // Already true right after Play when the ramp-up time is 0, although CurrentVolume is set only
    // by the next update.
    bool IsPlayingConstant() const { return _state == RampState::CONSTANT; }
    bool IsFadingIn() const { return _state == RampState::RAMPING_UP; }
    RampState State() const { return _state; }
    float CurrentVolume() const { return _currentVolume; }
    Engine::AudioSource* Source() const { return _source.Get(); }

private:
    // Brings the source in line with _currentVolume: zero stops it, anything above sets the volume
    // and starts it if needed.
    void Apply();

    Engine::Ref<Engine::AudioSource> _source;
    RampState _state = RampState::OFF;
    // The volume last applied; UpdateRamp compares against it to decide whether the source needs a
    // call.
    float _currentVolume = 0.0f;
    float _maximumVolume = 0.0f;
    float _rampUpTime = 0.0f;
    float _constantTime = 0.0f;
    float _rampDownTime = 0.0f;
    bool _playConstantly = false;
    // Seconds spent in the current state, set back to 0 at each change of state.
    float _timeInState = 0.0f;
};

// ---- [CrowdAudio]

class CrowdAudio : public Engine::Component {
public:
    // The values index _ramps, so they have to run from 0 without gaps. A new entry also needs a
    // case in SourceOf and a higher kRampingSourceCount.
    enum class RampingAudioSources : int32_t {
        Welcome = 0,
        Cheer = 1,
        CheerTry = 2,
        CheerSmall = 3,
        StadiumMusic = 4,
        Disappointed = 5,
        Boo = 6,
        ClappingQuiet = 7,
        ClappingLoud = 8,
        RoarQuiet = 9,
        RuckVoices = 10,
        TackleReaction = 11,
        ConversionBuildUp = 12,
        Jeer = 13,
        WinMatch = 14,
        WinTournament = 15,
    };
    static constexpr int32_t kRampingSourceCount = 16;

    static constexpr float kIncidentalMin = 30.0f;
    static constexpr float kIncidentalMax = 90.0f;
    // Added to every delay but the first, which StartAmbient draws without it.
    static constexpr float kIncidentalExtraDelay = 8.0f;
    static constexpr float kExcitedMinimum = 0.5f;
    static constexpr float kExcitedMaximum = 0.75f;
    // Equal to kExcitedMaximum, so the second layer starts to rise just where the first one's
    // target is full.
    static constexpr float kVeryExcitedMinimum = 0.75f;
    static constexpr float kVeryExcitedMaximum = 1.0f;
    // Limits the layers' levels, not the excitement value itself, which may jump.
    static constexpr float kMaxExcitementChangePerSecond = 0.5f;
    static constexpr float kAmbientVolumeChangeTimeMin = 0.2f;
    static constexpr float kAmbientVolumeChangeTimeMax = 1.0f;
    static constexpr float kAmbientVolumeChangeStepMin = -0.1f;
    static constexpr float kAmbientVolumeCHangeStepMax = 0.1f;
    static constexpr float kAmbientVolumeMin = 0.6f;
    static constexpr float kAmbientVolumeMax = 1.0f;
    static constexpr float kCrowdSoundVolumeLevel = 0.5f;
    static constexpr float kAwayFansVolumeLevel = 0.75f;
    // Seconds of scaled time between two tackle reactions.
    static constexpr float kTackletReactionMinGap = 10.0f;

    // Authored sources, in declaration order; any may be left unset.
    Engine::Ref<Engine::AudioSource> Ambient;
    Engine::Ref<Engine::AudioSource> AmbientLoud;
    Engine::Ref<Engine::AudioSource> AmbientLoudest;
    // One entry is drawn at random each time; with an empty list no incidental is scheduled.
    std::vector<Engine::Ref<Engine::AudioSource>> Incidental;
    Engine::Ref<Engine::AudioSource> Welcome;
    Engine::Ref<Engine::AudioSource> Cheer;
    Engine::Ref<Engine::AudioSource> CheerTry;
    Engine::Ref<Engine::AudioSource> CheerSmall;
    Engine::Ref<Engine::AudioSource> StadiumMusic;
    Engine::Ref<Engine::AudioSource> Disappointed;
    Engine::Ref<Engine::AudioSource> Boo;
    Engine::Ref<Engine::AudioSource> ClappingQuiet;
    Engine::Ref<Engine::AudioSource> ClappingLoud;
    Engine::Ref<Engine::AudioSource> RoarQuiet;
    Engine::Ref<Engine::AudioSource> RuckVoices;
    Engine::Ref<Engine::AudioSource> TackleReaction;
    Engine::Ref<Engine::AudioSource> ConversionBuildUp;
    Engine::Ref<Engine::AudioSource> Jeer;
    Engine::Ref<Engine::AudioSource> WinMatch;
    Engine::Ref<Engine::AudioSource> WinTournament;
    // Has no ramp, so StopAll does not reach it.
    Engine::Ref<Engine::AudioSource> PeriodHooter;

    // ---- [Excitement and stopping]
    void UpdateCrowdExcitement(float excitementLevel) { _crowdExcitement = excitementLevel; }
    // The value last pushed in, or 0 after StopAll; the levels below follow it with a delay.
    float CrowdExcitement() const { return _crowdExcitement; }
    void StopAll();
    // Ends the run-out welcome, which is held and would not end by itself. The cut is immediate,
    // without a fade.
    void StopPlayersRunOut() { StopRampingAudio(RampingAudioSources::Welcome); }
    void StopRampingAudio(RampingAudioSources rampingSource);

    // ---- [Reactions]
    void PlayPlayersRunOut();
    void PlayKickoffExcitement();
    void PlayTryScored(bool isHomeTeam);
    void PlayGoalScored(bool isHomeTeam);
    void PlayDisappointment(bool isHomeTeam);
    void PlayPoliteApplause(bool isHomeTeam);
    void PlayLoopingApplause();
    void PlayDangerousTackle();
    void PlayYellowCard(bool isHomeTeam);
    void PlayGoalKickBuildUp(bool isHomeTeam);
    void PlayGoalKickRunUp(bool isHomeTeam);
    void PlaySprintExcitement(bool isHomeTeam);
    void PlayBallTurnedOver(bool isHomeTeam);
    void PlayCrowdRoar(bool isHomeTeam);
    void PlayTackleReaction(bool isHomeTeam);
    void PlayHalfTime();
    void PlayWinMatch(bool isHomeTeam);
    void PlayWinTournament(bool isHomeTeam);
    void PlayLineoutWon(bool isHomeTeam);
    void PlayMatchIntroMusic();

    // ---- [State, for the crowd and for tests]
    const CrowdAudioSourceRamp& Ramp(RampingAudioSources source) const { return _ramps[Index(source)]; }
    // Lets a caller steer one envelope directly, for instance to fade out held applause with
    // FadeOutLoopingTrack.
    CrowdAudioSourceRamp& Ramp(RampingAudioSources source) { return _ramps[Index(source)]; }
    float ExcitedLevel() const { return _excitedLevel; }
    float VeryExcitedLevel() const { return _veryExcitedLevel; }
    float AmbientVolumeLevel() const { return _ambientVolumeLevel; }
    float IncidentalCountdown() const { return _incidentalCountdown; }
    Engine::AudioSource* NextIncidental() const { return _nextIncidental.Get(); }
    float TackleReactionTimer() const { return _tackleReactionTimer; }

    void Start() override;
    void Update() override;

private:
    // Does no range check; the argument has to be one of the enum's values.
    static std::size_t Index(RampingAudioSources source) { return static_cast<std::size_t>(source); }
    static bool IsSourcePlaying(const Engine::AudioSource* source);
    static void PlayMusic(Engine::AudioSource* source, float volume);
    static void PlayAmbientEffect(Engine::AudioSource* source, float volume);
    static void StopMusic(Engine::AudioSource* source);
    static float SideVolume(bool isHomeTeam);
    Engine::Ref<Engine::AudioSource>& SourceOf(RampingAudioSources source);
    bool IsNonAmbientPlaying() const;
    void StartAmbient();
    void StopAmbient();
    void StopRampingSources();
    void SelectNextIncidental(float minDelay);
    void UpdateIncidentals(float elapsed);
    void UpdateLayers(float elapsed);
    void UpdateAmbientWalk(float elapsed);
    // Times in seconds. With constantly set, hold is stored but not counted.
    void PlayRamp(RampingAudioSources source, float up, float hold, float down, float volume, bool constantly = false);

    // Default ramps without a source until Start fills them in enum order.
    std::array<CrowdAudioSourceRamp, kRampingSourceCount> _ramps;
    float _incidentalCountdown = 0.0f;
    // Drawn together with the countdown, so the sound is already known while the delay runs.
    Engine::Ref<Engine::AudioSource> _nextIncidental;
    float _crowdExcitement = 0.0f;
    // Whether UpdateLayers has started the layer, kept even when its source is unset; this is why
    // Update checks the source as well.
    bool _excitedLayerPlaying = false;
    bool _veryExcitedLayerPlaying = false;
    // Both levels run from 0 to 1 and serve directly as the layers' volumes.
    float _excitedLevel = 0.0f;
    float _veryExcitedLevel = 0.0f;
    float _ambientVolumeLevel = 1.0f;
    // Seconds of unscaled time until the next step; the 0 makes the first step come at once.
    float _timeTillVolumeChange = 0.0f;
    // Counts up from the last accepted reaction, and goes on counting past the gap.
    float _tackleReactionTimer = 0.0f;
};

}  // namespace RugbyBase
