#pragma once
// The career player's development popup, opened by the hub while he holds unclaimed XP: his
// last match's rating animated on radial bars with a rank title, then the XP bar filling,
// counting up the levels and the training points they bring, then (with points unspent) the
// training panel, where he spends them one at a time on the attributes key to his position.
// Continuing claims the XP, refreshes the hub and saves the career.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "career/CareerPlayer.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "utilities/MinMaxRange.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Halyard {

class MenuNavigation;
class EditPlayerButton;
class TrainingPointsPanel;

class PlayerPerformancePanel final : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::UI::Image>> Radial;  // one per rank
    Engine::Ref<Engine::UI::Image> RadialBackground;
    Engine::Ref<Engine::UI::Text> Rank;
    std::vector<std::string> RankText;  // one title per rank, lowest first

    void SetActive(bool active);
    // True once the top of the rating scale is reached.
    bool SetValue(float points);
};

class PlayerXPPanel final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> XPBar;  // filled left to right, 0 to 1
    Engine::Ref<Engine::UI::Text> LevelText, TPText;

    void SetActive(bool active);
    void SetValue(float fraction);
    void SetXP(float current, float levelStart, float nextLevel);
    void SetLevelNumber(int32_t level, int32_t tp);
};

class TrainingButton final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> FillBar;
    Engine::Ref<Engine::GameObject> UpgradeAnimation;
    int32_t NumberOfSteps = 5;

    void SetParentPanel(TrainingPointsPanel* panel) { _parent = Engine::Ref<TrainingPointsPanel>(panel); }
    void SetActive(bool active);
    void SetEnabled(bool enabled);
    void SetMaxed(bool maxed) { SetEnabled(!maxed); }
    void SetValue(int32_t amount, bool hasChanged);
    void OnButtonClick();

private:
    Engine::Ref<TrainingPointsPanel> _parent;
};

class TrainingPointsPanel final : public Engine::Component {
public:
    using TrainingType = CareerPlayer::TrainingType;

    Engine::Ref<Engine::GameObject> ConfirmButton;
    Engine::Ref<TrainingButton> PowerPanel, TackleSkillPanel, StaminaPanel, TechniquePanel, SpeedPanel, KickingPanel, MentalPanel;
    Engine::Ref<Engine::UI::Text> TPRemainingText;

    void OnEnable() override;
    void SetUpPanels();
    void SetUpConfirmButton();
    void OnTrainingButtonClicked(TrainingButton* button);
    void EnableKeyPanelsForPosition(RugbyBase::PlayerPosition::Position position);
    static bool AllKeyAttributesMaxed(const CareerPlayer& player);
    void DisableButtonPanels();
    void SetTPRemaining(int32_t tp);

private:
    struct Link {
        Engine::Ref<TrainingButton> TrainingPointsPanel::*Button;
        TrainingType Type;
    };
    static const std::array<Link, 7> kLinks;
};

class CareerPlayerDevelopment final : public Engine::Component {
public:
    enum class MenuStage : int32_t { StartupDelay = 0, PlayerRating = 1, PostRatingDelay = 2, Experience = 3, TrainingPoints = 4 };

    Engine::Ref<MenuNavigation> MenuSystem;
    Engine::Ref<PlayerPerformancePanel> RatingPanel;
    Engine::Ref<PlayerXPPanel> XPBarPanel;
    Engine::Ref<Engine::GameObject> TrainingPointsPanel;
    // The player button refreshed on leaving (level and stars change with the XP); none: nothing.
    Engine::Ref<EditPlayerButton> EditProfileButton;
    // The popup's continue button and its label: "Skip" while animating, hidden on the
    // training panel (whose confirm button leaves).
    Engine::Ref<Engine::GameObject> ContinueButton;
    Engine::Ref<Engine::UI::Text> ContinueLabel;
    float PointsPerSecond = 1.0f;
    float XPPerSecond = 2.0f;
    RugbyBase::MinMaxRangeFloat XPFillRateLimits{0.2f, 2.0f};
    float PauseTimeStart = 0.2f;
    float PauseTimePreXP = 0.3f;

    // The XP speed for a level span: XPPerSecond, kept between the limits in levels per second.
    static float FillRateFor(float xpPerSecond, const RugbyBase::MinMaxRangeFloat& limits, float span);

    void OnEnable() override;
    void Update() override;
    // One frame of the stage machine, `seconds` long.
    void Step(float seconds);
    void OnContinueClick();
    void ShowPerformancePanel();
    void ShowXPPanel();
    void ShowTrainingPanel();
    void AnimatePerformance(float value);
    void AnimateXP(float value);

    MenuStage Stage() const { return _menuStage; }
    float AdjustedFillRate() const { return _adjustedFillRate; }
    float CurrentXP() const { return _currentXP; }
    bool Finished() const { return _finished; }

private:
    void ShowContinueLabel();

    MenuStage _menuStage = MenuStage::StartupDelay;
    float _levelStartXP = 0.0f;
    float _levelEndXP = 0.0f;
    int32_t _initialTargetLevel = 0;
    int32_t _tpEarned = 0;
    float _currentXP = 0.0f;
    float _targetXP = 0.0f;
    float _adjustedFillRate = 0.0f;
    bool _finished = false;
    float _currentRatingPoints = 0.0f;
    float _targetRatingPoints = 0.0f;
    float _transitionTimer = 0.0f;
};

CareerPlayerDevelopment* CreateCareerDevelopmentPopup(Engine::GameObject* parent, MenuNavigation* navigation);

}  // namespace Halyard
