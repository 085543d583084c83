#pragma once
// MatchStateScreen: the base of the set-piece screens, match responders that follow the match's
// state changes from their Initialize until they are destroyed.
#include "engine/Ref.h"
#include "match/Generator.h"
#include "match/Match.h"

namespace VarnelGameControls {
class GameControls;
}

namespace RugbyBase {

class MatchStateScreen : public MatchResponder {
public:
    void Initialize() override {
        if (!Object) return;
        Object->OnMatchStateChanged.AddListener([this](const Match::MatchState state) { OnMatchStateChanged(state); },
                                                this);
        _hookedMatch = Object;
    }
    void OnDestroy() override {
        if (_hookedMatch) _hookedMatch->OnMatchStateChanged.RemoveListeners(this);
    }
    virtual void OnMatchStateChanged(Match::MatchState state) = 0;

protected:
    // The controls of the match's director, through which pads and keyboards reach the screen.
    VarnelGameControls::GameControls* Controls() const;

private:
    Engine::Ref<Match> _hookedMatch;
};

}  // namespace RugbyBase
