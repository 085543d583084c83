/*
 * Keeps the in-play display up to date and turns match messages into timed notices. Message
 * handlers only append to two queues; the Process methods, called once per frame, show the head of
 * a queue, run down its time and remove it. Restart notices hold back substitutions, and a notice
 * in either queue keeps the extra-time panel out. Setters for scores, wind and clocks remember
 * what they last wrote, so unchanged values cost little. Widget pointers are tested before use, so
 * a layout may leave some out.
 */
#include "match_ui/GameMatchUIHud.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "localisation/Localisation.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "match/Director.h"
#include "match/MatchClock.h"
#include "match_ui/GameMatchUI.h"
#include "match_ui/MatchUIBadges.h"
#include "match_ui/OverlayWidgets.h"
#include "match_ui/TeamNames.h"
#include "players/Player.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Text.h"
#include "ui/UIAnimator.h"

namespace RugbyBase {

namespace {

constexpr std::string_view kFallbackReason = "HUD/GameState_PenaltyReason_01";

// Keys match exactly: a differently cased key is an unknown one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> kPenaltyReasons{{
    {"KickIntoTouchDirectOutside22", "HUD/GameState_PenaltyReason_12"},
    {"KickIntoTouchDirectInside22Brought", "HUD/GameState_PenaltyReason_13"},
    {"KickIntoTouchDirectInside22", "HUD/GameState_PenaltyReason_14"},
    {"ThrowIntoTouchDirectDeliberate", "HUD/GameState_PenaltyReason_15"},
    {"ThrowIntoTouchDirectAccidental", "HUD/GameState_PenaltyReason_10"},
    {"IntoTouchIndirect", "HUD/GameState_PenaltyReason_16"},
    {"ThrowIntoDeadDirectDeliberate", "HUD/GameState_PenaltyReason_17"},
    {"ThrowIntoDeadDirectAccidental", "HUD/GameState_PenaltyReason_18"},
    {"IntoDeadOffensive", "HUD/GameState_PenaltyReason_19"},
    {"IntoDeadDefensive", "HUD/GameState_PenaltyReason_19"},
    {"KickoffIntoDead", "HUD/GameState_PenaltyReason_20"},
    {"KickoffIntoTouchDirect", "HUD/GameState_PenaltyReason_14"},
    {"DropoutIntoDead", "HUD/GameState_PenaltyReason_20"},
    {"DropoutIntoTouchDirect", "HUD/GameState_PenaltyReason_14"},
    {"PenaltyKickIntoTouch", "HUD/GameState_PenaltyReason_14"},
    {"Timewasting", "HUD/GameState_PenaltyReason_11"},
    {"NotReleasing", "HUD/GameState_PenaltyReason_02"},
    {"NotUsed", "HUD/GameState_PenaltyReason_03"},
    {"Collapse", "HUD/GameState_PenaltyReason_09"},
    {"LateTackle", "HUD/GameState_PenaltyReason_08"},
    {"KnockOn", "HUD/GameState_PenaltyReason_07"},
    {"Advantage", "HUD/GameState_PenaltyReason_21"},
    {"Unplayable", "HUD/GameState_PenaltyReason_22"},
}};

// The restart a message name announces, and the term of its kind.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRestartKinds{{
    {"Dropout", "HUD/GameState_DropOut"},
    {"Lineout", "HUD/GameState_LineOut"},
    {"Penalty", "HUD/GameState_Penalty"},
    {"Scrum", "HUD/GameState_Scrum"},
}};

using MatchUITeamNames::ShortName;

// A missing player or missing player data gives an empty name, so a notice can still be built.
std::string FullName(const PlayerRef& player) {
    if (!player || !player->PlayerData) return {};
    return player->PlayerData->FullName();
}

using OverlayWidgets::SetNumber;
using OverlayWidgets::SetText;

void Play(Engine::UI::UIAnimator* animator, const std::string_view state) {
    if (animator != nullptr) animator->Play(state);
}

// A null object counts as inactive. The test reads the object's own flag, not that of its parents.
bool Active(const Engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }

}  // namespace

std::string_view GameMatchUIHud::PenaltyReasonTerm(const std::string_view infringementKey) {
    return KnownPenaltyReasonTerm(infringementKey).value_or(kFallbackReason);
}

