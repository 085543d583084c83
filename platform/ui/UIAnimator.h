#pragma once
// Engine::UI::UIAnimator: the small state player of the UI's panels (slide-ins, fades, pops).
//
// A controller lists named states. Play(name) enters a state: its `Activate` objects are
// switched on at once; its tracks move their property from `From` to `To` over the state's
// length; its events are raised when the state's time passes theirs (an event at or beyond
// the length is raised at the end); at the end a non-looping state switches its `Deactivate`
// objects off, then enters `Next` when it names one, or holds its last pose. Objects are named
// by slash paths below the animator's object ("" is the object itself).
// Playing the state that is already playing changes nothing (screens call Play every frame
// while a condition holds); give a normalised time to restart it.
// Events reach every component of the animator's object that implements
// Animation::IAnimationEventReceiver, as the animation layer's events do, and OnAnimationEvent.
// The animator advances in the update phase on scaled time, or unscaled time when asked, so
// panels still animate while a pause holds the game's time at 0. The first state is entered
// when the animator first wakes. A steady update allocates nothing.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimatorController.h"
#include "engine/Event.h"
#include "engine/Resources.h"
#include "engine/Ref.h"
#include "ui/UIBehaviour.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

enum class UIAnimatedProperty : uint8_t { Alpha, AnchoredPositionX, AnchoredPositionY, ScaleX, ScaleY };

struct UIAnimationTrack {
    std::string Path;  // below the animator's object
    UIAnimatedProperty Property = UIAnimatedProperty::Alpha;
    float From = 0.0f;
    float To = 1.0f;
};

struct UIAnimationState {
    std::string Name;
    float Length = 0.0f;  // seconds
    bool Loop = false;
    std::vector<std::string> Activate;
    std::vector<std::string> Deactivate;
    std::vector<UIAnimationTrack> Tracks;
    std::vector<Animation::AnimationEvent> Events;
    std::string Next;
};

// An asset under the asset root ("ui/animators/Hud"):
//   {"States": [{"Name": "GameStatus_IN", "Length": 0.25, "Loop": false,
//                "Activate": ["StatusPanel"], "Deactivate": [],
//                "Tracks": [{"Path": "StatusPanel", "Property": "Alpha", "From": 0, "To": 1}],
//                "Events": [{"Function": "OnAnimateOutCompleted", "Time": 0.25, "Int": 0}],
//                "Next": "Idle"}]}
// Names must be unique and non-empty, lengths not negative, and `Next` must name a state;
// Property is one of Alpha, AnchoredPositionX, AnchoredPositionY, ScaleX, ScaleY.
struct UIAnimatorController {
    std::vector<UIAnimationState> States;
    // The state of that name, or null.
    const UIAnimationState* Find(std::string_view name) const;
    // The controller asset of that name, or the error naming the file and field.
    static AssetResult<UIAnimatorController> Load(std::string_view name);
};

enum class UIAnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

class UIAnimator final : public UIBehaviour {
public:
    const std::shared_ptr<const UIAnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<const UIAnimatorController> controller);
    UIAnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(const UIAnimatorUpdateMode mode) { updateMode_ = mode; }

    // Enters the state (layer 0 is the only layer); false, with a warning, for an unknown name.
    bool Play(std::string_view stateName, int32_t layer = 0,
              float normalizedTime = std::numeric_limits<float>::quiet_NaN());
    // The current state's name on a layer ("" with no state or another layer).
    std::string_view CurrentStateName(int32_t layer = 0) const;
    bool IsInState(const std::string_view stateName, const int32_t layer = 0) const {
        return current_ != nullptr && CurrentStateName(layer) == stateName;
    }
    // Time in the current state over its length (1 at the end of a non-looping state).
    float NormalizedTime() const;
    bool IsFinished() const { return finished_; }

    // Advances the current state by `deltaTime` seconds (the update hook does this every frame).
    void Advance(float deltaTime);

    Engine::Event<const Animation::AnimationEvent&> OnAnimationEvent;

    void Awake() override;
    void Update() override;
    Component* CopyTo(GameObject& target) const override;

private:
    GameObject* Resolve(const std::string& path) const;
    void Enter(const UIAnimationState& state, float time);
    void ApplyTracks() const;
    void Raise(const Animation::AnimationEvent& event);
    void End();

    std::shared_ptr<const UIAnimatorController> controller_;
    const UIAnimationState* current_ = nullptr;
    float time_ = 0.0f;
    bool finished_ = false;
    bool warned_ = false;
    UIAnimatorUpdateMode updateMode_ = UIAnimatorUpdateMode::Normal;
};

}  // namespace Engine::UI
