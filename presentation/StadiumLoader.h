#pragma once
// StadiumLoader: loads a stadium scene on top of whatever is loaded and unloads it again,
// one operation at a time, and hands back the stadium's physics root. Every request gets
// its answer: a refused request (the loader is busy), a scene that cannot be loaded and a
// scene without exactly one root carrying a StadiumPhysicsRoot all report failure.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace Engine {
class Transform;
}

namespace RugbyBase {

class StadiumLoader : public Engine::Component {
public:
    using LoadAction = std::function<void(bool success, Engine::Transform* root)>;
    using UnloadAction = std::function<void(bool success)>;

    bool LoadAsynchronously = true;
    Engine::LoadSceneMode LoadSceneMode = Engine::LoadSceneMode::Additive;
    std::string DefaultStadiumSceneName = "DevStadium";

    void LoadStadium(std::string_view stadiumName, LoadAction finishAction);
    void UnloadStadium(UnloadAction finishAction);
    // The running scene operation's progress 0..1; 0 when none runs.
    float CurrentProgress() const;
    bool IsBusy() const { return _busy; }

private:
    Engine::Routine LoadRoutine(std::string stadiumName, LoadAction finishAction);
    Engine::Routine UnloadRoutine(UnloadAction finishAction);
    bool RefuseWhenBusy() const;

    bool _busy = false;
    Engine::AsyncOperationPtr _currentOperation;
};

}  // namespace RugbyBase
