/*
 * Connects match and director events to the overlay components of a plain interface. Start finds
 * the components, hides them and subscribes to the match; the director is hooked there or, if it
 * does not exist yet, by a later Update. From then on Update pulls clock, score, advantage and
 * wind into the HUD, while events decide what is visible. Components may be missing, so each
 * pointer is tested before use. The match and director listened to are remembered, so that
 * destruction unhooks those same two.
 */
#include "match_ui/MatchUI.h"

#include "engine/GameObject.h"
#include "match/MatchClock.h"
#include "match/MatchRules.h"
#include "match/Messenger.h"
#include "match_ui/InterfaceEvents.h"
#include "match_ui/MatchUIInterval.h"
#include "match_ui/MatchUIMessage.h"
#include "match_ui/MatchUIOverlays.h"
#include "match_ui/MatchUIPause.h"
#include "match_ui/MatchUISubstitutions.h"
#include "match_ui/OverlayWidgets.h"
#include "match_ui/TeamNames.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "team_badges/TeamBadges.h"
#include "ui/Canvas.h"

namespace RugbyBase {

namespace {

using MatchUITeamNames::FullNameOf;

// The badge the team's record names (the drawn badge when its picture cannot be read).
BadgeSprite BadgeOf(const TeamRef& team) {
    return team && team->TeamData ? TeamBadges::BadgeSprite(*team->TeamData) : BadgeSprite();
}

// The view does not own its characters, so it must not outlive the team's record. It is empty
// without a team or record.
std::string_view ShortNameOf(const TeamRef& team) {
    return team && team->TeamData ? std::string_view(team->TeamData->ShortTeamName) : std::string_view();
}

}  // namespace

// Whatever state the object was in, this takes it through a full switch off and on, and leaves it
// active.
void MatchUI::Initialize() {
    Engine::GameObject* const self = GetGameObject();
    self->SetActive(true);
    self->SetActive(false);
    self->SetActive(true);
}

void MatchUI::OnEnable() {
    // Every overlay's canvas is switched off and on, so each starts from a fresh enable.
    const Engine::UI::Canvas* const own = GetComponent<Engine::UI::Canvas>();
    for (Engine::UI::Canvas* const canvas : GetComponentsInChildren<Engine::UI::Canvas>(true)) {
        // The interface's own canvas is skipped: switching its object from inside OnEnable would
        // start this method again.
        if (canvas == own) continue;
        Engine::GameObject* const object = canvas->GetGameObject();
        object->SetActive(false);
        object->SetActive(true);
    }
}

// The order matters: components are looked up first because HookDirector hands them the director
// and HideAllOverlays works through the same pointers. A component added later is not picked up.
void MatchUI::Start() {
    _uiIntroTeamVersus = GetComponent<MatchUIIntroTeamVersus>();
    _uiTeamLineup = GetComponent<MatchUITeamLineup>();
    _uiInterval = GetComponent<MatchUIInterval>();
    _uiFulltime = GetComponent<MatchUIFulltime>();
    _uiMessage = GetComponent<MatchUIMessage>();
    _uiHud = GetComponent<MatchUIHUD>();
    _uiSubstitutions = GetComponentInChildren<MatchUISubstitutions>(true);
    _uiPause = GetComponent<MatchUIPause>();
    if (_uiPause != nullptr) _uiPause->Substitutions = _uiSubstitutions;
    if (_uiHud != nullptr && Object) _uiHud->SetTeamAbbreviations(ShortNameOf(Object->HomeTeam), ShortNameOf(Object->AwayTeam));
    if (_uiSubstitutions != nullptr && Object) _uiSubstitutions->Team = Object->UserTeam();
    HookDirector();
    HideAllOverlays();
    if (_uiPause != nullptr) _uiPause->Resume();  // hidden, holding nothing
    if (Object) {
        InterfaceEvents::ListenToMatch(this, *Object);
        _hookedMatch = Object;
    }
}

void MatchUI::HookDirector() {
    // The first test makes the call from Update cheap and keeps the listeners from being added
    // twice. Until the director exists the method leaves everything unset, so the next frame tries
    // again.
    if (_hookedDirector || !Object) return;
    RugbyBase::Director* const director = Object->Director.Get();
    if (director == nullptr) return;
    InterfaceEvents::ListenToDirector(this, *director);
    _hookedDirector = director;
    // These three need the director themselves and get it only here, so they are without one until
    // the hook succeeds.
    if (_uiHud != nullptr) _uiHud->Director = director;
    if (_uiSubstitutions != nullptr) _uiSubstitutions->Director = director;
    if (_uiPause != nullptr) _uiPause->Director = director;
}

void MatchUI::Update() {
    // Hooking comes first, so a director that has just appeared is connected before the HUD is
    // refreshed.
    HookDirector();
    RefreshHud();
}

// A steady frame allocates nothing: the clock is written into a buffer and only changed texts are set.
void MatchUI::RefreshHud() {
    if (_uiHud == nullptr || !Object) return;
    const Match& match = *Object;
    if (match.Clock) {
        char buffer[16];
        _uiHud->SetClockTime(OverlayWidgets::MinutesSeconds(match.Clock->CurrentOfficialTimeClamped(), buffer));
    }
    if (match.Rules) _uiHud->SetTeamScores(match.Rules->GetScore(true), match.Rules->GetScore(false));
    // The sign follows the match's current advantage directly, so no event is needed to take it
    // down.
    _uiHud->SetAdvantageVisible(match.CurrentAdvantage != nullptr);
    if (const RugbyBase::Director* const director = match.Director.Get(); director && director->WeatherController) {
        _uiHud->SetWindSpeedAndDirection(director->WeatherController->CurrentWindVelocity());
    }
}

// The pause screen is not among these; callers that want it closed also call Resume on it.
void MatchUI::HideAllOverlays() {
    if (_uiHud != nullptr) _uiHud->SetVisibility(false);
    if (_uiIntroTeamVersus != nullptr) _uiIntroTeamVersus->SetVisibility(false);
    if (_uiMessage != nullptr) _uiMessage->SetVisibility(false);
    if (_uiTeamLineup != nullptr) _uiTeamLineup->SetVisibility(false);
    if (_uiInterval != nullptr) _uiInterval->SetVisibility(false);
    if (_uiFulltime != nullptr) _uiFulltime->SetVisibility(false);
    if (_uiSubstitutions != nullptr) _uiSubstitutions->SetVisibility(false);
}

// Names must match exactly, and an unknown one does nothing. An overlay is filled just before it
// is shown, so names, badges and scores are those of that moment; hiding leaves its contents
// alone. Without a match the team references are empty, and the half-time overlay is shown without
// being filled.
void MatchUI::ShowHideOverlay(const std::string_view name, const bool visible) {
    const TeamRef home = Object ? Object->HomeTeam : TeamRef();
    const TeamRef away = Object ? Object->AwayTeam : TeamRef();
    // Leaves the overlay's scores as they were when the match has no rules object to ask.
    const auto scores = [this](auto* overlay) {
        if (Object && Object->Rules) overlay->SetTeamScores(Object->Rules->GetScore(true), Object->Rules->GetScore(false));
    };
    if (name == "introteamversus") {
        if (_uiIntroTeamVersus == nullptr) return;
        if (visible) {
            _uiIntroTeamVersus->PopulateTeamNames(FullNameOf(home), FullNameOf(away));
            _uiIntroTeamVersus->PopulateTeamBadges(BadgeOf(home), BadgeOf(away));
        }
        _uiIntroTeamVersus->SetVisibility(visible);
    } else if (name == "teamlineup") {
        if (_uiTeamLineup == nullptr) return;
        if (visible) {
            _uiTeamLineup->PopulateTeamNames(FullNameOf(home), FullNameOf(away));
            _uiTeamLineup->PopulateTeamBadges(BadgeOf(home), BadgeOf(away));
            _uiTeamLineup->PopulatePlayerNames(home.Get(), away.Get());
        }
        _uiTeamLineup->SetVisibility(visible);
    } else if (name == "halftime") {
        if (_uiInterval == nullptr) return;
        if (visible && Object) _uiInterval->Populate(name, *Object);
        _uiInterval->SetVisibility(visible);
    } else if (name == "fulltime") {
        if (_uiFulltime == nullptr) return;
        if (visible) {
            _uiFulltime->PopulateTeamNames(FullNameOf(home), FullNameOf(away));
            _uiFulltime->PopulateTeamBadges(BadgeOf(home), BadgeOf(away));
            scores(_uiFulltime);
        }
        _uiFulltime->SetVisibility(visible);
    }
}

void MatchUI::OnDirectorStateChanged(const DirectorState::HighLevelState state) {
    // Play clears every overlay and leaves only the HUD. Any other state hides the HUD alone, so
    // an overlay shown by name stays up until it is hidden by name or play starts.
    if (state == DirectorState::HighLevelState::MatchInPlay) {
        HideAllOverlays();
        if (_uiHud != nullptr) _uiHud->SetVisibility(true);
    } else if (_uiHud != nullptr) {
        _uiHud->SetVisibility(false);
    }
}

void MatchUI::OnDirectorMessage(const DirectorBaseMessage& message) {
    InterfaceEvents::RouteDirectorMessage(*this, message);
}

void MatchUI::OnDirectorEnded(Director::EndCondition) {
    HideAllOverlays();
    // HideAllOverlays does not touch the pause screen, so it is closed separately when the
    // director ends.
    if (_uiPause != nullptr) _uiPause->Resume();
}

void MatchUI::OnMatchStateChanged(const Match::MatchState state) {
    // The event line is cleared once open play begins; other states leave it on screen.
    if (state == Match::MatchState::OpenPlay && _uiMessage != nullptr) _uiMessage->SetVisibility(false);
}

void MatchUI::OnMatchMessage(const MessagePtr& message) {
    if (_uiMessage != nullptr && Object) _uiMessage->OnMatchMessage(*Object, message);
}

void MatchUI::OnPlayerMessage(const PlayerRef& player, const MessagePtr& message) {
    if (_uiMessage != nullptr) _uiMessage->OnPlayerMessage(player, message);
}

void MatchUI::Unhook() {
    // Uses the remembered references and not Object, which may have changed since Start. Either is
    // empty if its hook was never made.
    InterfaceEvents::StopListening(this, _hookedMatch.Get(), _hookedDirector.Get());
}

void MatchUI::OnDestroy() { Unhook(); }

}  // namespace RugbyBase
