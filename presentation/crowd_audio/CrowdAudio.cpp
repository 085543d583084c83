/*
 * Turns match reactions and an excitement value into volumes on audio sources. A reaction call
 * only arms the ramp of its source; from then on Update advances the ramps each frame, and a ramp
 * sets, starts or stops its source when its volume changes. The excitement value fades two louder
 * layers in over the looping bed, whose own volume wanders at random, while incidental sounds are
 * drawn on a countdown. Start must run first, with the sources assigned, because it copies them
 * into the ramps; the layers, the walk and the incidentals advance only while the bed plays.
 */
#include "crowd_audio/CrowdAudio.h"

#include <algorithm>

#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace RugbyBase {

using Engine::Mathf::Clamp01;
using Engine::Mathf::InverseLerp;
using Engine::Mathf::MoveTowards;

// ---- [CrowdAudioSourceRamp]

void CrowdAudioSourceRamp::Play(const float rampUpTime, const float constantTime, const float rampDownTime,
                                const float maximumVolume, const bool playConstantly, const float) {
    // A ramp under way keeps its own times and peak. This is what makes a repeated reaction a
    // no-op instead of a restart.
    if (_state != RampState::OFF) return;
    _rampUpTime = rampUpTime;
    _constantTime = constantTime;
    _rampDownTime = rampDownTime;
    _maximumVolume = maximumVolume;
    _playConstantly = playConstantly;
    _timeInState = 0.0f;
    // Without a ramp-up the state is CONSTANT at once, but the source stays untouched until the
    // next UpdateRamp applies the peak volume.
    if (rampUpTime <= 0.0f) {
        _state = RampState::CONSTANT;
    } else {
        _currentVolume = 0.0f;
        _state = RampState::RAMPING_UP;
    }
}

// Makes at most one state change per call and drops the time left over. The frame that ends a
// ramp-up, or turns the ramp OFF, keeps the previous volume; the new state sets its own on the
// next call.
void CrowdAudioSourceRamp::UpdateRamp(const float elapsed) {
    float volume = _currentVolume;
    switch (_state) {
        case RampState::OFF:
            volume = 0.0f;
            break;
        case RampState::RAMPING_UP:
            _timeInState += elapsed;
            if (_timeInState >= _rampUpTime) {
                _timeInState = 0.0f;
                _state = RampState::CONSTANT;
            } else {
                // With a ramp-up of 1 s and a peak of 0.5, 0.5 s in gives 0.25. A zero time never
                // gets to this division, since the comparison above is already true.
                volume = Clamp01(_timeInState / _rampUpTime) * _maximumVolume;
            }
            break;
        case RampState::CONSTANT:
            volume = _maximumVolume;
            // A constantly playing ramp does not count its hold, so it stays here until Stop or
            // FadeOutLoopingTrack.
            if (!_playConstantly) {
                _timeInState += elapsed;
                if (_timeInState >= _constantTime) {
                    _timeInState = 0.0f;
                    _state = RampState::RAMPING_DOWN;
                }
            }
            break;
        case RampState::RAMPING_DOWN:
            _timeInState += elapsed;
            if (_timeInState >= _rampDownTime) {
                _timeInState = 0.0f;
                _state = RampState::OFF;
            } else {
                volume = (1.0f - Clamp01(_timeInState / _rampDownTime)) * _maximumVolume;
            }
            break;
    }
    // Keeps a steady hold from touching the source. It also means that a clip which runs out
    // during the hold is not started again, so an endless hold needs a looping source.
    if (volume == _currentVolume) return;
    _currentVolume = volume;
    Apply();
}

// Applies the zero volume even when the ramp was already OFF, so it also silences a source that
// was started without its ramp.
void CrowdAudioSourceRamp::Stop() {
    _state = RampState::OFF;
    _timeInState = 0.0f;
    _currentVolume = 0.0f;
    Apply();
}

// The fall is computed from _maximumVolume over _rampDownTime, whatever state the ramp was in.
void CrowdAudioSourceRamp::FadeOutLoopingTrack(const float) {
    _playConstantly = false;
    _timeInState = 0.0f;
    _state = RampState::RAMPING_DOWN;
}

