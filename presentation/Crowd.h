#pragma once
// Crowd: the stadium's crowd. Here it only learns which match it watches; its people and
// sounds come with the presentation's renderer and mixer.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace RugbyBase {

class Match;

class Crowd : public Engine::Component {
public:
    // The stadium's crowd; none until a loaded scene has one.
    static Crowd* Instance() { return _instance.Get(); }
    // Stores the match and sets the crowd up for it.
    void OnMatchCreated(Match* match);
    Match* CurrentMatch() const { return _match.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Match> _match;
    static inline Engine::Ref<Crowd> _instance;
};

}  // namespace RugbyBase
