#pragma once
// MatchUIPause: the plain interface's pause panel. The back key (Escape, P, the pad's Back or
// Start button) opens it in play, as the game interface's pause menu opens; while it is up game
// time stands still (through a freeze token) and the game controls are paused. Its buttons
// resume, open the substitutions screen (the panel comes back when that screen closes) or quit
// the match; the back key again, or the pad's East button, resumes.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/Director.h"

namespace Engine::UI {
class Canvas;
}

namespace RugbyBase {

class MatchUISubstitutions;

class MatchUIPause : public Engine::Component {
public:
    Engine::UI::Canvas* PauseCanvas = nullptr;
    Engine::Ref<RugbyBase::Director> Director;
    MatchUISubstitutions* Substitutions = nullptr;

    bool IsVisible() const;
    bool Paused() const { return _holdsFreeze; }
    // The back key: pauses in play, resumes when paused, closes the substitutions screen.
    void OnBackKey();
    void Pause();
    void Resume();
    void OpenSubstitutions();
    void QuitMatch();

    void Update() override;
    void OnDestroy() override;

private:
    void SetVisibility(bool visible);
    bool SubstitutionsShown() const;

    bool _holdsFreeze = false;
};

}  // namespace RugbyBase
