/*
 * Holds the widget side of the plain HUD, the intro card, the line-ups and the full-time summary.
 * Each class is handed ready values and writes them to its texts, images and canvas; none of them
 * reads the match itself. The HUD setters suit calls on every frame, as they compare with what is
 * shown before writing. The intro card differs from the rest in that showing it runs through a
 * delayed routine, which hiding has to cancel.
 */
#include "match_ui/MatchUIOverlays.h"

#include <utility>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "match/Director.h"
#include "match_ui/GameMatchUIHud.h"
#include "match_ui/GameMatchUITeamLineup.h"
#include "match_ui/OverlayWidgets.h"
#include "players/Team.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Text.h"

namespace RugbyBase {

namespace {

using OverlayWidgets::SetNumber;
using OverlayWidgets::SetText;

// A badge is set only when there is one to show.
void SetBadges(Engine::UI::Image* const home, Engine::UI::Image* const away, const BadgeSprite& homeBadge,
               const BadgeSprite& awayBadge) {
    // Pairs each image with the address of its badge, so the shared pointers are not copied. A
    // missing image or an empty badge skips that side and leaves the other to be set.
    for (const auto& [image, badge] : {std::pair{home, &homeBadge}, std::pair{away, &awayBadge}}) {
        if (image == nullptr || !*badge) continue;
        image->SetSprite(*badge);
        // White also brings back full opacity: the plain interface creates its badge images
        // transparent, and they would stay unseen with a sprite alone.
        image->SetColor(Engine::Color::white);
    }
}

}  // namespace

// ---- [HUD]

bool MatchUIHUD::IsVisible() const { return OverlayWidgets::CanvasVisible(HudCanvas); }

void MatchUIHUD::SetVisibility(const bool visible) { OverlayWidgets::SetCanvasVisible(HudCanvas, visible); }

void MatchUIHUD::SetTeamAbbreviations(const std::string_view home, const std::string_view away) {
    SetText(HomeTeamText, home);
    SetText(AwayTeamText, away);
}

void MatchUIHUD::SetClockTime(const std::string_view text) {
    // The clock text changes about once a second, far less often than a frame passes, so equal
    // text is not written again.
    if (ClockText != nullptr && ClockText->GetText() != text) ClockText->SetText(text);
}

void MatchUIHUD::SetTeamScores(const int32_t home, const int32_t away) {
    // The remembered values start at -1, which no real score equals, so the first score is written
    // even when it is 0.
    OverlayWidgets::SetChangedNumber(HomeScoreText, home, _shownHomeScore);
    OverlayWidgets::SetChangedNumber(AwayScoreText, away, _shownAwayScore);
}

void MatchUIHUD::SetAdvantageVisible(const bool visible) {
    // Compares with the object's own switch, not with its state in the hierarchy, so a hidden
    // parent does not cause repeated calls.
    if (AdvantageObject != nullptr && AdvantageObject->ActiveSelf() != visible) AdvantageObject->SetActive(visible);
}

void MatchUIHUD::SetWindSpeedAndDirection(const Engine::Vector2 windVelocity) {
    const int32_t mph = GameMatchUIHud::WindSpeedMph(windVelocity.Magnitude());
    // The speed comes before the checks below, since it needs neither a director nor a camera.
    OverlayWidgets::SetChangedNumber(WindSpeedText, mph, _shownWindMph);
    if (!Director || WindDirectionObject == nullptr) return;
    const Engine::Component* const camera = Director->GetActiveCamera();
    if (camera == nullptr) return;  // the arrow keeps its last heading
    // The arrow depends on the view as well as the wind: with a steady wind it still turns as the
    // camera does, so the heading is worked out on each call.
    const float degrees = GameMatchUIHud::WindArrowDegrees(windVelocity, camera->GetTransform()->Forward());
    WindDirectionObject->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

// ---- [Intro card]

bool MatchUIIntroTeamVersus::IsVisible() const { return OverlayWidgets::CanvasVisible(VersusCanvas); }

void MatchUIIntroTeamVersus::PopulateTeamNames(const std::string_view home, const std::string_view away) {
    SetText(HomeTeamName, home);
    SetText(AwayTeamName, away);
}

void MatchUIIntroTeamVersus::PopulateTeamBadges(const BadgeSprite& home, const BadgeSprite& away) {
    SetBadges(HomeTeamBadge, AwayTeamBadge, home, away);
}

void MatchUIIntroTeamVersus::SetVisibility(const bool visible) {
    // Showing is delayed and hiding is immediate.
    if (visible) {
        ShowWithPreWait(kPreWaitSeconds);
        return;
    }
    // A show that is still waiting must be cancelled first, or its routine would open the card
    // after it had been hidden.
    StopShowing();
    OverlayWidgets::SetCanvasVisible(VersusCanvas, false);
}

void MatchUIIntroTeamVersus::ShowWithPreWait(const float preDelay) {
    // A repeated call starts the wait afresh and leaves one routine at most. With the usual 0.5
    // seconds, a second call after 0.3 seconds shows the card 0.8 seconds after the first.
    StopShowing();
    // A routine needs an active object; an inactive card shows at once instead of never.
    if (!GetGameObject()->ActiveInHierarchy()) {
        OverlayWidgets::SetCanvasVisible(VersusCanvas, true);
        return;
    }
    _visibilityRoutine = StartRoutine(ShowUIRoutine(preDelay));
}

Engine::Routine MatchUIIntroTeamVersus::ShowUIRoutine(const float preDelay) {
    co_yield Engine::WaitForSeconds{preDelay};
    OverlayWidgets::SetCanvasVisible(VersusCanvas, true);
}

void MatchUIIntroTeamVersus::StopShowing() {
    if (_visibilityRoutine) StopRoutine(_visibilityRoutine);
    // Clearing the handle keeps a later call from stopping the same routine again.
    _visibilityRoutine = {};
}

// ---- [Line-ups]

bool MatchUITeamLineup::IsVisible() const { return OverlayWidgets::CanvasVisible(LineupCanvas); }

void MatchUITeamLineup::SetVisibility(const bool visible) { OverlayWidgets::SetCanvasVisible(LineupCanvas, visible); }

void MatchUITeamLineup::PopulateTeamNames(const std::string_view home, const std::string_view away) {
    SetText(HomeTeamName, home);
    SetText(AwayTeamName, away);
}

void MatchUITeamLineup::PopulateTeamBadges(const BadgeSprite& home, const BadgeSprite& away) {
    SetBadges(HomeTeamBadge, AwayTeamBadge, home, away);
}

void MatchUITeamLineup::PopulatePlayerNames(const Team* const homeTeam, const Team* const awayTeam) {
    // A side that is not there keeps the names already in its texts.
    if (homeTeam != nullptr) PopulatePlayerNamesForTeam(*homeTeam, HomeTeamPlayerNames);
    if (awayTeam != nullptr) PopulatePlayerNamesForTeam(*awayTeam, AwayTeamPlayerNames);
}

void MatchUITeamLineup::PopulatePlayerNamesForTeam(const Team& team, const std::vector<Engine::UI::Text*>& texts) {
    // Both interfaces list a side the same way: roster order, one text a player.
    GameMatchUITeamLineup::PopulatePlayerNamesForTeam(team, texts);
}

// ---- [Full time]

bool MatchUIFulltime::IsVisible() const { return OverlayWidgets::CanvasVisible(FulltimeCanvas); }

void MatchUIFulltime::SetVisibility(const bool visible) { OverlayWidgets::SetCanvasVisible(FulltimeCanvas, visible); }

void MatchUIFulltime::PopulateTeamNames(const std::string_view home, const std::string_view away) {
    SetText(HomeTeamName, home);
    SetText(AwayTeamName, away);
}

void MatchUIFulltime::PopulateTeamBadges(const BadgeSprite& home, const BadgeSprite& away) {
    SetBadges(HomeTeamBadge, AwayTeamBadge, home, away);
}

void MatchUIFulltime::SetTeamScores(const int32_t home, const int32_t away) {
    SetNumber(HomeScoreText, home);
    SetNumber(AwayScoreText, away);
}

}  // namespace RugbyBase