void CrowdAudioSourceRamp::Apply() {
    Engine::AudioSource* const source = _source.Get();
    // With no source the envelope still runs and its state can still be queried.
    if (!source) return;
    if (_currentVolume <= 0.0f) {
        if (source->IsPlaying()) source->Stop();
        return;
    }
    source->SetVolume(_currentVolume);
    if (!source->IsPlaying()) source->Play();
}

// ---- [CrowdAudio]

Engine::Ref<Engine::AudioSource>& CrowdAudio::SourceOf(const RampingAudioSources source) {
    switch (source) {
        case RampingAudioSources::Welcome: return Welcome;
        case RampingAudioSources::Cheer: return Cheer;
        case RampingAudioSources::CheerTry: return CheerTry;
        case RampingAudioSources::CheerSmall: return CheerSmall;
        case RampingAudioSources::StadiumMusic: return StadiumMusic;
        case RampingAudioSources::Disappointed: return Disappointed;
        case RampingAudioSources::Boo: return Boo;
        case RampingAudioSources::ClappingQuiet: return ClappingQuiet;
        case RampingAudioSources::ClappingLoud: return ClappingLoud;
        case RampingAudioSources::RoarQuiet: return RoarQuiet;
        case RampingAudioSources::RuckVoices: return RuckVoices;
        case RampingAudioSources::TackleReaction: return TackleReaction;
        case RampingAudioSources::ConversionBuildUp: return ConversionBuildUp;
        case RampingAudioSources::Jeer: return Jeer;
        case RampingAudioSources::WinMatch: return WinMatch;
        case RampingAudioSources::WinTournament: return WinTournament;
    }
    // Reached only by a value outside the enum; the return type is a reference, so some member has
    // to be named.
    return Welcome;
}

// Ramps are rebuilt here, so a reaction played earlier is lost and a source assigned later does
// not reach its ramp.
void CrowdAudio::Start() {
    for (int32_t i = 0; i < kRampingSourceCount; ++i) {
        const auto source = static_cast<RampingAudioSources>(i);
        _ramps[Index(source)] = CrowdAudioSourceRamp(SourceOf(source));
    }
    // Has to follow the loop above: before it, the ramps hold no source that Stop could silence.
    StopRampingSources();
    StopAmbient();
    _excitedLayerPlaying = false;
    _veryExcitedLayerPlaying = false;
    _excitedLevel = 0.0f;
    _veryExcitedLevel = 0.0f;
    _ambientVolumeLevel = 1.0f;
    StartAmbient();
}

// Ramps, incidentals and the tackle gap take scaled time, the layers and the walk unscaled time.
// The layer volumes are written after UpdateLayers so that they carry this frame's levels.
void CrowdAudio::Update() {
    const float elapsed = Engine::Time::DeltaTime();
    for (CrowdAudioSourceRamp& ramp : _ramps) ramp.UpdateRamp(elapsed);
    UpdateIncidentals(elapsed);
    if (IsSourcePlaying(Ambient.Get())) {
        const float unscaled = Engine::Time::UnscaledDeltaTime();
        UpdateLayers(unscaled);
        UpdateAmbientWalk(unscaled);
        if (_excitedLayerPlaying && AmbientLoud) AmbientLoud->SetVolume(_excitedLevel);
        if (_veryExcitedLayerPlaying && AmbientLoudest) AmbientLoudest->SetVolume(_veryExcitedLevel);
    }
    _tackleReactionTimer += elapsed;
}

// -- Bed, layers and incidentals

bool CrowdAudio::IsSourcePlaying(const Engine::AudioSource* const source) {
    return source && source->Clip() && source->IsPlaying();
}

// Looks at three sources only; a try's cheer plays on CheerTry and so does not hold incidentals
// back.
bool CrowdAudio::IsNonAmbientPlaying() const {
    return IsSourcePlaying(Cheer.Get()) || IsSourcePlaying(Disappointed.Get()) || IsSourcePlaying(Welcome.Get());
}

