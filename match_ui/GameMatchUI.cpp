/*
 * Drives the in-match interface from the match, the director and the player's input. Start gathers
 * the overlays into a table indexed by OverlayCase and subscribes to the match, while the director
 * is picked up by the first Update that finds one. After that, messages and state changes arrive
 * as callbacks, and Update refreshes the HUD and handles the back key. Overlay names are turned
 * into table entries, which may be null when the scene lacks that overlay. Pausing takes one
 * global time freeze, remembered in _holdsFreeze, which ResumeGame or OnDestroy gives back.
 */
#include "match_ui/GameMatchUI.h"

#include "match_ui/MatchStateScreen.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "input/Input.h"
#include "match/MatchClock.h"
#include "match/MatchRules.h"
#include "match/Messenger.h"
#include "match_ui/GameMatchUICaptions.h"
#include "match_ui/GameMatchUIHud.h"
#include "match_ui/InterfaceEvents.h"
#include "match_ui/GameMatchUIOverlays.h"
#include "match_ui/GameMatchUIPause.h"
#include "match_ui/GameMatchUITeamLineup.h"
#include "match_ui/GameMatchUITeamManagement.h"
#include "match_ui/MatchStateScreen.h"
#include "match_ui/MatchUIBadges.h"
#include "match_ui/MatchUIInterval.h"
#include "match_ui/OverlayWidgets.h"
#include "match_ui/TeamNames.h"
#include "players/Team.h"
#include "players/TeamData.h"