// A linear search over the table that compares case, so "Knockon" does not find "KnockOn". Several
// keys may share one term, as the two IntoDead keys do, so a term cannot be mapped back to its
// key. The returned view points at a string literal and stays valid.
std::optional<std::string_view> GameMatchUIHud::KnownPenaltyReasonTerm(const std::string_view infringementKey) {
    for (const auto& [key, term] : kPenaltyReasons) {
        if (key == infringementKey) return term;
    }
    return std::nullopt;
}

bool GameMatchUIHud::IsVisible() const { return OverlayWidgets::CanvasVisible(HudCanvas); }

void GameMatchUIHud::SetVisibility(const bool visible) { OverlayWidgets::SetCanvasVisible(HudCanvas, visible); }

void GameMatchUIHud::SetTeamAbbreviations(const std::string_view home, const std::string_view away) {
    SetText(HomeTeamText, home);
    SetText(AwayTeamText, away);
}

void GameMatchUIHud::SetTeamBadges(std::shared_ptr<const Engine::UI::Sprite> home,
                                   std::shared_ptr<const Engine::UI::Sprite> away) {
    if (HomeTeamImage != nullptr) HomeTeamImage->SetSprite(std::move(home));
    if (AwayTeamImage != nullptr) AwayTeamImage->SetSprite(std::move(away));
}

void GameMatchUIHud::SetClockTime(const std::string_view time, const bool endOfPeriod) {
    if (ClockText == nullptr) return;
    if (ClockText->GetText() != time) ClockText->SetText(time);
    // The colour is written only when the end-of-period state flips. The flag starts false, so the
    // normal colour is first written when an ended period gives way to a running one.
    if (endOfPeriod != _clockEnded) {
        ClockText->SetColor(endOfPeriod ? ClockTextColourEndPeriod : ClockTextColourNormal);
        _clockEnded = endOfPeriod;
    }
}

void GameMatchUIHud::SetTeamScores(const int32_t home, const int32_t away) {
    // The remembered scores start at -1, so a first score of 0 already differs from them.
    OverlayWidgets::SetChangedNumber(HomeScoreText, home, _shownHomeScore);
    OverlayWidgets::SetChangedNumber(AwayScoreText, away, _shownAwayScore);
}

void GameMatchUIHud::SetAdvantageVisible(const bool visible) {
    if (AdvantageAnimator == nullptr) return;
    // Showing plays the entry each time it is asked for; hiding plays the exit only from the entry
    // state, so repeated hide calls do not restart it.
    if (visible) {
        AdvantageAnimator->Play("Advantage_IN");
    } else if (AdvantageAnimator->IsInState("Advantage_IN")) {
        AdvantageAnimator->Play("Advantage_OUT");
    }
}

int32_t GameMatchUIHud::WindSpeedMph(const float metresPerSecond) {
    // For example, 10 m/s gives 22.3694, shown as 22.
    return static_cast<int32_t>(std::floor(metresPerSecond * 2.23694f));
}

void GameMatchUIHud::SetWindSpeed(const float metresPerSecond) {
    const int32_t mph = WindSpeedMph(metresPerSecond);
    // The comparison is made on whole miles per hour: a change from 10.0 to 10.1 m/s stays at 22
    // and counts as no change.
    OverlayWidgets::SetChangedNumber(WindSpeedText, mph, _shownWindMph);
}