// Leaves a source that is already playing alone, including its volume, so a second request does
// not restart the track.
void CrowdAudio::PlayMusic(Engine::AudioSource* const source, const float volume) {
    if (!source || !source->Clip() || source->IsPlaying()) return;
    source->SetVolume(volume);
    source->Play();
}

void CrowdAudio::PlayAmbientEffect(Engine::AudioSource* const source, const float volume) { PlayMusic(source, volume); }

void CrowdAudio::StopMusic(Engine::AudioSource* const source) {
    if (source && source->IsPlaying()) source->Stop();
}

void CrowdAudio::StartAmbient() {
    Engine::AudioSource* const ambient = Ambient.Get();
    if (!ambient || !ambient->Clip() || ambient->IsPlaying()) return;
    ambient->SetLoop(true);
    // The bed starts silent. _timeTillVolumeChange begins at 0, so the walk sets a real volume on
    // the first update in which time passes.
    ambient->SetVolume(0.0f);
    ambient->Play();
    SelectNextIncidental(0.0f);
}

// Leaves the bed itself running and clears the excitement, so the layers' targets drop to 0 until
// a new value comes in.
void CrowdAudio::StopAmbient() {
    _crowdExcitement = 0.0f;
    if (IsSourcePlaying(Ambient.Get())) {
        for (const Engine::Ref<Engine::AudioSource>& incidental : Incidental) StopMusic(incidental.Get());
    }
    StopMusic(AmbientLoud.Get());
    StopMusic(AmbientLoudest.Get());
}

void CrowdAudio::StopRampingSources() {
    for (CrowdAudioSourceRamp& ramp : _ramps) ramp.Stop();
}

void CrowdAudio::StopRampingAudio(const RampingAudioSources rampingSource) { _ramps[Index(rampingSource)].Stop(); }

void CrowdAudio::StopAll() {
    StopRampingSources();
    StopAmbient();
}

void CrowdAudio::SelectNextIncidental(const float minDelay) {
    // An empty list would leave no valid index to draw; _nextIncidental then stays unset and
    // UpdateIncidentals returns early.
    if (Incidental.empty()) return;
    _incidentalCountdown = Engine::Random::Range(kIncidentalMin, kIncidentalMax) + minDelay;
    _nextIncidental = Incidental[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(Incidental.size())))];
}

void CrowdAudio::UpdateIncidentals(const float elapsed) {
    if (!_nextIncidental || !IsSourcePlaying(Ambient.Get())) return;
    _incidentalCountdown -= elapsed;
    if (_incidentalCountdown >= 0.0f) return;
    // An incidental that falls due under a cheer is skipped, not postponed. Either way the next
    // one is drawn 30 to 90 s plus 8 s ahead, that is 38 to 98 s.
    if (!IsNonAmbientPlaying()) _nextIncidental->Play();
    SelectNextIncidental(kIncidentalExtraDelay);
}

// Maps excitement to two targets: 0.625 gives (0.625 - 0.5) / 0.25 = 0.5 for the first layer and 0
// for the second, which starts above 0.75.
void CrowdAudio::UpdateLayers(const float elapsed) {
    const float excitedTarget = InverseLerp(kExcitedMinimum, kExcitedMaximum, _crowdExcitement);
    const float veryExcitedTarget = InverseLerp(kVeryExcitedMinimum, kVeryExcitedMaximum, _crowdExcitement);
    // At 0.5 per second a layer needs 2 s from silence to full volume, however suddenly the
    // excitement jumps.
    const float step = elapsed * kMaxExcitementChangePerSecond;
    _excitedLevel = Clamp01(MoveTowards(_excitedLevel, excitedTarget, step));
    _veryExcitedLevel = Clamp01(MoveTowards(_veryExcitedLevel, veryExcitedTarget, step));
    if (_excitedLevel > 0.0f) {
        if (!_excitedLayerPlaying) {
            // The volume of 1 does not last: Update overwrites it with the level later in the same
            // frame. The flag limits the start to the frame in which the level leaves 0.
            PlayAmbientEffect(AmbientLoud.Get(), 1.0f);
            _excitedLayerPlaying = true;
        }
        if (_veryExcitedLevel > 0.0f) {
            if (!_veryExcitedLayerPlaying) {
                PlayAmbientEffect(AmbientLoudest.Get(), 1.0f);
                _veryExcitedLayerPlaying = true;
            }
        } else if (_veryExcitedLayerPlaying) {
            StopMusic(AmbientLoudest.Get());
            _veryExcitedLayerPlaying = false;
        }
    } else {
        if (_excitedLayerPlaying) StopMusic(AmbientLoud.Get());
        if (_veryExcitedLayerPlaying) StopMusic(AmbientLoudest.Get());
        _excitedLayerPlaying = false;
        _veryExcitedLayerPlaying = false;
    }
}

