#pragma once
// LineoutUI: the person's part in a lineout. When the lineout is ready for its throw it offers
// one button per length; defending, the choice is the side's guess, throwing it is the call,
// and an aim bar follows whose fill a swipe sets. The throw is judged against the call with the
// thrower's accuracy margins: a good one goes to the call, a bad one to the length nearest the
// fill with the side's own jumpers sent elsewhere, so the opponents win it. The screen hides
// itself a second (of game time) after the decision.
//
// A pad or keyboard plays it through the same "Lineout" panel: one hardware button per length
// makes the call, and holding the throw button fills the bar at the aim speed; its release
// takes the fill reached as the swipe's value would be taken, and the throw is judged alike.
//
// Without a thrower on the lineout's thrower slot the default breakdown limits stand in for his
// speed and margins, so a throw can always be judged.
#include <array>
#include <optional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "match/Match.h"
#include "match_ui/MatchStateScreen.h"
#include "team_tactics/Lineout.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class RectTransform;
}  // namespace UI
}  // namespace Engine

namespace VarnelGameControls {
class GameControls;
}

namespace RugbyBase {

class BreakdownLimits;

class LineoutUILengthButton : public Engine::Component {
public:
    Lineout::Length Length = Lineout::Length::Short;
    Engine::UI::Button* Button = nullptr;
};

class LineoutUI : public MatchStateScreen {
public:
    enum class UIPhase : int32_t { Length = 0, Aim = 1, AimFilling = 2, Pending = 3 };

    static constexpr const char* kButtonPanel = "Lineout";
    static constexpr const char* kAimAction = "LineoutAim";
    // Raised by the "Lineout" panel's hardware buttons.
    static constexpr const char* kShortAction = "LineoutShort";
    static constexpr const char* kMediumAction = "LineoutMedium";
    static constexpr const char* kLongAction = "LineoutLong";
    static constexpr const char* kThrowAction = "LineoutThrowButton";
    static constexpr const char* kThrowReleaseAction = "LineoutThrowRelease";
    static constexpr float kHideDelay = 1.0f;

    Engine::GameObject* LengthsPanel = nullptr;
    Engine::UI::RectTransform* AimBar = nullptr;
    Engine::UI::RectTransform* AimFill = nullptr;
    Engine::UI::RectTransform* AimLine = nullptr;
    std::vector<LineoutUILengthButton*> LengthButtons;
    float MinimumDistance = 0.3f;
    float MaximumDistance = 0.9f;
    float AimSpeed = 1.0f;

    void Update() override;
    void OnMatchStateChanged(Match::MatchState state) override;
    void SelectLength(Lineout::Length length);

    // The bar value of a length: lerp(MinimumDistance, MaximumDistance, length / 2).
    float BarValueOf(Lineout::Length length) const;
    // The length nearest a fill value (halves to the even length).
    Lineout::Length LengthNearest(float aimValue) const;
    // Whether a fill `distance` from the call is a good throw: sure inside the ideal margin,
    // by a uniform draw across the fall-off margin, never beyond (draws only in the fall-off).
    static bool JudgeThrow(float distance, float idealMargin, float falloffMargin);

    std::optional<UIPhase> Phase() const { return _phase; }
    const std::shared_ptr<Lineout>& CurrentLineout() const { return _lineout; }
    Lineout::Length ChosenLength() const { return _chosenLength; }
    float AimValue() const { return _aimValue; }
    // The throw button is down and filling the bar.
    bool ThrowHeld() const { return _throwHeld; }

private:
    void UpdatePhase();
    void StartAiming();
    void SetFill(float value);
    void UpdateAimBar();
    void ReadLengthButtons();
    void UpdateThrowButton(const VarnelGameControls::GameControls& controls);
    void JudgeThrow();
    void Finish();
    Engine::Routine HideRoutine();
    void SetLengthsVisible(bool visible);
    void SetAimBarVisible(bool visible);
    // The limits of the player on the thrower's slot, or the defaults without one.
    const BreakdownLimits& ThrowerLimits() const;

    std::shared_ptr<Lineout> _lineout;
    std::optional<UIPhase> _phase;
    Lineout::Length _chosenLength = Lineout::Length::Short;
    float _chosenDistance = 0.0f;
    float _aimValueToAnimateTo = 0.0f;
    float _aimValue = 0.0f;
    float _aimDirection = 1.0f;
    bool _throwHeld = false;
    Engine::RoutineHandle _hideRoutine;
};

}  // namespace RugbyBase
