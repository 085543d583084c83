#pragma once
// The rewarded-video placement. No advertising network runs here: the placement shows a short
// timed screen of its own and then answers with the result chosen for it (Finished unless a
// test or a developer picks Skipped or Failed).
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Text;
}

namespace Halyard {

enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

class RewardedVideoPlacement final : public Engine::Component {
public:
    static constexpr const char* kPlacement = "rewardedVideo";

    float DurationSeconds = 2.0f;
    ShowResult NextResult = ShowResult::Finished;
    Engine::Ref<Engine::GameObject> Screen;
    Engine::Ref<Engine::UI::Text> Countdown;

    // Only "rewardedVideo" is known, and it is ready while no video is showing.
    bool IsReady(std::string_view placement) const;
    // Shows the placement's screen; the result is handed to `onResult` when its time is up.
    void Show(std::string_view placement, std::function<void(ShowResult)> onResult);
    bool Showing() const { return static_cast<bool>(_onResult); }

    void Update() override;

private:
    std::function<void(ShowResult)> _onResult;
    float _remaining = 0.0f;
    int32_t _shownSeconds = -1;
};

RewardedVideoPlacement* CreateRewardedVideoPlacement(Engine::GameObject* parent);

}  // namespace Halyard
