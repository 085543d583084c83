#pragma once
// MatchUI: the plain match interface, a simpler second way to show a match. It drives a simple
// HUD, four overlays shown by name ("introteamversus", "teamlineup", "halftime", "fulltime"),
// a line of match events in fixed English sentences and the plain substitutions screen, and
// listens to the same match and director events as the game interface.
#include <string_view>

#include "engine/Ref.h"
#include "match/Director.h"
#include "match/Generator.h"
#include "match/Match.h"

namespace RugbyBase {

class MatchUIHUD;
class MatchUIIntroTeamVersus;
class MatchUIMessage;
class MatchUITeamLineup;
class MatchUIInterval;
class MatchUIFulltime;
class MatchUISubstitutions;
class MatchUIPause;

class MatchUI : public MatchResponder {
public:
    void Initialize() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void HideAllOverlays();
    void ShowHideOverlay(std::string_view name, bool visible);

    void OnMatchStateChanged(Match::MatchState state);
    void OnMatchMessage(const MessagePtr& message);
    void OnPlayerMessage(const PlayerRef& player, const MessagePtr& message);
    void OnDirectorStateChanged(DirectorState::HighLevelState state);
    void OnDirectorMessage(const DirectorBaseMessage& message);
    void OnDirectorEnded(Director::EndCondition endCondition);

    MatchUIHUD* Hud() const { return _uiHud; }
    MatchUIIntroTeamVersus* IntroTeamVersus() const { return _uiIntroTeamVersus; }
    MatchUIMessage* Message() const { return _uiMessage; }
    MatchUITeamLineup* TeamLineup() const { return _uiTeamLineup; }
    MatchUIInterval* Interval() const { return _uiInterval; }
    MatchUIFulltime* Fulltime() const { return _uiFulltime; }
    MatchUISubstitutions* Substitutions() const { return _uiSubstitutions; }
    MatchUIPause* Pause() const { return _uiPause; }

    // Hooks the director once it exists (the interface may be made before it); Update calls it.
    void HookDirector();
    void RefreshHud();

private:
    void Unhook();

    MatchUIHUD* _uiHud = nullptr;
    MatchUIIntroTeamVersus* _uiIntroTeamVersus = nullptr;
    MatchUIMessage* _uiMessage = nullptr;
    MatchUITeamLineup* _uiTeamLineup = nullptr;
    MatchUIInterval* _uiInterval = nullptr;
    MatchUIFulltime* _uiFulltime = nullptr;
    MatchUISubstitutions* _uiSubstitutions = nullptr;
    MatchUIPause* _uiPause = nullptr;
    Engine::Ref<RugbyBase::Match> _hookedMatch;
    Engine::Ref<RugbyBase::Director> _hookedDirector;
};

}  // namespace RugbyBase