namespace RugbyBase {

namespace {

// Names compare exactly: "Pause" is not "pause".
constexpr std::array<std::pair<std::string_view, int32_t>, 12> kOverlayNames{{
    {"introteamversus", 0},
    {"introanthemhome", 1},
    {"introanthemaway", 1},
    {"introhakahome", 2},
    {"introhakaaway", 2},
    {"teamvteamscore", 3},
    {"pointsscored", 4},
    {"teamlineup", 5},
    {"halftime", 6},
    {"fulltime", 7},
    {"pause", 8},
    {"teammanagement", 9},
}};

// The order in which every overlay is hidden at once.
constexpr std::array<GameMatchUI::OverlayCase, 10> kHideAllOrder{
    GameMatchUI::OverlayCase::TeamVersus,   GameMatchUI::OverlayCase::TeamLineup,
    GameMatchUI::OverlayCase::Interval,     GameMatchUI::OverlayCase::Fulltime,
    GameMatchUI::OverlayCase::TeamManagement, GameMatchUI::OverlayCase::Pause,
    GameMatchUI::OverlayCase::Anthem,       GameMatchUI::OverlayCase::Haka,
    GameMatchUI::OverlayCase::PointsScored, GameMatchUI::OverlayCase::TeamVTeamScore,
};

using MatchUITeamNames::ShortName;

}  // namespace

// Searches the name table from the front. Several names may share a case: "introanthemhome" and
// "introanthemaway" both give 1, and the overlay tells them apart by the name passed to Populate.
int32_t GameMatchUI::OverlayCaseOf(const std::string_view name) {
    for (const auto& [overlayName, overlayCase] : kOverlayNames) {
        if (overlayName == name) return overlayCase;
    }
    return -1;
}

void GameMatchUI::Initialize() {
    // The set-piece screens beneath follow the root's match.
    for (MatchStateScreen* const screen : GetComponentsInChildren<MatchStateScreen>(true)) {
        // A screen that already has a match keeps it, and without a match on the root there is
        // nothing to hand down.
        if (screen->Object || !Object) continue;
        screen->Object = Object;
        screen->Initialize();
    }
    Engine::GameObject* const self = GetGameObject();
    // Switching on first makes the following switch-off a real change whatever the state was
    // before, so the object always ends with a fresh activation.
    self->SetActive(true);
    self->SetActive(false);
    self->SetActive(true);
}

// Any part may be missing from the scene; its pointer then stays null and the other methods check
// for that. The table has to be filled before HideAllOverlays runs, or an overlay found later
// would stay as the scene left it.
void GameMatchUI::Start() {
    _uiHud = GetComponentInChildren<GameMatchUIHud>(true);
    _uiPause = GetComponentInChildren<GameMatchUIPause>(true);
    SetOverlay(OverlayCase::Pause, _uiPause);
    // The interval summary sits on the root's own object: the plain match interface shares it.
    if (MatchUIInterval* const interval = GetComponent<MatchUIInterval>()) SetOverlay(OverlayCase::Interval, interval);
    if (_uiHud != nullptr) {
        _uiHud->MatchUI = this;
        // Names and badges are set once here and not in RefreshHud, so they need the match to have
        // its teams by now.
        if (Object) {
            _uiHud->SetTeamAbbreviations(ShortName(Object->HomeTeam), ShortName(Object->AwayTeam));
            _uiHud->SetTeamBadges(InGameBadgeSprite(Object->HomeTeam), InGameBadgeSprite(Object->AwayTeam));
        }
    }
    if (_uiPause != nullptr) _uiPause->MatchUI = this;
    SetOverlay(OverlayCase::TeamVersus, GetComponentInChildren<GameMatchUITeamVersus>(true));
    SetOverlay(OverlayCase::Anthem, GetComponentInChildren<GameMatchUIAnthem>(true));
    SetOverlay(OverlayCase::Haka, GetComponentInChildren<GameMatchUIHaka>(true));
    // Kept in its own pointer besides the table, because OnPlayerMessage needs the banner's
    // OnMessage, which the overlay base class does not have.
    _uiPointsScored = GetComponentInChildren<GameMatchUIPointsScored>(true);
    SetOverlay(OverlayCase::PointsScored, _uiPointsScored);
    SetOverlay(OverlayCase::TeamVTeamScore, GetComponentInChildren<GameMatchUITeamVTeamScore>(true));
    SetOverlay(OverlayCase::TeamLineup, GetComponentInChildren<GameMatchUITeamLineup>(true));
    SetOverlay(OverlayCase::Fulltime, GetComponentInChildren<GameMatchUIFulltime>(true));
    if (const Engine::Transform* const label = GetTransform()->Find("ReplayCanvas/ReplayLabel")) {
        _replayLabel = label->GetGameObject();
        // Hidden until the director reports a replay.
        _replayLabel->SetActive(false);
    }
    _uiTeamManagement = GetComponentInChildren<GameMatchUITeamManagement>(true);
    SetOverlay(OverlayCase::TeamManagement, _uiTeamManagement);
    if (_uiTeamManagement != nullptr) {
        _uiTeamManagement->MatchUI = this;
        if (Object) _uiTeamManagement->Team = Object->UserTeam();
    }
    // Hides the HUD too. It appears when the director reports that play has begun.
    HideAllOverlays();
    if (Object) {
        InterfaceEvents::ListenToMatch(this, *Object);
        // Remembers which match was subscribed to, so that Unhook addresses the same one even if
        // Object has changed since.
        _hookedMatch = Object;
    }
}

// Looked up afresh on each call, because the match may receive its director after Start; null when
// either is absent.
RugbyBase::Director* GameMatchUI::CurrentDirector() const {
    return Object ? Object->Director.Get() : nullptr;
}

// The director is hooked first, so that the HUD and the back key can already use it in the frame
// in which it appears.
void GameMatchUI::Update() {
    HookDirector();
    RefreshHud();
    if (BackRequested()) OnBackKey();
}

bool GameMatchUI::BackRequested() const {
    if (Engine::Input::BackPressed() || Engine::Input::GetKeyDown(Engine::KeyCode::P) ||
        Engine::Input::GetControllerButtonDown(Engine::ControllerButton::Start)) {
        return true;
    }
    // The pad's East button backs out of a menu; in play it is a pass.
    const auto shown = [this](const OverlayCase which) {
        const GameMatchUIOverlay* const overlay = _overlays[static_cast<size_t>(which)];
        return overlay != nullptr && overlay->IsVisible();
    };
    // Both conditions are needed, so a pass with East during play never opens the pause menu.
    return Engine::Input::GetControllerButtonDown(Engine::ControllerButton::East) &&
           (shown(OverlayCase::Pause) || shown(OverlayCase::TeamManagement));
}

// Subscribes a single time. Without the flag, each Update would add the same listeners again and
// messages would be handled many times over.
void GameMatchUI::HookDirector() {
    if (_directorEventsHooked) return;
    RugbyBase::Director* const director = CurrentDirector();
    // Leaves the flag unset, so the next frame tries again.
    if (director == nullptr) return;
    _directorEventsHooked = true;
    InterfaceEvents::ListenToDirector(this, *director);
    _hookedDirector = director;
    if (_uiHud != nullptr) _uiHud->Director = director;
    if (_uiPause != nullptr) _uiPause->Director = director;
    if (_uiTeamManagement != nullptr) _uiTeamManagement->Director = director;
}

// Does nothing while the HUD is hidden, so its status and substitution messages are not processed
// until it is shown again.
void GameMatchUI::RefreshHud() {
    if (_uiHud == nullptr || !_uiHud->IsVisible() || !Object) return;
    const Match& match = *Object;
    if (match.Clock) {
        // Minutes and seconds of the clamped official time, formatted without allocating.
        char buffer[16];
        const std::string_view clock = OverlayWidgets::MinutesSeconds(match.Clock->CurrentOfficialTimeClamped(), buffer);
        _uiHud->SetClockTime(clock, match.Clock->PeriodTimeEnded());
    }
    if (match.Rules) _uiHud->SetTeamScores(match.Rules->GetScore(true), match.Rules->GetScore(false));
    // Read from the match in each refresh, so the sign disappears as soon as the advantage is
    // cleared, without a message for it.
    _uiHud->SetAdvantageVisible(match.CurrentAdvantage != nullptr);
    if (const RugbyBase::Director* const director = CurrentDirector(); director && director->WeatherController) {
        _uiHud->SetWindSpeedAndDirection(director->WeatherController->CurrentWindVelocity());
    }
    if (match.Clock) _uiHud->UpdateExtraTimeYellowCardDisplay(*match.Clock);
    _uiHud->ProcessStatusMessages();
    _uiHud->ProcessSubstitutionMessages();
}

// Goes back one level per press: controls page to pause menu, pause menu to play, team management
// to pause menu, and play to pause menu. The order of the checks matters, since an open menu must
// be dealt with before the press can count as a new pause. Without a director the key does
// nothing.
void GameMatchUI::OnBackKey() {
    RugbyBase::Director* const director = CurrentDirector();
    if (director == nullptr) return;
    if (_uiPause != nullptr && _uiPause->IsVisible()) {
        // The controls page lies inside the pause overlay, so it closes alone and the game stays
        // paused.
        if (_uiPause->ControlsPageActive()) {
            _uiPause->OnViewControlsBack();
        } else {
            ShowHideOverlay("pause", false);
            ResumeGame();
        }
    } else if (GameMatchUIOverlay* const subs = Overlay(OverlayCase::TeamManagement); subs && subs->IsVisible()) {
        // Returns to the pause menu without resuming, so the freeze taken by the first pause stays
        // in force.
        ShowHideOverlay("teammanagement", false);
        ShowHideOverlay("pause", true);
    } else if (director->HighLevelState() == DirectorState::HighLevelState::MatchInPlay &&
               (Engine::Time::TimeScale() != 0.0f || Engine::Time::TimeFrozen())) {
        // Play held by a freeze (a tutorial on screen) still pauses; a scale set to 0 does not.
        PauseGame();
        ShowHideOverlay("pause", true);
    }
}

// Names not in the table and overlays absent from the scene are ignored without an error, so
// callers need not know what a scene contains.
void GameMatchUI::ShowHideOverlay(const std::string_view overlayToShow, const bool visibility) {
    const int32_t overlayCase = OverlayCaseOf(overlayToShow);
    if (overlayCase < 0) return;
    GameMatchUIOverlay* const overlay = _overlays[static_cast<size_t>(overlayCase)];
    if (overlay == nullptr) return;
    if (visibility) {
        // Filled before it becomes visible, so the previous contents are not seen.
        if (Object) overlay->Populate(overlayToShow, *Object);
        overlay->SetVisibility(true);
    } else {
        // An overlay with an out-animation may still be visible when this returns.
        overlay->HideAnimated();
    }
}

// Uses SetVisibility and not HideAnimated, so that no out-animation is left running over what is
// shown next.
void GameMatchUI::HideAllOverlays() {
    // The HUD is not part of the overlay table and has to be hidden separately.
    if (_uiHud != nullptr) _uiHud->SetVisibility(false);
    for (const OverlayCase which : kHideAllOrder) {
        if (GameMatchUIOverlay* const overlay = Overlay(which)) overlay->SetVisibility(false);
    }
}

void GameMatchUI::PauseGame() {
    // Read before the freeze, which would otherwise affect the recorded value.
    _prePauseTimescale = Engine::Time::TimeScale();
    // Takes at most one freeze: two pauses in a row still need a single resume.
    if (!_holdsFreeze) {
        Engine::Time::FreezeTime();
        _holdsFreeze = true;
    }
    if (RugbyBase::Director* const director = CurrentDirector(); director && director->GameControls) {
        director->GameControls->Pause();
    }
}

void GameMatchUI::ResumeGame() {
    // Giving back the token restores the scale in force when it was taken; a resume with no
    // pause of ours leaves the time scale alone.
    if (_holdsFreeze) {
        Engine::Time::UnfreezeTime();
        _holdsFreeze = false;
    }
    // Runs even when no freeze was held, so the controls are released by any resume.
    if (RugbyBase::Director* const director = CurrentDirector(); director && director->GameControls) {
        director->GameControls->Resume();
    }
}

void GameMatchUI::OnDirectorMessage(const DirectorBaseMessage& message) {
    InterfaceEvents::RouteDirectorMessage(*this, message);
}

bool GameMatchUI::ReplayLabelShown() const { return _replayLabel != nullptr && _replayLabel->ActiveSelf(); }

// The HUD is shown in MatchInPlay and hidden in all other states. Entering play clears the
// overlays as well, while the other states leave them to be shown and hidden by name.
void GameMatchUI::OnDirectorStateChanged(const DirectorState::HighLevelState state) {
    const bool replay = state == DirectorState::HighLevelState::Replay;
    if (_replayLabel != nullptr) _replayLabel->SetActive(replay);
    if (replay) {
        // Nothing of the live match covers the replay.
        for (const char* const name : {"pointsscored", "teamvteamscore"}) ShowHideOverlay(name, false);
    }
    if (state == DirectorState::HighLevelState::MatchInPlay) {
        // Has to come before the HUD is shown, because it hides the HUD too.
        HideAllOverlays();
        if (_uiHud != nullptr) _uiHud->SetVisibility(true);
    } else if (_uiHud != nullptr) {
        _uiHud->SetVisibility(false);
    }
}

// The reason for the end makes no difference: the HUD and the overlays are hidden for each
// condition.
void GameMatchUI::OnDirectorEnded(Director::EndCondition) { HideAllOverlays(); }

// Does nothing: the visible parts follow the director's state and not the match's own.
void GameMatchUI::OnMatchStateChanged(Match::MatchState) {}

void GameMatchUI::OnMatchMessage(const MessagePtr& message) {
    if (_uiHud != nullptr) _uiHud->OnMatchMessage(message);
}

// The HUD sees the message first. The banner answers true when it has taken the message, and only
// then is it shown.
void GameMatchUI::OnPlayerMessage(const PlayerRef& targetPlayer, const MessagePtr& message) {
    if (_uiHud != nullptr) _uiHud->OnPlayerMessage(targetPlayer, message);
    // The points banner takes the score messages (filled as they arrive) and is then shown.
    if (_uiPointsScored != nullptr && _uiPointsScored->OnMessage(targetPlayer, message)) {
        ShowHideOverlay("pointsscored", true);
    }
}

// Uses the match and director remembered when listening began, not the current ones, so the
// listeners are removed where they were added.
void GameMatchUI::Unhook() {
    InterfaceEvents::StopListening(this, _hookedMatch.Get(), _hookedDirector.Get());
}

// Stops listening first, so that no callback can reach this object while it goes away.
void GameMatchUI::OnDestroy() {
    Unhook();
    // A match torn down while paused must not leave our token behind.
    if (_holdsFreeze) {
        Engine::Time::UnfreezeTime();
        _holdsFreeze = false;
    }
}

}  // namespace RugbyBase