// Every 0.2 to 1 s the bed's volume moves by up to 0.1 either way, held within 0.6 to 1. From 1.0,
// a step of 0.05 stays at 1.0 and one of -0.05 gives 0.95.
void CrowdAudio::UpdateAmbientWalk(const float elapsed) {
    _timeTillVolumeChange -= elapsed;
    if (_timeTillVolumeChange >= 0.0f) return;
    _timeTillVolumeChange = Engine::Random::Range(kAmbientVolumeChangeTimeMin, kAmbientVolumeChangeTimeMax);
    const float step = Engine::Random::Range(kAmbientVolumeChangeStepMin, kAmbientVolumeCHangeStepMax);
    _ambientVolumeLevel = std::clamp(_ambientVolumeLevel + step, kAmbientVolumeMin, kAmbientVolumeMax);
    if (Ambient) Ambient->SetVolume(_ambientVolumeLevel);
}

// -- Reactions

float CrowdAudio::SideVolume(const bool isHomeTeam) {
    // 0.5 for the home side, 0.5 * 0.75 = 0.375 for the away side.
    return isHomeTeam ? kCrowdSoundVolumeLevel : kCrowdSoundVolumeLevel * kAwayFansVolumeLevel;
}

// Dropped while the source's ramp is busy. Reactions that share a source therefore block each
// other, as a goal does during a try's cheer.
void CrowdAudio::PlayRamp(const RampingAudioSources source, const float up, const float hold, const float down,
                          const float volume, const bool constantly) {
    _ramps[Index(source)].Play(up, hold, down, volume, constantly);
}

// Held without end; StopPlayersRunOut, or a wider stop, has to finish it.
void CrowdAudio::PlayPlayersRunOut() { PlayRamp(RampingAudioSources::Welcome, 1.0f, 0.0f, 0.0f, kCrowdSoundVolumeLevel, true); }

void CrowdAudio::PlayKickoffExcitement() { PlayRamp(RampingAudioSources::Cheer, 0.0f, 22.2f, 0.0f, kCrowdSoundVolumeLevel); }

void CrowdAudio::PlayTryScored(const bool isHomeTeam) {
    PlayRamp(RampingAudioSources::CheerTry, 0.0f, 22.2f, 0.0f, SideVolume(isHomeTeam));
    // The music bypasses its ramp, which stays OFF at volume 0 and so leaves it alone. StopAll
    // still ends it, because Stop applies that zero to the source.
    if (isHomeTeam) PlayMusic(StadiumMusic.Get(), 1.0f);
}

void CrowdAudio::PlayGoalScored(const bool isHomeTeam) {
    PlayRamp(RampingAudioSources::CheerTry, 0.0f, 7.5f, 0.0f, SideVolume(isHomeTeam));
}

void CrowdAudio::PlayDisappointment(const bool isHomeTeam) {
    PlayRamp(RampingAudioSources::Disappointed, 0.0f, 3.8f, 0.0f, SideVolume(isHomeTeam));
}

void CrowdAudio::PlayPoliteApplause(const bool isHomeTeam) {
    // Both kinds of applause use this source, so each sets the loop flag it needs before starting
    // the ramp.
    if (ClappingQuiet) ClappingQuiet->SetLoop(false);
    PlayRamp(RampingAudioSources::ClappingQuiet, 0.5f, 3.77f, 3.0f, SideVolume(isHomeTeam));
}

