/*
 * Runs a timed screen in place of a video and answers through a callback. Show stores the callback
 * and starts the time, and Update counts down, hides the screen and hands over NextResult. The
 * stored callback doubles as the "showing" flag, so it must be empty whenever no video is up.
 */
#include "front_end/RewardedVideo.h"

#include <cmath>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "localisation/Localisation.h"
#include "shell/ShellWidgets.h"
#include "ui/Text.h"

namespace Halyard {

bool RewardedVideoPlacement::IsReady(const std::string_view placement) const { return placement == kPlacement && !Showing(); }

// A refused call, for an unknown name, a running video or an empty callback, returns silently and
// never answers.
void RewardedVideoPlacement::Show(const std::string_view placement, std::function<void(ShowResult)> onResult) {
    if (!IsReady(placement) || !onResult) return;
    _onResult = std::move(onResult);
    _remaining = DurationSeconds;
    // No countdown value is -1, so the first Update always writes the label.
    _shownSeconds = -1;
    if (Engine::GameObject* const screen = Screen.Get()) screen->SetActive(true);
}

void RewardedVideoPlacement::Update() {
    if (!_onResult) return;
    _remaining -= Engine::Time::UnscaledDeltaTime();
    // Rounded up: 1.2 seconds left shows 2, and 0 appears only when the time is up.
    const int32_t seconds = static_cast<int32_t>(std::ceil(std::max(0.0f, _remaining)));
    if (seconds != _shownSeconds) {
        _shownSeconds = seconds;
        if (Engine::UI::Text* const text = Countdown.Get()) text->SetText(Engine::Format("{0}", seconds));
    }
    if (_remaining > 0.0f) return;
    if (Engine::GameObject* const screen = Screen.Get()) screen->SetActive(false);
    // Cleared first: the answer may show the video again.
    const std::function<void(ShowResult)> onResult = std::move(_onResult);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared by hand.
    _onResult = nullptr;
    onResult(NextResult);
}

RewardedVideoPlacement* CreateRewardedVideoPlacement(Engine::GameObject* const parent) {
    Engine::GameObject* const object = Engine::GameObject::Create("Rewarded video", parent);
    // A root canvas of its own: the whole screen, above the menus and their popups.
    RewardedVideoPlacement* const placement = object->AddComponent<RewardedVideoPlacement>();
    Engine::GameObject* const screen = Widgets::FullScreenCanvas("Rewarded video screen", 50);
    Widgets::Backdrop(screen, "Backdrop", Engine::Color(0.0f, 0.0f, 0.0f, 0.95f));
    Widgets::Label(screen, "Title", 0.0f, 40.0f, 900.0f, Engine::Localisation::GetTranslationOrKey("Energy/VideoPlaying"), 30,
                   Engine::UI::TextAnchor::MiddleCenter);
    placement->Countdown = Engine::Ref<Engine::UI::Text>(
        Widgets::Label(screen, "Countdown", 0.0f, -30.0f, 200.0f, "", 40, Engine::UI::TextAnchor::MiddleCenter));
    placement->Screen = Engine::Ref<Engine::GameObject>(screen);
    screen->SetActive(false);
    return placement;
}

}  // namespace Halyard
