#pragma once
// The stadium's sound as the game's assets make it: the crowd's sources with their clips
// (audio/crowd/<source name>), routed through the mixer's "Crowd" group, the voices of
// players and referee (the "Players" group), and the referee's whistle at stoppages.
// Clips are decoded once per run and shared by every stadium that loads them.
//
// Headless matches build none of this: the crowd's random walk and the voices' clip draws
// use the global generator, and a match must play the same with or without sound.
#include <string_view>
#include <vector>

#include "audio/AudioClip.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/Match.h"

namespace RugbyBase {

class CrowdAudio;
class PlayerAudio;

namespace StadiumSound {

// A clip of the game's sounds ("crowd/Cheer" is assets/audio/crowd/Cheer.ogg), decoded on first
// use; null (logged once per name) when it cannot load.
Engine::AudioClipRef Clip(std::string_view name);
// A clip by its whole asset name ("audio/players/Grunt1"), decoded once a world and shared by
// everyone who names it; one that does not load is logged once and gives none.
Engine::AudioClipRef SharedClip(std::string_view assetName);
// A CrowdAudio on a new child of `parent`, every source made and given its clip.
CrowdAudio* BuildCrowdAudio(Engine::GameObject& parent);
// An audio source and PlayerAudio on the object (a player or the referee).
PlayerAudio* AddVoice(Engine::GameObject& object);

}  // namespace StadiumSound

// The match's sounds outside the crowd's own model, on the match the crowd watches: the
// referee's whistle when play stops (the long whistle at the end of a period), the crowd's
// reactions to tackles, breaks, turnovers, won lineouts and cards, and the thud of a tackle
// on the tackler's voice.
class MatchSounds : public Engine::Component {
public:
    Engine::AudioClipRef Whistle;
    Engine::AudioClipRef LongWhistle;
    // The contact of a tackle made; the players' efforts are their animator states' own.
    std::vector<Engine::AudioClipRef> Impacts;

    // The match listened to; follows Crowd::Instance()'s match every frame.
    RugbyBase::Match* ListenedMatch() const { return _match.Get(); }

    void Update() override;
    void OnDestroy() override;

private:
    void Listen(RugbyBase::Match* match);
    void OnMatchStateChanged(Match::MatchState state);
    void OnPeriodEnded(Match::MatchPeriod period, MatchClock& clock);
    void OnPlayerMessage(const PlayerRef& player, const MessagePtr& message);
    void OnTeamMessage(const TeamRef& team, const MessagePtr& message);
    void Blow(const Engine::AudioClipRef& clip) const;
    bool IsHome(const TeamRef& team) const;

    Engine::Ref<RugbyBase::Match> _match;
    Engine::Ref<MatchClock> _clock;
    Engine::Ref<MatchMessenger> _messenger;
};

}  // namespace RugbyBase