void CrowdAudio::PlayLoopingApplause() {
    if (ClappingQuiet) ClappingQuiet->SetLoop(true);
    // The 5 s hold does not count while the ramp plays constantly; the 3 s are kept for
    // FadeOutLoopingTrack.
    PlayRamp(RampingAudioSources::ClappingQuiet, 1.0f, 5.0f, 3.0f, kCrowdSoundVolumeLevel, true);
}

void CrowdAudio::PlayDangerousTackle() { PlayRamp(RampingAudioSources::Boo, 0.0f, 6.1f, 1.0f, kCrowdSoundVolumeLevel); }

void CrowdAudio::PlayYellowCard(const bool isHomeTeam) {
    if (isHomeTeam) {
        PlayRamp(RampingAudioSources::Boo, 0.0f, 6.1f, 1.0f, kCrowdSoundVolumeLevel);
    } else {
        PlayRamp(RampingAudioSources::CheerSmall, 0.0f, 7.8f, 0.0f, kCrowdSoundVolumeLevel);
    }
}

void CrowdAudio::PlayGoalKickBuildUp(const bool isHomeTeam) {
    if (!isHomeTeam) PlayRamp(RampingAudioSources::Jeer, 1.0f, 6.7f, 0.0f, kCrowdSoundVolumeLevel);
}

void CrowdAudio::PlayGoalKickRunUp(const bool isHomeTeam) {
    // Cuts the jeer off at once, even in the middle of its 6.7 s hold, before the build-up starts.
    if (!isHomeTeam) StopRampingAudio(RampingAudioSources::Jeer);
    PlayRamp(RampingAudioSources::ConversionBuildUp, 0.0f, 2.971f, 0.0f, SideVolume(isHomeTeam));
}

void CrowdAudio::PlaySprintExcitement(const bool isHomeTeam) { PlayCrowdRoar(isHomeTeam); }

void CrowdAudio::PlayBallTurnedOver(const bool isHomeTeam) { PlayCrowdRoar(isHomeTeam); }

void CrowdAudio::PlayCrowdRoar(const bool isHomeTeam) {
    PlayRamp(RampingAudioSources::RoarQuiet, 0.5f, 3.35f, 1.0f, SideVolume(isHomeTeam));
}

void CrowdAudio::PlayTackleReaction(const bool isHomeTeam) {
    // The timer runs from 0 after creation, so tackles in the first 10 s of game time are dropped
    // too. A dropped call leaves the timer running. The 3.45 s hold is over well before the gap
    // is, so the ramp is free again.
    if (_tackleReactionTimer < kTackletReactionMinGap) return;
    _tackleReactionTimer = 0.0f;
    PlayRamp(RampingAudioSources::TackleReaction, 0.0f, 3.45f, 0.0f, SideVolume(isHomeTeam));
}

void CrowdAudio::PlayHalfTime() { PlayRamp(RampingAudioSources::ClappingLoud, 1.0f, 4.76f, 2.0f, kCrowdSoundVolumeLevel); }

void CrowdAudio::PlayWinMatch(const bool isHomeTeam) {
    if (isHomeTeam) {
        PlayRamp(RampingAudioSources::WinMatch, 1.0f, 4.77f, 2.0f, kCrowdSoundVolumeLevel);
    } else {
        // Shares source and envelope with PlayHalfTime, so it is dropped if that applause still
        // runs.
        PlayRamp(RampingAudioSources::ClappingLoud, 1.0f, 4.76f, 2.0f, kCrowdSoundVolumeLevel);
    }
}

void CrowdAudio::PlayWinTournament(const bool) {
    PlayRamp(RampingAudioSources::WinTournament, 1.0f, 4.77f, 2.0f, kCrowdSoundVolumeLevel);
}

void CrowdAudio::PlayLineoutWon(const bool) {
    // Ignores the side: 0.2 s up, 0.5 s held and a long 5 s fade, at the home volume for both
    // teams.
    PlayRamp(RampingAudioSources::CheerSmall, 0.2f, 0.5f, 5.0f, kCrowdSoundVolumeLevel);
}

void CrowdAudio::PlayMatchIntroMusic() { PlayMusic(StadiumMusic.Get(), 1.0f); }

}  // namespace RugbyBase
