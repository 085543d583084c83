#pragma once
// GameMatchUI: the root of the in-match interface. It finds the HUD and the overlays beneath
// it, shows and hides overlays by name when the director asks, routes match and player
// messages to the HUD, pauses and resumes play and interprets the back key.
#include <array>
#include <string_view>

#include "engine/Ref.h"
#include "match/Director.h"
#include "match/Generator.h"
#include "match/Match.h"

namespace RugbyBase {

class GameMatchUIHud;
class GameMatchUIPause;
class GameMatchUITeamManagement;
class GameMatchUIPointsScored;

// An overlay of the in-match interface that the root shows and hides by name.
class GameMatchUIOverlay : public Engine::Component {
public:
    virtual bool IsVisible() const = 0;
    virtual void SetVisibility(bool visible) = 0;
    // Called before the overlay is shown under `name`, to fill it from the match.
    virtual void Populate(std::string_view /*name*/, const Match& /*match*/) {}
    // A hide by name; overlays with an out-animation play it first.
    virtual void HideAnimated() { SetVisibility(false); }
};

class GameMatchUI : public MatchResponder {
public:
    // The overlays by case number of the name table.
    enum class OverlayCase : int32_t {
        TeamVersus = 0,
        Anthem = 1,
        Haka = 2,
        TeamVTeamScore = 3,
        PointsScored = 4,
        TeamLineup = 5,
        Interval = 6,
        Fulltime = 7,
        Pause = 8,
        TeamManagement = 9,
    };
    static constexpr int32_t kOverlayCases = 10;

    // The case an overlay name selects (names compare exactly), or -1.
    static int32_t OverlayCaseOf(std::string_view name);

    void Initialize() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    GameMatchUIHud* Hud() const { return _uiHud; }
    GameMatchUIPause* PauseOverlay() const { return _uiPause; }
    GameMatchUITeamManagement* TeamManagement() const { return _uiTeamManagement; }
    // The overlay of a case (null when the scene has none): set by Start, or by a screen's own set-up.
    GameMatchUIOverlay* Overlay(OverlayCase which) const { return _overlays[static_cast<size_t>(which)]; }
    void SetOverlay(OverlayCase which, GameMatchUIOverlay* overlay) { _overlays[static_cast<size_t>(which)] = overlay; }

    void ShowHideOverlay(std::string_view overlayToShow, bool visibility);
    void HideAllOverlays();
    void PauseGame();
    void ResumeGame();
    bool Paused() const { return _holdsFreeze; }

    // The back key went down this frame.
    void OnBackKey();
    bool ReplayLabelShown() const;
    // Escape, P, the pad's Back or Start button; the pad's East button while a menu is shown.
    bool BackRequested() const;
    // Hooks the director once it exists; Update calls it every frame.
    void HookDirector();
    void RefreshHud();

    void OnDirectorMessage(const DirectorBaseMessage& message);
    void OnDirectorStateChanged(DirectorState::HighLevelState state);
    void OnDirectorEnded(Director::EndCondition condition);
    void OnMatchStateChanged(Match::MatchState state);
    void OnMatchMessage(const MessagePtr& message);
    void OnPlayerMessage(const PlayerRef& targetPlayer, const MessagePtr& message);

private:
    RugbyBase::Director* CurrentDirector() const;
    void Unhook();

    GameMatchUIHud* _uiHud = nullptr;
    // "Replay" over the picture while a replay plays; the captions and banners give way to it.
    Engine::GameObject* _replayLabel = nullptr;
    GameMatchUIPause* _uiPause = nullptr;
    GameMatchUITeamManagement* _uiTeamManagement = nullptr;
    GameMatchUIPointsScored* _uiPointsScored = nullptr;
    std::array<GameMatchUIOverlay*, kOverlayCases> _overlays{};
    bool _directorEventsHooked = false;
    // The time scale in force at the last pause; the freeze token restores it on resume.
    float _prePauseTimescale = 1.0f;
    // A resume gives back only the token this component took, so one before any pause changes nothing.
    bool _holdsFreeze = false;
    Engine::Ref<RugbyBase::Director> _hookedDirector;
    Engine::Ref<RugbyBase::Match> _hookedMatch;
};

}  // namespace RugbyBase