// The arc cosine gives only the size of the angle, 0 to 180; the sign of the cross product gives
// the side. With the camera heading (0, 1) and wind (1, 0), the cosine is 0 and the cross product
// is -1, so the result is -90. Directly opposite headings have a cross product of 0 and give +180.
float GameMatchUIHud::WindArrowDegrees(const Engine::Vector2 wind, const Engine::Vector3 cameraForward) {
    const Engine::Vector2 camera{cameraForward.x, cameraForward.z};
    const float lengths = std::sqrt(camera.SqrMagnitude() * wind.SqrMagnitude());
    // No wind, or a camera looking straight up or down, has no heading to compare, and the
    // division below would be by zero.
    if (lengths <= 0.0f) return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN.
    const float cosine = std::clamp((camera.x * wind.x + camera.y * wind.y) / lengths, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * (180.0f / 3.14159265358979f);
    const float cross = camera.x * wind.y - camera.y * wind.x;
    return cross < 0.0f ? -degrees : degrees;
}

void GameMatchUIHud::SetWindSpeedAndDirection(const Engine::Vector2 windVelocity) {
    SetWindSpeed(windVelocity.Magnitude());
    // The speed is already written by now, so a missing director or arrow object costs only the
    // arrow.
    if (!Director || WindDirectionObject == nullptr) return;
    const Engine::Component* const camera = Director->GetActiveCamera();
    if (camera == nullptr) return;  // the arrow keeps its last heading
    const float degrees = WindArrowDegrees(windVelocity, camera->GetTransform()->Forward());
    WindDirectionObject->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

// Slides the panel in or out, then refreshes its clock. The choice depends on both notice queues,
// so notices added or removed earlier in the frame count at once. With the queues empty, the panel
// enters only in an extra-time or sudden-death period and only while inactive.
void GameMatchUIHud::UpdateExtraTimeYellowCardDisplay(const MatchClock& clock) {
    const bool panelActive = Active(ExtraTimeYellowCardPanel);
    const Match::MatchPeriod period = clock.CurrentPeriod();
    if (!_statusMessageQueue.empty() || !_substitutionMessageQueue.empty()) {
        // Notices show where the panel sits: it slides out while any is queued.
        if (panelActive && !_extraTimeSlidingOut) {
            _extraTimeSlidingOut = true;
            Play(ExtraTimeYellowCardAnimator, "ET_YellowCards_OUT");
        }
    } else if ((period == Match::MatchPeriod::ExtraTimeFirstHalf || period == Match::MatchPeriod::ExtraTimeSecondHalf ||
                period == Match::MatchPeriod::SuddenDeath) &&
               !panelActive) {
        // Clearing the flag here lets the next notice slide the panel out again.
        _extraTimeSlidingOut = false;
        if (ExtraTimePanel != nullptr) ExtraTimePanel->SetActive(true);
        if (YellowCardHomePanel != nullptr) YellowCardHomePanel->SetActive(false);
        if (YellowCardAwayPanel != nullptr) YellowCardAwayPanel->SetActive(false);
        Play(ExtraTimeYellowCardAnimator, "ET_YellowCards_IN");
    }
    // The active state is asked for again instead of reusing panelActive, because the branches
    // above may have changed it.
    if (!Active(ExtraTimeYellowCardPanel) || !Active(ExtraTimePanel) || ExtraTimeClockText == nullptr) return;
    // Sudden death counts up; the extra-time halves count down to their end.
    const float elapsed = clock.CurrentPeriodTime();
    // In a 10-minute half with 30 s played, 600 - 30 = 570 s is shown as "09:30".
    const float shown = period == Match::MatchPeriod::SuddenDeath
                            ? elapsed
                            : static_cast<float>(clock.GetPeriodDurationMinutes(period)) * 60.0f - elapsed;
    // Time past the end of a half would be negative and is held at 0. Fractions are dropped, so
    // 569.9 s reads "09:29".
    const int32_t seconds = shown > 0.0f ? static_cast<int32_t>(shown) : 0;
    if (seconds != _shownExtraTimeSeconds) {
        // The remainder keeps the minutes to two digits, so each character below is a true digit;
        // 100 minutes would read "00".
        const int32_t minutes = seconds / 60 % 100;
        const int32_t rest = seconds % 60;
        const char text[5] = {static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), ':',
                              static_cast<char>('0' + rest / 10), static_cast<char>('0' + rest % 10)};
        // The length is given explicitly because the array has no terminating zero.
        ExtraTimeClockText->SetText(std::string_view(text, 5));
        _shownExtraTimeSeconds = seconds;
    }
    if (clock.PeriodTimeEnded() != _etClockEnded) {
        _etClockEnded = clock.PeriodTimeEnded();
        ExtraTimeClockText->SetColor(_etClockEnded ? ETClockTextColourEndPeriod : ETClockTextColourNormal);
    }
}

// Works on the head of the queue only; later notices keep their full time until they reach the
// front. The texts are written once, on the first pass, and that same frame already counts against
// the display time.
void GameMatchUIHud::ProcessStatusMessages() {
    if (_statusMessageQueue.empty()) return;
    HUDStatusMessage& head = _statusMessageQueue.front();
    if (!head.Shown) {
        if (!Active(StatusPanel)) Play(StatusAnimator, "GameStatus_IN");
        head.Shown = true;
        SetText(StatusText, head.Status);
        SetText(PenaltyText, head.PenaltyReason);
    }
    head.DisplayTime -= Engine::Time::DeltaTime();
    if (head.DisplayTime <= 0.0f) {
        Play(StatusAnimator, "GameStatus_OUT");
        // This destroys the notice that head refers to, so head must not be used after it.
        _statusMessageQueue.pop_front();
    }
}

void GameMatchUIHud::ProcessSubstitutionMessages() {
    // Restart notices take priority: a substitution waits, its time frozen, behind them.
    if (!_statusMessageQueue.empty() || _substitutionMessageQueue.empty()) return;
    HUDSubstitutionMessage& head = _substitutionMessageQueue.front();
    if (!head.Shown) {
        if (!Active(SubsPanel)) Play(SubsAnimator, "Subs_IN");
        head.Shown = true;
        SetText(PlayerOffText, head.PlayerOff);
        SetText(PlayerOnText, head.PlayerOn);
        if (TeamBadge != nullptr) TeamBadge->SetSprite(InGameBadgeSprite(head.TeamData));
        SetText(TeamNameText, ShortName(head.TeamData));
    }
    head.DisplayTime -= Engine::Time::DeltaTime();
    if (head.DisplayTime <= 0.0f) {
        _substitutionMessageQueue.pop_front();
        // The panel leaves only after the last substitution. Others queued behind this one take
        // over the open panel, their texts replacing the old ones on the next pass.
        if (_substitutionMessageQueue.empty()) Play(SubsAnimator, "Subs_OUT");
    }
}

// Queues a notice for a restart. The name must be one of the four restart kinds, the message must
// really be an infringement message, and a team must have been awarded the restart; otherwise it
// is ignored.
void GameMatchUIHud::OnMatchMessage(const MessagePtr& message) {
    if (!message) return;
    std::string_view kindTerm;
    for (const auto& [name, term] : kRestartKinds) {
        if (message->MessageName == name) kindTerm = term;
    }
    if (kindTerm.empty()) return;
    const auto* const infringement = dynamic_cast<const MatchBehavior::InfringementMessage*>(message.get());
    if (infringement == nullptr || !infringement->AwardedTeam) return;
    HUDStatusMessage notice;
    notice.DisplayTime = kNoticeSeconds;
    // Texts are translated when the notice is queued, not when it is shown, so a waiting notice
    // keeps the wording it was given.
    notice.Status = Engine::Format("{0} {1}", Engine::Localisation::GetTranslation(kindTerm),
                                   ShortName(infringement->AwardedTeam));
    // An unknown infringement still gets the fallback reason, so the second line always has a term
    // to translate.
    notice.PenaltyReason = Engine::Localisation::GetTranslation(PenaltyReasonTerm(infringement->InfringementType));
    _statusMessageQueue.push_back(std::move(notice));
}

// The target of the message is the player coming on; the reference player is the one going off.
// Without the latter, or without a team, no notice is queued.
void GameMatchUIHud::OnPlayerMessage(const PlayerRef& targetPlayer, const MessagePtr& message) {
    if (!message || message->MessageName != "SubstituteOn") return;
    if (!message->ReferencePlayer || !message->ReferenceTeam) return;
    HUDSubstitutionMessage notice;
    notice.DisplayTime = kNoticeSeconds;
    notice.TeamData = message->ReferenceTeam;
    notice.PlayerOff = FullName(message->ReferencePlayer);
    notice.PlayerOn = FullName(targetPlayer);
    _substitutionMessageQueue.push_back(std::move(notice));
}

void GameMatchUIHud::OnPauseButtonClick() {
    if (MatchUI != nullptr) {
        MatchUI->PauseGame();
        MatchUI->ShowHideOverlay("pause", true);
    }
    Engine::Log::Info("Pause Clicked");
}

void GameMatchUIHud::OnApplicationPause(const bool paused) {
    // Resuming the application leaves play paused: the player resumes from the pause overlay.
    if (!paused || !Director || MatchUI == nullptr) return;
    if (Director->HighLevelState() != DirectorState::HighLevelState::MatchInPlay) return;
    // A time scale of zero means play is already stopped, so the game is not paused a second time.
    if (Engine::Time::TimeScale() == 0.0f) return;
    MatchUI->PauseGame();
    MatchUI->ShowHideOverlay("pause", true);
    Engine::Log::Info("Device interrupted");
}

}  // namespace RugbyBase
