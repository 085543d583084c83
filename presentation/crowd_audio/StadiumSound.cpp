/*
 * Builds the stadium's audio sources and turns match events into sounds. SharedClip is the
 * per-world clip store behind the crowd's sources and the players' pools, BuildCrowdAudio makes
 * the crowd's sources, and AddVoice equips a single object. MatchSounds follows the crowd's
 * current match: Update moves its listeners when that match changes, and its handlers then tell
 * the crowd which side an event belongs to, or play a whistle or an impact on someone's voice.
 */
#include "crowd_audio/StadiumSound.h"

#include <map>
#include <string>

#include "audio/Audio.h"
#include "audio/AudioSource.h"
#include "crowd_audio/Crowd.h"
#include "crowd_audio/CrowdAudio.h"
#include "crowd_audio/PlayerAudio.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "match/MatchClock.h"
#include "engine/Random.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/Referee.h"
#include "players/Player.h"

namespace RugbyBase {

namespace StadiumSound {

Engine::AudioClipRef SharedClip(const std::string_view assetName) {
    // The transparent std::less<> lets find take the string_view directly; a std::string key is
    // built only on a miss.
    static Engine::WorldLocal<std::map<std::string, Engine::AudioClipRef, std::less<>>> loadedClips;
    std::map<std::string, Engine::AudioClipRef, std::less<>>& clips = *loadedClips;
    if (const auto it = clips.find(assetName); it != clips.end()) return it->second;
    Engine::AudioClipResult loaded = Engine::AudioClip::Load(assetName);
    // A failed load is stored like a good one, so it is logged once a world and not tried again.
    // Callers must be ready for a null clip, as LoadClips is.
    if (!loaded) Engine::Log::Error(loaded.Error());
    return clips.emplace(std::string(assetName), loaded.Clip()).first->second;
}

// Clip("referee/Whistle") and SharedClip("audio/referee/Whistle") reach the same entry.
Engine::AudioClipRef Clip(const std::string_view name) { return SharedClip("audio/" + std::string(name)); }

namespace {
// The name serves twice, for the child object and for the clip: "Boo" makes an object "Boo" that
// plays "audio/crowd/Boo". Renaming one therefore means renaming the other.
Engine::AudioSource* MakeSource(Engine::GameObject& parent, const char* name, const bool loop) {
    Engine::AudioSource* const source = Engine::GameObject::Create(name, &parent)->AddComponent<Engine::AudioSource>();
    source->SetOutputAudioMixerGroup(Engine::Audio::Mixer().FindGroup("Crowd"));
    source->SetClip(Clip(std::string("crowd/") + name));
    source->SetLoop(loop);
    return source;
}
}  // namespace

CrowdAudio* BuildCrowdAudio(Engine::GameObject& parent) {
    Engine::GameObject* const object = Engine::GameObject::Create("CrowdAudio", &parent);
    // Sources first: the crowd's sound takes them at its start.
    CrowdAudio* const audio = object->AddComponent<CrowdAudio>();
    audio->Ambient = MakeSource(*object, "Ambient", true);
    audio->AmbientLoud = MakeSource(*object, "AmbientLoud", true);
    audio->AmbientLoudest = MakeSource(*object, "AmbientLoudest", true);
    // These do not loop, and their order here is their index in Incidental.
    for (const char* const name : {"Incidental_Whistle", "Incidental_Horn", "Incidental_Shout", "Incidental_Drum"}) {
        audio->Incidental.emplace_back(MakeSource(*object, name, false));
    }
    // The reactions loop so that a hold longer than its clip is heard to its end; the ramp
    // decides when each one stops.
    const std::pair<Engine::Ref<Engine::AudioSource> CrowdAudio::*, const char*> ramped[] = {
        {&CrowdAudio::Welcome, "Welcome"},           {&CrowdAudio::Cheer, "Cheer"},
        {&CrowdAudio::CheerTry, "CheerTry"},         {&CrowdAudio::CheerSmall, "CheerSmall"},
        {&CrowdAudio::StadiumMusic, "StadiumMusic"}, {&CrowdAudio::Disappointed, "Disappointed"},
        {&CrowdAudio::Boo, "Boo"},                   {&CrowdAudio::ClappingQuiet, "ClappingQuiet"},
        {&CrowdAudio::ClappingLoud, "ClappingLoud"}, {&CrowdAudio::RoarQuiet, "RoarQuiet"},
        {&CrowdAudio::RuckVoices, "RuckVoices"},     {&CrowdAudio::TackleReaction, "TackleReaction"},
        {&CrowdAudio::ConversionBuildUp, "ConversionBuildUp"}, {&CrowdAudio::Jeer, "Jeer"},
        {&CrowdAudio::WinMatch, "WinMatch"},         {&CrowdAudio::WinTournament, "WinTournament"},
    };
    // Comparing member pointers turns looping off for StadiumMusic alone. A new looping reaction
    // needs only a row in the table, with a clip of that name under audio/crowd.
    for (const auto& [field, name] : ramped) {
        // The stadium music is played straight, once through.
        audio->*field = MakeSource(*object, name, field != &CrowdAudio::StadiumMusic);
    }
    audio->PeriodHooter = MakeSource(*object, "PeriodHooter", false);
    return audio;
}

// The caller must still store the result in the player's PlayerAudio field for animator states to
// find it; the handlers below use GetComponent instead.
PlayerAudio* AddVoice(Engine::GameObject& object) {
    Engine::AudioSource* const source = object.AddComponent<Engine::AudioSource>();
    source->SetOutputAudioMixerGroup(Engine::Audio::Mixer().FindGroup("Players"));
    // Added after the source because PlayerAudio::Awake looks for one on its own object; without
    // it the play calls do nothing.
    return object.AddComponent<PlayerAudio>();
}

}  // namespace StadiumSound

// ---- [MatchSounds]

void MatchSounds::Update() {
    const Crowd* const crowd = Crowd::Instance();
    RugbyBase::Match* const watched = crowd ? crowd->CurrentMatch.Get() : nullptr;
    // With no crowd, or a crowd without a match, watched is null and Listen only drops the old
    // listeners.
    if (watched != _match.Get()) Listen(watched);
}

// Unsubscribes, so that the match, clock and messenger do not call a destroyed listener.
void MatchSounds::OnDestroy() { Listen(nullptr); }

void MatchSounds::Listen(RugbyBase::Match* const match) {
    // Old listeners go first, through the stored references, so they are removed from the very
    // clock and messenger they were added to, even if the match has been given others since.
    if (RugbyBase::Match* const previous = _match.Get()) previous->OnMatchStateChanged.RemoveListeners(this);
    if (MatchClock* const clock = _clock.Get()) clock->OnPeriodTimeEnded.RemoveListeners(this);
    if (MatchMessenger* const messenger = _messenger.Get()) {
        messenger->OnPlayerMessage.RemoveListeners(this);
        messenger->OnTeamMessage.RemoveListeners(this);
    }
    _match = match;
    // Read only when the watched match changes, so a match needs its clock and messenger in place
    // before Update first sees it.
    _clock = match ? match->Clock.Get() : nullptr;
    _messenger = match ? match->Messenger.Get() : nullptr;
    if (!match) return;
    match->OnMatchStateChanged.AddListener(this, &MatchSounds::OnMatchStateChanged);
    if (MatchClock* const clock = _clock.Get()) clock->OnPeriodTimeEnded.AddListener(this, &MatchSounds::OnPeriodEnded);
    if (MatchMessenger* const messenger = _messenger.Get()) {
        messenger->OnPlayerMessage.AddListener(this, &MatchSounds::OnPlayerMessage);
        messenger->OnTeamMessage.AddListener(this, &MatchSounds::OnTeamMessage);
    }
}

void MatchSounds::OnMatchStateChanged(const Match::MatchState state) {
    // Play stops for a set piece, a penalty, a kick at goal or a plain stoppage.
    switch (state) {
        case Match::MatchState::Scrum:
        case Match::MatchState::Lineout:
        case Match::MatchState::Stopped:
        case Match::MatchState::Penalty:
        case Match::MatchState::Dropout:
        case Match::MatchState::Conversion:
            // These states share one short whistle; a change to another state is silent.
            Blow(Whistle);
            break;
        default:
            break;
    }
}

void MatchSounds::OnPeriodEnded(Match::MatchPeriod, MatchClock&) { Blow(LongWhistle); }

// False also when no match is watched, and the handlers pass that on as the away side.
bool MatchSounds::IsHome(const TeamRef& team) const { return _match && team == _match->HomeTeam; }

void MatchSounds::OnPlayerMessage(const PlayerRef& player, const MessagePtr& message) {
    Crowd* const crowd = Crowd::Instance();
    const IMatchPlayer* const matchPlayer = player.Interface();
    // The team comes from the player interface, so without one there is no side to report and the
    // message is dropped.
    if (!crowd || !message || !matchPlayer) return;
    const bool home = IsHome(matchPlayer->GetTeam());
    const std::string& name = message->MessageName;
    if (name == "StandingTackleSuccess" || name == "DiveTackleSuccess") {
        crowd->OnTackle(home);
        // The crowd has already reacted by now; only the impact needs a concrete Player with a
        // voice.
        const Player* const tackler = player.Get();
        PlayerAudio* const voice = tackler ? tackler->GetComponent<PlayerAudio>() : nullptr;
        // Both tests come before the draw: an empty list has no valid index, and a player without
        // a voice uses no random number, as in PlayerAudioAction.
        if (voice && !Impacts.empty()) {
            voice->PlayOneShot(Impacts[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(Impacts.size())))]);
        }
    } else if (name == "TackleBreakaway") {
        if (CrowdAudio* const audio = crowd->AudioSystem.Get()) audio->PlaySprintExcitement(home);
    } else if (name == "SentOffYellowCard") {
        crowd->OnYellowCard(home);
    }
}

void MatchSounds::OnTeamMessage(const TeamRef& team, const MessagePtr& message) {
    Crowd* const crowd = Crowd::Instance();
    if (!crowd || !message) return;
    const std::string& name = message->MessageName;
    // Names are compared exactly, and other team messages are ignored.
    if (name == "RuckTurnover" || name == "ScrumTurnover") {
        crowd->OnTurnover(IsHome(team));
    } else if (name == "LineoutSuccessfulCatch") {
        crowd->OnLineoutWon(IsHome(team));
    }
}

void MatchSounds::Blow(const Engine::AudioClipRef& clip) const {
    // The referee and voice are looked up at each blow, so one assigned after Listen is still
    // used. If either is absent, the whistle is skipped.
    const RugbyBase::Match* const match = _match.Get();
    const Referee* const referee = match ? match->Referee.Get() : nullptr;
    if (PlayerAudio* const voice = referee ? referee->GetComponent<PlayerAudio>() : nullptr) voice->PlayOneShot(clip);
}

}  // namespace RugbyBase
