/*
 * Follows the current scrum and turns each side's push into a marker height on the bar. Entering
 * the Scrum state stores the scrum and activates the screen; any other state releases both. Update
 * then shows the bar only in the Set phase and eases the markers, relying on its own early return
 * to guarantee a scrum and a user team.
 */
#include "match_ui/ScrumUI.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "players/Team.h"
#include "team_tactics/Scrum.h"
#include "ui/RectTransform.h"

namespace RugbyBase {

void ScrumUI::OnMatchStateChanged(const Match::MatchState state) {
    if (state == Match::MatchState::Scrum) {
        // The cast gives null when the current breakdown isn't a Scrum, and the next Update then
        // hides the screen again.
        _scrum = Object ? std::dynamic_pointer_cast<Scrum>(Object->CurrentBreakdown) : nullptr;
        SetBarVisible(false);
        GetGameObject()->SetActive(true);
    } else {
        _scrum.reset();
        GetGameObject()->SetActive(false);
    }
}

float ScrumUI::UserTargetHeight(const float push) const {
    if (Bar == nullptr) return 0.0f;
    const Engine::Rect rect = Bar->Rect();
    // With a bar running from -100 to 100, a push of 0.5 puts this marker at -50 and the other
    // side's at 50; at 1 both meet at the center, 0.
    return Engine::Mathf::Lerp(rect.YMin(), rect.Center().y, push);
}

float ScrumUI::AITargetHeight(const float push) const {
    if (Bar == nullptr) return 0.0f;
    const Engine::Rect rect = Bar->Rect();
    return Engine::Mathf::Lerp(rect.YMax(), rect.Center().y, push);
}

void ScrumUI::Update() {
    // The markers name the person's side; without one (a spectator's match) they would both
    // read one side's push, so nothing is shown.
    const TeamRef user = Object ? Object->UserTeam() : TeamRef();
    if (!_scrum || !user) {
        SetBarVisible(false);
        GetGameObject()->SetActive(false);
        return;
    }
    SetBarVisible(_scrum->CurrentPhase == Scrum::Phase::Set);
    // Runs in every phase, so the markers are already following the pushes when the bar appears.
    MoveMarkers();
}

void ScrumUI::MoveMarkers() {
    const TeamRef possession = Object->PossessionTeam();
    const float userPush = possession == Object->UserTeam() ? _scrum->PossessionPush : _scrum->NonPossessionPush;
    const float aiPush = possession == Object->AITeam() ? _scrum->PossessionPush : _scrum->NonPossessionPush;
    // A frame of 0.02 s gives t = 0.2, a fifth of the remaining gap, so markers slow down as they
    // near their targets.
    const float t = kEaseRate * Engine::Time::UnscaledDeltaTime();
    const auto ease = [t](Engine::UI::RectTransform* const marker, const float height) {
        if (marker == nullptr) return;
        const Engine::Vector3 at = marker->LocalPosition();
        marker->SetLocalPosition(Engine::Vector3::Lerp(at, {at.x, height, at.z}, t));
    };
    ease(UserTeam, UserTargetHeight(userPush));
    ease(AITeam, AITargetHeight(aiPush));
}

void ScrumUI::SetBarVisible(const bool visible) {
    if (Bar == nullptr) return;
    Engine::GameObject* const bar = Bar->GetGameObject();
    if (bar->ActiveSelf() != visible) bar->SetActive(visible);
}

}  // namespace RugbyBase
