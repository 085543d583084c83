#pragma once
// Energy: a tournament or career match needs 3 energy and a career match spends them. Energy
// is a regenerating currency of the economy ("VIPEnergy"); regeneration tokens
// ("VIPEnergyTokens") each shorten the wait for the refill by one unit's share of the
// regeneration time, and when the shortened wait runs out every token is spent and the energy
// filled to its maximum at once. While an "UnlimitedEnergyItem" is equipped in the root
// inventory a match costs nothing and can always be started.
//
// Sections: [Economy] the values read from and written to the economy; [Controller] the rules;
// [Display] the menus' indicator; [Popup] the popup of a match that cannot be afforded.
//
// A broken economy (an id it lacks, no root inventory, a regeneration maximum of 0) is logged
// once and never keeps a match from being started.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "front_end/RewardedVideo.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI

namespace Halyard {

class MenuNavigation;

// ---- [Economy]
// What the energy rules read and write of the economy; the game's is the native economy's.
class IEnergyEconomy {
public:
    virtual ~IEnergyEconomy() = default;
    virtual bool HasEnergyCurrency() const = 0;
    virtual int64_t EnergyBalance() const = 0;
    virtual int32_t RegenerationMaximum() const = 0;
    virtual double RegenerationSeconds() const = 0;
    virtual double NextRegenerateSeconds() const = 0;
    virtual int64_t TokenBalance() const = 0;
    virtual void AwardEnergy(int64_t amount) = 0;
    virtual void DeductEnergy(int64_t amount) = 0;
    virtual void AwardTokens(int64_t amount) = 0;
    virtual void DeductTokens(int64_t amount) = 0;
    virtual bool UnlimitedEnergyEquipped() const = 0;
};

// The native economy's currencies and item, looked up by id once; an id the economy lacks is
// logged and left out (its reads give 0, its writes do nothing).
std::shared_ptr<IEnergyEconomy> CreateLatticeEnergyEconomy();

// ---- [Controller]
class EnergyController final : public Engine::Component {
public:
    static constexpr int32_t kEnergyPerSegment = 3;
    static constexpr int32_t kTokensPerVideo = 3;

    // Set before the first frame; none: the native economy's, made at Start.
    std::shared_ptr<IEnergyEconomy> Economy;

    bool CanPlayGame();
    void PlayGame();
    void VideoWatched();
    bool EnergyFull() const;
    // What a timer text last said: the time, the format and whether it was a countdown, full
    // or unlimited. Each text keeps its own, so two texts on show never hide each other's
    // change (a refill or an item equipped changes the text while the time stands still).
    struct PrintedTimer {
        float Time = -1.0f;
        bool Full = false;
        int32_t State = -1;
    };
    void UpdateTimerDisplay(Engine::UI::Image* radial, Engine::UI::Text* text, bool full);
    void UpdateTimerDisplay(Engine::UI::Image* radial, Engine::UI::Text* text, bool full, PrintedTimer& printed);
    std::string GetRegenReductionTime() const;
    float AdjustedRegenTime() const { return _adjustedRegenTime; }

    // "{0}:{1:00}:{2:00}" (full) or "{0:00}:{1:00}" / "{0}:{1:00}" of a time in seconds.
    static std::string TimerText(float seconds, bool full);

    void Start() override;
    void Update() override;

private:
    // One unit's share of the regeneration time; false (logged once) when the economy's
    // maximum is not positive, so no fill or timer can be worked out.
    bool UnitSeconds(double& unit);

    float _adjustedRegenTime = 0.0f;
    PrintedTimer _printed;
    bool _reportedBadMaximum = false;
};

// ---- [Display]
class EnergyDisplay final : public Engine::Component {
public:
    Engine::Ref<EnergyController> Controller;
    Engine::Ref<Engine::GameObject> TenEnergyCanvas;
    Engine::Ref<Engine::UI::Image> TenEnergyRadial;
    Engine::Ref<Engine::UI::Text> TenEnergyTimer;

    void Update() override;

private:
    EnergyController::PrintedTimer _printed;
};

// ---- [Popup]
class EnergyShopPopup final : public Engine::Component {
public:
    Engine::Ref<EnergyController> Controller;
    Engine::Ref<Engine::GameObject> TenEnergyCanvas, TenRefilInCanvas;
    Engine::Ref<Engine::UI::Text> TenEnergyTimer, TenEnergyRegenTime;
    Engine::Ref<Engine::UI::Button> TenEnergyVideoButton;
    Engine::Ref<Engine::UI::CanvasGroup> TenEnergyVideoCanvasGroup;
    Engine::Ref<RewardedVideoPlacement> Advertising;

    void WatchVideo();
    void HandleShowResult(ShowResult result);

    void OnEnable() override;
    void Update() override;

private:
    EnergyController::PrintedTimer _printed;
};

// The popup (hidden, tagged "Popup") with its video button and countdown, and the rewarded
// video's stand-in screen above it.
EnergyShopPopup* CreateEnergyShopPopup(Engine::GameObject* parent, EnergyController* controller);
// A small indicator (the energy's radial and its countdown) at a place of a menu.
EnergyDisplay* CreateEnergyDisplay(Engine::GameObject* parent, EnergyController* controller, float x, float y);

}  // namespace Halyard
