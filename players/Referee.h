#pragma once
// Referee: the match official's component. Passive: the match generator sets its match
// right after making the object; referee sound tasks play clips through its audio.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace RugbyBase {

class Match;

class Referee : public Engine::Component {
public:
    Engine::Ref<RugbyBase::Match> Match;
    // The sound component of the same object, set by the referee's object template.
    Engine::Ref<Engine::Component> PlayerAudio;
};

}  // namespace RugbyBase
